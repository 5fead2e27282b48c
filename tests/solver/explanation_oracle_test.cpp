#include "corpus/layout_corpus.h"
#include "corpus/layout_families.h"
#include "layout/ranges.h"
#include "layout/slots.h"
#include "random/random.h"
#include "solver/explain_failure.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;

// The game worked out again from the model's neighbour slots alone, on sets of tiles in play:
// a tile is free when nothing in play lies on it and one of its sides holds nothing in play.
class Geometry {
public:
    using Tiles = std::set<const layout::TTile*>;

    explicit Geometry(const layout::Model& model) {
        for (const layout::TLayer& layer : layout::layers(model)) {
            for (const layout::TTile& tile : layout::tiles(layer)) {
                all_.insert(&tile);
            }
        }
    }

    const Tiles& all() const { return all_; }

    const layout::TTile* at(const TilePlace& place) const {
        for (const layout::TTile* tile : all_) {
            if (tile->layer->number == place.layer && tile->x == place.x && tile->y == place.y) {
                return tile;
            }
        }
        return nullptr;
    }

    static bool isFree(const layout::TTile* tile, const Tiles& inPlay) {
        const auto clear = [&](layout::SlotRole role) {
            for (int slot = layout::firstSlot(role); slot <= layout::lastSlot(role); ++slot) {
                if (const layout::TTile* other = tile->neighbour(slot);
                    other != nullptr && inPlay.contains(other)) {
                    return false;
                }
            }
            return true;
        };
        return clear(layout::SlotRole::above) &&
               (clear(layout::SlotRole::left) || clear(layout::SlotRole::right));
    }

    static int freeCount(const Tiles& inPlay) {
        int count = 0;
        for (const layout::TTile* tile : inPlay) {
            count += isFree(tile, inPlay) ? 1 : 0;
        }
        return count;
    }

    // Takes off, one at a time, every free tile outside keep until none is left: freeness only
    // grows as tiles go, so this reaches the least set of tiles still in play.
    Tiles clearedKeeping(const Tiles& keep) const {
        Tiles inPlay = all_;
        for (bool changed = true; changed;) {
            changed = false;
            for (auto it = inPlay.begin(); it != inPlay.end();) {
                if (!keep.contains(*it) && isFree(*it, inPlay)) {
                    it = inPlay.erase(it);
                    changed = true;
                } else {
                    ++it;
                }
            }
        }
        return inPlay;
    }

private:
    Tiles all_;
};

// What is wrong with the explanation's claim, checked on the geometry alone, or nothing.
std::string falsehoods(const layout::Model& model, const FailureExplanation& why) {
    const Geometry game(model);
    Geometry::Tiles named;
    std::vector<const layout::TTile*> order;
    for (const TilePlace& place : why.tiles) {
        const layout::TTile* tile = game.at(place);
        if (tile == nullptr) {
            return "names a tile that is not there";
        }
        named.insert(tile);
        order.push_back(tile);
    }
    if (named.size() != order.size()) {
        return "names a tile twice";
    }
    switch (why.kind) {
    case FailureKind::tooFewFree:
        return Geometry::freeCount(game.all()) < 2 ? "" : "two tiles are free at the start";
    case FailureKind::forcedLast:
    case FailureKind::neverFreeWithPartner: {
        // With every other tile that can go gone, the tile is free only if it is alone.
        const Geometry::Tiles left = game.clearedKeeping({order.at(0)});
        return Geometry::isFree(order[0], left) && Geometry::freeCount(left) > 1
                   ? "free together with another tile"
                   : "";
    }
    case FailureKind::partnerShortage: {
        // The chain comes first among the tiles, each of which must go before the next: while
        // one stays, the next never becomes free, whatever else goes.
        const std::string& text = why.sentence;
        const std::size_t chainLength = static_cast<std::size_t>(
            std::count(text.begin(), text.begin() + static_cast<long>(text.find(" jdou ")), '('));
        if (chainLength < 2 || chainLength > order.size()) {
            return "no chain of two tiles or more";
        }
        for (std::size_t i = 0; i + 1 < chainLength; ++i) {
            const Geometry::Tiles left = game.clearedKeeping({order[i]});
            if (!left.contains(order[i + 1]) || Geometry::isFree(order[i + 1], left)) {
                return "the chain's order is not forced";
            }
        }
        return "";
    }
    case FailureKind::deadEnd: {
        // A position of an even number of tiles, fewer than all, with fewer than two free, and
        // every other tile can go one at a time while the named stay.
        if (named.empty() || named.size() % 2 != 0 || named.size() >= game.all().size()) {
            return "not a position a play can stop at";
        }
        if (Geometry::freeCount(named) > 1) {
            return "two of the tiles left are free";
        }
        if (game.clearedKeeping(named) != named) {
            return "the other tiles cannot all go while these stay";
        }
        return "";
    }
    default:
        return "a kind that needs no tiles for a layout of an even count";
    }
}

