/*
 * Checks that taking the members of a tile set above a bound drops the bound itself and all
 * smaller ones, and that forEach visits the rest in ascending order.
 */
#include "solver/detail/tile_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace tilvard::solver {
namespace {

// The members above a value, across the boundaries of the set's words.
TEST(TileSet, KeepsTheMembersAboveAValue) {
    TileSet set;
    for (const int tile : {0, 1, 63, 64, 65, 127, 128, 143}) {
        set.insert(tile);
    }
    // -1 lies below every member and keeps all; 62 is no member itself; 143 is the largest and
    // leaves nothing.
    const struct {
        int value;
        std::vector<int> kept;
    } cases[] = {
        {-1, {0, 1, 63, 64, 65, 127, 128, 143}},
        {0, {1, 63, 64, 65, 127, 128, 143}},
        {62, {63, 64, 65, 127, 128, 143}},
        {63, {64, 65, 127, 128, 143}},
        {64, {65, 127, 128, 143}},
        {127, {128, 143}},
        {143, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> kept;
        set.above(c.value).forEach([&](int tile) { kept.push_back(tile); });
        EXPECT_EQ(kept, c.kept) << c.value;
    }
}

} // namespace
} // namespace tilvard::solver
