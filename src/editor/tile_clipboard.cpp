/*
 * Turns a clip into lines of text and back. Writing puts the header first and then a line per
 * tile, and the same text serves both formats offered to the clipboard. Reading takes lines off
 * the front of the text, parses each, and gives up on the whole text at the first bad one. A list
 * that passes still goes through clipOf before it is returned.
 */
#include "editor/tile_clipboard.h"

#include "editor/edit_rules.h"
#include "editor/tile_edits.h"
#include "layout/limits.h"

#include <charconv>

namespace tilvard::editor {
namespace {

constexpr int kMaxClipPlace = 255;

// One line without its end; the text's rest follows it. A final "\r" is part of the line end.
std::string_view takeLine(std::string_view& text) {
    // Without a '\n' the search gives npos and substr takes all that is left, so the last line
    // needs no end.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// Three decimal numbers separated by single spaces, each within its bounds.
std::optional<TileAt> parseTile(std::string_view line) {
    int values[3] = {};
    const char* position = line.data();
    const char* const end = line.data() + line.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (position == end || *position != ' ') {
                return std::nullopt;
            }
            ++position;
        }
        // from_chars would accept a minus sign, so a digit is required first. This also refuses a
        // second space, as in "1  0 0".
        if (position == end || *position < '0' || *position > '9') {
            return std::nullopt;
        }
        const auto [next, error] = std::from_chars(position, end, values[i]);
        // Digits are certain here, so an error means a number too large for int.
        if (error != std::errc{}) {
            return std::nullopt;
        }
        position = next;
    }
    // Text after the third number is refused. The places need no lower bound, as no sign gets this
    // far.
    if (position != end || values[0] < 1 || values[0] > layout::kLayerCount ||
        values[1] > kMaxClipPlace || values[2] > kMaxClipPlace) {
        return std::nullopt;
    }
    return TileAt{values[0], values[1], values[2]};
}

} // namespace

std::string encodeClip(const TileList& clip) {
    std::string text(kTilesHeader);
    text += '\n';
    for (const TileAt& tile : clip) {
        text += std::to_string(tile.layer) + ' ' + std::to_string(tile.x) + ' ' +
                std::to_string(tile.y) + '\n';
    }
    return text;
}

std::optional<TileList> decodeClip(std::string_view text) {
    if (takeLine(text) != kTilesHeader) {
        return std::nullopt;
    }
    TileList clip;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        // Reached with one extra blank line at the end; a blank line with more text after it goes
        // to parseTile and is refused.
        if (line.empty() && text.empty()) {
            break; // the last line's end
        }
        const std::optional<TileAt> tile = parseTile(line);
        if (!tile || static_cast<int>(clip.size()) == kMaxEditedTiles) {
            return std::nullopt;
        }
        clip.push_back(*tile);
    }
    if (clip.empty()) {
        return std::nullopt;
    }
    return clipOf(clip);
}

ui::ClipboardContent clipboardContentOf(const TileList& clip) {
    const std::string text = encodeClip(clip);
    return {kTilesMimeType, text, text};
}

std::optional<TileList> readClip(const ui::Clipboard& clipboard) {
    const std::optional<std::string> data = clipboard.read(kTilesMimeType);
    if (!data) {
        return std::nullopt;
    }
    return decodeClip(*data);
}

} // namespace tilvard::editor
