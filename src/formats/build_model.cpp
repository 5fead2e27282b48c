/*
 * Fills a model with an imported layout's tiles, one at a time in list order, and turns each tile
 * the model will not take into a report line instead of stopping.
 */
#include "formats/formats.h"
#include "layout/limits.h"

namespace tilvard::formats {

std::vector<std::string> buildModel(const ImportedLayout& layout, layout::Model& model) {
    if (model.firstLayer == nullptr) {
        model.createLayers();
    }
    model.clearAllLayers();
    std::vector<std::string> refused;
    for (const TilePosition& tile : layout.tiles) {
        // The range is tested first, so the model is asked only for layers 1 to kLayerCount;
        // another number becomes null and ends in the same refusal.
        layout::TLayer* layer = tile.layer >= 1 && tile.layer <= layout::kLayerCount
                                    ? model.layer(tile.layer)
                                    : nullptr;
        if (layer == nullptr || model.addTile(layer, tile.x, tile.y) == nullptr) {
            refused.push_back("Model odmitl kostku ve vrstve " + std::to_string(tile.layer) +
                              " na (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) +
                              ")");
        }
    }
    model.currentLayer = model.firstLayer;
    return refused;
}

} // namespace tilvard::formats
