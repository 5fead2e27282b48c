#include "solver/detail/failed_positions.h"

namespace tilvard::solver {
namespace {

constexpr std::size_t kInitialCapacity = std::size_t{1} << 12;
constexpr std::size_t kLargestCapacity = std::size_t{1} << 22;

} // namespace

FailedPositions::FailedPositions() : entries_(kInitialCapacity), mask_(kInitialCapacity - 1) {}

void FailedPositions::startSearch() {
    used_ = 0;
    if (++generation_ == 0) {
        for (Entry& entry : entries_) {
            entry.generation = 0;
        }
        generation_ = 1;
    }
}

std::size_t FailedPositions::hash(const PositionKey& key) {
    std::uint64_t h =
        std::uint64_t{0x9E3779B97F4A7C15u} * (static_cast<std::uint64_t>(key.looseCount) + 1u);
    for (const std::uint64_t word : key.rest.words()) {
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
}

bool FailedPositions::contains(const PositionKey& key) const {
    for (std::size_t slot = hash(key) & mask_;; slot = (slot + 1) & mask_) {
        const Entry& entry = entries_[slot];
        if (entry.generation != generation_) {
            return false;
        }
        if (entry.looseCount == key.looseCount && entry.rest == key.rest) {
            return true;
        }
    }
}

void FailedPositions::insert(const PositionKey& key) {
    if (2 * (used_ + 1) > entries_.size()) {
        if (entries_.size() >= kLargestCapacity) {
            // Full: forgetting a failure costs time, never correctness.
            return;
        }
        grow();
    }
    std::size_t slot = hash(key) & mask_;
    while (entries_[slot].generation == generation_) {
        if (entries_[slot].looseCount == key.looseCount && entries_[slot].rest == key.rest) {
            return;
        }
        slot = (slot + 1) & mask_;
    }
    entries_[slot] = {key.rest, generation_, static_cast<std::uint8_t>(key.looseCount)};
    ++used_;
}

void FailedPositions::grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    mask_ = entries_.size() - 1;
    for (const Entry& entry : old) {
        if (entry.generation == generation_) {
            std::size_t slot = hash({entry.rest, entry.looseCount}) & mask_;
            while (entries_[slot].generation == generation_) {
                slot = (slot + 1) & mask_;
            }
            entries_[slot] = entry;
        }
    }
}

} // namespace tilvard::solver
