// Tries to break the operations on many tiles and the clipboard's reader. The input is read
// twice: as clipboard text, whose reading must never fail other than by "no tiles", and must
// read back what it writes; and as a script, six bytes an operation (which, then five
// parameters), run on a layout that starts empty. After every operation that is not refused,
// its tile list must obey the rules (no overlap, positions in range, no count grown past its
// limit), and the model built from it must hold exactly those tiles, layer by layer in order.
// A broken promise aborts.
//
//   build/fuzz/fuzz/editing/editing_fuzzer fuzz/editing/corpus -max_len=600
#include "editor/edit_rules.h"
#include "editor/symmetric_drawing.h"
#include "editor/tile_clipboard.h"
#include "editor/tile_edits.h"
#include "editor/tile_list.h"
#include "layout/model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tilvard;
using namespace tilvard::editor;

void fail(const char* what) {
    std::fprintf(stderr, "editing_fuzzer: %s\n", what);
    std::abort();
}

void checkClipboardText(std::string_view text) {
    const std::optional<TileList> clip = decodeClip(text);
    if (!clip) {
        return;
    }
    if (clip->empty() || clip->size() > static_cast<std::size_t>(kMaxEditedTiles) ||
        clipOf(*clip) != *clip) {
        fail("a clip read from the clipboard is not normalised");
    }
    if (decodeClip(encodeClip(*clip)) != clip) {
        fail("a clip does not read back as written");
    }
}

// The tile list as the model lists it: layer by layer, each in the list's order.
TileList layerByLayer(TileList tiles) {
    std::stable_sort(tiles.begin(), tiles.end(),
                     [](const TileAt& a, const TileAt& b) { return a.layer < b.layer; });
    return tiles;
}

int parameter(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkClipboardText({reinterpret_cast<const char*>(data), size});

    layout::Model model;
    model.createLayers();
    TileList layout;
    TileList selection;
    TileList clip;
    for (std::size_t at = 0; at + 6 <= size; at += 6) {
        const std::uint8_t* op = data + at;
        const int layer = 1 + op[1] % 7;
        const int a = parameter(op[2]);
        const int b = parameter(op[3]);
        const int c = parameter(op[4]);
        const int d = parameter(op[5]);
        EditResult result;
        switch (op[0] % 9) {
        case 0:
            result =
                symmetricAdd(layout, {static_cast<Symmetry>(op[1] / 7 % 4), c, d}, layer, a, b);
            break;
        case 1:
            result =
                symmetricRemove(layout, {static_cast<Symmetry>(op[1] / 7 % 4), c, d}, layer, a, b);
            break;
        case 2:
            result = fillRect(layout, layer, a, b, a + c % 24, b + d % 24);
            break;
        case 3:
            selection = selectInRect(layout, CellRect::spanning(a, b, c, d), op[1] % 2 ? layer : 0,
                                     {1, 2, 3, 4, 5, 6, 7});
            clip = clipOf(selection);
            continue;
        case 4:
            result = moveTiles(layout, selection, a, b);
            break;
        case 5:
            result = mirrorTiles(layout, selection,
                                 op[1] % 2 ? MirrorAxis::leftRight : MirrorAxis::topBottom);
            break;
        case 6:
            result = pasteTiles(layout, clip, a, b, layer);
            break;
        case 7:
            result = deleteTiles(layout, selection);
            break;
        default:
            result = moveTiles(layout, selection, a * 1000, b * 1000);
            break;
        }
        if (!result.done()) {
            continue;
        }
        if (const std::optional<Refusal> broken = checkTiles(result.tiles, layout)) {
            fail("an operation that was not refused breaks a rule");
        }
        for (const TileAt& tile : result.placed) {
            if (!contains(result.tiles, tile)) {
                fail("a placed tile is not in the layout");
            }
        }
        buildTiles(model, result.tiles); // throws, and so aborts, when a tile is refused
        if (tilesOf(model) != layerByLayer(result.tiles)) {
            fail("the model does not hold the operation's tiles");
        }
        layout = tilesOf(model);
        if (op[0] % 9 == 4 || op[0] % 9 == 5) {
            selection = result.placed;
        } else {
            selection.clear();
        }
    }
    return 0;
}
