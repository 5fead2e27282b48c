#pragma once

// The limits of the layout model and of the layout file, in one place: the model, the file
// reader and writer, the solver and the editor all take them from here.
namespace tilvard::layout {

// Layers are numbered 1 (bottom) .. kLayerCount (top).
inline constexpr int kLayerCount = 7;
// Arrays indexed by layer number (0 unused) have this many entries.
inline constexpr int kLayerSlots = kLayerCount + 1;

// The most tiles a layout file, a clearing order and the solver hold.
inline constexpr int kMaxLayoutTiles = 144;
// The fewest tiles a layout must hold to be saved or dealt.
inline constexpr int kMinLayoutTiles = 2;

// The most tiles a layer or the whole model may hold: the counters are 8-bit.
inline constexpr int kMaxTileCount = 255;

// Tile positions are signed 8-bit.
inline constexpr int kMinPosition = -128;
inline constexpr int kMaxPosition = 127;

} // namespace tilvard::layout
