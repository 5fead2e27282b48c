#pragma once

#include <string>
#include <string_view>

namespace tilvard::os {

// The bytes as they may stand in a one-line message: control bytes, bytes above 126 and "\"
// as \xNN, every other byte as it is.
std::string printableBytes(std::string_view bytes);

// The text with its control bytes (below 0x20, and 0x7F) as \xNN and every other byte as it
// is, so a name in a message can send a terminal no escape sequence while letters of any
// encoding stay readable.
std::string withoutControlBytes(std::string_view text);

} // namespace tilvard::os
