/*
 * Turns the tiles a file describes into the list a model can take, with Czech report lines for
 * what was dropped and for how the rest cover each other. importLayout runs its stages in a fixed
 * order: layers, sorting if asked, overlaps, shift, then range and count. Each stage works on the
 * survivors of the one before, so an overlapping tile, for instance, cannot influence the shift.
 * CellSet answers both the overlap question within a layer and the covering question between
 * layers. The other exported functions serve error messages, file stems and the limit on described
 * tiles.
 */
#include "formats/import_rules.h"

#include "layout/limits.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_set>

namespace tilvard::formats::detail {
namespace {

constexpr std::size_t kShownPositions = 8;

// A set of occupied cells per layer; coordinates within kMaxFileCoordinate plus a shift.
class CellSet {
public:
    void addBlock(std::int64_t layer, std::int64_t x, std::int64_t y) {
        for (std::int64_t dy = 0; dy < 2; ++dy) {
            for (std::int64_t dx = 0; dx < 2; ++dx) {
                cells_.insert(key(layer, x + dx, y + dy));
            }
        }
    }
    // Whether any cell of a tile's block at (x, y) is occupied in the layer: exactly when a
    // tile of that layer overlaps the block.
    bool touchesBlock(std::int64_t layer, std::int64_t x, std::int64_t y) const {
        for (std::int64_t dy = 0; dy < 2; ++dy) {
            for (std::int64_t dx = 0; dx < 2; ++dx) {
                if (cells_.contains(key(layer, x + dx, y + dy))) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // Adding 2^23 makes x and y non-negative, so each stays in its own 24 bits of the key and two
    // cells cannot share one. This holds for coordinates from -8388608 to 8388607, well past
    // kMaxFileCoordinate; x = -1 is stored as 8388607.
    static constexpr std::int64_t kOffset = std::int64_t{1} << 23;
    static std::int64_t key(std::int64_t layer, std::int64_t x, std::int64_t y) {
        return (layer << 48) + ((x + kOffset) << 24) + (y + kOffset);
    }
    std::unordered_set<std::int64_t> cells_;
};

// Our layer number and the cell; callers keep the values inside int.
TilePosition positionOf(const FileTile& tile) {
    return {static_cast<int>(tile.z + 1), static_cast<int>(tile.x), static_cast<int>(tile.y)};
}

// Czech plural forms: 1 kostka, 2 to 4 kostky, and kostek for 0 and from 5 up, so 22 also gives
// kostek.
std::string tilesWord(std::size_t count) {
    if (count == 1) {
        return "kostka";
    }
    if (count >= 2 && count <= 4) {
        return "kostky";
    }
    return "kostek";
}

// "(3, 4), (5, 4) a dalsi": the first few positions of a group.
std::string positions(const std::vector<TilePosition>& tiles) {
    std::string text;
    for (std::size_t i = 0; i < tiles.size() && i < kShownPositions; ++i) {
        text += (i == 0 ? "" : ", ");
        text += "(" + std::to_string(tiles[i].x) + ", " + std::to_string(tiles[i].y) + ")";
    }
    if (tiles.size() > kShownPositions) {
        text += " a dalsi";
    }
    return text;
}

// One report line per layer of a group: "Vrstva 2, <what>: 3 kostky (1, 1), ...".
void reportByLayer(std::vector<std::string>& report, const std::vector<TilePosition>& tiles,
                   const std::string& what) {
    // The ordered map makes the lines run from the lowest layer up, while tiles inside a layer
    // keep their incoming order. An empty list adds no line.
    std::map<int, std::vector<TilePosition>> byLayer;
    for (const TilePosition& tile : tiles) {
        byLayer[tile.layer].push_back(tile);
    }
    for (const auto& [layer, group] : byLayer) {
        report.push_back("Vrstva " + std::to_string(layer) + ", " + what + ": " +
                         std::to_string(group.size()) + " " + tilesWord(group.size()) + " " +
                         positions(group));
    }
}

void reportOutsideLayers(std::vector<std::string>& report, const std::vector<FileTile>& tiles) {
    std::map<std::int64_t, std::size_t> countByLayer;
    for (const FileTile& tile : tiles) {
        ++countByLayer[tile.z + 1];
    }
    std::size_t above = 0;
    std::size_t below = 0;
    std::int64_t highest = 0;
    // Layers come in ascending order, so the last one above the limit is the highest. The caller
    // passes only tiles outside the model's layers, which leaves layer 0 and lower for the else
    // branch.
    for (const auto& [layer, count] : countByLayer) {
        if (layer > layout::kLayerCount) {
            above += count;
            highest = layer;
        } else {
            below += count;
        }
    }
    if (above > 0) {
        // The range in the text starts at 8 even when that layer is empty: tiles in layer 10 alone
        // are reported as layers 8 to 10.
        const std::string layers = highest == layout::kLayerCount + 1
                                       ? "vrstvu " + std::to_string(highest)
                                       : "vrstvy 8 az " + std::to_string(highest);
        report.push_back("Vynechano pro " + layers + " (model ma jen 7 vrstev): " +
                         std::to_string(above) + " " + tilesWord(above));
    }
    if (below > 0) {
        report.push_back("Vynechano pro zapornou vrstvu (vrstvy se cisluji od 0): " +
                         std::to_string(below) + " " + tilesWord(below));
    }
}

void reportCovering(std::vector<std::string>& report, const std::vector<TilePosition>& tiles) {
    CellSet cells;
    // All blocks go in before any tile is judged, since a tile's neighbours above or below may
    // stand later in the list.
    for (const TilePosition& tile : tiles) {
        cells.addBlock(tile.layer, tile.x, tile.y);
    }
    std::vector<TilePosition> bridged;
    std::vector<TilePosition> floating;
    for (const TilePosition& tile : tiles) {
        // Layer 1 has nothing below it and is never floating. One shared cell is enough support: a
        // tile at (3, 3) in layer 2 rests on one at (4, 4) in layer 1.
        if (tile.layer > 1 && !cells.touchesBlock(tile.layer - 1, tile.x, tile.y)) {
            floating.push_back(tile);
        }
        // A tile touched from the next layer is covered in the ordinary way. Only when that layer
        // is clear does the search go higher, so a layer 1 tile under one in layer 3, with nothing
        // between, counts as bridged.
        if (cells.touchesBlock(tile.layer + 1, tile.x, tile.y)) {
            continue;
        }
        for (int layer = tile.layer + 2; layer <= layout::kLayerCount; ++layer) {
            if (cells.touchesBlock(layer, tile.x, tile.y)) {
                bridged.push_back(tile);
                break;
            }
        }
    }
    reportByLayer(report, bridged,
                  "pod kostkou o dve a vice vrstev vys bez niceho mezi nimi (u nas shora "
                  "volne, v nekterych hrach zakryte)");
    reportByLayer(report, floating, "bez kostky pod sebou (visi ve vzduchu)");
}

} // namespace

void fail(const std::string& fileName, const std::string& where, const std::string& reason) {
    throw FormatError("Soubor " + fileName + (where.empty() ? "" : ", " + where) + ": " + reason);
}

std::string lineWhere(std::size_t line) {
    return "radek " + std::to_string(line);
}

// Exactly kMaxDescribedTiles tiles still pass; one more throws.
void checkDescribedCount(std::size_t count, const std::string& fileName, const std::string& where) {
    if (count > kMaxDescribedTiles) {
        fail(fileName, where,
             "rozvrzeni popisuje vice nez " + std::to_string(kMaxDescribedTiles) + " kostek");
    }
}

std::string stemOf(const std::string& fileName) {
    return std::filesystem::path(fileName).stem().string();
}

ImportedLayout importLayout(FileLayout layout, Placement placement) {
    ImportedLayout result;
    result.name = std::move(layout.name);
    result.report = std::move(layout.report);

    std::vector<FileTile> outside;
    std::vector<FileTile> inside;
    for (const FileTile& tile : layout.tiles) {
        (tile.z >= 0 && tile.z < layout::kLayerCount ? inside : outside).push_back(tile);
    }
    reportOutsideLayers(result.report, outside);
    if (placement == Placement::shiftAndSortByLayer) {
        // The sort must be stable: reading order within a layer decides which of two overlapping
        // tiles stays.
        std::stable_sort(inside.begin(), inside.end(),
                         [](const FileTile& a, const FileTile& b) { return a.z < b.z; });
    }

    // Overlaps do not depend on the shift, and the shift is taken from the tiles that stay.
    std::vector<FileTile> separate;
    std::vector<TilePosition> overlapping;
    CellSet cells;
    for (const FileTile& tile : inside) {
        // The earlier tile wins, and a refused one does not occupy cells. With tiles at x = 1, 2
        // and 3 in one row, 2 is refused for overlapping 1, and 3 stays because 1 covers only
        // cells 1 and 2.
        if (cells.touchesBlock(tile.z, tile.x, tile.y)) {
            overlapping.push_back(positionOf(tile));
        } else {
            cells.addBlock(tile.z, tile.x, tile.y);
            separate.push_back(tile);
        }
    }
    if (placement == Placement::shiftAndSortByLayer && !separate.empty()) {
        const auto byX = [](const FileTile& a, const FileTile& b) { return a.x < b.x; };
        const auto byY = [](const FileTile& a, const FileTile& b) { return a.y < b.y; };
        // A smallest x of -4 gives dx = 5 and lands on 1. The minimum needs at least one tile,
        // hence the test for an empty list above.
        const std::int64_t dx = 1 - std::min_element(separate.begin(), separate.end(), byX)->x;
        const std::int64_t dy = 1 - std::min_element(separate.begin(), separate.end(), byY)->y;
        for (FileTile& tile : separate) {
            tile.x += dx;
            tile.y += dy;
        }
        // Refused tiles move too, so that the report gives their positions in the same coordinates
        // as the tiles that stayed. They took no part in the minimum and may end up below 1.
        for (TilePosition& tile : overlapping) {
            tile.x += static_cast<int>(dx);
            tile.y += static_cast<int>(dy);
        }
    }

    std::vector<TilePosition> outOfRange;
    std::vector<TilePosition> pastModel;
    for (const FileTile& tile : separate) {
        // The range is tested after the shift, and before the count, so a tile out of range does
        // not use up one of the kMaxTileCount places.
        if (tile.x < layout::kMinPosition || tile.x > layout::kMaxPosition ||
            tile.y < layout::kMinPosition || tile.y > layout::kMaxPosition) {
            outOfRange.push_back(positionOf(tile));
        } else if (result.tiles.size() >= static_cast<std::size_t>(layout::kMaxTileCount)) {
            pastModel.push_back(positionOf(tile));
        } else {
            result.tiles.push_back(positionOf(tile));
        }
    }
    reportByLayer(result.report, outOfRange,
                  "vynechano pro polohu mimo rozsah -128 az 127 (rozvrzeni je prilis velke)");
    reportByLayer(result.report, overlapping,
                  "vynechano pro prekryti s kostkou, ktera uz ve vrstve je");
    if (!pastModel.empty()) {
        result.report.push_back("Vynechano nad " + std::to_string(layout::kMaxTileCount) +
                                " kostek (vic model neunese): " + std::to_string(pastModel.size()) +
                                " " + tilesWord(pastModel.size()));
    }

    const std::size_t count = result.tiles.size();
    // The guard also keeps the unsigned subtraction below from wrapping. Too many tiles or an odd
    // number are only reported; the tiles stay in the result.
    if (count > static_cast<std::size_t>(layout::kMaxLayoutTiles)) {
        result.report.push_back("Rozvrzeni ma " + std::to_string(count) + " kostek, o " +
                                std::to_string(count - layout::kMaxLayoutTiles) +
                                " vic nez 144: v editoru je lze upravit, ulozit ne");
    }
    if (count % 2 != 0) {
        result.report.push_back("Rozvrzeni ma lichy pocet kostek (" + std::to_string(count) +
                                "): v editoru je lze upravit, ulozit ne");
    }
    if (count == 0) {
        result.report.push_back("Rozvrzeni neobsahuje zadnou kostku");
    }
    // Only the tiles that were kept are compared, so one whose support was dropped above is
    // reported as floating.
    reportCovering(result.report, result.tiles);
    return result;
}

} // namespace tilvard::formats::detail
