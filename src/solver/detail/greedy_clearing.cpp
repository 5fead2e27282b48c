#include "solver/detail/greedy_clearing.h"

#include "solver/detail/random_choice.h"
#include "solver/detail/reserve_clearing.h"

namespace tilvard::solver {
namespace {

// Whether taking the pair off leaves exactly one free tile: a dead end with tiles in play.
// With four or more free tiles two stay free, so only smaller sets need the trial.
bool leavesOneFree(ClearingState& state, int freeCount, int first, int second) {
    if (freeCount >= 4) {
        return false;
    }
    state.remove(first);
    state.remove(second);
    const bool dead = state.freeTiles().size() == 1;
    state.restore(second);
    state.restore(first);
    return dead;
}

// The best-ranked pair of the free tiles that leaves more than one free tile; false when
// every pair leaves one.
bool choosePair(ClearingState& state, const RankedTiles& ranking, int& first, int& second) {
    const int freeCount = state.freeTiles().size();
    for (int i = 0; i < ranking.size(); ++i) {
        for (int j = i + 1; j < ranking.size(); ++j) {
            if (!leavesOneFree(state, freeCount, ranking[i], ranking[j])) {
                first = ranking[i];
                second = ranking[j];
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool greedyClear(ClearingState state, const TilePreference& preference, ClearingPlan& plan,
                 random::Generator& generator) {
    const int start = plan.size();
    for (;;) {
        const TileSet loose = state.looseTiles();
        if (without(state.remaining(), loose).empty()) {
            pairLooseTiles(state, loose, plan, generator);
            return true;
        }
        if (reserveSuffices(state, loose)) {
            clearWithReserve(state, loose, plan, generator);
            return true;
        }
        const TileSet candidates = without(state.freeTiles(), loose);
        int first = -1;
        int second = -1;
        if (candidates.size() >= 2) {
            const RankedTiles ranking(candidates, preference);
            if (!choosePair(state, ranking, first, second)) {
                first = ranking[0];
            }
        } else if (!candidates.empty()) {
            first = candidates.first();
        }
        if (second < 0) {
            // One free tile among the others, or every pair of them leaves one: spend a
            // loose tile.
            if (loose.empty() || first < 0) {
                plan.truncate(start);
                return false;
            }
            second = randomMember(loose, generator);
        }
        state.remove(first);
        state.remove(second);
        plan.push(first, second);
    }
}

} // namespace tilvard::solver
