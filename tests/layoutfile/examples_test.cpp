/*
 * Compares the shipped example files with their definitions in code. Each file goes through the
 * reader into a fresh model, and the order in which it lists its tiles is then tried as the
 * removal order. Only after that are both tile lists sorted and compared, so a wrong tile and a
 * wrong order fail separately.
 */
#include "example_layouts.h"
#include "layoutfile/layout_reader.h"
#include "support/layout_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#ifndef TILVARD_EXAMPLES_DIR
#error "TILVARD_EXAMPLES_DIR must name the examples folder"
#endif

namespace tilvard::layoutfile {
namespace {

using testing::Place;

bool byPosition(const Place& a, const Place& b) {
    return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
}

// Each shipped example is a manual file of its definition whose own order of tiles clears it.
TEST(Examples, AreManualFilesOfTheirLayoutsInAClearingOrder) {
    const std::vector<examples::ExampleLayout> layouts = examples::exampleLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const examples::ExampleLayout& example : layouts) {
        const std::filesystem::path file =
            std::filesystem::path(TILVARD_EXAMPLES_DIR) / example.fileName;
        const std::string bytes = testing::readBytes(file);
        EXPECT_EQ(bytes.substr(0, 9), "manual=1&") << file;
        const LayoutFileContents contents = readLayoutFile(bytes, file);
        ASSERT_EQ(contents.outcome, ReadOutcome::Loaded) << file;

        testing::LayoutFixture loaded;
        addTilesFromFile(loaded.model, contents);
        // A tile that overlaps an earlier one is skipped without an error while the model is
        // filled, so the total is what shows it.
        ASSERT_EQ(loaded.model.totalTiles, example.tiles.size()) << file;
        std::vector<Place> expected;
        for (const examples::ExampleTile& tile : example.tiles) {
            expected.push_back({tile.x, tile.y, tile.layer});
        }
        std::vector<Place> read;
        for (int k = 0; k < contents.tileCount; ++k) {
            // The reader keeps coordinates as unsigned bytes; the cast gives negative ones back,
            // 254 becoming -2.
            const Place place{static_cast<std::int8_t>(contents.columns[k]),
                              static_cast<std::int8_t>(contents.rows[k]), contents.layers[k]};
            read.push_back(place);
            loaded.model.solutionOrder[k] = loaded.tileAt(place);
        }
        EXPECT_EQ(testing::clearingOrderViolations(loaded.model), "") << file;
        // Sorting keeps duplicates, so the lists must agree tile for tile.
        std::sort(expected.begin(), expected.end(), byPosition);
        std::sort(read.begin(), read.end(), byPosition);
        EXPECT_EQ(read, expected) << file;
    }
}

} // namespace
} // namespace tilvard::layoutfile
