// Hunts for layouts on which the clearing search works too hard. The input decodes to a layout
// (three bytes a tile: x, y and layer, in a small area so that tiles meet); the search runs
// with a fixed budget of work, counted in positions and derivations of the bounds rather than
// time, so every finding replays exactly. Exceeding the budget aborts, as does a "yes" whose
// order does not hold every tile once.
//
//   build/fuzz/fuzz/solver_work/solver_work_fuzzer fuzz/solver_work/corpus -max_len=432
#include "layout/limits.h"
#include "layout/model.h"
#include "layout/ranges.h"
#include "random/random.h"
#include "solver/detail/search_control.h"
#include "solver/search_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using namespace tilvard;

// About three times the worst that any known layout needs under any of 40 draws (10,544 units,
// the funnel of 42 tiles), about the 10 ms that the search must stay within, and far below the
// millions that the search from the start alone spends on the hunts' refutable finds.
constexpr std::uint64_t kWorkBudget = 30'000;

// Tiles are two units wide, so an area of 24 x 16 units in seven layers holds up to a few
// hundred tiles that touch and cover each other.
constexpr int kWidth = 24;
constexpr int kHeight = 16;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    layout::Model model;
    model.createLayers();
    int tiles = 0;
    for (std::size_t at = 0; at + 3 <= size && tiles < layout::kMaxLayoutTiles; at += 3) {
        const int x = data[at] % kWidth;
        const int y = data[at + 1] % kHeight;
        const int layer = data[at + 2] % layout::kLayerCount + 1;
        if (model.addTile(model.layer(layer), x, y) != nullptr) {
            ++tiles;
        }
    }
    random::Generator generator(static_cast<std::uint32_t>(size));
    solver::SearchControl control(generator, {}, kWorkBudget);
    const solver::SearchOutcome outcome = solver::findSolutionUnder(model, control);
    if (outcome == solver::SearchOutcome::cancelled) {
        std::fprintf(stderr, "the search spent more than %llu units of work on %d tiles\n",
                     static_cast<unsigned long long>(kWorkBudget), tiles);
        std::abort();
    }
    if (outcome == solver::SearchOutcome::cleared) {
        std::set<const layout::TTile*> seen;
        for (int i = 0; i < tiles; ++i) {
            seen.insert(model.solutionOrder[static_cast<std::size_t>(i)]);
        }
        int inLayers = 0;
        for (const layout::TLayer& layer : layout::layers(model)) {
            for (const layout::TTile& tile : layout::tiles(layer)) {
                require(seen.count(&tile) == 1, "every tile is in the order");
                ++inLayers;
            }
        }
        require(inLayers == tiles && static_cast<int>(seen.size()) == tiles,
                "the order holds each tile once");
    }
    return 0;
}
