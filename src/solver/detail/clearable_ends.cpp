#include "solver/detail/clearable_ends.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tilvard::solver {
namespace {

bool anyIn(std::span<const std::uint8_t> tiles, const TileSet& set) {
    for (const std::uint8_t t : tiles) {
        if (set.contains(t)) {
            return true;
        }
    }
    return false;
}

bool contains(std::span<const std::uint8_t> tiles, std::uint8_t tile) {
    for (const std::uint8_t t : tiles) {
        if (t == tile) {
            return true;
        }
    }
    return false;
}

bool allIn(std::span<const std::uint8_t> tiles, const TileSet& set) {
    for (const std::uint8_t t : tiles) {
        if (!set.contains(t)) {
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

std::size_t hashOf(const TileSet& set) {
    return set.hash(0x9E3779B97F4A7C15u);
}

// The fingerprint kept beside a slot: the hash's top bits, never 0.
std::uint32_t printOf(std::size_t hash) {
    return static_cast<std::uint32_t>(hash >> 32) | 1u;
}

bool sameSet(const TileSet& a, const TileSet& b) {
    for (std::size_t w = 0; w < a.words().size(); ++w) {
        if (a.words()[w] != b.words()[w]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ClearableEnds::holds(const TileSet& set) const {
    if (set.empty()) {
        return true;
    }
    const std::size_t hash = hashOf(set);
    const std::uint32_t print = printOf(hash);
    for (std::size_t slot = hash & mask_; table_[slot].print != 0; slot = (slot + 1) & mask_) {
        if (table_[slot].print == print && sameSet(table_[slot].set, set)) {
            return true;
        }
    }
    return false;
}

bool ClearableEnds::add(const TileSet& set, std::size_t hash) {
    if (2 * (stored_ + 1) > table_.size()) {
        grow();
    }
    const std::uint32_t print = printOf(hash);
    std::size_t slot = hash & mask_;
    for (; table_[slot].print != 0; slot = (slot + 1) & mask_) {
        if (table_[slot].print == print && sameSet(table_[slot].set, set)) {
            return false;
        }
    }
    table_[slot] = {set, print};
    ++stored_;
    return true;
}

void ClearableEnds::grow() {
    std::vector<Slot> previous(std::max<std::size_t>(table_.size() * 2, 1024));
    previous.swap(table_);
    mask_ = table_.size() - 1;
    for (const Slot& old : previous) {
        if (old.print != 0) {
            std::size_t slot = hashOf(old.set) & mask_;
            while (table_[slot].print != 0) {
                slot = (slot + 1) & mask_;
            }
            table_[slot] = old;
        }
    }
}

void ClearableEnds::build(const ClearingState& state, std::size_t maxSets, SearchControl& control) {
    const SolverLayout& layout = state.layout();
    const TileSet& inPlay = state.remaining();
    const int total = state.remainingCount();
    if (!started_ || inPlay_ != inPlay) {
        table_.clear();
        stored_ = 0;
        grow();
        level_.assign(1, TileSet{});
        next_.clear();
        inPlay_ = inPlay;
        started_ = true;
        building_ = 2;
        resumeAt_ = 0;
        decidedUpTo_ = 0;
        decided_ = false;
        clearable_ = false;
    }
    if (decided_) {
        return;
    }
    std::array<std::uint8_t, kMaxSolverTiles> addable{};
    // For each tile put back, the side (the left or the right neighbours) whose arrival with
    // it would leave it not free; empty when both its sides are clear.
    std::array<std::span<const std::uint8_t>, kMaxSolverTiles> blockedBy{};
    for (; building_ <= total; building_ += 2) {
        // A build that stopped resumes at the set it was extending: the pairs of that set added
        // already are found in the table and skipped (they are in next_ since then), so the
        // sets come out exactly as in one build without a stop.
        for (; resumeAt_ < level_.size(); ++resumeAt_) {
            const TileSet set = level_[resumeAt_];
            // The tiles that can be put back, free once back: in play, not in the set,
            // everything under them already there, and a side clear. Nothing of the set lies
            // on them (it would need them under it), and a tile put back with one never lies on
            // it (the other would then have to be there already), so only the partner's
            // arrival at the one clear side can stop a tile from being free.
            int count = 0;
            without(inPlay, set).forEach([&](int t) {
                const TileLinks& links = layout.links(t);
                if (!allIn(links.belowTiles(), set)) {
                    return;
                }
                const bool leftClear = !anyIn(links.leftTiles(), set);
                const bool rightClear = !anyIn(links.rightTiles(), set);
                if (!leftClear && !rightClear) {
                    return;
                }
                const auto at = static_cast<std::size_t>(count++);
                addable[at] = static_cast<std::uint8_t>(t);
                blockedBy[at] = leftClear && rightClear ? std::span<const std::uint8_t>{}
                                : leftClear             ? links.leftTiles()
                                                        : links.rightTiles();
            });
            // The new sets are listed first and their slots fetched ahead, so that the
            // table's cache misses overlap; they are then added in the same order as one by one.
            candidates_.clear();
            for (int i = 0; i < count; ++i) {
                const auto a = static_cast<std::size_t>(i);
                TileSet withFirst = set;
                withFirst.insert(addable[a]);
                for (int j = i + 1; j < count; ++j) {
                    const auto b = static_cast<std::size_t>(j);
                    if (contains(blockedBy[a], addable[b]) || contains(blockedBy[b], addable[a])) {
                        continue;
                    }
                    TileSet both = withFirst;
                    both.insert(addable[b]);
                    const std::size_t hash = hashOf(both);
                    __builtin_prefetch(&table_[hash & mask_]);
                    candidates_.push_back({both, hash});
                }
            }
            for (const Candidate& candidate : candidates_) {
                if (add(candidate.set, candidate.hash)) {
                    next_.push_back(candidate.set);
                    ++control.statistics().positions;
                    if (control.shouldStop() || stored_ > maxSets) {
                        // The level is incomplete: only the smaller ones decide.
                        return;
                    }
                }
            }
        }
        level_.swap(next_);
        next_.clear();
        resumeAt_ = 0;
        decidedUpTo_ = building_;
        if (level_.empty()) {
            decided_ = true;
            return;
        }
    }
    decided_ = true;
    clearable_ = holds(inPlay);
}

bool ClearableEnds::canClear(const TileSet& remaining, int count) const {
    return count <= decidedUpTo_ && holds(remaining);
}

void ClearableEnds::clear(ClearingState& state, ClearingPlan& plan,
                          random::Generator& generator) const {
    std::vector<TilePair> choices;
    while (state.remainingCount() > 0) {
        choices.clear();
        const TileSet free = state.freeTiles();
        free.forEach([&](int a) {
            free.forEach([&](int b) {
                if (a < b) {
                    TileSet rest = state.remaining();
                    rest.erase(a);
                    rest.erase(b);
                    if (holds(rest)) {
                        choices.push_back(
                            {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
                    }
                }
            });
        });
        const TilePair pair = choices[generator.below(static_cast<std::uint32_t>(choices.size()))];
        state.remove(pair.first);
        state.remove(pair.second);
        plan.push(pair.first, pair.second);
    }
}

} // namespace tilvard::solver
