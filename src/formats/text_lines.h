#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Line-by-line access to the text formats. Lines end at "\n"; a "\r" before it and a UTF-8
// byte order mark at the start of the text are not part of any line.
namespace tilvard::formats::detail {

struct TextLine {
    std::size_t number; // 1 for the first line
    std::string_view text;
};

std::string_view withoutByteOrderMark(std::string_view bytes);
std::vector<TextLine> splitLines(std::string_view bytes);

// An optional minus sign and 1 to 18 decimal digits, nothing else.
std::optional<std::int64_t> parseInteger(std::string_view text);

// The text without blanks (spaces and tabs) at either end.
std::string_view trimBlanks(std::string_view text);

// The text in single quotes as it may stand in a one-line message: at most 40 bytes, control
// and non-ASCII bytes written as \xNN.
std::string inQuotes(std::string_view text);

// "radek 3, sloupec 7" for a byte offset into the text.
std::string lineAndColumnAt(std::string_view text, std::size_t offset);

} // namespace tilvard::formats::detail
