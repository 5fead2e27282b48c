#pragma once

#include "formats/formats.h"

#include <cstdint>
#include <string>
#include <vector>

// The rules every importer shares: from the tiles a file describes, in its own coordinates and
// reading order, to the tiles our model takes, with a report of everything that differs.
namespace tilvard::formats::detail {

// A tile as the file places it: z is the file's layer (0 at the bottom), x and y half-tile
// cells. The readers bound the values (see kMaxFileCoordinate), so sums cannot overflow.
struct FileTile {
    std::int64_t z;
    std::int64_t x;
    std::int64_t y;
};

// The largest coordinate magnitude a reader passes on; larger values are malformed input.
inline constexpr std::int64_t kMaxFileCoordinate = 1000000;

struct FileLayout {
    std::string name;
    std::vector<FileTile> tiles; // in the file's reading order
    std::vector<std::string> report;
};

enum class Placement {
    // Peer formats: shift so that the smallest x and y are 1, add layer by layer.
    shiftAndSortByLayer,
    // Our own files: keep positions and order as the editor's loader does.
    keepAsWritten,
};

// Layer = z + 1. Tiles that cannot stand in our model are left out and reported, grouped by
// reason and layer; then the count (past 144, odd) and the covering differences are reported.
ImportedLayout importLayout(FileLayout layout, Placement placement);

// "Soubor NAME: reason", "Soubor NAME, radek 3: reason" and the like.
[[noreturn]] void fail(const std::string& fileName, const std::string& where,
                       const std::string& reason);
std::string lineWhere(std::size_t line);

// Refuses a layout that describes more than kMaxDescribedTiles tiles.
void checkDescribedCount(std::size_t count, const std::string& fileName, const std::string& where);

// The file's stem from a name used in messages ("dir/a.layout" gives "a").
std::string stemOf(const std::string& fileName);

} // namespace tilvard::formats::detail
