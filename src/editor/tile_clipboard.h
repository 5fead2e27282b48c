#pragma once

#include "editor/tile_list.h"
#include "ui/clipboard.h"

#include <optional>
#include <string>
#include <string_view>

// Tiles on the clipboard. The data, under the type kTilesMimeType and as plain text alike, is
// lines of ASCII: the header "tilvard-kostky 1", then one line "layer x y" per tile of the
// clip (places relative to its top-left, layer 1 its lowest), for example
//
//   tilvard-kostky 1
//   1 0 0
//   1 2 0
//   2 1 0
//
// The clipboard is outside input: reading accepts only that form, at most 144 tiles, layers
// 1..7 and places 0..255, and nothing else.
namespace tilvard::editor {

inline constexpr const char* kTilesMimeType = "application/x-tilvard-tiles";
inline constexpr std::string_view kTilesHeader = "tilvard-kostky 1";

std::string encodeClip(const TileList& clip);
// The clip the text holds, normalised as clipOf does; nothing when the text is not a clip.
std::optional<TileList> decodeClip(std::string_view text);

ui::ClipboardContent clipboardContentOf(const TileList& clip);
// The clip on the clipboard, under our type or as text; nothing when there is none.
std::optional<TileList> readClip(const ui::Clipboard& clipboard);

} // namespace tilvard::editor
