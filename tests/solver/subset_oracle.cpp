/*
 * Decides by exhaustive search whether a small layout can be cleared by removing any two free
 * tiles at a time. The constructor turns the geometry into neighbour masks per tile, and the
 * search then works on a bit set of the tiles still present. Positions found hopeless are
 * remembered, so different removal orders that reach the same set share one answer.
 */
#include "subset_oracle.h"

#include <cstdint>
#include <vector>

namespace tilvard::solver::reference {
namespace {

using tilvard::testing::Place;

class SubsetOracle {
public:
    // The list may hold at most kSubsetOracleTiles places, the size of the mask arrays. failed_
    // has one entry per subset, so 20 tiles take 1,048,576, and count_ must stay declared before
    // it because its size is computed from count_.
    explicit SubsetOracle(const std::vector<Place>& places)
        : places_(places), count_(static_cast<int>(places.size())),
          failed_(std::size_t{1} << count_, false) {
        for (int t = 0; t < count_; ++t) {
            for (int o = 0; o < count_; ++o) {
                const int dx =
                    places[static_cast<std::size_t>(o)].x - places[static_cast<std::size_t>(t)].x;
                const int dy =
                    places[static_cast<std::size_t>(o)].y - places[static_cast<std::size_t>(t)].y;
                const int dl = places[static_cast<std::size_t>(o)].layer -
                               places[static_cast<std::size_t>(t)].layer;
                const bool touching = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
                if (dl == 1 && touching) {
                    above_[static_cast<std::size_t>(t)] |= bit(o);
                }
                // A side neighbour is exactly 2 away in x and may be shifted by 1 in y: for a tile
                // at (3, 1), one at (1, 2) is on its left.
                if (dl == 0 && dy >= -1 && dy <= 1) {
                    if (dx == -2) {
                        left_[static_cast<std::size_t>(t)] |= bit(o);
                    }
                    if (dx == 2) {
                        right_[static_cast<std::size_t>(t)] |= bit(o);
                    }
                }
            }
        }
    }

    // Three tiles give binary 1000 - 1 = 111, all present.
    bool clears() { return clearsFrom(count_ == 0 ? 0 : (bit(count_) - 1)); }

private:
    static std::uint32_t bit(int tile) { return std::uint32_t{1} << tile; }

    // Free means nothing present above and at least one side with no tile present.
    bool isFree(int tile, std::uint32_t present) const {
        const auto t = static_cast<std::size_t>(tile);
        return (above_[t] & present) == 0 &&
               ((left_[t] & present) == 0 || (right_[t] & present) == 0);
    }

    bool clearsFrom(std::uint32_t present) {
        if (present == 0) {
            return true;
        }
        // Only failures need storing, since the first success ends the whole search.
        if (failed_[present]) {
            return false;
        }
        std::vector<int> free;
        for (int t = 0; t < count_; ++t) {
            if ((present & bit(t)) != 0 && isFree(t, present)) {
                free.push_back(t);
            }
        }
        // A single free tile yields no pair, so the position falls through and is marked as
        // failed.
        for (std::size_t i = 0; i < free.size(); ++i) {
            for (std::size_t j = i + 1; j < free.size(); ++j) {
                if (clearsFrom(present & ~bit(free[i]) & ~bit(free[j]))) {
                    return true;
                }
            }
        }
        failed_[present] = true;
        return false;
    }

    const std::vector<Place>& places_;
    int count_;
    std::uint32_t above_[kSubsetOracleTiles] = {};
    std::uint32_t left_[kSubsetOracleTiles] = {};
    std::uint32_t right_[kSubsetOracleTiles] = {};
    std::vector<bool> failed_;
};

} // namespace

bool subsetOracleClears(const std::vector<Place>& places) {
    return SubsetOracle(places).clears();
}

} // namespace tilvard::solver::reference
