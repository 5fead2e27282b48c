#include "solver/detail/failed_positions.h"

#include <gtest/gtest.h>

namespace tilvard::solver {
namespace {

TEST(FailedPositions, RemembersWholeKeysOnly) {
    FailedPositions table;
    table.startSearch();
    const auto key = [](std::initializer_list<int> tiles, int loose) {
        PositionKey k;
        for (const int tile : tiles) {
            k.rest.insert(tile);
        }
        k.looseCount = loose;
        return k;
    };
    table.insert(key({1, 70, 143}, 2));
    EXPECT_TRUE(table.contains(key({1, 70, 143}, 2)));
    EXPECT_FALSE(table.contains(key({1, 70, 143}, 0)));
    EXPECT_FALSE(table.contains(key({1, 70}, 2)));
    EXPECT_FALSE(table.contains(key({1, 70, 142}, 2)));
    // Enough entries to grow the table several times; every one must still be found, and
    // none that was not inserted.
    for (int i = 0; i < 20000; ++i) {
        table.insert(key({i % 144, (i / 144) % 144, 143 - i % 7}, i % 5));
    }
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(table.contains(key({i % 144, (i / 144) % 144, 143 - i % 7}, i % 5))) << i;
    }
    EXPECT_FALSE(table.contains(key({0, 1, 2, 3}, 9)));
    table.startSearch();
    EXPECT_FALSE(table.contains(key({1, 70, 143}, 2)));
}

// Past its largest size the table forgets, cheapest proof first: it never holds more than its
// bound, keeps the failures that cost most, and never reports a position it was not given.
TEST(FailedPositions, StaysBoundedAndKeepsTheCostlyFailures) {
    FailedPositions table;
    table.startSearch();
    // One tile from each third of the indices and a loose count: a distinct key for every i.
    const auto key = [](int i) {
        PositionKey k;
        k.rest.insert(i % 48);
        k.rest.insert(48 + (i / 48) % 48);
        k.rest.insert(96 + (i / (48 * 48)) % 48);
        k.looseCount = i / (48 * 48 * 48);
        return k;
    };
    constexpr int kCostly = 1000;
    for (int i = 0; i < kCostly; ++i) {
        table.insert(key(i), 1'000'000);
    }
    const int many = 2 * static_cast<int>(FailedPositions::kMaxEntries);
    for (int i = kCostly; i < kCostly + many; ++i) {
        table.insert(key(i), 1);
    }
    EXPECT_LE(table.capacity(), FailedPositions::kMaxEntries);
    for (int i = 0; i < kCostly; ++i) {
        ASSERT_TRUE(table.contains(key(i))) << i;
    }
    int remembered = 0;
    for (int i = kCostly; i < kCostly + many; ++i) {
        remembered += table.contains(key(i)) ? 1 : 0;
    }
    EXPECT_GT(remembered, static_cast<int>(FailedPositions::kMaxEntries) / 2);
    EXPECT_LE(remembered, static_cast<int>(FailedPositions::kMaxEntries));
    EXPECT_FALSE(table.contains(key(kCostly + many)));
}

} // namespace
} // namespace tilvard::solver
