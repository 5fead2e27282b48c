/*
 * Copies text byte by byte into a new string; both functions share one escaping helper and differ
 * in which bytes they pass to it.
 */
#include "os/printable.h"

#include <cstdio>

namespace tilvard::os {

namespace {

void appendEscaped(std::string& shown, unsigned char byte) {
    // Room for the backslash, the x, two hex digits and the terminating null: byte 0x0A becomes
    // \x0A.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    shown += escaped;
}

} // namespace

std::string printableBytes(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            appendEscaped(shown, byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string withoutControlBytes(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed, and
        // would count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(shown, byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace tilvard::os
