#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// File and layout names as the batch tool shows them in its table, its JSON and its page.
namespace tilvard::sada {

// The bytes as valid UTF-8 on one line: control bytes and every byte that is not part of a
// valid UTF-8 sequence become \xNN, the rest (UTF-8 letters included) stays as it is.
std::string shownText(std::string_view bytes);

// The columns that shown text takes on a terminal: one per character (code point), so that a
// table of names with letters beyond ASCII stays aligned.
std::size_t shownWidth(std::string_view text);

} // namespace tilvard::sada
