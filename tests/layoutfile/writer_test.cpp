/*
 * Compares the text made by formatLayoutFile with complete expected files, so that a change in a
 * field, its order or a separator shows up. ReadyLayout brings a model into the state the writer
 * needs: tiles placed, layers numbered, clearing order filled in. A null face table gives a manual
 * file, a table gives a generated one. The fields i, p, x and y and the k entries follow the
 * clearing order, not the order in which the tiles were placed.
 */
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/layout_writer.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tilvard::layoutfile {
namespace {

using testing::LayoutFixture;
using testing::Place;

// A layout with every layer numbered and the given clearing order, ready for the writer.
struct ReadyLayout : LayoutFixture {
    ReadyLayout(const std::vector<Place>& places, const std::vector<Place>& order)
        : LayoutFixture(places) {
        for (layout::TLayer& layer : layout::layers(model)) {
            // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the
            // function and cannot be used in a constructor.
            EXPECT_TRUE(layout::numberTiles(layer));
        }
        for (std::size_t k = 0; k < order.size(); ++k) {
            model.solutionOrder[k] = tileAt(order[k]);
        }
    }
};

// Layer 1: A (5, 4), B (7, 4); layer 2: C on A, D on B; cleared C, D, A, B.
const std::vector<Place> kExampleTiles = {{5, 4, 1}, {7, 4, 1}, {5, 4, 2}, {7, 4, 2}};
const std::vector<Place> kExampleOrder = {{5, 4, 2}, {7, 4, 2}, {5, 4, 1}, {7, 4, 1}};

TEST(LayoutWriter, WritesTheManualFileOfTheWorkedExampleByteForByte) {
    const ReadyLayout layout(kExampleTiles, kExampleOrder);
    // A k entry is named by layer and id. It starts with the number of empty slots before the
    // first neighbour, then lists the slots from there with 0 for an empty one, and stops at the
    // last neighbour. So k21=2,2,0,1 means slots 1 and 2 empty, tile 2 in slot 3, slot 4 empty,
    // tile 1 in slot 5.
    const std::string expected = "manual=1&v=2,2,0,0,0,0,0&i=1,2,1,2&p=2,2,1,1&x=5,7,5,7"
                                 "&y=4,4,4,4&l=1,2&e=2,2&k21=2,2,0,1&k22=0,1,0,0,0,2"
                                 "&k11=2,2,0,0,0,0,0,1&k12=0,1,0,0,0,0,0,0,0,2&ok=1&slozit=3";
    const std::string written = formatLayoutFile(layout.model, nullptr);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.size(), 162u);
}

TEST(LayoutWriter, AGeneratedFileCarriesEachPairsSecondFaceFirst) {
    const ReadyLayout layout(kExampleTiles, kExampleOrder);
    FaceTable faces = initialFaceTable();
    faces[0] = {3, 9};
    faces[1] = {40, 12};
    faces[2] = {1, 1}; // pairs past totalTiles / 2 are not written
    const std::string written = formatLayoutFile(layout.model, &faces);
    EXPECT_EQ(written.substr(0, 41), "manual=0&v=2,2,0,0,0,0,0&o=9,3,12,40&i=1,");
    // Apart from the kind digit and "&o=", a generated file is the manual one.
    std::string manual = formatLayoutFile(layout.model, nullptr);
    // Index 7 is the digit that follows the seven characters of "manual=".
    manual[7] = '0';
    // "manual=0&" has 9 characters and "v=" with its seven counts has 15, so 24 is the place just
    // before "&i=".
    manual.insert(24, "&o=9,3,12,40");
    EXPECT_EQ(written, manual);
}

TEST(LayoutWriter, WritesEdgeLayoutsExactly) {
    struct Case {
        const char* what;
        std::vector<Place> tiles;
        std::vector<Place> order;
        const char* expected;
    };
    // The case with three tiles is written like the others: the writer does not demand an even
    // count.
    const Case cases[] = {
        {"tiles without neighbours give empty values; positions are signed; the tile lowest "
         "on the board is numbered first",
         {{-3, -128, 1}, {127, 5, 1}},
         {{-3, -128, 1}, {127, 5, 1}},
         "manual=1&v=2,0,0,0,0,0,0&i=2,1&p=1,1&x=-3,127&y=-128,5&l=2,1&e=1,1&k12=&k11="
         "&ok=1&slozit=0"},
        {"slot 12 alone gives 11 and the id; slot 5 alone gives 4 and the id",
         {{5, 5, 1}, {6, 6, 2}},
         {{6, 6, 2}, {5, 5, 1}},
         "manual=1&v=1,1,0,0,0,0,0&i=1,1&p=2,1&x=6,5&y=6,5&l=1&e=2&k21=4,1&k11=11,1"
         "&ok=1&slozit=1"},
        {"slot 1 alone gives 0 and the id; a neighbour half a row lower lies in slot 4",
         {{3, 5, 1}, {5, 5, 1}, {7, 6, 1}},
         {{7, 6, 1}, {3, 5, 1}, {5, 5, 1}},
         "manual=1&v=3,0,0,0,0,0,0&i=3,1,2&p=1,1,1&x=7,3,5&y=6,5,5&l=1,3&e=1,1&k13=0,2"
         "&k11=2,2&k12=0,1,0,0,3&ok=1&slozit=1"},
        {"layers 6 and 7, with the upper layer's tile in slots 9 to 12",
         {{1, 1, 6}, {2, 1, 7}},
         {{2, 1, 7}, {1, 1, 6}},
         "manual=1&v=0,0,0,0,0,1,1&i=1,1&p=7,6&x=2,1&y=1,1&l=1&e=7&k71=4,1&k61=10,1"
         "&ok=1&slozit=1"},
    };
    for (const Case& c : cases) {
        const ReadyLayout layout(c.tiles, c.order);
        EXPECT_EQ(formatLayoutFile(layout.model, nullptr), c.expected) << c.what;
    }
}

TEST(LayoutWriter, RefusesAnOrderThatIsNotEveryTileOnce) {
    struct Case {
        const char* what;
        std::vector<Place> order;
    };
    // The first order has the right length but names one tile twice; the second names two of the
    // three tiles and leaves the third entry unfilled.
    const Case cases[] = {
        {"a tile twice", {{1, 1, 1}, {1, 1, 1}, {5, 1, 1}}},
        {"an empty position", {{1, 1, 1}, {3, 1, 1}}},
    };
    for (const Case& c : cases) {
        ReadyLayout layout({{1, 1, 1}, {3, 1, 1}, {5, 1, 1}}, c.order);
        EXPECT_THROW(formatLayoutFile(layout.model, nullptr), std::logic_error) << c.what;
    }
    // This order is complete, so the refusal comes from the tile count alone.
    ReadyLayout single({{1, 1, 1}}, {{1, 1, 1}});
    EXPECT_THROW(formatLayoutFile(single.model, nullptr), std::logic_error) << "one tile";
}

} // namespace
} // namespace tilvard::layoutfile
