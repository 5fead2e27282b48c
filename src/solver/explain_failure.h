#pragma once

#include "layout/model.h"
#include "random/random.h"
#include "solver/find_solution.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tilvard::solver {

// The kind of reason a layout cannot be cleared.
enum class FailureKind {
    oddCount,             // an odd number of tiles: pairs never take the last one
    tooFewFree,           // fewer than two free tiles at the start
    neverFreeWithPartner, // a tile that can never be free at the same time as any other
    forcedLast,           // what must go before a tile leaves it alone at the end
    partnerShortage,      // tiles that need more distinct partners than can still be there
    deadEnd,              // only the complete search knows: a dead end that a play reaches
    tooManyTiles,         // more tiles than a clearing order holds
};

// A tile by where it lies: layer number 1..7 and the top-left cell of its 2 x 2 cells.
struct TilePlace {
    int layer = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TilePlace&, const TilePlace&) = default;
};

struct FailureExplanation {
    FailureKind kind = FailureKind::deadEnd;
    // One Czech sentence without diacritics, for the status line and the batch tool.
    std::string sentence;
    // The tiles the sentence speaks of, for the editor to mark on the board: none for the
    // counts; the one free tile (tooFewFree); the tile without a partner (forcedLast,
    // neverFreeWithPartner); the tiles that must go one by one, in that order, then every
    // candidate partner (partnerShortage); the tiles left at the dead end (deadEnd).
    std::vector<TilePlace> tiles;
};

// Why the layout cannot be cleared, or nothing when it can (or when the stop was requested
// before the answer was known). The reasons are tried from the cheapest and most specific to
// the general, in the order tooManyTiles, oddCount, tooFewFree, forcedLast,
// neverFreeWithPartner, partnerShortage; only when none applies does findSolution's search
// decide, and a layout it proves impossible gets a dead end that a play reaches: the furthest
// when a search of positions, whose budget grows with the proof's work, settles which one that
// is, and otherwise the one with the fewest tiles found, with a sentence that claims no more. Reads
// the model only: neither the tiles, their flags nor solutionOrder change, and the process's random
// generator is not drawn from, so it may run on a worker thread on a model that nothing else
// changes meanwhile.
std::optional<FailureExplanation> explainFailure(const layout::Model& model,
                                                 std::stop_token stop = {});

// explainFailure for a caller whose own findSolution has just found no clearing order on this
// model. The reason comes from a search of its own all the same, the one that proves it, so the
// answer is the same as explainFailure's. Precondition: findSolution on the model returned false
// (or notClearable).
std::optional<FailureExplanation> explainKnownFailure(const layout::Model& model,
                                                      std::stop_token stop = {});

// findSolution(model, generator, stop) that explains a "no" from the search that proved it:
// on notClearable, why holds the reason (as explainFailure gives it, but for the dead end,
// which comes from this search's draws), otherwise nothing. One search instead of two for a
// caller that wants both the answer and the reason.
SearchOutcome findSolutionExplained(layout::Model& model, random::Generator& generator,
                                    std::stop_token stop, std::optional<FailureExplanation>& why);

} // namespace tilvard::solver
