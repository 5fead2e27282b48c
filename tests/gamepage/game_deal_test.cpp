/*
 * Deals example layouts the way the game does and compares the result with what the file generator
 * makes of the same seed, then checks the refusals and faults of deals that cannot be played.
 * Helpers turn an example or a simple row into places, which feed both a model fixture and the
 * list of file tiles that numbers the deal. Both roads draw from one process-wide generator, so it
 * is seeded again right before each. An outcome carries either a deal or a refusal text. The last
 * test fixes which faces match.
 */
#include "example_layouts.h"
#include "gamepage/face_rules.h"
#include "gamepage/game_deal.h"
#include "layout/ranges.h"
#include "layoutfile/face_deal.h"
#include "layoutfile/save_preparation.h"
#include "random/random.h"
#include "sada/layout_figures.h"
#include "support/layout_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tilvard::gamepage {
namespace {

using testing::LayoutFixture;
using testing::Place;

std::vector<Place> exampleTiles(const std::string& fileName) {
    for (const examples::ExampleLayout& layout : examples::exampleLayouts()) {
        if (layout.fileName == fileName) {
            std::vector<Place> places;
            for (const examples::ExampleTile& tile : layout.tiles) {
                places.push_back({tile.x, tile.y, tile.layer});
            }
            return places;
        }
    }
    // An unknown name throws, so a misspelt file name fails the test instead of comparing two
    // empty layouts.
    throw std::invalid_argument("no example " + fileName);
}

// The index in this list plus one becomes the tile's number in the deal, so the order of the
// places has to be kept. The fields change order: a place is x, y, layer, a file tile is layer, x,
// y.
std::vector<FileTile> fileTilesOf(const std::vector<Place>& places) {
    std::vector<FileTile> tiles;
    for (const Place& place : places) {
        tiles.push_back({place.layer, place.x, place.y});
    }
    return tiles;
}

// A row of tiles side by side in layer 1.
std::vector<Place> row(int count) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        // A tile is two positions wide, so x runs 1, 3, 5 and the tiles touch without overlapping.
        places.push_back({1 + 2 * i, 1, 1});
    }
    return places;
}

// Looks up by number, not by index. The returned reference points into the deal and lives only as
// long as it does.
const DealtTile& tileNumbered(const GameDeal& deal, int number) {
    for (const DealtTile& tile : deal.tiles) {
        if (tile.number == number) {
            return tile;
        }
    }
    throw std::out_of_range("no tile " + std::to_string(number));
}

TEST(GameDeal, DealsTheClearingOrderAndFacesTheGeneratorWritesForTheSeed) {
    for (const std::string name : {"pyramida.mjo", "schody.mjo"}) {
        for (const std::uint32_t seed : {1u, 77u, 4000000000u}) {
            const std::vector<Place> places = exampleTiles(name);
            // The generator's road: number, search, deal, all from the process's generator.
            LayoutFixture saved(places);
            // Seeded before the preparation, because the search and the face deal both consume
            // numbers; one extra draw between them would shift all the faces.
            random::seedRandomWith(seed);
            ASSERT_FALSE(layoutfile::prepareForSave(saved.model));
            const layoutfile::FaceTable faces = layoutfile::dealFaces();

            // A second fixture from the same places, since the preparation has already worked on
            // the first model.
            LayoutFixture played(places);
            random::seedRandomWith(seed);
            const DealOutcome outcome = dealBySearch(played.model, fileTilesOf(places), name);
            ASSERT_TRUE(outcome.deal) << outcome.refusal;
            const GameDeal& deal = *outcome.deal;
            ASSERT_EQ(deal.clearingOrder.size(), places.size());
            ASSERT_EQ(deal.tiles.size(), places.size());
            for (std::size_t k = 0; k < places.size(); ++k) {
                // Tiles keep the file's order and numbers.
                EXPECT_EQ(deal.tiles[k].number, static_cast<int>(k) + 1);
                EXPECT_EQ((Place{deal.tiles[k].x, deal.tiles[k].y, deal.tiles[k].layer}),
                          places[k]);
                // The clearing order holds tile numbers that start at 1, so the tile is looked up,
                // not indexed.
                const DealtTile& dealt = tileNumbered(deal, deal.clearingOrder[k]);
                EXPECT_EQ((Place{dealt.x, dealt.y, dealt.layer}),
                          testing::placeOf(*saved.model.solutionOrder[k]))
                    << name << " seed " << seed << " position " << k;
                // Each face pair serves two steps of the clearing order, and the earlier step gets
                // the second face. Steps 4 and 5 both use pair 2: step 4 takes its second face,
                // step 5 its first.
                const layoutfile::FacePair pair = faces[k / 2];
                EXPECT_EQ(dealt.face, k % 2 == 0 ? pair.second : pair.first);
            }
            EXPECT_EQ(dealFault(deal), std::nullopt);
        }
    }
}

