#include "corpus/layout_corpus.h"
#include "plain_partner_argument.h"
#include "random_layouts.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/partner_argument.h"
#include "solver/detail/partner_rules.h"
#include "solver/detail/solver_layout.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tilvard::solver {
namespace {

using tilvard::testing::LayoutFixture;
using tilvard::testing::Place;

// The layouts both checks run on: the corpus, and random ones drawn stacked and floating, small
// enough that the plain argument's removals stay cheap.
std::vector<std::pair<std::string, std::vector<Place>>> layoutsToCompare() {
    std::vector<std::pair<std::string, std::vector<Place>>> layouts;
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        layouts.emplace_back(layout.name, layout.places);
    }
    std::mt19937 random(20261222);
    for (int round = 0; round < 1500; ++round) {
        layouts.emplace_back("random " + std::to_string(round),
                             testing::randomLayout(random, {8 + round % 33, 5 + round % 5,
                                                            2 + round % 6, round % 3 != 0}));
    }
    return layouts;
}

// What is wrong with a witness for keeping `keep` while `before` goes: it must hold all of
// before, none of keep, and go one tile at a time from the start without any other tile going.
std::string witnessFaults(const SolverLayout& layout, const TileSet& before, const TileSet& keep,
                          const TileSet& witness) {
    if (!before.isSubsetOf(witness)) {
        return "does not take all of before";
    }
    if (!(witness & keep).empty()) {
        return "takes a tile that stays";
    }
    const ClearingState end = clearedKeeping(layout, without(layout.allTiles(), witness));
    if (!(end.remaining() & witness).empty()) {
        return "cannot go one tile at a time";
    }
    return "";
}

// The witnesses answer every question of keeping as the removal of everything that can go does,
// and each witness is a removal: for every tile's predecessors, keeping the tile with a growing
// random set of others, and with one more tile on top of each set.
TEST(KeepingWitnesses, AnswerAsTheWholeRemovalAndHoldWhatTheyClaim) {
    std::mt19937 random(7);
    int present = 0;
    int absent = 0;
    for (const auto& [name, places] : layoutsToCompare()) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        if (layout.size() > 60) {
            continue; // the corpus's large layouts add nothing the small ones do not show
        }
        const std::vector<TileSet> predecessors = mustPrecede(layout);
        const RemovalRounds fromStart = removalRounds(layout);
        for (int first = 0; first < layout.size(); ++first) {
            const TileSet& before = predecessors[static_cast<std::size_t>(first)];
            const KeepingWitnesses witnesses(layout, before, fromStart);
            TileSet keep;
            keep.insert(first);
            for (int grown = 0; grown < 4; ++grown) {
                const std::optional<TileSet> witness = witnesses.of(keep);
                ASSERT_EQ(witness.has_value(), canRemoveKeeping(layout, before, keep))
                    << name << ", tile " << first << ", " << grown << " more";
                if (!witness) {
                    ++absent;
                    break;
                }
                ++present;
                ASSERT_EQ(witnessFaults(layout, before, keep, *witness), "")
                    << name << ", tile " << first;
                const int more = static_cast<int>(random() % static_cast<unsigned>(layout.size()));
                const std::optional<TileSet> withMore = witnesses.withOneMore(keep, *witness, more);
                TileSet bigger = keep;
                bigger.insert(more);
                ASSERT_EQ(withMore.has_value(), canRemoveKeeping(layout, before, bigger))
                    << name << ", tile " << first << " with " << more;
                if (withMore) {
                    ASSERT_EQ(witnessFaults(layout, before, bigger, *withMore), "")
                        << name << ", tile " << first << " with " << more;
                }
                keep = bigger;
            }
        }
    }
    EXPECT_GT(present, 1000);
    EXPECT_GT(absent, 100);
}

// The partner shortage explainFailure argues is the plain argument's, tile for tile, and so are
// the predecessors it starts from.
TEST(PartnerShortage, IsThePlainArgumentsOnTheCorpusAndRandomLayouts) {
    int shortages = 0;
    for (const auto& [name, places] : layoutsToCompare()) {
        LayoutFixture fixture(places);
        const SolverLayout layout(fixture.model);
        const std::vector<TileSet> predecessors = mustPrecede(layout);
        ASSERT_EQ(predecessors, testing::plainMustPrecede(layout)) << name;
        const auto found = explain::findPartnerShortage(layout, predecessors, {});
        const auto plain = testing::plainPartnerShortage(layout, predecessors);
        ASSERT_EQ(found.has_value(), plain.has_value()) << name;
        if (found) {
            ++shortages;
            EXPECT_EQ(found->chain, plain->chain) << name;
            EXPECT_EQ(found->before, plain->before) << name;
            EXPECT_EQ(found->candidates, plain->candidates) << name;
            EXPECT_EQ(found->keepable, plain->keepable) << name;
        }
    }
    EXPECT_GT(shortages, 50);
}

} // namespace
} // namespace tilvard::solver
