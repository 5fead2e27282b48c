/*
 * Reads plain text lines of three integers, one tile to a line, and hands files that begin with
 * 'k' or 'K' to the readers of those formats. Lines that are not a tile do not stop the reading:
 * remarks are ignored, while lines that resemble a tile are collected and summed up in the
 * layout's report. A proper triple with a number out of range does stop it.
 */
#include "formats/readers.h"
#include "formats/text_lines.h"

namespace tilvard::formats::detail {
namespace {

// Limits how many line numbers the report lists; the total it gives still counts all skipped
// lines.
constexpr std::size_t kShownLines = 8;

std::vector<std::string_view> blankSeparated(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", offset);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word find_first_of returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        offset = end;
    }
    return words;
}

// A line that begins like a tile ("12 ...") but is none is worth telling the user about;
// other text lines are the format's free-form remarks.
bool looksLikeTile(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    return !trimmed.empty() && ((trimmed[0] >= '0' && trimmed[0] <= '9') || trimmed[0] == '-');
}

} // namespace

FileLayout readXmahjongg(std::string_view bytes, const std::string& fileName) {
    const std::string_view text = withoutByteOrderMark(bytes);
    if (text.starts_with('k')) {
        // Passes the original bytes, since both readers deal with a byte order mark themselves.
        return readKmahjongg(bytes, fileName);
    }
    if (text.starts_with('K')) {
        return readKyodai(bytes, fileName);
    }
    FileLayout layout;
    layout.name = stemOf(fileName);
    std::vector<std::size_t> skipped;
    for (const TextLine& line : splitLines(text)) {
        if (line.text.starts_with('#')) {
            continue;
        }
        const std::vector<std::string_view> words = blankSeparated(line.text);
        std::vector<std::int64_t> values;
        for (const std::string_view word : words) {
            if (const auto value = parseInteger(word)) {
                values.push_back(*value);
            }
        }
        // Both counts are needed: "1 x 2" has three words but two values, and "1 2 3 x" three
        // values but four words. With both equal to 3, words[i] is the source of values[i], which
        // the message below relies on. A number of more than 18 digits does not parse, so its line
        // is skipped here rather than failing the range check.
        if (words.size() != 3 || values.size() != 3) {
            if (looksLikeTile(line.text)) {
                skipped.push_back(line.number);
            }
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i] < -kMaxFileCoordinate || values[i] > kMaxFileCoordinate) {
                fail(fileName, lineWhere(line.number),
                     "cislo " + inQuotes(words[i]) + " lezi mimo rozsah -" +
                         std::to_string(kMaxFileCoordinate) + " az " +
                         std::to_string(kMaxFileCoordinate));
            }
        }
        // Row, column, level.
        layout.tiles.push_back({values[2], values[1], values[0]});
        checkDescribedCount(layout.tiles.size(), fileName, lineWhere(line.number));
    }
    if (!skipped.empty()) {
        std::string numbers;
        for (std::size_t i = 0; i < skipped.size() && i < kShownLines; ++i) {
            numbers += (i == 0 ? "" : ", ") + std::to_string(skipped[i]);
        }
        // With 10 skipped lines the first 8 numbers are listed and this ending stands for the
        // other 2.
        if (skipped.size() > kShownLines) {
            numbers += " a dalsi";
        }
        layout.report.push_back("Preskoceno radku, ktere nejsou trojici celych cisel (radek, "
                                "sloupec, vrstva): " +
                                std::to_string(skipped.size()) + " (radky " + numbers + ")");
    }
    return layout;
}

} // namespace tilvard::formats::detail
