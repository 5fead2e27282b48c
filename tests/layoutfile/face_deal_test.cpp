/*
 * Tests how 144 faces are dealt as 72 pairs, with seeded random numbers so that each deal can be
 * repeated. The rules of a good deal are checked over many seeds, and a second, independent
 * spelling of the algorithm pins down the exact draws. Each deal depends on the generator's state,
 * so the seed has to be set right before it.
 */
#include "layoutfile/face_deal.h"
#include "random/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace tilvard::layoutfile {
namespace {

// The combinations that two faces dealt as one pair may show.
bool belongTogether(int a, int b) {
    // Faces 35 to 42 exist once each, so two equal faces above 34 can only come from a faulty
    // deal.
    if (a == b) {
        return a >= 1 && a <= 34;
    }
    // The key is put in ascending order, so (37, 35) is accepted just like (35, 37).
    const std::set<std::pair<int, int>> mixed = {{35, 37}, {36, 38}, {39, 41}, {40, 42}};
    return mixed.count({std::min(a, b), std::max(a, b)}) == 1;
}

// Entry i of the first 68 holds face i / 2 + 1 twice, for example 67 / 2 + 1 = 34. The last four
// entries start as combinations that do not belong together, such as 35 with 36; the deal has to
// exchange their halves.
TEST(FaceDeal, StartsFromTheFullSetInPairs) {
    const FaceTable table = initialFaceTable();
    EXPECT_EQ(table[0], (FacePair{1, 1}));
    EXPECT_EQ(table[1], (FacePair{1, 1}));
    EXPECT_EQ(table[2], (FacePair{2, 2}));
    EXPECT_EQ(table[67], (FacePair{34, 34}));
    EXPECT_EQ(table[68], (FacePair{35, 36}));
    EXPECT_EQ(table[69], (FacePair{37, 38}));
    EXPECT_EQ(table[70], (FacePair{39, 40}));
    EXPECT_EQ(table[71], (FacePair{41, 42}));
}

TEST(FaceDeal, EveryDealIsTheFullSetInPairsThatBelongTogether) {
    std::set<std::pair<int, int>> firstPairs;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        // The product wraps at 32 bits; as the factor is odd, different seeds stay different.
        random::seedRandomWith(seed * 2654435761u);
        const FaceTable table = dealFaces();
        std::map<int, int> copies;
        for (const FacePair& pair : table) {
            ASSERT_TRUE(belongTogether(pair.first, pair.second))
                << int{pair.first} << "," << int{pair.second} << " seed " << seed;
            ++copies[pair.first];
            ++copies[pair.second];
        }
        // The full set adds up as 34 * 4 + 8 = 144.
        for (int face = 1; face <= kFaceCount; ++face) {
            ASSERT_EQ(copies[face], face <= 34 ? 4 : 1) << "face " << face << " seed " << seed;
        }
        firstPairs.insert({table[0].first, table[0].second});
    }
    // Any pair can come first: the 34 doubles and both orders of the four mixed pairs.
    EXPECT_EQ(firstPairs.size(), 34u + 8u);
}

// The deal written out once more, on a flat array of 144 faces, in the order of its draws.
FaceTable referenceDeal() {
    std::array<int, 144> faces{}; // pair p: first at 2p - 2, second at 2p - 1
    for (int p = 1; p <= 68; ++p) {
        faces[2 * p - 2] = faces[2 * p - 1] = (p + 1) / 2;
    }
    // Face 35 lands at index 136, the first half of pair 69, and face 42 at 143, the end of pair
    // 72.
    for (int face = 35; face <= 42; ++face) {
        faces[face + 101] = face;
    }
    for (const int low : {69, 71}) {
        const int a = low + static_cast<int>(random::randomBelow(2));
        // b is the other pair of the two: for low = 69 the sum is 139, so a = 69 gives b = 70.
        // With k = 1, indexes 137 and 138 are swapped, which makes (35, 37) and (36, 38).
        const int b = 2 * low + 1 - a;
        const int k = random::randomBelow(2) == 0 ? 1 : 0; // 1 = second position
        std::swap(faces[2 * a - 2 + k], faces[2 * b - 2 + (1 - k)]);
    }
    // The two pairs moved by one pass may not be drawn in the next. A rejected draw still advances
    // the generator, so the loops must reject exactly what the deal rejects.
    std::set<int> excluded;
    for (int pass = 0; pass < 256; ++pass) {
        int a = 0;
        do {
            a = static_cast<int>(random::randomBelow(72)) + 1;
        } while (excluded.count(a) != 0);
        int b = 0;
        do {
            b = static_cast<int>(random::randomBelow(72)) + 1;
        } while (b == a || excluded.count(b) != 0);
        excluded = {a, b};
        std::swap(faces[2 * a - 2], faces[2 * b - 2]);
        std::swap(faces[2 * a - 1], faces[2 * b - 1]);
    }
    FaceTable table;
    for (int p = 0; p < kFacePairCount; ++p) {
        table[p] = {static_cast<std::uint8_t>(faces[2 * p]),
                    static_cast<std::uint8_t>(faces[2 * p + 1])};
    }
    return table;
}

TEST(FaceDeal, DrawsInTheFixedOrder) {
    for (const std::uint32_t seed : {1u, 77u, 0xDEADBEEFu, 123456789u}) {
        random::seedRandomWith(seed);
        const FaceTable expected = referenceDeal();
        // The state is compared as well, since equal tables alone would not show a surplus draw at
        // the end.
        const std::uint32_t stateAfter = random::randomState();
        random::seedRandomWith(seed);
        EXPECT_EQ(dealFaces(), expected) << "seed " << seed;
        EXPECT_EQ(random::randomState(), stateAfter) << "seed " << seed;
    }
}

TEST(FaceDeal, TheMixedPairsComeOutInBothWays) {
    std::set<std::vector<int>> outcomes;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        random::seedRandomWith(seed * 40503u + 7u);
        const FaceTable table = dealFaces();
        // Where faces 35 and 39 went tells the outcome of the two exchanges.
        std::vector<int> partners;
        for (const int face : {35, 39}) {
            for (const FacePair& pair : table) {
                if (pair.first == face || pair.second == face) {
                    // Records the position of the face and then its partner: the pair (37, 35)
                    // gives 2 and 37 + 35 - 35 = 37.
                    partners.push_back(pair.first == face ? 1 : 2);
                    partners.push_back(pair.first + pair.second - face);
                }
            }
        }
        outcomes.insert(partners);
    }
    // 35 with 37 as (35, 37) or as (37, 35); the same for 39 with 41: four outcomes.
    EXPECT_EQ(outcomes, (std::set<std::vector<int>>{
                            {1, 37, 1, 41}, {1, 37, 2, 41}, {2, 37, 1, 41}, {2, 37, 2, 41}}));
}

} // namespace
} // namespace tilvard::layoutfile