TEST(GameDeal, RefusesInTheWordsOfTheCheck) {
    struct Case {
        const char* what;
        std::vector<Place> places;
    };
    std::vector<Place> tooMany;
    for (int i = 0; i < 146; ++i) {
        // Rows of 20 without overlaps: tile 20 starts a new row at (1, 3) and tile 145 sits at
        // (11, 15). The count is even, so it is refused for its size and not for being odd.
        tooMany.push_back({1 + 2 * (i % 20), 1 + 2 * (i / 20), 1});
    }
    const std::vector<Case> cases{
        {"no tile", {}},
        {"one tile", row(1)},
        {"an odd row", row(3)},
        {"one tile on another", {{1, 1, 1}, {1, 1, 2}}},
        {"more than 144", tooMany},
    };
    for (const Case& c : cases) {
        LayoutFixture fixture(c.places);
        // Seeded with 5 like the process generator below, so the check and the deal search with
        // the same numbers and can be held to the same words.
        random::Generator generator(5);
        const std::string checkReason = sada::measureLayout(fixture.model, 1, generator).reason;
        LayoutFixture again(c.places);
        random::seedRandomWith(5);
        const DealOutcome outcome = dealBySearch(again.model, fileTilesOf(c.places), "x");
        EXPECT_FALSE(outcome.deal) << c.what;
        EXPECT_FALSE(checkReason.empty()) << c.what;
        EXPECT_EQ(outcome.refusal, checkReason) << c.what;
    }
    // Both limits are tried from both sides: 1 and 145 are refused, 2 and 144 pass.
    EXPECT_EQ(tileCountRefusal(1), "Nepovoleny pocet kostek (1; povoleno 2 az 144).");
    EXPECT_EQ(tileCountRefusal(145), "Nepovoleny pocet kostek (145; povoleno 2 az 144).");
    EXPECT_EQ(tileCountRefusal(2), std::nullopt);
    EXPECT_EQ(tileCountRefusal(144), std::nullopt);
}

