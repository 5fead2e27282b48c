#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace tilvard::sada {

struct GameOptions {
    std::vector<std::filesystem::path> files;
    std::filesystem::path outputFolder;
    // The state the process's generator starts from for every layout that is dealt anew, so
    // a layout's deal depends neither on the other files nor on their order.
    std::uint32_t seed = 0;
    // Whether existing pages may be replaced.
    bool overwrite = false;
};

// `hra`: writes a playable page NAME.html into the output folder for every layout of every
// file. A generated .mjo plays the deal its file holds; any other layout is dealt as the
// generator job deals it (a clearing order, then the faces along it) from the seed, so the
// deal is the one `rozdej --seed` writes. A layout that cannot be cleared gets no page and
// the reason in kontrola's words. Returns 1 when a file could not be read, a page not written
// or an existing page was kept, otherwise 3 when a layout cannot be cleared, otherwise 0.
int runGame(const GameOptions& options, std::ostream& out, std::ostream& err);

} // namespace tilvard::sada
