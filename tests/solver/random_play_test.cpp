#include "corpus/layout_corpus.h"
#include "layout/ranges.h"
#include "literal_random_play.h"
#include "random/random.h"
#include "random_layouts.h"
#include "solver/random_play.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;

// The flags of every tile, in chain order.
std::vector<std::pair<bool, bool>> flagsOf(const layout::Model& model) {
    std::vector<std::pair<bool, bool>> flags;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            flags.emplace_back(tile.removed, tile.available);
        }
    }
    return flags;
}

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

// The rate follows the number of plays: hundredths of a percent, rounded half up.
TEST(StatisticsMessage, DerivesTheRateFromThePlayCount) {
    struct Case {
        int successes;
        int plays;
        int hundredths;
    };
    const Case cases[] = {
        {123, 250, 4920}, {1, 3, 3333}, {2, 3, 6667}, {1, 8, 1250}, {0, 7, 0}, {7, 7, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rateInHundredthsOfPercent(c.successes, c.plays), c.hundredths)
            << c.successes << "/" << c.plays;
    }
}

TEST(PlayStatistics, CountsClearedPlays) {
    struct Case {
        const char* name;
        std::vector<tilvard::testing::Place> places;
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

// The fast player must draw exactly what the reference player draws, reach the same result
// and leave the same flags, play after play.
TEST(PlayOnce, MatchesTheReferencePlayerDrawForDraw) {
    std::mt19937 random(41);
    for (int round = 0; round < 600; ++round) {
        const auto places = testing::randomLayout(random, {30, 8, 5, round % 2 == 0});
        LayoutFixture reference(places);
        LayoutFixture fast(places);
        const std::uint32_t seed = random();
        for (int play = 0; play < 4; ++play) {
            random::seedRandomWith(seed + static_cast<std::uint32_t>(play));
            const bool referenceCleared = reference::literalPlayOnce(reference.model);
            const std::uint32_t referenceState = random::randomState();
            random::seedRandomWith(seed + static_cast<std::uint32_t>(play));
            ASSERT_EQ(playOnce(fast.model), referenceCleared) << "round " << round;
            ASSERT_EQ(random::randomState(), referenceState) << "round " << round;
            ASSERT_EQ(flagsOf(fast.model), flagsOf(reference.model)) << "round " << round;
        }
    }
}

TEST(PlayStatistics, MatchesTwoHundredFiftyReferencePlays) {
    random::seedRandomWith(43);
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        LayoutFixture reference(layout.places);
        LayoutFixture fast(layout.places);
        const std::uint32_t start = random::randomState();
        int successes = 0;
        for (int play = 0; play < kStatisticsPlays; ++play) {
            successes += reference::literalPlayOnce(reference.model) ? 1 : 0;
        }
        const std::uint32_t referenceState = random::randomState();
        random::seedRandomWith(start);
        EXPECT_EQ(playStatistics(fast.model), statisticsMessage(successes)) << layout.name;
        EXPECT_EQ(random::randomState(), referenceState) << layout.name;
        EXPECT_EQ(flagsOf(fast.model), flagsOf(reference.model)) << layout.name;
    }
}

// A column of three (T under M under C) and three separate tiles: the candidates start as the
// three separate tiles and C, and a play clears the layout exactly when its first pair holds
// C, which the first draws decide.
TEST(PlayOnce, ClearsTheColumnExactlyWhenTheFirstPairHoldsItsTop) {
    LayoutFixture fixture({{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}});
    int cleared = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        random::seedRandomWith(seed);
        const std::uint32_t first = random::randomBelow(4) + 1;
        std::uint32_t second = random::randomBelow(4) + 1;
        while (second == first) {
            second = random::randomBelow(4) + 1;
        }
        const bool topInFirstPair = first == 4 || second == 4;
        random::seedRandomWith(seed);
        EXPECT_EQ(playOnce(fixture.model), topInFirstPair) << "seed " << seed;
        cleared += topInFirstPair ? 1 : 0;
    }
    EXPECT_GT(cleared, 0);
    EXPECT_LT(cleared, 200);
}

// The model holds up to 255 tiles in a layer; a play over more tiles than a save accepts
// must still stay within its lists.
TEST(PlayStatistics, HandlesMoreTilesThanASaveAccepts) {
    std::vector<tilvard::testing::Place> places;
    for (int i = 0; i < 200; ++i) {
        places.push_back({1 + 4 * (i % 25), 1 + 4 * (i / 25), 1});
    }
    LayoutFixture fixture(places);
    random::seedRandomWith(47);
    EXPECT_EQ(playStatistics(fixture.model), statisticsMessage(250));
}

} // namespace
} // namespace tilvard::solver
