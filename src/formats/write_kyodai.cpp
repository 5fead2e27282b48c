/*
 * Marks the top-left cell of a tile with 1 in a string of five 34 x 20 levels, then prints that
 * string row by row under a version line and the name.
 */
#include "formats/writers.h"

namespace tilvard::formats::detail {
namespace {

constexpr int kColumns = 34;
constexpr int kRows = 20;
constexpr int kLevels = 5;

} // namespace

// Version 6.0, the layout centred in the 34 x 20 field (an odd margin puts the extra cell on
// the right and at the bottom).
std::string formatKyodai(const ModelTiles& tiles, const std::string& name) {
    // Positions are top-left cells and a tile spans two cells, hence + 2: tiles at x 3 to 10 fill
    // cells 3 to 11, width 9.
    const int width = tiles.maxX - tiles.minX + 2;
    const int height = tiles.maxY - tiles.minY + 2;
    if (tiles.topLayer > kLevels) {
        refuse(Format::kyodai, "unese nejvyse 5 vrstev, rozvrzeni ma kostky ve vrstve " +
                                   std::to_string(tiles.topLayer));
    }
    if (width > kColumns || height > kRows) {
        refuse(Format::kyodai, "pole ma 34 x 20 policek, rozvrzeni zabira " +
                                   std::to_string(width) + " x " + std::to_string(height));
    }
    // With minX 3 and width 9, dx is 12 - 3 = 9, so the tiles fill columns 12 to 20, leaving 12
    // free on the left and 13 on the right.
    const int dx = (kColumns - width) / 2 - tiles.minX;
    const int dy = (kRows - height) / 2 - tiles.minY;
    std::string cells(static_cast<std::size_t>(kColumns * kRows * kLevels), '0');
    for (const TilePosition& tile : tiles.tiles) {
        cells[static_cast<std::size_t>((tile.layer - 1) * kColumns * kRows +
                                       (tile.y + dy) * kColumns + tile.x + dx)] = '1';
    }
    std::string text = "Kyodai 6.0\r\n" + oneLine(name) + "\r\n";
    for (int row = 0; row < kRows * kLevels; ++row) {
        text.append(cells, static_cast<std::size_t>(row * kColumns), kColumns);
        text += "\r\n";
    }
    return text;
}

} // namespace tilvard::formats::detail
