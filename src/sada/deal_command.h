#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace tilvard::sada {

struct DealOptions {
    std::filesystem::path file;
    // The state the process's generator starts from; without one it is seeded as the
    // generator job seeds it.
    std::optional<std::uint32_t> seed;
    // Where the dealt file goes; the input file itself (as the generator job does) when empty.
    std::filesystem::path output;
    // Whether an existing output other than the input may be replaced.
    bool overwrite = false;
};

// `rozdej`: loads the .mjo file, proves it can be cleared, deals the faces along the
// clearing order and writes the generated file, exactly as the generator job does, drawing
// from the process's generator seeded as given. Prints the outcome and the seed, which
// reproduces the deal. Returns 0 when dealt, 1 when the file cannot be read or written (the
// file is then untouched), 3 when the layout cannot be dealt (no clearing order, or a tile
// count outside 2..144).
int runDeal(const DealOptions& options, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
