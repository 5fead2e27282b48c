/*
 * Lowers and compares whole texts byte by byte through the single-character asciiLower.
 */
#include "os/ascii.h"

#include <algorithm>

namespace tilvard::os {

std::string asciiLower(std::string text) {
    for (char& c : text) {
        c = asciiLower(c);
    }
    return text;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace tilvard::os
