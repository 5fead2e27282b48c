/*
 * Holds the table of layout formats, looks entries up by enumerator or name, and guesses the
 * format of a file's bytes. The guess goes from strong evidence to weak: a header at the start,
 * the first non-blank character, the file extension, and last a line of three integers. The order
 * matters, because the first test that fits decides.
 */
#include "formats/formats.h"
#include "formats/text_lines.h"
#include "os/ascii.h"

#include <array>

namespace tilvard::formats {
namespace {

// The rows must stay in the order of the Format enumeration, because info uses the enumerator's
// value as the index.
constexpr std::array<FormatInfo, 6> kFormats{{
    {Format::mjo, "mjo", "Mah Jongg (*.mjo)", "*.mjo", true, false},
    {Format::kmahjongg, "layout", "KMahjongg (*.layout)", "*.layout", true, true},
    {Format::gnomeMap, "map", "GNOME Mahjongg (*.map)", "*.map", true, true},
    {Format::xmahjongg, "xmahjongg", "xmahjongg (*)", "*", true, false},
    {Format::kyodai, "lay", "Kyodai (*.lay)", "*.lay", true, true},
    {Format::mah, "mah", "mah (*.mah)", "*.mah", true, true},
}};

// "1 2 3" passes; "1 2 3 4" fails when the count reaches 4, "1 2 x" at the word that is no
// integer, and a blank line with a count of 0.
bool holdsThreeIntegers(std::string_view line) {
    int count = 0;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t start = line.find_first_not_of(" \t", offset);
        if (start == std::string_view::npos) {
            return count == 3;
        }
        // The last word has no blank after it, so npos is cut to the line's length and the next
        // search finds nothing.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        if (!detail::parseInteger(line.substr(start, end - start)) || ++count > 3) {
            return false;
        }
        offset = end;
    }
}

} // namespace

std::span<const FormatInfo> allFormats() {
    return kFormats;
}

const FormatInfo& info(Format format) {
    return kFormats[static_cast<std::size_t>(format)];
}

std::optional<Format> formatByName(std::string_view name) {
    for (const FormatInfo& entry : kFormats) {
        if (os::equalIgnoringAsciiCase(entry.name, name)) {
            return entry.format;
        }
    }
    return std::nullopt;
}

std::optional<Format> detectFormat(const std::filesystem::path& file, std::string_view bytes) {
    const std::string_view text = detail::withoutByteOrderMark(bytes);
    if (text.starts_with("manual=")) {
        return Format::mjo;
    }
    if (text.starts_with("kmahjongg-layout-v") || text.starts_with("mahjongg-layout-v")) {
        return Format::kmahjongg;
    }
    if (text.starts_with("Kyodai ")) {
        return Format::kyodai;
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '<') {
        return Format::gnomeMap;
    }
    if (first != std::string_view::npos && text[first] == '{') {
        return Format::mah;
    }
    // mah's own collection of boards is a bare JSON array of board objects.
    if (first != std::string_view::npos && text[first] == '[') {
        // A bracket alone proves little, so the next non-blank character must open an object or
        // close the array: "[]" is taken as mah, while "[abc]" goes on to the extension test.
        const std::size_t next = text.find_first_not_of(" \t\r\n", first + 1);
        if (next != std::string_view::npos && (text[next] == '{' || text[next] == ']')) {
            return Format::mah;
        }
    }
    const std::string extension = os::asciiLower(file.extension().string());
    for (const FormatInfo& entry : kFormats) {
        // Without the test for an empty extension, a file that has none would equal the "*"
        // pattern and pass as xmahjongg before its lines were looked at.
        if (!extension.empty() && entry.patterns == "*" + extension) {
            return entry.format;
        }
    }
    for (const detail::TextLine& line : detail::splitLines(text)) {
        if (holdsThreeIntegers(line.text)) {
            return Format::xmahjongg;
        }
    }
    return std::nullopt;
}

} // namespace tilvard::formats
