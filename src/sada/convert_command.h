#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tilvard::sada {

struct ConvertOptions {
    std::string format; // an output format's name
    std::vector<std::filesystem::path> files;
    std::filesystem::path outputFolder;
    bool overwrite = false;
    // The state of the process's generator, which the clearing searches of .mjo outputs draw
    // from.
    std::uint32_t seed = 0;
    // A progress bar on standard error (meant for a terminal).
    bool progress = false;
};

// `prevod`: every layout of every file into its own file in the output folder (created when
// missing), a line per input file on `out` with what was written and the reader's report, the
// failures on `err`, and a summary. An existing output is kept unless overwrite is set, and
// two layouts of one run never share an output. Returns the exit status: 0 when every layout
// was written, 1 otherwise.
int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
