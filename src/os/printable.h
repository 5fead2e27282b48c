#pragma once

#include <string>
#include <string_view>

namespace tilvard::os {

// The bytes as they may stand in a one-line message: control bytes, bytes above 126 and "\"
// as \xNN, every other byte as it is.
std::string printableBytes(std::string_view bytes);

} // namespace tilvard::os
