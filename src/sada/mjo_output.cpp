/*
 * Turns a model into .mjo bytes: the total and the per-layer limits are checked first, then the
 * save preparation decides between the full file and the reduced one without a clearing order.
 */
#include "sada/mjo_output.h"

#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "sada/layout_figures.h"

#include <stdexcept>

namespace tilvard::sada {
namespace {

void appendNumber(std::string& list, int number) {
    if (!list.empty()) {
        list += ',';
    }
    list += std::to_string(number);
}

int tileCount(const layout::Model& model) {
    int count = 0;
    for (const layout::TLayer& layer : layout::layers(model)) {
        count += layer.tileCount;
    }
    return count;
}

} // namespace

std::string shortestLoadableFile(const layout::Model& model) {
    std::string counts;
    std::string layers;
    std::string columns;
    std::string rows;
    // One pass fills all four lists, so the n-th entries of p, x and y describe the same tile.
    // Tiles at (3, 4) and (5, 4) in layer 1 give p=1,1, x=3,5 and y=4,4; an empty layer still adds
    // its 0 to v.
    for (const layout::TLayer& layer : layout::layers(model)) {
        appendNumber(counts, layer.tileCount);
        for (const layout::TTile& tile : layout::tiles(layer)) {
            appendNumber(layers, layer.number);
            appendNumber(columns, tile.x);
            appendNumber(rows, tile.y);
        }
    }
    return "manual=1&v=" + counts + "&p=" + layers + "&x=" + columns + "&y=" + rows;
}

MjoOutput mjoFileOf(layout::Model& model) {
    const int count = tileCount(model);
    if (count < layout::kMinLayoutTiles || count > layout::kMaxLayoutTiles) {
        throw std::runtime_error(tileRangeText(count));
    }
    if (const std::optional<std::string> overfull = overfullLayer(countTiles(model).perLayer)) {
        throw NotStorableAsMjo(*overfull);
    }
    // A result that tests false means the preparation succeeded.
    if (!layoutfile::prepareForSave(model)) {
        return {layoutfile::formatLayoutFile(model, nullptr), true};
    }
    return {shortestLoadableFile(model), false};
}

} // namespace tilvard::sada
