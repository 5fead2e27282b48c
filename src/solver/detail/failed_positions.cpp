/*
 * Remembers failed positions in a hash table of fixed-size buckets that lookups and inserts scan
 * from the front. A slot is in use only while its generation equals the current one, so starting a
 * search empties the table by changing one number. Inserting into a full bucket doubles the table
 * until the size limit, after which entries compete by the work their proofs took.
 */
#include "solver/detail/failed_positions.h"

#include <algorithm>
#include <limits>

namespace tilvard::solver {
namespace {

// Must be a power of two, because the bucket is picked by masking the hash with the bucket count
// minus one.
constexpr std::size_t kInitialBuckets = std::size_t{1} << 6;

bool holds(const auto& entry, const PositionKey& key, std::uint32_t generation) {
    return entry.generation == generation && entry.looseCount == key.looseCount &&
           entry.rest == key.rest;
}

} // namespace

FailedPositions::FailedPositions()
    : entries_(kInitialBuckets * kBucketSize), mask_(kInitialBuckets - 1) {}

void FailedPositions::startSearch() {
    // When the counter wraps to 0, the mark of empty slots, old entries could pass for current
    // ones, so all are reset and counting resumes at 1.
    if (++generation_ == 0) {
        for (Entry& entry : entries_) {
            entry.generation = 0;
        }
        generation_ = 1;
    }
}

std::size_t FailedPositions::hash(const PositionKey& key) {
    // The added 1 keeps the seed from being zero when there are no loose tiles.
    return key.rest.hash(std::uint64_t{0x9E3779B97F4A7C15u} *
                         (static_cast<std::uint64_t>(key.looseCount) + 1u));
}

bool FailedPositions::contains(const PositionKey& key) const {
    const Entry* bucket = bucketOf(key);
    for (const Entry* entry = bucket; entry != bucket + kBucketSize; ++entry) {
        if (entry->generation != generation_) {
            return false;
        }
        if (holds(*entry, key, generation_)) {
            return true;
        }
    }
    return false;
}

void FailedPositions::insert(const PositionKey& key, std::uint64_t work) {
    // Work beyond 32 bits is capped rather than wrapped, so a very costly proof never looks cheap.
    const Entry entry{key.rest, generation_,
                      static_cast<std::uint32_t>(
                          std::min<std::uint64_t>(work, std::numeric_limits<std::uint32_t>::max())),
                      static_cast<std::uint8_t>(key.looseCount)};
    for (;;) {
        Entry* bucket = bucketOf(key);
        Entry* end = bucket + kBucketSize;
        Entry* slot = bucket;
        for (; slot != end && slot->generation == generation_; ++slot) {
            if (holds(*slot, key, generation_)) {
                return;
            }
        }
        if (slot != end) {
            *slot = entry;
            return;
        }
        if (entries_.size() < kMaxEntries) {
            grow();
            // Growing changes the mask, so the bucket is looked up again; it can still be full if
            // all its entries landed in the same half.
            continue;
        }
        Entry* cheapest = std::min_element(
            bucket, end, [](const Entry& a, const Entry& b) { return a.work < b.work; });
        // If the cheapest entry has work 7, a new one of 7 replaces it and one of 6 is dropped.
        if (cheapest->work <= entry.work) {
            *cheapest = entry;
        }
        return;
    }
}

void FailedPositions::grow() {
    std::vector<Entry> previous(entries_.size() * 2);
    previous.swap(entries_);
    // Set before any entry moves, since place() finds buckets through it. Going from 64 to 128
    // buckets, old bucket 6 splits into 6 and 70.
    mask_ = entries_.size() / kBucketSize - 1;
    for (const Entry& entry : previous) {
        if (entry.generation == generation_) {
            place(entry);
        }
    }
}

void FailedPositions::place(const Entry& entry) {
    // Doubling splits every bucket in two, so the entries of one old bucket always fit, and
    // they keep their order: buckets stay filled from their start.
    Entry* bucket = bucketOf({entry.rest, entry.looseCount});
    *std::find_if(bucket, bucket + kBucketSize,
                  [&](const Entry& e) { return e.generation != generation_; }) = entry;
}

} // namespace tilvard::solver
