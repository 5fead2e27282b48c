#pragma once

#include "formats/formats.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tilvard::formats::testing {

using Tiles = std::vector<TilePosition>;

inline Tiles sorted(Tiles tiles) {
    std::sort(tiles.begin(), tiles.end(), [](const TilePosition& a, const TilePosition& b) {
        return std::tie(a.layer, a.y, a.x) < std::tie(b.layer, b.y, b.x);
    });
    return tiles;
}

// A grid of cells, one character each, rows of `width`, `height` rows per level: '1' at each
// tile's top-left cell (and '2', '3', '4' around it when `marks`), `empty` elsewhere.
inline std::string grid(const Tiles& tiles, int width, int height, int levels, char empty,
                        bool marks) {
    std::string cells(static_cast<std::size_t>(width * height * levels), empty);
    const auto at = [&](int layer, int x, int y) -> char& {
        return cells[static_cast<std::size_t>((layer - 1) * width * height + y * width + x)];
    };
    for (const TilePosition& tile : tiles) {
        at(tile.layer, tile.x, tile.y) = '1';
        if (marks) {
            at(tile.layer, tile.x + 1, tile.y) = '2';
            at(tile.layer, tile.x + 1, tile.y + 1) = '3';
            at(tile.layer, tile.x, tile.y + 1) = '4';
        }
    }
    std::string text;
    for (std::size_t row = 0; row < cells.size() / static_cast<std::size_t>(width); ++row) {
        text +=
            cells.substr(row * static_cast<std::size_t>(width), static_cast<std::size_t>(width)) +
            "\n";
    }
    return text;
}

// Whether some line of the report holds every one of the parts.
inline bool reportHas(const std::vector<std::string>& report,
                      const std::vector<std::string>& parts) {
    return std::any_of(report.begin(), report.end(), [&](const std::string& line) {
        return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
            return line.find(part) != std::string::npos;
        });
    });
}

} // namespace tilvard::formats::testing
