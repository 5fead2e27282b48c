/*
 * Turns the text of a kmahjongg layout into one tile for each cell holding '1'. The header line
 * decides whether the board size is fixed or must be given in the file, and the following lines
 * are sorted into names, sizes and cells. Cell lines are joined into a single string, and only
 * when its length equals width * height * depth are positions in it converted back to layer,
 * column and row.
 */
#include "formats/readers.h"
#include "formats/text_lines.h"

#include <array>
#include <optional>

namespace tilvard::formats::detail {
namespace {

constexpr std::string_view kVersion10 = "kmahjongg-layout-v1.0";
constexpr std::string_view kVersion11 = "kmahjongg-layout-v1.1";
// Written by some tools, with "# name:" and "# by:" comment lines.
constexpr std::string_view kVariant11 = "mahjongg-layout-v1.1";
constexpr std::string_view kNameComment = "# name:";
// Version 1.0 has a fixed board.
constexpr std::int64_t kWidth10 = 32;
constexpr std::int64_t kHeight10 = 16;
constexpr std::int64_t kDepth10 = 5;
// Three sizes at this limit multiply to 10^15, which fits in 64 bits, so the expected cell count
// cannot overflow.
constexpr std::int64_t kMaxDimension = 100000;

// Reads the number after the leading letter, so "w32" and "w 32" both give 32. The line must not
// be empty; the caller tests that before it looks at the letter.
std::int64_t dimension(const TextLine& line, const std::string& fileName) {
    const std::optional<std::int64_t> value = parseInteger(trimBlanks(line.text.substr(1)));
    if (!value || *value < 1 || *value > kMaxDimension) {
        fail(fileName, lineWhere(line.number),
             std::string("rozmer ") + line.text[0] + " musi byt kladne cele cislo, nalezeno " +
                 inQuotes(line.text.substr(1)));
    }
    return *value;
}

} // namespace

FileLayout readKmahjongg(std::string_view bytes, const std::string& fileName) {
    const std::vector<TextLine> lines = splitLines(bytes);
    const std::string_view magic = lines.empty() ? std::string_view{} : lines.front().text;
    if (magic != kVersion10 && magic != kVersion11 && magic != kVariant11) {
        fail(fileName, lineWhere(1),
             "ocekavana hlavicka kmahjongg-layout-v1.0 nebo kmahjongg-layout-v1.1, nalezeno " +
                 inQuotes(magic));
    }
    const bool fixedBoard = magic == kVersion10;
    // Index 0, 1, 2: width, height, depth.
    std::array<std::optional<std::int64_t>, 3> size{};
    // With all three sizes preset, version 1.0 passes the missing-size check below and needs
    // exactly 32 * 16 * 5 = 2560 cells.
    if (fixedBoard) {
        size = {kWidth10, kHeight10, kDepth10};
    }
    FileLayout layout;
    layout.name = stemOf(fileName);
    std::string cells;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // Tested before the general '#' case, which would drop the name. A later name replaces an
        // earlier one, and a blank one changes nothing.
        if (line.text.starts_with(kNameComment)) {
            const std::string_view name = trimBlanks(line.text.substr(kNameComment.size()));
            if (!name.empty()) {
                layout.name = std::string(name);
            }
        } else if (line.text.starts_with('#')) {
            continue;
        } else if (!fixedBoard && !line.text.empty() &&
                   std::string_view("whd").find(line.text[0]) != std::string_view::npos) {
            // The letter's position in "whd" is its index in size, so "h16" sets size[1]; a
            // repeated letter overwrites the earlier value.
            size[std::string_view("whd").find(line.text[0])] = dimension(line, fileName);
        } else {
            // An empty line adds nothing, but blanks within or after a row count as cells.
            cells += line.text;
        }
    }
    for (std::size_t d = 0; d < size.size(); ++d) {
        if (!size[d]) {
            fail(fileName, "",
                 std::string("chybi radek s rozmerem ") + "whd"[d] + " (sirka, vyska, hloubka)");
        }
    }
    const std::int64_t width = *size[0];
    const std::int64_t height = *size[1];
    const std::int64_t depth = *size[2];
    const std::int64_t expected = width * height * depth;
    if (static_cast<std::int64_t>(cells.size()) != expected) {
        fail(fileName, "",
             "data maji " + std::to_string(cells.size()) + " znaku, ocekavano w * h * d = " +
                 std::to_string(width) + " * " + std::to_string(height) + " * " +
                 std::to_string(depth) + " = " + std::to_string(expected));
    }
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // Only '1' marks a tile; any other character just takes up its place in the count.
        if (cells[index] != '1') {
            continue;
        }
        const auto cell = static_cast<std::int64_t>(index);
        // On a 32 x 16 board index 600 gives layer 600 / 512 = 1, column 600 % 32 = 24 and row 88
        // / 32 = 2.
        layout.tiles.push_back(
            {cell / (width * height), cell % width, cell % (width * height) / width});
        checkDescribedCount(layout.tiles.size(), fileName, "");
    }
    return layout;
}

} // namespace tilvard::formats::detail
