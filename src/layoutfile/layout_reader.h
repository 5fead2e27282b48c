#pragma once

#include "layout/model.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The .mjo reader. It takes from a file only the tile total (the sum of the seven layer
// counts) and every tile's layer, column and row; everything after the rows is never read.
namespace tilvard::layoutfile {

enum class ReadOutcome {
    Loaded,        // the lists describe tileCount tiles
    Unreadable,    // the file does not begin with "manual="
    UnexpectedEnd, // the file ends before the rows ("&y=")
    Damaged,       // the lists cannot describe a layout; `damage` is the caption
};

struct LayoutFileContents {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    // The caption for Damaged.
    std::string_view damage;
    // The sum of the first seven layer counts; meaningful when Loaded (then 0..144).
    int tileCount = 0;
    // The values as read: the low 8 bits of each number. When Loaded, layers, columns and rows
    // hold at least tileCount values and the first tileCount layers are 1..7.
    std::vector<std::uint8_t> layerCounts;
    std::vector<std::uint8_t> layers;
    std::vector<std::uint8_t> columns;
    std::vector<std::uint8_t> rows;
};

// What reading had got to, kept up to date while it goes, so that a caller still knows it when
// a conversion error cuts the reading short.
struct ReadProgress {
    // The header was "manual=" and the variables began to be read.
    bool headerAccepted = false;
    // The name of the rows variable ("y") has been read.
    bool rowsMet = false;
};

// Reads the bytes of a layout file character by character. The text ends at its end or at
// the first byte 26. Of every number only the first four characters count, and of its value
// only the low 8 bits. Throws os::ConversionError naming the file when a number is no decimal
// integer (an optional minus sign and digits; an empty number included); a list of more than
// 144 numbers ends the reading as Damaged before anything after it is read.
LayoutFileContents readLayoutFile(std::string_view bytes, const std::filesystem::path& file,
                                  ReadProgress& progress);

// Adds the tiles of a Loaded file to the model, in the file's order: tile k goes to the layer
// numbered layers[k] at (columns[k], rows[k]) read as signed 8-bit values. A tile overlapping
// one already added to its layer is skipped, as addTile refuses it.
void addTilesFromFile(layout::Model& model, const LayoutFileContents& contents);

} // namespace tilvard::layoutfile
