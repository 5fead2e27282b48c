/*
 * Copies text byte by byte and swaps five characters for references; UTF-8 letters pass unchanged,
 * as their bytes are all 0x80 or above.
 */
#include "gamepage/html_text.h"

namespace tilvard::gamepage {

// Apply it once: a second pass would escape the ampersands of the references themselves.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace tilvard::gamepage
