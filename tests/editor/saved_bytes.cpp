/*
 * Numbers, solves and formats a private copy of the model, so the caller's model stays as it is;
 * the fixed seed makes equal layouts give equal bytes, and a failure at any step gives an empty
 * string.
 */
#include "saved_bytes.h"

#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/layout_writer.h"
#include "random/random.h"
#include "solver/find_solution.h"

namespace tilvard::testing {

std::string savedBytes(const layout::Model& model) {
    layout::Model copy;
    copy.copyTilesFrom(model);
    if (copy.totalTiles < 2) {
        return {};
    }
    for (layout::TLayer& layer : layout::layers(copy)) {
        if (!layout::numberTiles(layer)) {
            return {};
        }
    }
    random::Generator generator(12345);
    if (!solver::findSolution(copy, generator)) {
        return {};
    }
    return layoutfile::formatLayoutFile(copy, nullptr);
}

} // namespace tilvard::testing
