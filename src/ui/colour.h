/*
 * Packs three 8-bit channels into one integer and takes them apart again; the named colours come
 * from the same packing, so all of it can be evaluated at compile time.
 */
#pragma once

#include <cstdint>

namespace tilvard::ui {

// A colour as 0x00RRGGBB.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Widening each channel first keeps the shifts unsigned: rgb(255, 255, 0) gives 0xFF0000 |
    // 0xFF00 = 0xFFFF00.
    return (Colour{red} << 16) | (Colour{green} << 8) | Colour{blue};
}
constexpr std::uint8_t redOf(Colour colour) {
    // The cast drops all but the low eight bits, so 0x00C08040 gives 0xC0.
    return static_cast<std::uint8_t>(colour >> 16);
}
constexpr std::uint8_t greenOf(Colour colour) {
    return static_cast<std::uint8_t>(colour >> 8);
}
constexpr std::uint8_t blueOf(Colour colour) {
    return static_cast<std::uint8_t>(colour);
}

inline constexpr Colour clBlack = rgb(0, 0, 0);
inline constexpr Colour clWhite = rgb(255, 255, 255);
inline constexpr Colour clYellow = rgb(255, 255, 0);
inline constexpr Colour clAqua = rgb(0, 255, 255);
inline constexpr Colour clBlue = rgb(0, 0, 255);
inline constexpr Colour clRed = rgb(255, 0, 0);
inline constexpr Colour clSilver = rgb(192, 192, 192);
inline constexpr Colour clLime = rgb(0, 255, 0);
inline constexpr Colour clFuchsia = rgb(255, 0, 255);
// The system's window text colour; black on every theme the editor targets.
inline constexpr Colour clWindowText = clBlack;

} // namespace tilvard::ui
