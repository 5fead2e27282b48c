#pragma once

#include "layout/limits.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tilvard::solver {

// The most tiles the fast search handles: the capacity of solutionOrder.
inline constexpr int kMaxSolverTiles = layout::kMaxLayoutTiles;

// A set of tiles of one layout, by their dense index 0..kMaxSolverTiles - 1 (see
// SolverLayout). A value type: copying it is copying three words.
class TileSet {
public:
    static constexpr int kWords = (kMaxSolverTiles + 63) / 64;

    void insert(int tile) { words_[word(tile)] |= bit(tile); }
    void erase(int tile) { words_[word(tile)] &= ~bit(tile); }
    bool contains(int tile) const { return (words_[word(tile)] & bit(tile)) != 0; }

    int size() const {
        int count = 0;
        for (const std::uint64_t w : words_) {
            count += countBits(w);
        }
        return count;
    }
    // Whether the set has two members or more, without counting them all.
    bool hasTwoOrMore() const {
        bool seen = false;
        for (const std::uint64_t w : words_) {
            if (w != 0) {
                if (seen || (w & (w - 1)) != 0) {
                    return true;
                }
                seen = true;
            }
        }
        return false;
    }
    bool empty() const {
        for (const std::uint64_t w : words_) {
            if (w != 0) {
                return false;
            }
        }
        return true;
    }
    // The smallest member; precondition: not empty.
    int first() const {
        for (int w = 0; w < kWords; ++w) {
            if (words_[static_cast<std::size_t>(w)] != 0) {
                return w * 64 + std::countr_zero(words_[static_cast<std::size_t>(w)]);
            }
        }
        return -1;
    }

    // The largest member; precondition: not empty.
    int last() const {
        for (int w = kWords - 1; w >= 0; --w) {
            if (words_[static_cast<std::size_t>(w)] != 0) {
                return w * 64 + 63 - std::countl_zero(words_[static_cast<std::size_t>(w)]);
            }
        }
        return -1;
    }
    // Whether the set has exactly one member, without counting them all.
    bool hasOneMember() const {
        int seen = 0;
        for (const std::uint64_t w : words_) {
            if (w != 0) {
                if ((w & (w - 1)) != 0) {
                    return false;
                }
                ++seen;
            }
        }
        return seen == 1;
    }

    TileSet& operator|=(const TileSet& other) {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            words_[w] |= other.words_[w];
        }
        return *this;
    }
    TileSet& operator&=(const TileSet& other) {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            words_[w] &= other.words_[w];
        }
        return *this;
    }
    // Removes every member of the other set.
    TileSet& subtract(const TileSet& other) {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            words_[w] &= ~other.words_[w];
        }
        return *this;
    }
    friend TileSet operator|(TileSet a, const TileSet& b) { return a |= b; }
    friend TileSet operator&(TileSet a, const TileSet& b) { return a &= b; }
    friend TileSet without(TileSet a, const TileSet& b) { return a.subtract(b); }
    friend bool operator==(const TileSet&, const TileSet&) = default;

    // The members greater than the value (-1: all of them).
    TileSet above(int value) const {
        TileSet result = *this;
        for (int w = 0; w < kWords; ++w) {
            const int low = value + 1 - w * 64; // the first bit of this word to keep
            auto& word = result.words_[static_cast<std::size_t>(w)];
            if (low >= 64) {
                word = 0;
            } else if (low > 0) {
                word &= ~std::uint64_t{0} << low;
            }
        }
        return result;
    }

    // Whether every member of this set is a member of the other.
    bool isSubsetOf(const TileSet& other) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            if ((words_[w] & ~other.words_[w]) != 0) {
                return false;
            }
        }
        return true;
    }

    // Calls visit(tile) for every member in increasing order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = words_[static_cast<std::size_t>(w)];
            while (bits != 0) {
                visit(w * 64 + std::countr_zero(bits));
                bits &= bits - 1;
            }
        }
    }

    // Calls visit(tile) for every member in decreasing order.
    template <class Visit>
    void forEachDescending(Visit&& visit) const {
        for (int w = kWords - 1; w >= 0; --w) {
            std::uint64_t bits = words_[static_cast<std::size_t>(w)];
            while (bits != 0) {
                const int top = 63 - std::countl_zero(bits);
                visit(w * 64 + top);
                bits &= ~(std::uint64_t{1} << top);
            }
        }
    }

    const std::array<std::uint64_t, kWords>& words() const { return words_; }

    // A hash of the members, started from the seed. Hash tables take their slot from the low
    // bits, so every word is mixed into them.
    std::size_t hash(std::uint64_t seed) const {
        std::uint64_t h = seed;
        for (const std::uint64_t word : words_) {
            h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

private:
    // Without a hardware instruction in the target flags, std::popcount becomes a library
    // call; this branch-free count is inlined instead.
    static int countBits(std::uint64_t w) {
#if defined(__POPCNT__)
        return std::popcount(w);
#else
        w -= (w >> 1) & 0x5555555555555555ull;
        w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
        w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((w * 0x0101010101010101ull) >> 56);
#endif
    }

    static std::size_t word(int tile) {
        return static_cast<std::size_t>(tile) >> 6;
    }
    static std::uint64_t bit(int tile) {
        return std::uint64_t{1} << (tile & 63);
    }

    std::array<std::uint64_t, kWords> words_{};
};

} // namespace tilvard::solver
