#include "layout/ranges.h"
#include "random/random.h"
#include "random_layouts.h"
#include "solver/detail/explain_dead_end.h"
#include "solver/detail/partner_argument.h"
#include "solver/detail/partner_rules.h"
#include "solver/detail/solver_layout.h"
#include "solver/explain_failure.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"
#include "support/literal_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <random>
#include <stop_token>
#include <unordered_set>
#include <vector>

namespace tilvard::solver {
namespace {

using explain::findPartnerShortage;
using explain::furthestDeadEnd;

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

TilePlace tilePlace(const Place& place) {
    return {place.layer, place.x, place.y};
}

std::vector<TilePlace> tilePlaces(const std::vector<Place>& places) {
    std::vector<TilePlace> result;
    for (const Place& place : places) {
        result.push_back(tilePlace(place));
    }
    return result;
}

// The game on a small layout, worked out from the model's neighbour slots alone: a position is
// the mask of the tiles in play (chain order, layer 1 first), and a tile is free when nothing in
// play lies on it and one of its sides has nothing in play.
class SmallGame {
public:
    using Mask = std::uint64_t;

    explicit SmallGame(const layout::Model& model) {
        for (layout::TLayer& layer : layout::layers(model)) {
            for (layout::TTile& tile : layout::tiles(layer)) {
                tiles_.push_back(&tile);
            }
        }
    }

    int size() const { return static_cast<int>(tiles_.size()); }
    Mask all() const { return size() == 64 ? ~Mask{0} : (Mask{1} << size()) - 1; }
    TilePlace place(int tile) const {
        const layout::TTile& record = *tiles_[static_cast<std::size_t>(tile)];
        return {record.layer->number, record.x, record.y};
    }
    int indexOf(const TilePlace& place) const {
        for (int tile = 0; tile < size(); ++tile) {
            if (this->place(tile) == place) {
                return tile;
            }
        }
        return -1;
    }

    bool isFree(int tile, Mask inPlay) const {
        if ((inPlay & bit(tile)) == 0) {
            return false;
        }
        bool leftBlocked = false;
        bool rightBlocked = false;
        const layout::TTile& record = *tiles_[static_cast<std::size_t>(tile)];
        for (int slot = 1; slot <= layout::kSlotCount; ++slot) {
            const layout::TTile* neighbour = record.neighbour(slot);
            if (neighbour == nullptr || (inPlay & bit(indexOfRecord(neighbour))) == 0) {
                continue;
            }
            switch (layout::slotRole(slot)) {
            case layout::SlotRole::above:
                return false;
            case layout::SlotRole::left:
                leftBlocked = true;
                break;
            case layout::SlotRole::right:
                rightBlocked = true;
                break;
            case layout::SlotRole::below:
                break;
            }
        }
        return !(leftBlocked && rightBlocked);
    }
    Mask freeIn(Mask inPlay) const {
        Mask free = 0;
        for (int tile = 0; tile < size(); ++tile) {
            free |= isFree(tile, inPlay) ? bit(tile) : 0;
        }
        return free;
    }

    // Every position reached by taking off free tiles one at a time.
    std::vector<Mask> singlyReachable() const { return reachable(false); }
    // Every position reached by taking off pairs of tiles free at the same moment.
    std::vector<Mask> pairReachable() const { return reachable(true); }

    static Mask bit(int tile) { return Mask{1} << tile; }

private:
    int indexOfRecord(const layout::TTile* record) const {
        return static_cast<int>(std::ranges::find(tiles_, record) - tiles_.begin());
    }

    std::vector<Mask> reachable(bool inPairs) const {
        std::unordered_set<Mask> seen{all()};
        std::vector<Mask> open{all()};
        while (!open.empty()) {
            const Mask position = open.back();
            open.pop_back();
            const Mask free = freeIn(position);
            for (int a = 0; a < size(); ++a) {
                if ((free & bit(a)) == 0) {
                    continue;
                }
                if (!inPairs) {
                    if (seen.insert(position & ~bit(a)).second) {
                        open.push_back(position & ~bit(a));
                    }
                    continue;
                }
                for (int b = a + 1; b < size(); ++b) {
                    const Mask next = position & ~bit(a) & ~bit(b);
                    if ((free & bit(b)) != 0 && seen.insert(next).second) {
                        open.push_back(next);
                    }
                }
            }
        }
        return {seen.begin(), seen.end()};
    }

