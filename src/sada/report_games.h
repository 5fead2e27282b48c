#pragma once

#include "gamepage/stored_deal.h"
#include "layout/model.h"
#include "sada/source_layouts.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The game pages kontrola's report links each layout's picture to, written beside it.
namespace tilvard::sada {

// A layout's game page in the report: the page's file name beside the report, or why a
// layout that can be cleared has none.
struct ReportGame {
    std::string page;
    std::string refusal;
};

// Whether the game page of this picture (its name with ".html") is not the report's own page,
// letter case ignored as some file systems ignore it.
bool isFreeGamePageName(const std::filesystem::path& picture);

// Whether the file is a game page as `hra` and the report write them (see
// gamepage::isGamePage); a file that cannot be read is none.
bool isWrittenGamePage(const std::filesystem::path& file);

class ReportGames {
public:
    ReportGames(std::filesystem::path folder, std::uint32_t seed)
        : folder_(std::move(folder)), seed_(seed) {}

    // Writes the game page of a layout of `file` into the folder, named as its picture with
    // ".html", dealt as `hra --seed` deals it (a generated .mjo plays its own deal); the model
    // holds the layout's tiles. A file is read for its stored deal once, however many layouts
    // it holds. Throws std::runtime_error naming the page and the reason when it cannot be
    // written.
    ReportGame write(const std::filesystem::path& file, const SourceLayout& layout,
                     layout::Model& model, const std::filesystem::path& picture);

private:
    std::filesystem::path folder_;
    std::uint32_t seed_;
    std::filesystem::path storedFile_;
    gamepage::StoredFaces stored_;
    std::string storedFailure_;
};

} // namespace tilvard::sada
