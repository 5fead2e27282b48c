/*
 * Builds the caption that names a layer, taking the limit from kMaxNumberableTiles so that both
 * agree.
 */
#include "layoutfile/captions.h"

#include "layout/numbering.h"

namespace tilvard::layoutfile {

std::string tooManyTilesInLayer(int layerNumber) {
    return "Vrstva " + std::to_string(layerNumber) + " ma vice nez " +
           std::to_string(layout::kMaxNumberableTiles) + " kostek, soubor nelze zapsat";
}

} // namespace tilvard::layoutfile
