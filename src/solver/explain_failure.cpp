#include "solver/explain_failure.h"

#include "layout/ranges.h"

namespace tilvard::solver {

// Interim: names only the counting reasons; the search-backed kinds follow.
std::optional<FailureExplanation> explainFailure(const layout::Model& model,
                                                 std::stop_token /*stop*/) {
    int total = 0;
    std::vector<TilePlace> all;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            ++total;
            all.push_back({layer.number, tile.x, tile.y});
        }
    }
    if (total % 2 != 0) {
        return FailureExplanation{FailureKind::oddCount,
                                  "Lichy pocet kostek (" + std::to_string(total) +
                                      "): posledni kostka nema par.",
                                  {}};
    }
    return std::nullopt;
}

} // namespace tilvard::solver
