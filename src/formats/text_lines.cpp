/*
 * Small helpers the text readers share for splitting input, parsing numbers and describing places
 * in messages. Most work on views into the caller's bytes and copy nothing, so those bytes must
 * stay alive while the lines or trimmed parts are in use.
 */
#include "formats/text_lines.h"

#include "os/printable.h"

namespace tilvard::formats::detail {
namespace {

// 18 digits stay below 10^18, which std::int64_t holds, so parseInteger needs no overflow check.
constexpr std::size_t kMaxDigits = 18;
constexpr std::size_t kMaxQuoted = 40;

} // namespace

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

std::vector<TextLine> splitLines(std::string_view bytes) {
    std::vector<TextLine> lines;
    std::string_view rest = withoutByteOrderMark(bytes);
    std::size_t number = 1;
    // "a\n" gives one line, not a second empty one, while "a\n\nb" gives three with the middle one
    // empty.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back({number++, line});
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return lines;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    // Refuses a lone "-" as well as an empty text; a leading "+" fails at the digit test.
    if (digits.empty() || digits.size() > kMaxDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string inQuotes(std::string_view text) {
    // The cut is made before escaping, so the result can be longer than 40 characters.
    return "'" + os::printableBytes(text.substr(0, kMaxQuoted)) +
           (text.size() > kMaxQuoted ? "...'" : "'");
}

std::string lineAndColumnAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "radek " + std::to_string(line) + ", sloupec " + std::to_string(column);
}

} // namespace tilvard::formats::detail
