#include "layoutfile/face_deal.h"

#include "random/random.h"

#include <utility>

namespace tilvard::layoutfile {
namespace {

constexpr int kPassCount = 256;

FacePair& pair(FaceTable& table, int number) {
    return table[static_cast<std::size_t>(number - 1)];
}

int drawPairNumber() {
    return static_cast<int>(random::randomBelow(kFacePairCount)) + 1;
}

// Exchanges one face of pair A (firstPair or the one after it, drawn) with the face at the
// other position of the other pair, so that no pair keeps both of its distinct faces.
void exchangeAcross(FaceTable& table, int firstPair) {
    const int a = firstPair + static_cast<int>(random::randomBelow(2));
    const int b = a == firstPair ? firstPair + 1 : firstPair;
    const bool secondOfA = random::randomBelow(2) == 0;
    if (secondOfA) {
        std::swap(pair(table, a).second, pair(table, b).first);
    } else {
        std::swap(pair(table, a).first, pair(table, b).second);
    }
}

} // namespace

FaceTable initialFaceTable() {
    FaceTable table;
    for (int face = 1; face <= 34; ++face) {
        const auto value = static_cast<std::uint8_t>(face);
        pair(table, 2 * face - 1) = {value, value};
        pair(table, 2 * face) = {value, value};
    }
    for (int extra = 0; extra < 4; ++extra) {
        pair(table, 69 + extra) = {static_cast<std::uint8_t>(35 + 2 * extra),
                                   static_cast<std::uint8_t>(36 + 2 * extra)};
    }
    return table;
}

FaceTable dealFaces() {
    FaceTable table = initialFaceTable();
    exchangeAcross(table, 69);
    exchangeAcross(table, 71);
    // Pair numbers exchanged in the previous pass; 0 stands for none.
    int lastA = 0;
    int lastB = 0;
    for (int pass = 0; pass < kPassCount; ++pass) {
        int a = drawPairNumber();
        while (a == lastA || a == lastB) {
            a = drawPairNumber();
        }
        int b = drawPairNumber();
        while (b == a || b == lastA || b == lastB) {
            b = drawPairNumber();
        }
        lastA = a;
        lastB = b;
        std::swap(pair(table, a), pair(table, b));
    }
    return table;
}

} // namespace tilvard::layoutfile
