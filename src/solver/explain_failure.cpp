#include "solver/explain_failure.h"

#include "layout/limits.h"
#include "layout/ranges.h"
#include "random/random.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/explain_dead_end.h"
#include "solver/detail/explain_order.h"
#include "solver/detail/partner_argument.h"
#include "solver/detail/solver_layout.h"
#include "solver/find_solution.h"

#include <memory>
#include <span>
#include <utility>

namespace tilvard::solver {
namespace {

using explain::clearedKeeping;
using explain::DeadEnd;
using explain::findPartnerShortage;
using explain::furthestDeadEnd;
using explain::mustPrecede;
using explain::PartnerShortage;

// The generator of the confirming search: a fixed seed, so an explanation does not depend on
// anything but the layout, and the process's generator is never drawn from.
constexpr std::uint32_t kConfirmingSeed = 0x5EED1E57u;

TilePlace placeOf(const SolverLayout& layout, int tile) {
    const layout::TTile& record = *layout.tile(tile);
    return {record.layer->number, record.x, record.y};
}

std::string describe(const TilePlace& place) {
    return "(vrstva " + std::to_string(place.layer) + ", x " + std::to_string(place.x) + ", y " +
           std::to_string(place.y) + ")";
}

// "(...), (...) a (...)".
std::string describeAll(std::span<const TilePlace> places) {
    std::string text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i != 0) {
            text += i + 1 == places.size() ? " a " : ", ";
        }
        text += describe(places[i]);
    }
    return text;
}

// Czech counts: "2 kostky", "5 kostek"; after a preposition taking the genitive, "1 kostky",
// "5 kostek".
std::string counted(std::size_t count, const char* few, const char* many) {
    return std::to_string(count) + " " + (count >= 2 && count <= 4 ? few : many);
}
std::string tilesOf(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " kostky" : " kostek");
}

std::vector<TilePlace> placesOf(const SolverLayout& layout, std::span<const int> tiles) {
    std::vector<TilePlace> places;
    for (const int tile : tiles) {
        places.push_back(placeOf(layout, tile));
    }
    return places;
}

std::vector<int> membersOf(const TileSet& set) {
    std::vector<int> tiles;
    set.forEach([&](int tile) { tiles.push_back(tile); });
    return tiles;
}

FailureExplanation because(FailureKind kind, std::string sentence,
                           std::vector<TilePlace> tiles = {}) {
    return FailureExplanation{kind, std::move(sentence), std::move(tiles)};
}

// An explanation that names one tile: the text before it, the tile, the text after it.
FailureExplanation aboutTile(FailureKind kind, const SolverLayout& layout, int tile,
                             const std::string& before, const std::string& after) {
    const TilePlace place = placeOf(layout, tile);
    return because(kind, before + describe(place) + after, {place});
}

std::optional<FailureExplanation> tooFewFree(const SolverLayout& layout) {
    const TileSet free = ClearingState(layout).freeTiles();
    if (free.hasTwoOrMore()) {
        return std::nullopt;
    }
    if (free.empty()) {
        return because(FailureKind::tooFewFree,
                       "Na zacatku neni volna zadna kostka, takze nelze odebrat zadny par.");
    }
    return aboutTile(FailureKind::tooFewFree, layout, free.first(),
                     "Na zacatku je volna jen kostka ", ", takze nelze odebrat zadny par.");
}

// A tile that every other tile must precede is left alone at the end.
std::optional<FailureExplanation> forcedLast(const SolverLayout& layout,
                                             const std::vector<TileSet>& before) {
    for (int tile = 0; tile < layout.size(); ++tile) {
        TileSet others = layout.allTiles();
        others.erase(tile);
        if (others.isSubsetOf(before[static_cast<std::size_t>(tile)])) {
            return aboutTile(FailureKind::forcedLast, layout, tile, "Kostku ",
                             " lze odebrat az po vsech ostatnich, takze na konci zustane sama.");
        }
    }
    return std::nullopt;
}

// Whether the tile and some other tile can be free at one moment of the one-at-a-time game.
bool freeWithSomePartner(const SolverLayout& layout, int tile) {
    TileSet keep;
    keep.insert(tile);
    // Take off free tiles other than this one until it is free: any other tile free then is a
    // partner. The tiles that were free on the way are the only others that can ever be free
    // while this one stays.
    ClearingState state(layout);
    TileSet everFree;
    while (!state.isFree(tile)) {
        const TileSet free = without(state.freeTiles(), keep);
        if (free.empty()) {
            return false;
        }
        everFree |= free;
        free.forEach([&](int other) { state.remove(other); });
    }
    if (state.freeTiles().hasTwoOrMore()) {
        return true;
    }
    // The tile became free only once every other free tile had gone: try keeping each of those
    // as well.
    bool found = false;
    everFree.forEach([&](int other) {
        if (!found) {
            TileSet pair = keep;
            pair.insert(other);
            const ClearingState end = clearedKeeping(layout, pair);
            found = end.isFree(tile) && end.isFree(other);
        }
    });
    return found;
}

