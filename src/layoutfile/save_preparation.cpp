/*
 * Readies a model for writing through a chain of steps where the first failure ends the work and
 * returns its caption.
 */
#include "layoutfile/save_preparation.h"

#include "layout/limits.h"
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "solver/find_solution.h"

namespace tilvard::layoutfile {

std::optional<std::string> numberTilesForSave(layout::Model& model) {
    if (model.totalTiles < layout::kMinLayoutTiles || model.totalTiles > layout::kMaxLayoutTiles) {
        return std::string(kBadTileCount);
    }
    for (layout::TLayer& layer : layout::layers(model)) {
        // Stops at the first layer that cannot be numbered; nothing here undoes the numbering of
        // earlier layers.
        if (!layout::numberTiles(layer)) {
            return tooManyTilesInLayer(layer.number);
        }
    }
    return std::nullopt;
}

std::optional<std::string> prepareForSave(layout::Model& model) {
    if (std::optional<std::string> refusal = numberTilesForSave(model)) {
        return refusal;
    }
    // Runs last, so a refused model costs no search.
    if (!solver::findSolution(model)) {
        return std::string(kNoSolution);
    }
    return std::nullopt;
}

} // namespace tilvard::layoutfile
