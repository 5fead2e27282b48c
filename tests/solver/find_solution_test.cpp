/*
 * Checks what findSolution answers, what it leaves in the model and where its random draws come
 * from. A typical test builds a fixture from a list of tile places, runs the search, and reads the
 * outcome back from the model: the order in solutionOrder, the removed and available flags, the
 * free lists. The helpers at the top do that reading. The order is meaningful only after a search
 * that cleared the layout. The one-argument form draws from the process's generator, which the
 * tests share, so those that compare orders seed it before each search.
 */
#include "corpus/layout_families.h"
#include "layout/ranges.h"
#include "random/random.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <stop_token>
#include <tuple>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::clearingOrderViolations;
using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// Turns the first totalTiles entries of solutionOrder into places, so that orders from different
// runs compare by value and not by address. Call it only after a search that cleared the layout:
// every entry read is dereferenced, and a search that finds nothing leaves the array as it was.
std::vector<Place> orderOf(const layout::Model& model) {
    std::vector<Place> places;
    for (int i = 0; i < model.totalTiles; ++i) {
        places.push_back(
            tilvard::testing::placeOf(*model.solutionOrder[static_cast<std::size_t>(i)]));
    }
    return places;
}

// Takes a const model yet returns pointers to mutable tiles, which lets a test plant flag values
// before a search. They are the addresses of the model's own tiles, so they must not outlive the
// fixture.
std::vector<layout::TTile*> allTiles(const layout::Model& model) {
    std::vector<layout::TTile*> tiles;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (layout::TTile& tile : layout::tiles(layer)) {
            tiles.push_back(&tile);
        }
    }
    return tiles;
}

// Collects the tiles by address from the free list of each layer, as the lists stand at the time
// of the call. The tests use it as the reference that the available flags must agree with.
std::set<const layout::TTile*> freeListTiles(const layout::Model& model) {
    std::set<const layout::TTile*> tiles;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::freeTiles(layer)) {
            tiles.insert(&tile);
        }
    }
    return tiles;
}

// The orders that come out the same on every run: where no step has three free tiles, the
// literal search never shuffles, so pairs come out in the order in which their tiles became
// free.
TEST(FindSolution, GivesTheFixedOrdersOfUnshuffledLayouts) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        std::vector<Place> order;
    };
    // In the row of four, the tiles at x 1 and 7 each have an open side, while 3 and 5 are held
    // from both sides until the ends go. So two tiles are free at each step, and the order is 1,
    // 7, 3, 5.
    const Case cases[] = {
        {"two separate tiles, in top-list order", {{9, 1, 1}, {1, 1, 1}}, {{9, 1, 1}, {1, 1, 1}}},
        {"lower layer first", {{9, 1, 2}, {1, 1, 1}}, {{1, 1, 1}, {9, 1, 2}}},
        {"four in a row: the ends, then the middle",
         {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}},
         {{1, 1, 1}, {7, 1, 1}, {3, 1, 1}, {5, 1, 1}}},
    };
    for (const Case& c : cases) {
        // The expected order is the same for all three seeds, so a draw that began to affect these
        // layouts would show up here.
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            random::seedRandomWith(seed);
            LayoutFixture fixture(c.places);
            ASSERT_TRUE(findSolution(fixture.model)) << c.name;
            EXPECT_EQ(orderOf(fixture.model), c.order) << c.name;
        }
    }
}

TEST(FindSolution, AnswersTheSmallCases) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        bool clearable;
    };
    // Tiles leave in pairs, so an odd count is never clearable, even when all three tiles are
    // free. In the column with three singles, each column tile needs a single as partner: pairing
    // two singles first leaves the column and one single, and after one more pair two stacked
    // tiles remain with only the upper one free.
    const Case cases[] = {
        {"a tile on a tile", {{1, 1, 1}, {1, 1, 2}}, false},
        {"three in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, false},
        {"an odd count of separate tiles", {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}}, false},
        {"a single tile", {{1, 1, 1}}, false},
        {"a column of three and three singles",
         {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {5, 1, 1}, {9, 1, 1}, {13, 1, 1}},
         true},
        {"six in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}, {9, 1, 1}, {11, 1, 1}}, true},
        // The middle of three is covered: (A, C) first strands the cover, (A, cover) works.
        {"three in a row with the middle covered",
         {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {3, 1, 2}},
         true},
        {"two columns of two", {{1, 1, 1}, {1, 1, 2}, {9, 1, 1}, {9, 1, 2}}, true},
        {"a column of four", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4}}, false},
    };
    // Seeded once for the whole table, so the draws of a case depend on the cases before it; the
    // answers must hold whatever is drawn.
    random::seedRandomWith(11);
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        EXPECT_EQ(findSolution(fixture.model), c.clearable) << c.name;
        // Only a clearing writes an order, so there is nothing to check after a "no".
        if (c.clearable) {
            EXPECT_EQ(clearingOrderViolations(fixture.model), "") << c.name;
        }
    }
}

