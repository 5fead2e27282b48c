/*
 * Turns the chosen sides into a precedence order and draws out what follows from it. closeOrder
 * gathers each tile's direct predecessors, has close compute the transitive closure and the cover
 * by a depth-first walk, then forces sides and adds predecessors until a round changes nothing. It
 * reads group_, so the result depends on which group the run is searching.
 */
#include "solver/detail/side_choice_tree.h"

#include <array>
#include <cstdint>

namespace tilvard::solver {

bool SideChoiceTree::closeOrder(Sides& sides, Precedence& direct, Precedence& before,
                                Precedence& cover) const {
    tiles_.forEach([&](int t) {
        const auto ti = static_cast<std::size_t>(t);
        direct[ti] = above_[ti];
        if (sides[ti] == Side::left) {
            direct[ti] |= left_[ti];
        } else if (sides[ti] == Side::right) {
            direct[ti] |= right_[ti];
        }
    });
    // Within a group, each of its partners also waits for all of partnersFollow.
    if (group_ != kWholeTree) {
        split_->partnerSets[static_cast<std::size_t>(group_)].forEach(
            [&](int p) { direct[static_cast<std::size_t>(p)] |= split_->partnersFollow; });
    }
    // A round that asks for another has fixed an open side or added a predecessor missing from the
    // closure, both of which can happen only finitely often.
    for (;;) {
        if (!close(direct, before, cover)) {
            return false;
        }
        bool changed = false;
        bool contradiction = false;
        // before is not updated during this pass. It can only lack predecessors added since, so
        // what is concluded from it still holds, and the next round finds the rest.
        twoSided_.forEach([&](int t) {
            const auto ti = static_cast<std::size_t>(t);
            if (contradiction || sides[ti] != Side::open) {
                return;
            }
            const TileSet afterLeft = withPredecessors(left_[ti], before);
            const TileSet afterRight = withPredecessors(right_[ti], before);
            // If t precedes something on its left, waiting for the left would make t wait for
            // itself.
            const bool leftPossible = !afterLeft.contains(t);
            const bool rightPossible = !afterRight.contains(t);
            if (!leftPossible && !rightPossible) {
                contradiction = true;
            } else if (!leftPossible || !rightPossible) {
                sides[ti] = leftPossible ? Side::left : Side::right;
                direct[ti] |= leftPossible ? left_[ti] : right_[ti];
                changed = true;
            } else {
                // If the left needs {3, 8} gone and the right {5, 8}, tile 8 goes first whichever
                // side is chosen. The subset test keeps known predecessors from causing endless
                // rounds.
                const TileSet common = afterLeft & afterRight;
                if (!common.isSubsetOf(before[ti])) {
                    direct[ti] |= common;
                    changed = true;
                }
            }
        });
        if (contradiction) {
            return false;
        }
        if (!changed) {
            return true;
        }
    }
}

TileSet SideChoiceTree::withPredecessors(const TileSet& set, const Precedence& before) {
    TileSet all = set;
    set.forEach([&](int t) { all |= before[static_cast<std::size_t>(t)]; });
    return all;
}

bool SideChoiceTree::close(const Precedence& direct, Precedence& before, Precedence& cover) const {
    std::array<std::uint8_t, kMaxSolverTiles> mark{}; // 0 unseen, 1 on the path, 2 done
    bool acyclic = true;
    tiles_.forEach([&](int t) {
        if (acyclic && mark[static_cast<std::size_t>(t)] == 0) {
            acyclic = visit(t, direct, before, cover, mark);
        }
    });
    // After a cycle, before and cover are only partly filled and must not be read.
    return acyclic;
}

bool SideChoiceTree::visit(int t, const Precedence& direct, Precedence& before, Precedence& cover,
                           std::array<std::uint8_t, kMaxSolverTiles>& mark) {
    const auto ti = static_cast<std::size_t>(t);
    mark[ti] = 1;
    TileSet implied;
    bool acyclic = true;
    direct[ti].forEach([&](int p) {
        const auto pi = static_cast<std::size_t>(p);
        if (!acyclic) {
            return;
        }
        // A predecessor still on the current path leads back to itself, which is a cycle.
        if (mark[pi] == 1) {
            acyclic = false;
            return;
        }
        if (mark[pi] == 0 && !visit(p, direct, before, cover, mark)) {
            acyclic = false;
            return;
        }
        implied |= before[pi];
    });
    before[ti] = direct[ti] | implied;
    // With direct predecessors a and b, where a precedes b, implied holds a, so the cover keeps
    // only b while before keeps both.
    cover[ti] = without(direct[ti], implied);
    mark[ti] = 2;
    return acyclic;
}

} // namespace tilvard::solver
