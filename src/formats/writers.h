#pragma once

#include "formats/formats.h"

#include <string>
#include <vector>

// One writer per peer format, from the model's tiles. Each throws FormatError when its format
// cannot hold the layout, saying why.
namespace tilvard::formats::detail {

// The model's tiles, layer 1 upwards, each layer in chain order, and their extent.
struct ModelTiles {
    std::vector<TilePosition> tiles;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int topLayer = 0; // the highest layer that holds a tile
};
// Refuses an empty layout: no peer format has a use for one.
ModelTiles collectTiles(const layout::Model& model);

[[noreturn]] void refuse(Format format, const std::string& reason);

// A name on one line: line breaks and other control bytes become spaces.
std::string oneLine(const std::string& name);

std::string formatKmahjongg(const ModelTiles& tiles);
std::string formatGnomeMap(const ModelTiles& tiles, const std::string& name);
std::string formatKyodai(const ModelTiles& tiles, const std::string& name);
std::string formatMah(const ModelTiles& tiles, const std::string& name);

} // namespace tilvard::formats::detail
