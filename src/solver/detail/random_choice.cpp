/*
 * Turns one draw of the generator into a tile of a set or a yes or no.
 */
#include "solver/detail/random_choice.h"

namespace tilvard::solver {

int randomMember(const TileSet& set, random::Generator& generator) {
    int skip = static_cast<int>(generator.below(static_cast<std::uint32_t>(set.size())));
    int chosen = -1;
    set.forEach([&](int tile) {
        // With skip drawn as 2, the third tile visited is chosen; after it skip is negative, so no
        // later tile matches.
        if (skip-- == 0) {
            chosen = tile;
        }
    });
    return chosen;
}

bool randomCoin(random::Generator& generator) {
    return generator.below(2) == 1;
}

} // namespace tilvard::solver
