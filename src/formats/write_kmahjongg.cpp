/*
 * Writes a layout as kmahjongg text by drawing its tiles into one string of cells, then cutting
 * that string into rows under a header with the sizes.
 */
#include "formats/writers.h"

namespace tilvard::formats::detail {

// Version 1.1, the smallest board that holds the layout: its smallest x and y become 0.
std::string formatKmahjongg(const ModelTiles& tiles) {
    // A tile covers two cells each way, hence the 2: x from 4 to 10 needs cells 4 to 11, a width
    // of 8.
    const auto width = static_cast<std::size_t>(tiles.maxX - tiles.minX + 2);
    const auto height = static_cast<std::size_t>(tiles.maxY - tiles.minY + 2);
    const auto depth = static_cast<std::size_t>(tiles.topLayer);
    std::string cells(width * height * depth, '.');
    for (const TilePosition& tile : tiles.tiles) {
        const std::size_t index = static_cast<std::size_t>(tile.layer - 1) * width * height +
                                  static_cast<std::size_t>(tile.y - tiles.minY) * width +
                                  static_cast<std::size_t>(tile.x - tiles.minX);
        // The corners are numbered clockwise from the tile's own position. With width 8 and index
        // 59 they go to 59, 60, 68 and 67.
        cells[index] = '1';
        cells[index + 1] = '2';
        cells[index + width + 1] = '3';
        cells[index + width] = '4';
    }
    std::string text = "kmahjongg-layout-v1.1\nw" + std::to_string(width) + "\nh" +
                       std::to_string(height) + "\nd" + std::to_string(depth) + "\n";
    // Layers follow each other with no separator, so height * depth rows cover them all.
    for (std::size_t row = 0; row < height * depth; ++row) {
        text.append(cells, row * width, width);
        text += '\n';
    }
    return text;
}

} // namespace tilvard::formats::detail