TEST(GameDeal, AFaultIsFoundWhereverThePlayBreaks) {
    // Four in a row, A B C D: only A and D are free at the start.
    const std::vector<Place> places = row(4);
    // Faces are given by tile number, so the first belongs to tile 1, while the order lists tile
    // numbers in the sequence they are taken, two by two.
    const auto dealOf = [&](std::vector<int> faces, std::vector<int> order) {
        GameDeal deal;
        for (std::size_t i = 0; i < places.size(); ++i) {
            deal.tiles.push_back({static_cast<int>(i) + 1, 1, places[i].x, places[i].y, faces[i]});
        }
        deal.clearingOrder = std::move(order);
        return deal;
    };
    // Tiles 1 and 4 share face 5; 2 and 3 then carry 36 and 38, which differ but belong to one
    // group.
    EXPECT_EQ(dealFault(dealOf({5, 36, 38, 5}, {1, 4, 2, 3})), std::nullopt);
    EXPECT_EQ(dealFault(dealOf({40, 42, 41, 39}, {1, 4, 3, 2})), std::nullopt);

    struct Case {
        const char* what;
        GameDeal deal;
        const char* fault;
    };
    // Each case breaks one rule. In the first, 1 and 2 have equal faces, but 2 still lies between
    // 1 and 3: both tiles of a pair must be free before either is taken. The order 1, 4, 4, 1 has
    // the right length yet leaves out 2 and 3. Faces 43 and 0 come in equal pairs, so only the
    // range can be at fault.
    const std::vector<Case> cases{
        {"a blocked tile first", dealOf({5, 5, 6, 6}, {1, 2, 3, 4}), "kostka 2 neni volna"},
        {"faces apart", dealOf({5, 6, 5, 6}, {1, 4, 2, 3}), "k sobe nepatri (5 a 6)"},
        {"a flower with a season", dealOf({35, 7, 7, 39}, {1, 4, 2, 3}), "nepatri (35 a 39)"},
        {"a tile twice", dealOf({5, 6, 6, 5}, {1, 4, 4, 1}), "prave jednou"},
        {"a tile missing", dealOf({5, 6, 6, 5}, {1, 4}), "prave jednou"},
        {"a face past 42", dealOf({43, 6, 6, 43}, {1, 4, 2, 3}), "mimo 1 az 42"},
        {"a face 0", dealOf({0, 6, 6, 0}, {1, 4, 2, 3}), "mimo 1 az 42"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> fault = dealFault(c.deal);
        // Has to stop the test here, as the next line dereferences the optional.
        ASSERT_TRUE(fault) << c.what;
        EXPECT_THAT(*fault, ::testing::HasSubstr(c.fault)) << c.what;
    }
}

TEST(GameDeal, AStoredDealPlaysInTheFileOrderOrIsRefused) {
    const std::vector<FileTile> tiles = fileTilesOf(row(4));
    // The file lists its tiles in clearing order: A D B C.
    const std::vector<FileTile> inOrder{tiles[0], tiles[3], tiles[1], tiles[2]};
    // Numbers follow the file, so the clearing order is simply 1 to 4 and B, listed third, is tile
    // 3 with face 37. Its partner C has 35, a different face of the same group.
    const DealOutcome played = dealFromFile(inOrder, {12, 12, 37, 35}, "ctyri");
    ASSERT_TRUE(played.deal) << played.refusal;
    EXPECT_EQ(played.deal->clearingOrder, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(tileNumbered(*played.deal, 3).face, 37);
    // No generator was involved, so there is no seed to report.
    EXPECT_EQ(played.deal->seed, std::nullopt);
    EXPECT_EQ(played.deal->name, "ctyri");

    // Listed from left to right, the first pair would be A and B, and B is still shut in between A
    // and C.
    EXPECT_THAT(dealFromFile(tiles, {12, 12, 37, 35}, "x").refusal,
                ::testing::HasSubstr("nelze dohrat v poradi souboru: par 1: kostka 2 neni volna"));
    EXPECT_THAT(dealFromFile(inOrder, {12, 13, 37, 35}, "x").refusal,
                ::testing::HasSubstr("k sobe nepatri"));
    EXPECT_EQ(dealFromFile(inOrder, {12, 12}, "x").refusal,
              "Rozdani v souboru ma 2 tvaru, ale kostek je 4.");
    // One face for one tile agrees in number, so it is the tile count that is refused.
    EXPECT_EQ(dealFromFile({tiles[0]}, {12}, "x").refusal,
              "Nepovoleny pocet kostek (1; povoleno 2 az 144).");
}

TEST(FaceRules, MatchWithinTheirGroupsOnly) {
    struct Case {
        int a;
        int b;
        bool match;
    };
    // Faces 1 to 34 match only themselves, 35 to 38 match one another, and so do 39 to 42. Outside
    // 1 to 42 even equal faces do not match. The pairs 34 with 35 and 38 with 39 probe the borders
    // between groups.
    const std::vector<Case> cases{
        {1, 1, true},   {1, 2, false},   {34, 34, true}, {34, 35, false}, {35, 38, true},
        {36, 37, true}, {38, 39, false}, {39, 42, true}, {40, 41, true},  {42, 42, true},
        {0, 0, false},  {43, 43, false}, {9, 10, false},
    };
    for (const Case& c : cases) {
        // Asked in both directions, because the match must not depend on which tile is picked
        // first.
        EXPECT_EQ(facesMatch(c.a, c.b), c.match) << c.a << " " << c.b;
        EXPECT_EQ(facesMatch(c.b, c.a), c.match) << c.b << " " << c.a;
    }
}

} // namespace
} // namespace tilvard::gamepage