std::optional<FailureExplanation> neverFreeWithPartner(const SolverLayout& layout,
                                                       std::stop_token stop) {
    for (int tile = 0; tile < layout.size() && !stop.stop_requested(); ++tile) {
        if (!freeWithSomePartner(layout, tile)) {
            return aboutTile(FailureKind::neverFreeWithPartner, layout, tile, "Kostka ",
                             " nikdy neni volna zaroven s jinou kostkou, takze nema par.");
        }
    }
    return std::nullopt;
}

std::optional<FailureExplanation> partnerShortage(const SolverLayout& layout,
                                                  const std::vector<TileSet>& before,
                                                  std::stop_token stop) {
    const std::optional<PartnerShortage> shortage = findPartnerShortage(layout, before, stop);
    if (!shortage) {
        return std::nullopt;
    }
    const std::vector<TilePlace> chain = placesOf(layout, shortage->chain);
    const std::vector<TilePlace> candidates = placesOf(layout, shortage->candidates);
    std::string sentence = "Kostky " + describeAll(chain) + " jdou jen po jedne";
    if (!shortage->before.empty()) {
        sentence += " az po odebrani " +
                    tilesOf(static_cast<std::size_t>(shortage->before.size())) +
                    ", ktere musi jit drive,";
    }
    sentence +=
        " a potrebuji " + counted(chain.size(), "ruzne partnery", "ruznych partneru") + ", ";
    if (candidates.empty()) {
        sentence += "ale zadna jina kostka pritom nemuze zustat.";
    } else {
        sentence += "ale z kandidatu " + describeAll(candidates) + " mohou zustat zaroven jen " +
                    std::to_string(shortage->keepable) + ".";
    }
    std::vector<TilePlace> tiles = chain;
    tiles.insert(tiles.end(), candidates.begin(), candidates.end());
    return because(FailureKind::partnerShortage, std::move(sentence), std::move(tiles));
}

FailureExplanation deadEnd(const SolverLayout& layout, const DeadEnd& end) {
    const std::vector<int> left = membersOf(end.remaining);
    const std::vector<TilePlace> places = placesOf(layout, left);
    const std::string when = left.size() <= 4
                                 ? "kdy zbyvaji " + counted(left.size(), "kostky", "kostky")
                                 : "kdy zbyva " + counted(left.size(), "kostek", "kostek");
    std::string sentence = end.exhaustive ? "Kazde odebirani uvizne nejpozdeji ve chvili, "
                                          : "Nejdal nalezene odebirani uvizne ve chvili, ";
    sentence += when + ", z nichz nejsou zadne dve volne zaroven: " + describeAll(places) + ".";
    return because(FailureKind::deadEnd, std::move(sentence), places);
}

// Whether findSolution clears a copy of the model, with a generator of this call's own.
SearchOutcome confirmingSearch(const layout::Model& model, std::stop_token stop) {
    const auto copy = std::make_unique<layout::Model>();
    copy->copyTilesFrom(model);
    random::Generator generator(kConfirmingSeed);
    return findSolution(*copy, generator, std::move(stop));
}

enum class Clearability { unknown, knownNot };

std::optional<FailureExplanation> explainWith(const layout::Model& model, std::stop_token stop,
                                              Clearability clearability) {
    std::size_t total = 0;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for ([[maybe_unused]] const layout::TTile& tile : layout::tiles(layer)) {
            ++total;
        }
    }
    if (total == 0) {
        return std::nullopt;
    }
    if (total > static_cast<std::size_t>(layout::kMaxLayoutTiles)) {
        return because(FailureKind::tooManyTiles,
                       "Kostek je " + std::to_string(total) + ", ale poradi odebirani pojme " +
                           "nejvyse " + std::to_string(layout::kMaxLayoutTiles) + ".");
    }
    if (total % 2 != 0) {
        return because(FailureKind::oddCount, "Lichy pocet kostek (" + std::to_string(total) +
                                                  "): posledni kostka nema par.");
    }
    const auto layout = std::make_unique<SolverLayout>(model);
    if (auto found = tooFewFree(*layout)) {
        return found;
    }
    const std::vector<TileSet> before = mustPrecede(*layout);
    if (auto found = forcedLast(*layout, before)) {
        return found;
    }
    if (auto found = neverFreeWithPartner(*layout, stop)) {
        return found;
    }
    if (auto found = partnerShortage(*layout, before, stop)) {
        return found;
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    if (clearability == Clearability::unknown &&
        confirmingSearch(model, stop) != SearchOutcome::notClearable) {
        return std::nullopt;
    }
    const std::optional<DeadEnd> end = furthestDeadEnd(*layout, stop);
    if (!end || end->remaining.empty()) {
        return std::nullopt;
    }
    return deadEnd(*layout, *end);
}

} // namespace

std::optional<FailureExplanation> explainFailure(const layout::Model& model, std::stop_token stop) {
    return explainWith(model, std::move(stop), Clearability::unknown);
}

std::optional<FailureExplanation> explainKnownFailure(const layout::Model& model,
                                                      std::stop_token stop) {
    return explainWith(model, std::move(stop), Clearability::knownNot);
}

} // namespace tilvard::solver
