#include "solver/detail/clearable_ends.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tilvard::solver {
namespace {

// Whether the tile is free in the set of tiles: nothing on it, and one side empty.
bool freeIn(const SolverLayout& layout, int tile, const TileSet& tiles) {
    const TileLinks& links = layout.links(tile);
    const auto anyIn = [&](std::span<const std::uint8_t> side) {
        for (const std::uint8_t n : side) {
            if (tiles.contains(n)) {
                return true;
            }
        }
        return false;
    };
    return !anyIn(links.aboveTiles()) && (!anyIn(links.leftTiles()) || !anyIn(links.rightTiles()));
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
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (const std::uint64_t word : set.words()) {
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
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
    for (std::size_t slot = hash & mask_; prints_[slot] != 0; slot = (slot + 1) & mask_) {
        if (prints_[slot] == print && sameSet(table_[slot], set)) {
            return true;
        }
    }
    return false;
}

bool ClearableEnds::add(const TileSet& set) {
    if (2 * (stored_ + 1) > table_.size()) {
        grow();
    }
    const std::size_t hash = hashOf(set);
    const std::uint32_t print = printOf(hash);
    std::size_t slot = hash & mask_;
    for (; prints_[slot] != 0; slot = (slot + 1) & mask_) {
        if (prints_[slot] == print && sameSet(table_[slot], set)) {
            return false;
        }
    }
    table_[slot] = set;
    prints_[slot] = print;
    ++stored_;
    return true;
}

void ClearableEnds::grow() {
    const std::size_t size = std::max<std::size_t>(table_.size() * 2, 1024);
    std::vector<TileSet> sets(size);
    std::vector<std::uint32_t> prints(size);
    sets.swap(table_);
    prints.swap(prints_);
    mask_ = size - 1;
    for (std::size_t old = 0; old < sets.size(); ++old) {
        if (prints[old] != 0) {
            std::size_t slot = hashOf(sets[old]) & mask_;
            while (prints_[slot] != 0) {
                slot = (slot + 1) & mask_;
            }
            table_[slot] = sets[old];
            prints_[slot] = prints[old];
        }
    }
}

void ClearableEnds::build(const ClearingState& state, std::size_t maxSets, SearchControl& control) {
    const SolverLayout& layout = state.layout();
    const TileSet& inPlay = state.remaining();
    const int total = state.remainingCount();
    table_.clear();
    prints_.clear();
    stored_ = 0;
    grow();
    level_.assign(1, TileSet{});
    decidedUpTo_ = 0;
    decided_ = false;
    clearable_ = false;
    std::array<std::uint8_t, kMaxSolverTiles> addable{};
    for (int size = 2; size <= total; size += 2) {
        next_.clear();
        for (const TileSet& set : level_) {
            // The tiles that can be put back: in play, not in the set, and everything under
            // them already there. A pair with one tile on the other never qualifies, since the
            // lower tile would not be free.
            int count = 0;
            without(inPlay, set).forEach([&](int t) {
                if (allIn(layout.links(t).belowTiles(), set)) {
                    addable[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(t);
                }
            });
            for (int i = 0; i < count; ++i) {
                TileSet withFirst = set;
                withFirst.insert(addable[static_cast<std::size_t>(i)]);
                for (int j = i + 1; j < count; ++j) {
                    TileSet both = withFirst;
                    both.insert(addable[static_cast<std::size_t>(j)]);
                    if (freeIn(layout, addable[static_cast<std::size_t>(i)], both) &&
                        freeIn(layout, addable[static_cast<std::size_t>(j)], both) && add(both)) {
                        next_.push_back(both);
                        ++control.statistics().positions;
                        if (control.shouldStop() || stored_ > maxSets) {
                            // The level is incomplete: only the smaller ones decide.
                            return;
                        }
                    }
                }
            }
        }
        level_.swap(next_);
        decidedUpTo_ = size;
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
