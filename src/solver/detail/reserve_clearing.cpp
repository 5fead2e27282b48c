#include "solver/detail/reserve_clearing.h"

#include "solver/detail/random_choice.h"

#include <array>

namespace tilvard::solver {
namespace {

void takePair(ClearingState& state, int first, int second, ClearingPlan& plan) {
    state.remove(first);
    state.remove(second);
    plan.push(first, second);
}

} // namespace

// Why this suffices: loose tiles never affect another tile, so the other tiles are free
// exactly as if the loose ones were gone. Among those others, the highest layer that holds
// any has its leftmost and rightmost tiles free (nothing lies on them and nothing can touch
// their outer side), so while it holds two or more, two of its tiles can go together. That
// empties it, or leaves a single tile that is free and goes with one loose tile. Layer by
// layer downwards, one loose tile is spent per odd layer, and the loose tiles left over pair
// among themselves (the total is even).
bool reserveSuffices(const ClearingState& state, const TileSet& loose) {
    std::array<int, layout::kLayerSlots> looseInLayer{};
    int looseCount = 0;
    loose.forEach([&](int tile) {
        ++looseInLayer[state.layout().links(tile).layer];
        ++looseCount;
    });
    int oddLayers = 0;
    for (int layer = 1; layer <= layout::kLayerCount; ++layer) {
        oddLayers +=
            (state.remainingInLayer(layer) - looseInLayer[static_cast<std::size_t>(layer)]) % 2;
    }
    return looseCount >= oddLayers;
}

void clearWithReserve(ClearingState& state, TileSet loose, ClearingPlan& plan,
                      random::Generator& generator) {
    const SolverLayout& layout = state.layout();
    for (int layer = layout::kLayerCount; layer >= 1; --layer) {
        for (;;) {
            const TileSet others = without(state.remaining() & layout.layerTiles(layer), loose);
            if (others.empty()) {
                break;
            }
            TileSet free = others & state.freeTiles();
            const int first = randomMember(free, generator);
            if (others.size() == 1) {
                const int spare = randomMember(loose, generator);
                loose.erase(spare);
                takePair(state, first, spare, plan);
                continue;
            }
            free.erase(first);
            takePair(state, first, randomMember(free, generator), plan);
        }
    }
    pairLooseTiles(state, loose, plan, generator);
}

void pairLooseTiles(ClearingState& state, TileSet loose, ClearingPlan& plan,
                    random::Generator& generator) {
    while (loose.size() >= 2) {
        const int first = randomMember(loose, generator);
        loose.erase(first);
        const int second = randomMember(loose, generator);
        loose.erase(second);
        takePair(state, first, second, plan);
    }
}

} // namespace tilvard::solver
