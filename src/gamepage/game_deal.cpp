/*
 * Builds the deal for a game page, either by searching for a clearing order and dealing faces
 * along it, or by taking the order and faces a file holds. Both ways name a tile by its index in
 * the file's list, counted from 1, in the tile list and in the clearing order alike. A searched
 * order is used as found, while a file's order is first replayed by dealFault on a model of its
 * own. A layout that cannot be dealt comes back as a refusal sentence, not as an exception.
 */
#include "gamepage/game_deal.h"

#include "gamepage/face_rules.h"
#include "layout/limits.h"
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "layoutfile/face_deal.h"
#include "solver/explain_failure.h"
#include "solver/find_solution.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace tilvard::gamepage {
namespace {

using Place = std::tuple<int, int, int>;

// The number of the first file tile at each place: the model keeps the first of tiles that
// share a place and refuses the rest.
std::map<Place, int> numbersByPlace(const std::vector<FileTile>& fileTiles) {
    std::map<Place, int> numbers;
    for (std::size_t i = 0; i < fileTiles.size(); ++i) {
        const FileTile& tile = fileTiles[i];
        // emplace leaves an existing entry alone: if tiles 3 and 7 share a place, the place keeps
        // 3.
        numbers.emplace(Place{tile.layer, tile.x, tile.y}, static_cast<int>(i) + 1);
    }
    return numbers;
}

int countTiles(const layout::Model& model) {
    int count = 0;
    for (const layout::TLayer& layer : layout::layers(model)) {
        count += layer.tileCount;
    }
    return count;
}

DealOutcome refused(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

std::optional<std::string> tileCountRefusal(int tiles) {
    if (tiles >= layout::kMinLayoutTiles && tiles <= layout::kMaxLayoutTiles) {
        return std::nullopt;
    }
    return std::string(layoutfile::kBadTileCount) + " (" + std::to_string(tiles) + "; povoleno " +
           std::to_string(layout::kMinLayoutTiles) + " az " +
           std::to_string(layout::kMaxLayoutTiles) + ").";
}

DealOutcome dealBySearch(layout::Model& model, const std::vector<FileTile>& fileTiles,
                         const std::string& name) {
    // Counted in the model, not in fileTiles, because tiles the model refused take no part in the
    // deal.
    const int count = countTiles(model);
    if (std::optional<std::string> refusal = tileCountRefusal(count)) {
        return refused(std::move(*refusal));
    }
    // On success the model's solutionOrder holds the tiles in clearing order, two by two, which
    // the loop below relies on.
    if (!solver::findSolution(model)) {
        const std::optional<solver::FailureExplanation> why = solver::explainKnownFailure(model);
        return refused(why ? why->sentence : std::string(layoutfile::kNoSolution) + ".");
    }
    // Has to stay after the search: both draw from the same generator, so swapping them would
    // change the deal a seed gives.
    const layoutfile::FaceTable faces = layoutfile::dealFaces();
    const std::map<Place, int> numbers = numbersByPlace(fileTiles);

    GameDeal deal;
    deal.name = name;
    std::vector<DealtTile> dealt;
    for (int position = 0; position < count; ++position) {
        const layout::TTile& tile = *model.solutionOrder[static_cast<std::size_t>(position)];
        // Positions 4 and 5 both read faces[2]: position 4 gets its second face, position 5 its
        // first.
        const layoutfile::FacePair& pair = faces[static_cast<std::size_t>(position / 2)];
        // The first tile of a pair gets the pair's second face, as the generated file has it.
        const int face = position % 2 == 0 ? pair.second : pair.first;
        const auto found = numbers.find(Place{tile.layer->number, tile.x, tile.y});
        if (found == numbers.end()) {
            // Reached when the model holds a tile that fileTiles lacks. That breaks the caller's
            // side of the contract, so it is thrown and not returned as a refusal.
            throw std::logic_error("a dealt tile is missing from its file's list");
        }
        dealt.push_back({found->second, tile.layer->number, tile.x, tile.y, face});
        deal.clearingOrder.push_back(found->second);
    }
    // Only the tile list goes back to file order. clearingOrder was filled in the loop and keeps
    // the order of the search.
    std::sort(dealt.begin(), dealt.end(),
              [](const DealtTile& a, const DealtTile& b) { return a.number < b.number; });
    deal.tiles = std::move(dealt);
    // Seed and origin are unset here. The caller has to fill one of them before making a page, or
    // the footer says the deal came from a file.
    return {std::move(deal), {}};
}

DealOutcome dealFromFile(const std::vector<FileTile>& fileTiles, const std::vector<int>& faces,
                         const std::string& name) {
    if (std::optional<std::string> refusal = tileCountRefusal(static_cast<int>(fileTiles.size()))) {
        return refused(std::move(*refusal));
    }
    // Must hold before the loop, which reads faces by the index of the tile.
    if (faces.size() != fileTiles.size()) {
        return refused("Rozdani v souboru ma " + std::to_string(faces.size()) +
                       " tvaru, ale kostek je " + std::to_string(fileTiles.size()) + ".");
    }
    GameDeal deal;
    deal.name = name;
    for (std::size_t i = 0; i < fileTiles.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const FileTile& tile = fileTiles[i];
        deal.tiles.push_back({number, tile.layer, tile.x, tile.y, faces[i]});
        // The file lists its tiles in clearing order, so the order is simply 1, 2, 3 and on, with
        // tiles 1 and 2 as the first pair.
        deal.clearingOrder.push_back(number);
    }
    if (std::optional<std::string> fault = dealFault(deal)) {
        return refused("Rozdani v souboru nelze dohrat v poradi souboru: " + *fault);
    }
    return {std::move(deal), {}};
}

// Replays the game: places the tiles in a fresh model, then takes the pairs off in clearing order
// and stops at the first fault with a sentence about it.
std::optional<std::string> dealFault(const GameDeal& deal) {
    layout::Model model;
    model.createLayers();
    // Holds pointers into deal.tiles, which stays unchanged for the whole call.
    std::map<int, const DealtTile*> byNumber;
    for (const DealtTile& tile : deal.tiles) {
        if (tile.face < kFirstFace || tile.face > kLastFace) {
            return "kostka " + std::to_string(tile.number) + " ma tvar " +
                   std::to_string(tile.face) + " mimo 1 az 42.";
        }
        if (!byNumber.emplace(tile.number, &tile).second) {
            return "kostka " + std::to_string(tile.number) + " je v seznamu dvakrat.";
        }
        if (model.addTile(model.layer(tile.layer), tile.x, tile.y) == nullptr) {
            return "kostka " + std::to_string(tile.number) + " se prekryva s jinou.";
        }
    }
    // The even, equal sizes keep index i + k in range below. With no unknown or repeated number in
    // the order, they also prove that it takes every tile once.
    if (deal.clearingOrder.size() != deal.tiles.size() || deal.tiles.size() % 2 != 0) {
        return std::string("poradi neobsahuje kazdou kostku prave jednou.");
    }
    std::map<int, bool> taken;
    for (std::size_t i = 0; i < deal.clearingOrder.size(); i += 2) {
        const int pairNumber = static_cast<int>(i / 2) + 1;
        const DealtTile* pair[2] = {nullptr, nullptr};
        for (std::size_t k = 0; k < 2; ++k) {
            const auto found = byNumber.find(deal.clearingOrder[i + k]);
            // Looking up taken adds a false entry for a tile not met before, so a first visit
            // passes.
            if (found == byNumber.end() || taken[found->first]) {
                return std::string("poradi neobsahuje kazdou kostku prave jednou.");
            }
            taken[found->first] = true;
            pair[k] = found->second;
        }
        if (!facesMatch(pair[0]->face, pair[1]->face)) {
            return "par " + std::to_string(pairNumber) + " ma tvary, ktere k sobe nepatri (" +
                   std::to_string(pair[0]->face) + " a " + std::to_string(pair[1]->face) + ").";
        }
        // Both tiles are tested before either is removed. A tile that its own partner blocks is
        // therefore not free, and the pair is rejected.
        for (const DealtTile* tile : pair) {
            const layout::TLayer* layer = model.layer(tile->layer);
            for (const layout::TTile& placed : layout::tiles(*layer)) {
                if (placed.x == tile->x && placed.y == tile->y && !layout::isFree(placed)) {
                    return "par " + std::to_string(pairNumber) + ": kostka " +
                           std::to_string(tile->number) + " neni volna.";
                }
            }
        }
        // Taking the pair off is what can free the tiles of later pairs.
        for (const DealtTile* tile : pair) {
            model.removeTileAt(model.layer(tile->layer), tile->x, tile->y);
        }
    }
    return std::nullopt;
}

} // namespace tilvard::gamepage
