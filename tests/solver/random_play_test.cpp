#include "random/random.h"
#include "solver/random_play.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

namespace tilvard::solver {
namespace {

using testing::LayoutFixture;

TEST(StatisticsMessage, WritesTheRateWithTwoDecimals) {
    struct Case {
        int successes;
        const char* text;
    };
    const Case cases[] = {
        {0, "Spravne vyresenych 0/250 (0.00%). Ulozeno."},
        {1, "Spravne vyresenych 1/250 (0.40%). Ulozeno."},
        {123, "Spravne vyresenych 123/250 (49.20%). Ulozeno."},
        {250, "Spravne vyresenych 250/250 (100.00%). Ulozeno."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statisticsMessage(c.successes), c.text);
    }
}

TEST(PlayStatistics, CountsClearedPlays) {
    struct Case {
        const char* name;
        std::vector<testing::Place> places;
        int successes;
    };
    const Case cases[] = {
        {"four in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}}, 250},
        // Two separate tiles and a tile under a tile: the rescue rule saves every play.
        {"rescued", {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}, {9, 1, 2}}, 250},
        {"one free tile only", {{1, 1, 1}, {1, 1, 2}}, 0},
        {"no tiles", {}, 250},
    };
    random::seedRandomWith(77);
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        EXPECT_EQ(playStatistics(fixture.model), statisticsMessage(c.successes)) << c.name;
    }
}

// A column of three and three separate tiles: a play clears the layout exactly when its first
// pair holds the top of the column, so some plays fail and some succeed.
TEST(PlayOnce, ClearsAColumnOnlyWhenItsTopGoesFirst) {
    LayoutFixture fixture({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}});
    random::seedRandomWith(3);
    int cleared = 0;
    for (int play = 0; play < 400; ++play) {
        cleared += playOnce(fixture.model) ? 1 : 0;
    }
    // The top is in the first pair of 4 candidates with probability 1/2.
    EXPECT_GT(cleared, 140);
    EXPECT_LT(cleared, 260);
}

} // namespace
} // namespace tilvard::solver
