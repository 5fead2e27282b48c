#pragma once

#include "layout/limits.h"

#include <array>
#include <cstdint>

// The face deal of a generated layout file: 144 faces (1..34 four times each, 35..42 once
// each) as 72 pairs of faces that belong together, shuffled with the process's generator.
namespace tilvard::layoutfile {

// One full set gives a face to every tile of the largest layout.
inline constexpr int kFacePairCount = layout::kMaxLayoutTiles / 2;
inline constexpr int kFaceCount = 42;

struct FacePair {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    friend bool operator==(const FacePair&, const FacePair&) = default;
};

// Pair p (1..72) at index p - 1.
using FaceTable = std::array<FacePair, kFacePairCount>;

// The unshuffled table: pairs 2f - 1 and 2f are (f, f) for f = 1..34, then (35, 36),
// (37, 38), (39, 40), (41, 42).
FaceTable initialFaceTable();

// Builds the table and shuffles it, drawing from random::randomBelow in a fixed order: two
// draws that exchange faces across pairs 69 and 70, two across pairs 71 and 72, then 256
// passes that each exchange two whole pairs, neither of them exchanged in the pass before.
// The pair j of the result goes to the tiles at positions 2j - 1 and 2j of the clearing order:
// the first of them gets the pair's second face, the other its first face.
FaceTable dealFaces();

} // namespace tilvard::layoutfile
