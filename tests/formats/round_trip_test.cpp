// Our model -> a peer format -> our model gives the same tiles, over random layouts, for every
// format that can hold the layout; a format that cannot must say so for the right reason.
#include "format_fixtures.h"
#include "formats/formats.h"
#include "layout/limits.h"
#include "layout/ranges.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace tilvard::formats {
namespace {

using testing::Tiles;

// A random layout whose smallest x and y are 1 and whose layer 1 holds a tile, as the readers
// deliver them: up to `maxTiles` tiles in `layers` layers within width x height cells.
Tiles randomLayout(std::mt19937& random, int maxTiles, int layers, int width, int height) {
    layout::Model model;
    model.createLayers();
    const int wanted = std::uniform_int_distribution<int>(1, maxTiles)(random);
    for (int attempt = 0; attempt < 20 * wanted && model.totalTiles < wanted; ++attempt) {
        const int layer =
            model.totalTiles == 0 ? 1 : std::uniform_int_distribution<int>(1, layers)(random);
        model.addTile(model.layer(layer), std::uniform_int_distribution<int>(0, width - 2)(random),
                      std::uniform_int_distribution<int>(0, height - 2)(random));
    }
    Tiles tiles;
    int minX = 1000;
    int minY = 1000;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            tiles.push_back({layer.number, tile.x, tile.y});
            minX = std::min<int>(minX, tile.x);
            minY = std::min<int>(minY, tile.y);
        }
    }
    for (TilePosition& tile : tiles) {
        tile.x += 1 - minX;
        tile.y += 1 - minY;
    }
    return tiles;
}

bool fitsKyodai(const Tiles& tiles) {
    int maxX = 0;
    int maxY = 0;
    int top = 0;
    for (const TilePosition& tile : tiles) {
        maxX = std::max(maxX, tile.x);
        maxY = std::max(maxY, tile.y);
        top = std::max(top, tile.layer);
    }
    return top <= 5 && maxX + 1 <= 34 && maxY + 1 <= 20;
}

TEST(RoundTrip, EveryWritableFormatGivesBackTheSameTiles) {
    std::mt19937 random(20261221);
    int written[6] = {};
    for (int round = 0; round < 150; ++round) {
        const bool small = round % 2 == 0;
        const Tiles tiles =
            small ? randomLayout(random, 144, 5, 34, 20) : randomLayout(random, 200, 7, 60, 40);
        ImportedLayout original{"Nahodne " + std::to_string(round), tiles, {}};
        layout::Model model;
        ASSERT_TRUE(buildModel(original, model).empty());
        for (const FormatInfo& format : allFormats()) {
            if (!format.canWrite) {
                continue;
            }
            SCOPED_TRACE(std::string(format.name) + " round " + std::to_string(round));
            const bool fits = (format.format != Format::kyodai || fitsKyodai(tiles)) &&
                              (format.format != Format::gnomeMap ||
                               (tiles.size() % 2 == 0 &&
                                tiles.size() <= static_cast<std::size_t>(layout::kMaxLayoutTiles)));
            std::string text;
            try {
                text = formatLayout(format.format, model, original.name);
            } catch (const FormatError& error) {
                EXPECT_FALSE(fits) << error.what();
                continue;
            }
            ASSERT_TRUE(fits) << "wrote a layout the format cannot hold";
            ++written[static_cast<int>(format.format)];
            const std::vector<ImportedLayout> again =
                parseLayouts(format.format, text, "nahodne." + std::string(format.name));
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(testing::sorted(again[0].tiles), testing::sorted(tiles));
            if (format.format != Format::kmahjongg) {
                EXPECT_EQ(again[0].name, original.name);
            }
            EXPECT_EQ(detectFormat("nahodne", text), format.format);
        }
    }
    // Each writer was exercised, Kyodai and the map on part of the layouts only.
    for (const Format format : {Format::kmahjongg, Format::gnomeMap, Format::kyodai, Format::mah}) {
        EXPECT_GT(written[static_cast<int>(format)], 30) << info(format).name;
    }
}

} // namespace
} // namespace tilvard::formats