// Every layout of the corpus that cannot be cleared (the hunts' finds and the funnels among
// them) gets a reason, and the reason holds on the geometry.
TEST(ExplanationOracle, EveryReasonOfTheCorpusHolds) {
    int explained = 0;
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        LayoutFixture fixture(layout.places);
        random::Generator generator(1);
        if (fixture.model.totalTiles % 2 != 0 || findSolution(fixture.model, generator)) {
            continue;
        }
        LayoutFixture fresh(layout.places);
        const std::optional<FailureExplanation> why = explainKnownFailure(fresh.model);
        ASSERT_TRUE(why.has_value()) << layout.name;
        EXPECT_EQ(falsehoods(fresh.model, *why), "") << layout.name << ": " << why->sentence;
        EXPECT_EQ(why->sentence.find("Nejdal nalezene"), std::string::npos) << layout.name;
        ++explained;
    }
    EXPECT_GT(explained, 20);
}

// One search for the answer and the reason: on every corpus layout the search that records what
// it proves draws as findSolution draws, so it gives the same answer and, on "yes", the very same
// order; on "no" its reason holds on the geometry.
TEST(ExplanationOracle, TheSearchThatExplainsAnswersAsFindSolution) {
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        LayoutFixture plain(layout.places);
        random::Generator plainDraws(7);
        const bool clearable = findSolution(plain.model, plainDraws);
        LayoutFixture explained(layout.places);
        random::Generator draws(7);
        std::optional<FailureExplanation> why;
        const SearchOutcome outcome = findSolutionExplained(explained.model, draws, {}, why);
        ASSERT_EQ(outcome == SearchOutcome::cleared, clearable) << layout.name;
        ASSERT_EQ(why.has_value(), !clearable) << layout.name;
        EXPECT_EQ(draws.state(), plainDraws.state()) << layout.name;
        if (clearable) {
            for (std::size_t i = 0; i < explained.model.solutionOrder.size(); ++i) {
                const layout::TTile* mine = explained.model.solutionOrder[i];
                const layout::TTile* theirs = plain.model.solutionOrder[i];
                ASSERT_EQ(mine == nullptr, theirs == nullptr) << layout.name << " " << i;
                if (mine != nullptr) {
                    ASSERT_EQ(std::tie(mine->layer->number, mine->x, mine->y),
                              std::tie(theirs->layer->number, theirs->x, theirs->y))
                        << layout.name << " " << i;
                }
            }
        } else if (explained.model.totalTiles % 2 == 0) {
            EXPECT_EQ(falsehoods(explained.model, *why), "")
                << layout.name << ": " << why->sentence;
        }
    }
}

// The two funnels: the reason is a dead end the geometry confirms, given at once.
TEST(ExplanationOracle, TheFunnelsGetAProvenDeadEnd) {
    for (const int number : {23, 24}) {
        LayoutFixture fixture(bench::huntFound(number));
        const std::optional<FailureExplanation> why = explainFailure(fixture.model);
        ASSERT_TRUE(why.has_value()) << number;
        EXPECT_EQ(why->kind, FailureKind::deadEnd) << number;
        EXPECT_EQ(falsehoods(fixture.model, *why), "") << number << ": " << why->sentence;
    }
}

} // namespace
} // namespace tilvard::solver
