#pragma once

#include "sada/check_results.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace tilvard::sada {

struct CheckOptions {
    std::vector<std::filesystem::path> files;
    int plays = 250;
    // Every layout's search and plays draw from a generator of their own that starts from
    // this state, so a layout's figures depend neither on the other files nor on their order.
    std::uint32_t seed = 0;
    bool json = false;
    bool progress = false;
    // A folder for the HTML page with every layout's picture; none when empty.
    std::filesystem::path htmlFolder;
    int scale = 1;
    // Whether an earlier page in htmlFolder may be replaced (as a whole, pictures included).
    bool overwrite = false;
    // Files checked at the same time, at least 1 (no more workers than files are started).
    int threads = 1;
};

// The figures of every layout of one file; `error` is set instead when it cannot be read.
CheckedFile checkFile(const std::filesystem::path& file, int plays, std::uint32_t seed);

// `kontrola`: checks every file, prints the table (or one JSON line per file) on `out` and the
// files that cannot be read on `err`, and writes the HTML page when asked. Returns the exit
// status: 1 when a file could not be read or the page not written, otherwise 4 when a layout
// cannot be stored in a .mjo file, otherwise 3 when a layout cannot be cleared, otherwise 0.
int runCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