TEST(FindSolution, TakesTheOnlyWorkingFirstPairOnEveryRun) {
    // Three in a row with the middle covered, beside nothing else: the pair (end, cover) must
    // go first, and which end is drawn at random.
    LayoutFixture fixture({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {3, 1, 2}});
    // The fixture is reused, so each search after the first starts from a model whose tiles the
    // last one left removed. Taking both ends first would leave the middle under its cover with
    // one free tile; an end with the cover leaves two neighbours, both free.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        random::seedRandomWith(seed);
        ASSERT_TRUE(findSolution(fixture.model));
        EXPECT_EQ(clearingOrderViolations(fixture.model), "");
    }
}

TEST(FindSolution, LeavesTheFlagsAsTheLiteralSearchDoes) {
    struct Case {
        const char* name;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"clearable", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}, {1, 1, 2}, {11, 1, 1}}},
        {"three in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}},
        {"a tile on a tile", {{1, 1, 1}, {1, 1, 2}}},
        {"odd count", {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}}},
        {"no clearing, proved by bounds", bench::familyA(6)},
    };
    random::seedRandomWith(5);
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        const std::vector<layout::TTile*> tiles = allTiles(fixture.model);
        // Stale flags from an earlier play must not survive.
        for (layout::TTile* tile : tiles) {
            // Both flags are set on every tile, a state neither outcome may leave behind: a
            // clearing must end with available false, a failure with removed false.
            tile->removed = true;
            tile->available = true;
        }
        const bool cleared = findSolution(fixture.model);
        const std::set<const layout::TTile*> firstList = freeListTiles(fixture.model);
        for (const layout::TTile* tile : tiles) {
            if (cleared) {
                EXPECT_TRUE(tile->removed) << c.name;
                EXPECT_FALSE(tile->available) << c.name;
            } else {
                EXPECT_FALSE(tile->removed) << c.name;
                // After a failure, available must match the free list in both directions: set on
                // each tile in it and clear on each tile outside it.
                EXPECT_EQ(tile->available, firstList.count(tile) == 1) << c.name;
            }
        }
    }
}

TEST(FindSolution, TouchesTheOrderOnlyWhereItWritesAClearing) {
    // A tile outside every model. Its address differs from null and from that of any tile in the
    // layout, so an entry still equal to it was not written.
    layout::TTile marker;
    struct Case {
        const char* name;
        std::vector<Place> places;
        bool clearable;
    };
    const Case cases[] = {
        {"no tiles", {}, true},
        {"three in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, false},
        {"A(7)", bench::familyA(7), false},
        {"four in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}}, true},
        {"A(7) and two singles", bench::combined({bench::familyA(7), bench::singles(2, 60)}), true},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        fixture.model.solutionOrder.fill(&marker);
        ASSERT_EQ(findSolution(fixture.model), c.clearable) << c.name;
        // For the row of four, entries 0 to 3 must have changed and entry 4 onward must still be
        // the marker. For a layout that cannot be cleared, and for the empty one, which counts as
        // cleared, the whole array must be untouched.
        const std::size_t written = c.clearable ? c.places.size() : 0;
        for (std::size_t position = 0; position < fixture.model.solutionOrder.size(); ++position) {
            EXPECT_EQ(fixture.model.solutionOrder[position] == &marker, position >= written)
                << c.name << " position " << position + 1;
        }
    }
}

TEST(FindSolution, RefusesMoreTilesThanTheOrderHolds) {
    // 146 separate tiles could be cleared, but solutionOrder has room for 144.
    std::vector<Place> places;
    // Twenty to a row at a step of 4, where touching tiles are 2 apart, so no tile blocks another.
    // The last one, i = 145, lands at x 21, y 29. The count is even, so parity cannot be the
    // reason for the refusal.
    for (int i = 0; i < 146; ++i) {
        places.push_back({1 + 4 * (i % 20), 1 + 4 * (i / 20), 1});
    }
    LayoutFixture fixture(places);
    layout::TTile marker;
    fixture.model.solutionOrder.fill(&marker);
    EXPECT_FALSE(findSolution(fixture.model));
    // The refusal must come with no partial order: not even the entries that would fit are
    // written.
    for (const layout::TTile* entry : fixture.model.solutionOrder) {
        EXPECT_EQ(entry, &marker);
    }
}

// The order is drawn from the program's generator alone: a seed fixes it, and different seeds
// give different orders. Each layout takes another road through the search.
TEST(FindSolution, DrawsItsOrderFromTheProgramGenerator) {
    struct Case {
        const char* name;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"reserve of separate tiles", bench::singles(12, 1)},
        {"greedy play", bench::turtleLike()},
        {"greedy play keeping singles",
         bench::combined({bench::familyA(7), bench::singles(2, 60)})},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        // Tuples give the set a ready ordering, and equal orders from different seeds collapse
        // into one entry.
        std::set<std::vector<std::tuple<int, int, int>>> orders;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            random::seedRandomWith(seed);
            ASSERT_TRUE(findSolution(fixture.model)) << c.name;
            ASSERT_EQ(clearingOrderViolations(fixture.model), "") << c.name;
            const std::vector<Place> order = orderOf(fixture.model);
            // The same seed again on the same fixture: the order must repeat although the model
            // now carries the flags of the search before.
            random::seedRandomWith(seed);
            ASSERT_TRUE(findSolution(fixture.model)) << c.name;
            EXPECT_EQ(orderOf(fixture.model), order) << c.name << " seed " << seed;
            std::vector<std::tuple<int, int, int>> key;
            for (const Place& place : order) {
                key.emplace_back(place.x, place.y, place.layer);
            }
            orders.insert(key);
        }
        // Two different seeds may happen to draw the same order, so up to two repeats among the
        // eight are allowed.
        EXPECT_GE(orders.size(), 6u) << c.name;
    }
}