    std::vector<const layout::TTile*> tiles_;
};

SmallGame::Mask maskOf(const SmallGame& game, const TileSet& set, const SolverLayout& layout) {
    SmallGame::Mask mask = 0;
    set.forEach([&](int tile) {
        const layout::TTile& record = *layout.tile(tile);
        mask |= SmallGame::bit(game.indexOf({record.layer->number, record.x, record.y}));
    });
    return mask;
}

int gameTile(const SmallGame& game, const SolverLayout& layout, int tile) {
    const layout::TTile& record = *layout.tile(tile);
    return game.indexOf({record.layer->number, record.x, record.y});
}

// The trap: a column of three under a row E1 M1 M2 E2 whose middle also lies under an inverted
// pyramid, and a lone tile.
const std::vector<Place> kTrap40 = {
    {0, 0, 1},   {0, 0, 2},   {0, 0, 3},   {-1, -1, 4}, {1, -1, 4},  {-3, 1, 4},  {-1, 1, 4},
    {1, 1, 4},   {3, 1, 4},   {-2, -2, 5}, {0, -2, 5},  {2, -2, 5},  {-2, 0, 5},  {0, 0, 5},
    {2, 0, 5},   {-2, 2, 5},  {0, 2, 5},   {2, 2, 5},   {-3, -3, 6}, {-1, -3, 6}, {1, -3, 6},
    {3, -3, 6},  {-3, -1, 6}, {-1, -1, 6}, {1, -1, 6},  {3, -1, 6},  {-3, 1, 6},  {-1, 1, 6},
    {1, 1, 6},   {3, 1, 6},   {-3, 3, 6},  {-1, 3, 6},  {1, 3, 6},   {3, 3, 6},   {-4, -4, 7},
    {-2, -4, 7}, {0, -4, 7},  {2, -4, 7},  {4, -4, 7},  {40, 40, 3}};

// The same with the top layer filled to a 5 x 5 square: 60 tiles.
std::vector<Place> trap60() {
    std::vector<Place> places(kTrap40.begin(), kTrap40.end() - 1);
    for (int y = -2; y <= 4; y += 2) {
        for (int x = -4; x <= 4; x += 2) {
            places.push_back({x, y, 7});
        }
    }
    places.push_back(kTrap40.back());
    return places;
}

TEST(ExplainFailure, NamesEachKindOnASmallFixture) {
    std::vector<Place> many;
    for (int i = 0; i < 146; ++i) {
        many.push_back({1 + 3 * (i % 20), 1 + 3 * (i / 20), 1});
    }
    struct Case {
        const char* name;
        std::vector<Place> places;
        FailureKind kind;
        std::vector<Place> tiles;
    };
    const Case cases[] = {
        {"three in a row", {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, FailureKind::oddCount, {}},
        {"more than a clearing order holds", many, FailureKind::tooManyTiles, {}},
        {"a tile on a tile", {{4, 2, 1}, {4, 3, 2}}, FailureKind::tooFewFree, {{4, 3, 2}}},
        // Two tiles side by side on a third, and a fourth on one of them.
        {"under everything",
         {{3, 1, 1}, {2, 1, 2}, {4, 1, 2}, {1, 1, 3}},
         FailureKind::forcedLast,
         {{3, 1, 1}}},
        // T lies on two tiles of layer 1 and under a pair whose left tile is covered: once T is
        // free only the tiles under it are left.
        {"free only with the tiles under it",
         {{1, 1, 1}, {3, 1, 1}, {2, 1, 2}, {1, 1, 3}, {3, 1, 3}, {0, 1, 4}},
         FailureKind::neverFreeWithPartner,
         {{2, 1, 2}}},
        // A column of three needs three partners; there is one other tile.
        {"column and one single",
         {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {9, 1, 1}},
         FailureKind::partnerShortage,
         {{1, 1, 3}, {1, 1, 2}, {1, 1, 1}, {9, 1, 1}}},
        {"the trap of 40",
         kTrap40,
         FailureKind::partnerShortage,
         {{0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {40, 40, 3}, {-3, 1, 4}, {3, 1, 4}}},
        {"the trap of 60",
         trap60(),
         FailureKind::partnerShortage,
         {{0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {40, 40, 3}, {-3, 1, 4}, {3, 1, 4}}},
        // A row of three on layer 2 over a tile: the ends go first, and the middle covers the
        // tile under it.
        {"row over a tile",
         {{6, 8, 2}, {3, 8, 1}, {2, 8, 2}, {4, 8, 2}},
         FailureKind::deadEnd,
         {{3, 8, 1}, {4, 8, 2}}},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        const std::optional<FailureExplanation> found = explainFailure(fixture.model);
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(found->kind, c.kind) << c.name << ": " << found->sentence;
        EXPECT_EQ(found->tiles, tilePlaces(c.tiles)) << c.name << ": " << found->sentence;
        EXPECT_FALSE(found->sentence.empty()) << c.name;
        EXPECT_TRUE(
            std::ranges::all_of(found->sentence, [](char ch) { return ch >= ' ' && ch <= '~'; }))
            << c.name << ": " << found->sentence;
        // A caller that already knows the layout cannot be cleared gets the same answer.
        const std::optional<FailureExplanation> known = explainKnownFailure(fixture.model);
        ASSERT_TRUE(known.has_value()) << c.name;
        EXPECT_EQ(known->kind, found->kind) << c.name;
        EXPECT_EQ(known->sentence, found->sentence) << c.name;
        EXPECT_EQ(known->tiles, found->tiles) << c.name;
    }
}

TEST(ExplainFailure, FindsNothingToExplainInClearableLayouts) {
    const std::vector<std::vector<Place>> layouts = {
        {},
        {{1, 1, 1}, {9, 1, 1}},
        {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {7, 1, 1}},
        {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}, {9, 1, 2}},
    };
    for (const auto& places : layouts) {
        LayoutFixture fixture(places);
        EXPECT_FALSE(explainFailure(fixture.model).has_value()) << places.size();
    }
}

// The explanation reads the model only: no flag, no order and no draw of the process's
// generator changes, also when it has to search.
TEST(ExplainFailure, LeavesTheModelAndTheProcessGeneratorAsTheyWere) {
    LayoutFixture fixture({{6, 8, 2}, {3, 8, 1}, {2, 8, 2}, {4, 8, 2}});
    layout::TTile* marked = fixture.tileAt({2, 8, 2});
    marked->available = true;
    fixture.model.solutionOrder[0] = marked;
    random::seedRandomWith(99);
    ASSERT_EQ(explainFailure(fixture.model)->kind, FailureKind::deadEnd);
    EXPECT_EQ(random::randomState(), 99u);
    EXPECT_EQ(fixture.model.solutionOrder[0], marked);
    EXPECT_EQ(fixture.model.solutionOrder[1], nullptr);
    for (const layout::TLayer& layer : layout::layers(fixture.model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            EXPECT_FALSE(tile.removed);
            EXPECT_EQ(tile.available, &tile == marked);
        }
    }
}

TEST(ExplainFailure, AnswersNothingOnceStoppedUnlessACountSays) {
    std::stop_source stop;
    stop.request_stop();
    for (const auto& places :
         {std::vector<Place>{{6, 8, 2}, {3, 8, 1}, {2, 8, 2}, {4, 8, 2}}, kTrap40}) {
        LayoutFixture fixture(places);
        EXPECT_FALSE(explainFailure(fixture.model, stop.get_token()).has_value());
    }
    LayoutFixture odd({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}});
    EXPECT_EQ(explainFailure(odd.model, stop.get_token())->kind, FailureKind::oddCount);
}

// Checks the claim behind the explanation against the small game. Returns what is wrong.
std::string falsehoods(const layout::Model& model, const FailureExplanation& found) {
    const SmallGame game(model);
    for (const TilePlace& place : found.tiles) {
        if (game.indexOf(place) < 0) {
            return "names a tile that is not there";
        }
    }
    const auto single = [&] { return game.singlyReachable(); };
    const SolverLayout layout(model);
    switch (found.kind) {
    case FailureKind::oddCount:
        return game.size() % 2 != 0 ? "" : "the count is even";
    case FailureKind::tooManyTiles:
        return game.size() > layout::kMaxLayoutTiles ? "" : "not too many";
    case FailureKind::tooFewFree: {
        const SmallGame::Mask free = game.freeIn(game.all());
        if (std::popcount(free) > 1 ||
            found.tiles.size() != static_cast<std::size_t>(std::popcount(free))) {
            return "more free tiles at the start";
        }
        return free == 0 || free == SmallGame::bit(game.indexOf(found.tiles[0])) ? ""
                                                                                 : "wrong tile";
    }
    case FailureKind::forcedLast:
    case FailureKind::neverFreeWithPartner: {
        // Even taking tiles off one by one, the tile is never free with another one (and, for
        // forcedLast, is free only when it is the last one).
        const int tile = game.indexOf(found.tiles.at(0));
        for (const SmallGame::Mask position : single()) {
            if (!game.isFree(tile, position)) {
                continue;
            }
            if (found.kind == FailureKind::forcedLast && position != SmallGame::bit(tile)) {
                return "free before the others are gone";
            }
            if (std::popcount(game.freeIn(position)) > 1) {
                return "free together with another tile";
            }
        }
        return "";
    }
    case FailureKind::partnerShortage: {
        const auto shortage = findPartnerShortage(layout, mustPrecede(layout), {});
        if (!shortage) {
            return "no shortage behind it";
        }
        std::vector<TilePlace> named;
        for (const int tile : shortage->chain) {
            named.push_back(game.place(gameTile(game, layout, tile)));
        }
        for (const int tile : shortage->candidates) {
            named.push_back(game.place(gameTile(game, layout, tile)));
        }
        if (named != found.tiles) {
            return "names other tiles than the shortage";
        }
        const SmallGame::Mask before = maskOf(game, shortage->before, layout);
        const int first = gameTile(game, layout, shortage->chain.front());
        SmallGame::Mask chain = 0;
        for (const int tile : shortage->chain) {
            chain |= SmallGame::bit(gameTile(game, layout, tile));
        }
        // While the chain's first stays and before goes, which other tiles can stay, and how
        // many of the candidates at once.
        SmallGame::Mask candidates = 0;
        int keepable = 0;
        const std::vector<SmallGame::Mask> positions = single();
        for (const SmallGame::Mask position : positions) {
            for (std::size_t i = 0; i + 1 < shortage->chain.size(); ++i) {
                if (game.isFree(gameTile(game, layout, shortage->chain[i + 1]), position) &&
                    (position & SmallGame::bit(gameTile(game, layout, shortage->chain[i]))) != 0) {
                    return "the chain's order is not forced";
                }
            }
            if (game.isFree(first, position) && (position & before) != 0) {
                return "the chain's first is free before the others go";
            }
            if ((position & SmallGame::bit(first)) != 0 && (position & before) == 0) {
                candidates |= position & ~chain & ~before;
            }
        }
        SmallGame::Mask claimed = 0;
        for (const int tile : shortage->candidates) {
            claimed |= SmallGame::bit(gameTile(game, layout, tile));
        }
        if (claimed != candidates) {
            return "the candidates are not exactly those that can stay";
        }
        for (const SmallGame::Mask position : positions) {
            if ((position & SmallGame::bit(first)) != 0 && (position & before) == 0) {
                keepable = std::max(keepable, std::popcount(position & candidates));
            }
        }
        if (keepable != shortage->keepable ||
            keepable >= static_cast<int>(shortage->chain.size())) {
            return "more candidates can stay together";
        }
        return "";
    }
    case FailureKind::deadEnd: {
        const auto end = furthestDeadEnd(layout, {});
        if (!end) {
            return "no dead end behind it";
        }
        SmallGame::Mask position = game.all();
        for (const auto& [a, b] : end->removals) {
            const SmallGame::Mask free = game.freeIn(position);
            const SmallGame::Mask pair = SmallGame::bit(gameTile(game, layout, a)) |
                                         SmallGame::bit(gameTile(game, layout, b));
            if (a == b || (free & pair) != pair) {
                return "the removals are not a play";
            }
            position &= ~pair;
        }
        if (position != maskOf(game, end->remaining, layout)) {
            return "the removals lead elsewhere";
        }
        if (std::popcount(game.freeIn(position)) > 1) {
            return "a free pair is left at the dead end";
        }
        SmallGame::Mask named = 0;
        for (const TilePlace& place : found.tiles) {
            named |= SmallGame::bit(game.indexOf(place));
        }
        if (named != position ||
            found.tiles.size() != static_cast<std::size_t>(std::popcount(position))) {
            return "names other tiles than the dead end";
        }
        if (end->exhaustive) {
            for (const SmallGame::Mask reached : game.pairReachable()) {
                if (std::popcount(game.freeIn(reached)) < 2 &&
                    std::popcount(reached) < std::popcount(position)) {
                    return "a play gets further";
                }
            }
        }
        return "";
    }
    }
    return "unknown kind";
}

// Over small random layouts: an explanation exactly when the layout cannot be cleared, by the
// literal search and by findSolution, and every explanation true of its layout.
TEST(ExplainFailure, ExplainsExactlyTheLayoutsWithoutClearingAndTruly) {
    std::mt19937 random(20261221);
    std::map<FailureKind, int> seen;
    for (int round = 0; round < 6000; ++round) {
        const auto places = testing::randomLayout(
            random, {4 + round % 11, 4 + round % 4, 2 + round % 3, round % 3 != 0});
        LayoutFixture fixture(places);
        LayoutFixture literal(places);
        const LiteralOutcome outcome = literalFindSolution(literal.model, 200'000);
        LayoutFixture fast(places);
        random::Generator generator(static_cast<std::uint32_t>(round));
        const bool clearable = findSolution(fast.model, generator);
        if (outcome != LiteralOutcome::BudgetExhausted) {
            ASSERT_EQ(outcome == LiteralOutcome::Solved, clearable) << "round " << round;
        }
        const std::optional<FailureExplanation> found = explainFailure(fixture.model);
        ASSERT_EQ(found.has_value(), !clearable)
            << "round " << round << (found ? ": " + found->sentence : "");
        if (found) {
            ++seen[found->kind];
            ASSERT_EQ(falsehoods(fixture.model, *found), "")
                << "round " << round << ": " << found->sentence;
        }
    }
    for (const FailureKind kind :
         {FailureKind::oddCount, FailureKind::tooFewFree, FailureKind::forcedLast,
          FailureKind::partnerShortage, FailureKind::deadEnd}) {
        EXPECT_GT(seen[kind], 0) << static_cast<int>(kind);
    }
}

// The fixtures' explanations hold too, the trap's included (its small game is too large to
// list, so only the fixtures of up to a few tiles are checked).
TEST(ExplainFailure, TheFixturesExplanationsHold) {
    const std::vector<std::vector<Place>> layouts = {
        {{3, 1, 1}, {2, 1, 2}, {4, 1, 2}, {1, 1, 3}},
        {{1, 1, 1}, {3, 1, 1}, {2, 1, 2}, {1, 1, 3}, {3, 1, 3}, {0, 1, 4}},
        {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {9, 1, 1}},
        {{6, 8, 2}, {3, 8, 1}, {2, 8, 2}, {4, 8, 2}},
    };
    for (const auto& places : layouts) {
        LayoutFixture fixture(places);
        const auto found = explainFailure(fixture.model);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(falsehoods(fixture.model, *found), "") << found->sentence;
    }
}

// With a budget too small to search everything, the dead end is the best one found, it says
// so unless nothing can leave fewer tiles, and it is still a dead end that a play reaches.
TEST(FurthestDeadEnd, ReportsTheBestFoundWhenTheBudgetRunsOut) {
    LayoutFixture fixture(kTrap40);
    const SolverLayout layout(fixture.model);
    const SmallGame game(fixture.model);
    for (const std::uint64_t budget : {1, 2, 50, 2000}) {
        const auto end = furthestDeadEnd(layout, {}, budget);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->exhaustive, end->remaining.size() == 2) << budget;
        SmallGame::Mask position = game.all();
        for (const auto& [a, b] : end->removals) {
            const SmallGame::Mask pair = SmallGame::bit(gameTile(game, layout, a)) |
                                         SmallGame::bit(gameTile(game, layout, b));
            ASSERT_EQ(game.freeIn(position) & pair, pair) << budget;
            position &= ~pair;
        }
        EXPECT_EQ(position, maskOf(game, end->remaining, layout)) << budget;
        EXPECT_LT(std::popcount(game.freeIn(position)), 2) << budget;
        EXPECT_GT(std::popcount(position), 0) << budget;
    }
}

} // namespace
} // namespace tilvard::solver
