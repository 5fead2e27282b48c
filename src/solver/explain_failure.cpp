#include "solver/explain_failure.h"

#include "layout/limits.h"
#include "layout/ranges.h"
#include "random/random.h"
#include "solver/detail/clearing_plan.h"
#include "solver/detail/clearing_search.h"
#include "solver/detail/clearing_state.h"
#include "solver/detail/explain_dead_end.h"
#include "solver/detail/partner_argument.h"
#include "solver/detail/partner_rules.h"
#include "solver/detail/search_control.h"
#include "solver/detail/solver_layout.h"
#include "solver/find_solution.h"
#include "solver/search_entry.h"
#include "solver/tuning.h"

#include <memory>
#include <span>
#include <utility>

namespace tilvard::solver {
namespace {

using explain::DeadEnd;
using explain::findPartnerShortage;
using explain::furthestDeadEnd;
using explain::PartnerShortage;

// The generator of the proving search: a fixed seed, so an explanation does not depend on
// anything but the layout, and the process's generator is never drawn from.
constexpr std::uint32_t kProvingSeed = 0x5EED1E57u;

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

// The tiles that lie on the tile, and those on one of its sides.
TileSet aboveAndSide(const SolverLayout& layout, int tile, std::span<const std::uint8_t> side) {
    TileSet tiles;
    for (const std::uint8_t n : layout.links(tile).aboveTiles()) {
        tiles.insert(n);
    }
    for (const std::uint8_t n : side) {
        tiles.insert(n);
    }
    return tiles;
}

// Whether the tile and some other tile can be free at one moment of the one-at-a-time game.
// Taking off every free tile but this one, round by round, until it is free is exactly the game
// from the start that takes off every free tile (fromStart, with its positions), up to the round
// in which the tile is first free: any other tile free then is a partner, and the tiles free in
// the rounds before are the only others that can ever be free while this one stays.
bool freeWithSomePartner(const SolverLayout& layout, const RemovalRounds& fromStart, int tile) {
    const std::vector<TileSet>& rounds = fromStart.taken;
    std::size_t round = 0;
    while (round < rounds.size() && !rounds[round].contains(tile)) {
        ++round;
    }
    if (round == rounds.size()) {
        return false; // the other tiles ran out of free ones before this one was free
    }
    if (rounds[round].hasTwoOrMore()) {
        return true;
    }
    // The tile became free only once every other free tile had gone: try keeping each of those
    // as well, and see whether both are free once everything else that can go has gone. The
    // other one is: what freed it went in the rounds before it, without either of the two. So
    // is this one when the rounds from the start free it without the other (what lies on it and
    // one side go, see KeepingWitnesses). Otherwise keeping the other changes nothing before the
    // round that took it, so the game that keeps both goes on from the position there.
    const KeepingWitnesses byLeft(
        layout, aboveAndSide(layout, tile, layout.links(tile).leftTiles()), fromStart);
    const KeepingWitnesses byRight(
        layout, aboveAndSide(layout, tile, layout.links(tile).rightTiles()), fromStart);
    TileSet everFree;
    for (std::size_t earlier = 0; earlier < round; ++earlier) {
        everFree |= rounds[earlier];
    }
    const auto pairWith = [&](int other) {
        TileSet pair;
        pair.insert(tile);
        pair.insert(other);
        return pair;
    };
    bool found = false;
    everFree.forEach([&](int other) {
        found = found || byLeft.fromStart(pairWith(other)) || byRight.fromStart(pairWith(other));
    });
    // Of the rest, the tiles that went last are the likeliest partners, and the cheapest to try.
    for (std::size_t earlier = round; earlier-- > 0 && !found;) {
        rounds[earlier].forEach([&](int other) {
            if (!found) {
                const ClearingState end =
                    clearedKeeping(fromStart.positions[earlier], pairWith(other));
                found = end.isFree(tile) && end.isFree(other);
            }
        });
    }
    return found;
}

std::optional<FailureExplanation> neverFreeWithPartner(const SolverLayout& layout,
                                                       const RemovalRounds& fromStart,
                                                       std::stop_token stop) {
    for (int tile = 0; tile < layout.size() && !stop.stop_requested(); ++tile) {
        if (!freeWithSomePartner(layout, fromStart, tile)) {
            return aboutTile(FailureKind::neverFreeWithPartner, layout, tile, "Kostka ",
                             " nikdy neni volna zaroven s jinou kostkou, takze nema par.");
        }
    }
    return std::nullopt;
}

std::optional<FailureExplanation> partnerShortage(const SolverLayout& layout,
                                                  const std::vector<TileSet>& before,
                                                  const RemovalRounds& fromStart,
                                                  std::stop_token stop) {
    const std::optional<PartnerShortage> shortage =
        findPartnerShortage(layout, before, fromStart, stop);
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

// A dead end that a play reaches. When it is the furthest (end.exhaustive), the sentence says
// that every play stops there at the latest; otherwise it is one play's end, and the sentence says
// only what the complete search proved (no play clears the layout) and that the search for the
// furthest dead end stopped at its budget.
FailureExplanation deadEnd(const SolverLayout& layout, const DeadEnd& end) {
    const std::vector<int> left = membersOf(end.remaining);
    const std::vector<TilePlace> places = placesOf(layout, left);
    const std::string when = left.size() <= 4
                                 ? "kdy zbyvaji " + counted(left.size(), "kostky", "kostky")
                                 : "kdy zbyva " + counted(left.size(), "kostek", "kostek");
    const std::string stuck = ", z nichz nejsou zadne dve volne zaroven: " + describeAll(places);
    std::string sentence =
        end.exhaustive
            ? "Kazde odebirani uvizne nejpozdeji ve chvili, " + when + stuck + "."
            : "Uplne prohledani dokazalo, ze zadne odebirani nevycisti vse; napriklad uvizne ve "
              "chvili, " +
                  when + stuck + ". Zda nektere dojde dal, hledani v limitu nerozhodlo.";
    return because(FailureKind::deadEnd, std::move(sentence), places);
}

// The outcome of findSolution's search on the layout, with a generator of this call's own,
// recording what it proved on the way. The search reads the layout only, so the model is left
// as it was.
SearchOutcome provingSearch(const SolverLayout& layout, std::stop_token stop, ProofNotes& notes,
                            std::uint64_t& work) {
    random::Generator generator(kProvingSeed);
    SearchControl control(generator, std::move(stop));
    control.recordProofInto(&notes);
    ClearingPlan plan;
    const bool cleared = planClearing(layout, plan, control);
    work = control.statistics().work();
    if (cleared) {
        return SearchOutcome::cleared;
    }
    return control.stopped() ? SearchOutcome::cancelled : SearchOutcome::notClearable;
}

// The furthest dead end within a budget that grows with the work of the proof, so that the
// explanation costs a small multiple of the search; the dead end the proof met stands in when
// it leaves fewer tiles than the best the bounded search found, and is the furthest when it
// leaves two, which no dead end of a layout of an even count undercuts.
std::optional<DeadEnd> furthestWithin(const SolverLayout& layout, const ProofNotes& notes,
                                      std::uint64_t proofWork, std::stop_token stop) {
    const std::uint64_t budget =
        std::max(tuning::kLeastDeadEndPositions, proofWork / tuning::kProofWorkPerDeadEndPosition);
    std::optional<DeadEnd> end = furthestDeadEnd(layout, std::move(stop), budget);
    if (end && !end->exhaustive && notes.deadEndTiles != 0 &&
        notes.deadEndTiles < end->remaining.size()) {
        end->remaining = notes.deadEnd;
        end->removals.clear();
        end->exhaustive = notes.deadEndTiles <= 2;
    }
    return end;
}

// What the search that proved a "no" leaves for its explanation.
struct Proof {
    ProofNotes notes;
    std::uint64_t work = 0;
};

std::optional<FailureExplanation> explainWith(const layout::Model& model, std::stop_token stop,
                                              const Proof* given = nullptr) {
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
    // The one-at-a-time game from the start, which both of the next two arguments ask about.
    const RemovalRounds fromStart = removalRounds(*layout, true);
    if (auto found = neverFreeWithPartner(*layout, fromStart, stop)) {
        return found;
    }
    if (auto found = partnerShortage(*layout, before, fromStart, stop)) {
        return found;
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    Proof own;
    if (given == nullptr &&
        provingSearch(*layout, stop, own.notes, own.work) != SearchOutcome::notClearable) {
        return std::nullopt;
    }
    const Proof& proof = given != nullptr ? *given : own;
    const std::optional<DeadEnd> end = furthestWithin(*layout, proof.notes, proof.work, stop);
    if (!end || end->remaining.empty()) {
        return std::nullopt;
    }
    return deadEnd(*layout, *end);
}

} // namespace

std::optional<FailureExplanation> explainFailure(const layout::Model& model, std::stop_token stop) {
    return explainWith(model, std::move(stop));
}

std::optional<FailureExplanation> explainKnownFailure(const layout::Model& model,
                                                      std::stop_token stop) {
    return explainWith(model, std::move(stop));
}

SearchOutcome findSolutionExplained(layout::Model& model, random::Generator& generator,
                                    std::stop_token stop, std::optional<FailureExplanation>& why) {
    why.reset();
    Proof proof;
    SearchControl control(generator, stop);
    control.recordProofInto(&proof.notes);
    const SearchOutcome outcome = findSolutionUnder(model, control);
    if (outcome == SearchOutcome::notClearable) {
        proof.work = control.statistics().work();
        why = explainWith(model, std::move(stop), &proof);
    }
    return outcome;
}

} // namespace tilvard::solver
