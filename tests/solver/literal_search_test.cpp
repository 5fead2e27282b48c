/*
 * Checks the literal search on layouts small enough to solve by hand: its three outcomes, the
 * exact order it records, and that a failed search records nothing. Each test builds a fixture
 * from tile places, runs the search on its model and reads the result back from there.
 */
#include "random/random.h"
#include "support/layout_fixture.h"
#include "support/literal_search.h"

#include <gtest/gtest.h>

namespace tilvard::solver {
namespace {

using testing::clearingOrderViolations;
using testing::LayoutFixture;
using testing::Place;

// Follows the first totalTiles pointers of the order, so it may be called only after a search that
// solved the model.
std::vector<Place> orderOf(const layout::Model& model) {
    std::vector<Place> places;
    for (int i = 0; i < model.totalTiles; ++i) {
        places.push_back(testing::placeOf(*model.solutionOrder[static_cast<std::size_t>(i)]));
    }
    return places;
}

TEST(LiteralSearch, AnswersTheSmallCases) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        LiteralOutcome expected;
    };
    // In a row only the two ends are free: three leave the middle tile without a partner, while
    // four go as two pairs.
    const Case cases[] = {
        {"two separate tiles", {{1, 1, 1}, {9, 1, 1}}, LiteralOutcome::Solved},
        {"a tile on a tile", {{1, 1, 1}, {1, 1, 2}}, LiteralOutcome::Unsolvable},
        {"three in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, LiteralOutcome::Unsolvable},
        {"four in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}}, LiteralOutcome::Solved},
        {"odd count", {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}}, LiteralOutcome::Unsolvable},
    };
    random::seedRandomWith(5);
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        EXPECT_EQ(literalFindSolution(fixture.model), c.expected) << c.name;
        if (c.expected == LiteralOutcome::Solved) {
            EXPECT_EQ(clearingOrderViolations(fixture.model), "") << c.name;
        }
    }
}

TEST(LiteralSearch, FourInARowComeOutEndsFirst) {
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}});
    ASSERT_EQ(literalFindSolution(fixture.model), LiteralOutcome::Solved);
    EXPECT_EQ(orderOf(fixture.model),
              (std::vector<Place>{{1, 1, 1}, {7, 1, 1}, {3, 1, 1}, {5, 1, 1}}));
}

TEST(LiteralSearch, LeavesTheOrderUnchangedWhenThereIsNoSolution) {
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    layout::TTile marker;
    fixture.model.solutionOrder.fill(&marker);
    EXPECT_EQ(literalFindSolution(fixture.model), LiteralOutcome::Unsolvable);
    // The marker is no tile of the layout, and the whole array is checked, so a write past the
    // three tiles would show too.
    for (layout::TTile* entry : fixture.model.solutionOrder) {
        EXPECT_EQ(entry, &marker);
    }
}

TEST(LiteralSearch, StopsAtItsBudget) {
    std::vector<Place> places;
    // The odd count rules out a clearing that could end the search early. With gaps between them
    // all eleven tiles are free, so 55 first pairs times 36 second ones already give 1980
    // beginnings, above the budget of 1000.
    for (int i = 0; i < 11; ++i) {
        places.push_back({i * 4, 1, 1});
    }
    LayoutFixture fixture(places);
    EXPECT_EQ(literalFindSolution(fixture.model, 1000), LiteralOutcome::BudgetExhausted);
}

} // namespace
} // namespace tilvard::solver
