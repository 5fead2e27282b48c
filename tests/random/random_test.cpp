#include "random/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace tilvard::random {
namespace {

TEST(SeedMixing, CombinesTimeProcessAndTicksAsDocumented) {
    struct Case {
        std::uint32_t timeOfDay, processId, ticks, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 0x100},
        {0x01000000, 0, 0, 0},             // shifted out of the 32-bit state
        {0x12345678, 0x42, 0, 0x34567842}, // the process id fills the low bits
        {0x00000001, 0x1FF, 0xFFFFFFFF, ~std::uint32_t{0x1FF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixSeed(c.timeOfDay, c.processId, c.ticks), c.expected);
    }
}

TEST(RandomBelow, SameSeedGivesSameSequence) {
    seedRandomWith(12345);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(randomBelow(1000));
    }
    seedRandomWith(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(randomBelow(1000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(RandomBelow, StaysInRangeForEveryBound) {
    seedRandomWith(7);
    for (std::uint32_t n : {1u, 2u, 3u, 72u, 144u, 0x80000001u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 2000; ++i) {
            EXPECT_LT(randomBelow(n), n);
        }
    }
}

// A chi-square test over a bound that is not a power of two, where a plain modulo of a 32-bit
// value would be biased; the threshold is far above the 99.9% quantile for 71 degrees.
TEST(RandomBelow, IsUniform) {
    seedRandomWith(2024);
    constexpr std::uint32_t bound = 72;
    constexpr int draws = 720000;
    std::array<int, bound> counts{};
    for (int i = 0; i < draws; ++i) {
        ++counts[randomBelow(bound)];
    }
    const double expected = static_cast<double>(draws) / bound;
    double chiSquare = 0;
    for (int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 120.0);
}

TEST(RandomBelow, LargeBoundsAreUnbiasedInTheTopHalf) {
    // With n = 3 * 2^30 a modulo mapping would give the lower third twice the weight.
    seedRandomWith(99);
    constexpr std::uint32_t bound = 3u << 30;
    int lowerThird = 0;
    constexpr int draws = 300000;
    for (int i = 0; i < draws; ++i) {
        lowerThird += randomBelow(bound) < (1u << 30) ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(lowerThird) / draws, 1.0 / 3.0, 0.01);
}

TEST(SeedRandom, DiffersBetweenCallsOverTime) {
    seedRandom();
    const std::uint32_t first = randomState();
    // The tick counter moves every millisecond; wait until the seed changes.
    std::uint32_t second = first;
    for (int attempt = 0; attempt < 1000000 && second == first; ++attempt) {
        seedRandom();
        second = randomState();
    }
    EXPECT_NE(first, second);
}

} // namespace
} // namespace tilvard::random
