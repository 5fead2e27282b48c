/*
 * Measures one layout: the counts and the box first, then the search for a clearing order, then
 * the random plays. The tile count from the first step gates the other two by separate tests, so
 * one can run without the other. Both draw from the same generator, so swapping them would change
 * the figures for a given seed.
 */
#include "sada/layout_figures.h"

#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "solver/explain_failure.h"
#include "solver/find_solution.h"
#include "solver/random_play.h"

#include <algorithm>

namespace tilvard::sada {

LayoutFigures countTiles(const layout::Model& model) {
    LayoutFigures figures;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            ++figures.tiles;
            // Layer numbers start at 1, so layer 1 lands at index 0; a number outside
            // 1..kLayerCount would write outside the array.
            ++figures.perLayer[static_cast<std::size_t>(layer.number - 1)];
            // A tile spans two cells each way: tiles at (1, 1) and (4, 2) give columns 1..5 and
            // rows 1..3, so width 5 and height 3.
            const CellBox cells{tile.x, tile.y, tile.x + 1, tile.y + 1};
            if (!figures.box) {
                figures.box = cells;
            } else {
                figures.box->left = std::min(figures.box->left, cells.left);
                figures.box->top = std::min(figures.box->top, cells.top);
                figures.box->right = std::max(figures.box->right, cells.right);
                figures.box->bottom = std::max(figures.box->bottom, cells.bottom);
            }
        }
    }
    figures.layersUsed = static_cast<int>(std::count_if(
        figures.perLayer.begin(), figures.perLayer.end(), [](int n) { return n > 0; }));
    return figures;
}

int countClearedPlays(layout::Model& model, int plays, random::Generator& generator) {
    int cleared = 0;
    int left = plays;
    // With blocks of 250, 600 plays run as two blocks and 100 single plays; a count of zero or
    // less runs nothing and gives 0.
    for (; left >= solver::kStatisticsPlays; left -= solver::kStatisticsPlays) {
        cleared += solver::countClearingPlays(model, generator);
    }
    for (; left > 0; --left) {
        cleared += solver::playOnce(model, generator) ? 1 : 0;
    }
    return cleared;
}

std::string tileRangeText(int tiles) {
    return std::string(layoutfile::kBadTileCount) + " (" + std::to_string(tiles) + "; povoleno " +
           std::to_string(layout::kMinLayoutTiles) + " az " +
           std::to_string(layout::kMaxLayoutTiles) + ")";
}

std::optional<std::string> overfullLayer(const std::array<int, layout::kLayerCount>& perLayer) {
    for (std::size_t index = 0; index < perLayer.size(); ++index) {
        // The first overfull layer in index order ends the scan, so only the lowest one is named.
        if (perLayer[index] > layout::kMaxNumberableTiles) {
            return layoutfile::tooManyTilesInLayer(static_cast<int>(index) + 1) + " (ma " +
                   std::to_string(perLayer[index]) + ")";
        }
    }
    return std::nullopt;
}

namespace {

// Why the random player cannot play the layout, or nothing.
std::string noPlaysReason(int tiles) {
    if (tiles == 0) {
        return "rozlozeni nema zadnou kostku";
    }
    // A single tile passes this test and is refused as an odd count below.
    if (tiles > layout::kMaxLayoutTiles) {
        return tileRangeText(tiles);
    }
    if (tiles % 2 != 0) {
        return "lichy pocet kostek (" + std::to_string(tiles) + "), posledni nelze odebrat";
    }
    return {};
}

} // namespace

LayoutFigures measureLayout(layout::Model& model, int plays, random::Generator& generator) {
    LayoutFigures figures = countTiles(model);
    figures.mjoRefusal = overfullLayer(figures.perLayer).value_or("");
    if (figures.tiles < layout::kMinLayoutTiles || figures.tiles > layout::kMaxLayoutTiles) {
        figures.reason = tileRangeText(figures.tiles) + ".";
    } else {
        std::optional<solver::FailureExplanation> why;
        figures.clearable = solver::findSolutionExplained(model, generator, {}, why) ==
                            solver::SearchOutcome::cleared;
        if (!figures.clearable) {
            // The search may leave `why` empty; the general sentence then stands in and gets its
            // full stop here.
            figures.reason = why ? why->sentence : std::string(layoutfile::kNoSolution) + ".";
        }
    }
    figures.noPlays = noPlaysReason(figures.tiles);
    if (figures.noPlays.empty()) {
        figures.plays = plays;
        figures.clearedPlays = countClearedPlays(model, plays, generator);
    }
    return figures;
}

} // namespace tilvard::sada
