/*
 * Lowers the letters A to Z in its own copy of the text.
 */
#include "os/command_line.h"

namespace tilvard::os {

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace tilvard::os