// A search given a generator of its own draws from it alone: the process's generator keeps
// its state, and the order is the one the process's generator would give from the same state.
TEST(FindSolution, DrawsOnlyFromTheGeneratorItIsGiven) {
    struct Case {
        const char* name;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"reserve of separate tiles", bench::singles(12, 1)},
        {"greedy play", bench::turtleLike()},
        {"exact search", bench::hardFound(3)},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            random::seedRandomWith(seed);
            ASSERT_TRUE(findSolution(fixture.model)) << c.name;
            const std::vector<Place> byProcess = orderOf(fixture.model);
            // Taken straight after the search, this state records how far the draws went, for
            // comparison with the separate generator below.
            const std::uint32_t processAfter = random::randomState();

            // A state different from the one the first search left, so that a draw from the
            // process's generator would be noticed. The check below also relies on randomState
            // returning the seed unchanged until something draws.
            random::seedRandomWith(1000 + seed);
            random::Generator own(seed);
            ASSERT_EQ(findSolution(fixture.model, own, std::stop_token{}), SearchOutcome::cleared)
                << c.name;
            EXPECT_EQ(random::randomState(), 1000 + seed) << c.name;
            // Equal end states show that both forms consumed the same draws, which equal orders
            // alone would not prove.
            EXPECT_EQ(own.state(), processAfter) << c.name;
            EXPECT_EQ(orderOf(fixture.model), byProcess) << c.name << " seed " << seed;
        }
    }
}

// A stop ends the search with cancelled and leaves the model as a search that found nothing:
// the order untouched, no tile removed, available exactly on the free-list tiles. Without a
// stop the same layouts are answered in full.
TEST(FindSolution, AStoppedSearchIsCancelledAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Place> places;
        bool clearable;
    };
    const Case cases[] = {
        {"no clearing, decided by the exact search", bench::hardFound(1), false},
        {"a clearing only the exact search finds", bench::hardFound(3), true},
    };
    layout::TTile marker;
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        std::stop_source source;
        // The stop is requested before the search begins, so the result does not depend on timing
        // between threads.
        source.request_stop();
        fixture.model.solutionOrder.fill(&marker);
        random::Generator generator(9);
        ASSERT_EQ(findSolution(fixture.model, generator, source.get_token()),
                  SearchOutcome::cancelled)
            << c.name;
        const std::set<const layout::TTile*> firstList = freeListTiles(fixture.model);
        for (const layout::TTile* tile : allTiles(fixture.model)) {
            EXPECT_FALSE(tile->removed) << c.name;
            EXPECT_EQ(tile->available, firstList.count(tile) == 1) << c.name;
        }
        for (const layout::TTile* entry : fixture.model.solutionOrder) {
            EXPECT_EQ(entry, &marker) << c.name;
        }
        // The same fixture and generator go on to a full search, which shows that the cancelled
        // one left the model usable. The temporary stop source lives until the end of this
        // statement, so its token stays valid throughout the call, and no stop is ever requested
        // on it.
        EXPECT_EQ(findSolution(fixture.model, generator, std::stop_source().get_token()),
                  c.clearable ? SearchOutcome::cleared : SearchOutcome::notClearable)
            << c.name;
    }
}

} // namespace
} // namespace tilvard::solver
