#pragma once

#include "layout/model.h"
#include "os/errors.h"

#include <cstdint>
#include <filesystem>
#include <optional>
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
    Unconvertible, // a number is no decimal integer; `conversionError` says which
};

struct LayoutFileContents {
    ReadOutcome outcome = ReadOutcome::Unreadable;
    // The caption for Damaged.
    std::string_view damage;
    // For Unconvertible: the failure, naming the file and the number. The reading ended there.
    std::optional<os::ConversionError> conversionError;
    // Whether the name of the rows variable ("y") had been read: always when Loaded, never
    // when Unreadable or UnexpectedEnd; for Unconvertible, whether the bad number came in the
    // rows (or after them).
    bool rowsMet = false;
    // The sum of the first seven layer counts; meaningful when Loaded (then 0..144).
    int tileCount = 0;
    // The values as read: the low 8 bits of each number. When Loaded, layers, columns and rows
    // hold at least tileCount values and the first tileCount layers are 1..7.
    std::vector<std::uint8_t> layerCounts;
    std::vector<std::uint8_t> layers;
    std::vector<std::uint8_t> columns;
    std::vector<std::uint8_t> rows;
};

// Reads the bytes of a layout file character by character. The text ends at its end or at
// the first byte 26. Of every number only the first four characters count, and of its value
// only the low 8 bits. A number that is no decimal integer (an optional minus sign and digits;
// an empty number included) ends the reading as Unconvertible, with the error to raise and
// how far the reading got; a list of more than 144 numbers ends it as Damaged before anything
// after it is read.
LayoutFileContents readLayoutFile(std::string_view bytes, const std::filesystem::path& file);

// Adds the tiles of a Loaded file to the model, in the file's order: tile k goes to the layer
// numbered layers[k] at (columns[k], rows[k]) read as signed 8-bit values. A tile overlapping
// one already added to its layer is skipped, as addTile refuses it.
void addTilesFromFile(layout::Model& model, const LayoutFileContents& contents);

} // namespace tilvard::layoutfile
