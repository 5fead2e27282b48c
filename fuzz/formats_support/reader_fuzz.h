#pragma once

// The body of the layout reader fuzz targets: feeds arbitrary bytes to the reader of one
// format. Beyond memory safety it checks what the readers promise: only
// FormatError leaves a reader; every imported tile stands in our model (layers 1..7, 8-bit
// positions, no overlaps, at most 255), a peer layout's smallest x and y are 1 and its tiles
// come layer by layer; and whatever a writer accepts reads back as the same tiles.
#include "formats/formats.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

namespace tilvard::fuzzing {
using formats::Format;
using formats::TilePosition;

inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

inline std::vector<TilePosition> sorted(std::vector<TilePosition> tiles) {
    std::sort(tiles.begin(), tiles.end(), [](const TilePosition& a, const TilePosition& b) {
        return std::tie(a.layer, a.y, a.x) < std::tie(b.layer, b.y, b.x);
    });
    return tiles;
}

inline void checkLayout(const formats::ImportedLayout& layout, Format format) {
    require(layout.tiles.size() <= 255, "at most 255 tiles");
    int minX = 1000;
    int minY = 1000;
    int previousLayer = 1;
    for (std::size_t i = 0; i < layout.tiles.size(); ++i) {
        const TilePosition& tile = layout.tiles[i];
        require(tile.layer >= 1 && tile.layer <= 7, "layers 1..7");
        require(tile.x >= -128 && tile.x <= 127 && tile.y >= -128 && tile.y <= 127,
                "8-bit positions");
        for (std::size_t j = 0; j < i; ++j) {
            const TilePosition& other = layout.tiles[j];
            require(other.layer != tile.layer || std::abs(other.x - tile.x) > 1 ||
                        std::abs(other.y - tile.y) > 1,
                    "no overlaps");
        }
        minX = std::min(minX, tile.x);
        minY = std::min(minY, tile.y);
        if (format != Format::mjo) {
            require(tile.layer >= previousLayer, "layer by layer");
            previousLayer = tile.layer;
        }
    }
    // The shift comes before the range check and the model's cap, which may leave out the
    // tiles that set it (and report them in the shifted coordinates).
    const bool cut =
        std::any_of(layout.report.begin(), layout.report.end(), [](const std::string& line) {
            return line.find("nad 255") != std::string::npos ||
                   line.find("mimo rozsah") != std::string::npos;
        });
    if (format != Format::mjo && !layout.tiles.empty() && !cut) {
        require(minX == 1 && minY == 1, "smallest x and y are 1");
    }
}

inline void checkRoundTrips(const formats::ImportedLayout& layout) {
    layout::Model model;
    require(formats::buildModel(layout, model).empty(), "the model takes every imported tile");
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (!format.canWrite) {
            continue;
        }
        std::string text;
        try {
            text = formats::formatLayout(format.format, model, layout.name);
        } catch (const formats::FormatError&) {
            continue;
        }
        const auto again = formats::parseLayouts(format.format, text, "again");
        require(again.size() == 1, "a written file holds one layout");
        // Our own layouts may start anywhere; a peer file starts at 1, 1.
        std::vector<TilePosition> expected = layout.tiles;
        int minX = 1000;
        int minY = 1000;
        for (const TilePosition& tile : expected) {
            minX = std::min(minX, tile.x);
            minY = std::min(minY, tile.y);
        }
        int bottom = 7;
        for (const TilePosition& tile : expected) {
            bottom = std::min(bottom, tile.layer);
        }
        for (TilePosition& tile : expected) {
            tile.x += 1 - minX;
            tile.y += 1 - minY;
            if (format.format == Format::mah) {
                tile.layer += 1 - bottom; // its writers start at z = 0
            }
        }
        require(sorted(again[0].tiles) == sorted(expected), "a written file reads back the same");
    }
}

inline int fuzzReader(Format format, const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<formats::ImportedLayout> layouts;
    try {
        layouts = formats::parseLayouts(format, bytes, "fuzz");
    } catch (const formats::FormatError&) {
        return 0;
    }
    require(!layouts.empty(), "a file that reads holds a layout");
    for (const formats::ImportedLayout& layout : layouts) {
        checkLayout(layout, format);
        checkRoundTrips(layout);
    }
    (void)formats::detectFormat("fuzz", bytes);
    return 0;
}

} // namespace tilvard::fuzzing
