#pragma once

#include "layout/model.h"

#include <filesystem>
#include <string>
#include <vector>

// The layouts a batch run reads from its input files, whatever their format.
namespace tilvard::sada {

struct SourceTile {
    int layer = 0; // 1..7
    int x = 0;
    int y = 0;
    friend bool operator==(const SourceTile&, const SourceTile&) = default;
};

struct SourceLayout {
    // The map's name, or the file's stem.
    std::string name;
    // In the order in which they are added to a model.
    std::vector<SourceTile> tiles;
    // Czech lines: what did not fit, and where the peer program's covering differs from ours.
    std::vector<std::string> report;
};

// Every layout the file holds (a map file may hold several). Throws std::runtime_error whose
// message names the file and the reason when the file cannot be read or is no layout file.
// Never changes the file.
std::vector<SourceLayout> readSourceLayouts(const std::filesystem::path& file);

// Replaces the model's tiles by the layout's (the layers are created when missing) and
// returns a Czech line for every tile the model refused.
std::vector<std::string> buildSourceModel(const SourceLayout& layout, layout::Model& model);

} // namespace tilvard::sada
