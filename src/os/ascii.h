#pragma once

#include <string>
#include <string_view>

// Letter case as the game's files know it: only the letters A to Z have a lower-case form;
// every other byte stays as it is.
namespace tilvard::os {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string text);

// Whether the two texts are equal once both are lower-cased.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace tilvard::os
