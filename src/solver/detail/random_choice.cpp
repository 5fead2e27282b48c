#include "solver/detail/random_choice.h"

#include "random/random.h"

namespace tilvard::solver {

int randomMember(const TileSet& set) {
    int skip = static_cast<int>(random::randomBelow(static_cast<std::uint32_t>(set.size())));
    int chosen = -1;
    set.forEach([&](int tile) {
        if (skip-- == 0) {
            chosen = tile;
        }
    });
    return chosen;
}

bool randomCoin() {
    return random::randomBelow(2) == 1;
}

} // namespace tilvard::solver
