#pragma once

#include <string>

namespace tilvard::gamepage {

// Text with the characters HTML gives a meaning (&, <, >, ", ') written as references, so it
// stands as text in an element or in a quoted attribute.
std::string escapeHtml(const std::string& text);

} // namespace tilvard::gamepage
