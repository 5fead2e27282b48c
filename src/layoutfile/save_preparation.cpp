#include "layoutfile/save_preparation.h"

#include "layout/numbering.h"
#include "layoutfile/captions.h"
#include "solver/find_solution.h"

namespace tilvard::layoutfile {

std::optional<std::string> prepareForSave(layout::Model& model) {
    if (model.totalTiles < 2 || model.totalTiles > 144) {
        return std::string(kBadTileCount);
    }
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        if (!layout::numberTiles(*layer)) {
            return tooManyTilesInLayer(layer->number);
        }
    }
    if (!solver::findSolution(model)) {
        return std::string(kNoSolution);
    }
    return std::nullopt;
}

} // namespace tilvard::layoutfile
