#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace tilvard::sada {

// The black border around a layout's picture, in pixels before scaling.
inline constexpr int kPictureMargin = 2;

struct PictureOptions {
    std::vector<std::filesystem::path> files;
    std::filesystem::path outputFolder;
    int scale = 1;
    bool overwrite = false;
    // A progress bar on standard error (meant for a terminal).
    bool progress = false;
};

// `obrazek`: a PNG picture of every layout of every file in the output folder (created when
// missing), one line per picture on `out`, failures on `err`. An existing picture is kept
// unless overwrite is set. Returns 0 when every picture was written, 1 otherwise.
int runPictures(const PictureOptions& options, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
