#pragma once

#include "solver/detail/tile_set.h"
#include "solver/tuning.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilvard::solver {

// A position up to the exchange of loose tiles: the tiles in play that are not loose, and how
// many loose ones there are. Positions with equal keys can both be cleared or neither.
struct PositionKey {
    TileSet rest;
    int looseCount = 0;
};

// Positions proved impossible to clear during one search. Every entry keeps its whole key, so
// a hash collision can never make a position look failed that was not. The table is bounded:
// it grows up to kMaxEntries and then, where a bucket is full, forgets the failure that was
// cheapest to prove. Forgetting costs time, never correctness, and since expensive failures
// are kept, a search that outgrows the table repeats only cheap work.
class FailedPositions {
public:
    // A key lives in the bucket its hash names. Buckets fill from their start and entries are
    // only ever overwritten, never removed, so a lookup stops at the first empty slot.
    static constexpr std::size_t kBucketSize = tuning::kFailedBucketSize;
    static constexpr std::size_t kMaxEntries = tuning::kMaxFailedPositions;

    FailedPositions();
    // Forgets every position; cheap, as entries of earlier searches are recognised by age.
    void startSearch();
    bool contains(const PositionKey& key) const;
    // Records a failure whose proof took `work` units of the search's work.
    void insert(const PositionKey& key, std::uint64_t work = 0);
    std::size_t capacity() const { return entries_.size(); }

private:
    struct Entry {
        TileSet rest;
        std::uint32_t generation = 0;
        std::uint32_t work = 0;
        std::uint8_t looseCount = 0;
    };
    static std::size_t hash(const PositionKey& key);
    Entry* bucketOf(const PositionKey& key) { return &entries_[(hash(key) & mask_) * kBucketSize]; }
    const Entry* bucketOf(const PositionKey& key) const {
        return &entries_[(hash(key) & mask_) * kBucketSize];
    }
    // Doubles the table, keeping every entry that still fits its bucket.
    void grow();
    void place(const Entry& entry);

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;         // buckets - 1
    std::uint32_t generation_ = 1; // fresh entries hold 0, so they read as empty
};

} // namespace tilvard::solver
