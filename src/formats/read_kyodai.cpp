/*
 * Reads a Kyodai layout: a version line, a title line, then a stream of 0 and 1 cells. The first
 * two lines are taken from the split text, while the cells are walked byte by byte in the unsplit
 * text, so line breaks and blanks may fall anywhere among them. A running cell number gives each
 * tile its place, and the file must supply exactly the full field.
 */
#include "formats/readers.h"
#include "formats/text_lines.h"

namespace tilvard::formats::detail {
namespace {

// The field: 5 levels of 20 rows of 34 cells, index = z * 680 + y * 34 + x.
constexpr std::int64_t kColumns = 34;
constexpr std::int64_t kRows = 20;
constexpr std::int64_t kLevels = 5;
constexpr std::int64_t kCells = kColumns * kRows * kLevels;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The offset just past the end of the given line (counting from 1), or the text's size.
std::size_t afterLine(std::string_view text, std::size_t line) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < line && offset < text.size(); ++i) {
        const std::size_t end = text.find('\n', offset);
        offset = end == std::string_view::npos ? text.size() : end + 1;
    }
    return offset;
}

} // namespace

FileLayout readKyodai(std::string_view bytes, const std::string& fileName) {
    // The mark is removed here so that offsets into text match the lines from splitLines, and
    // error columns do not count it.
    const std::string_view text = withoutByteOrderMark(bytes);
    const std::vector<TextLine> lines = splitLines(text);
    const std::string_view magic = lines.empty() ? std::string_view{} : lines[0].text;
    if (magic != "Kyodai 3.0" && magic != "Kyodai 6.0") {
        fail(fileName, lineWhere(1),
             "ocekavana hlavicka Kyodai 3.0 nebo Kyodai 6.0, nalezeno " + inQuotes(magic));
    }
    if (lines.size() < 2) {
        fail(fileName, lineWhere(2), "chybi radek se jmenem rozvrzeni");
    }
    FileLayout layout;
    // "name", "name::category" or "name by author :: category".
    const std::string_view title = lines[1].text;
    // Without "::" find returns npos and the whole title is kept.
    const std::string_view name = trimBlanks(title.substr(0, title.find("::")));
    layout.name = name.empty() ? stemOf(fileName) : std::string(name);

    std::int64_t cell = 0;
    // Starts at the first byte of the third line. If there is none, the loop does not run and the
    // count check below reports 0 cells.
    for (std::size_t offset = afterLine(text, 2); offset < text.size(); ++offset) {
        const char c = text[offset];
        if (isBlank(c)) {
            continue;
        }
        if (c != '0' && c != '1') {
            fail(fileName, lineAndColumnAt(text, offset),
                 "policko musi byt 0 nebo 1, nalezeno " + inQuotes(text.substr(offset, 1)));
        }
        // Checked before the cell is stored, so an extra 0 is refused as well as an extra 1;
        // blanks after the last cell were already skipped.
        if (cell == kCells) {
            fail(fileName, lineAndColumnAt(text, offset),
                 "vice nez " + std::to_string(kCells) + " policek (5 vrstev po 20 x 34)");
        }
        if (c == '1') {
            // Cell 1400 gives level 1400 / 680 = 2, column 1400 % 34 = 6 and row 40 / 34 = 1.
            layout.tiles.push_back(
                {cell / (kColumns * kRows), cell % kColumns, cell % (kColumns * kRows) / kColumns});
        }
        ++cell;
    }
    if (cell != kCells) {
        fail(fileName, "",
             "jen " + std::to_string(cell) + " z " + std::to_string(kCells) +
                 " policek (5 vrstev po 20 x 34)");
    }
    return layout;
}

} // namespace tilvard::formats::detail
