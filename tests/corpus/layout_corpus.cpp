/*
 * Assembles the list of named layouts in a fixed order and hands out one shared copy of it.
 * layoutCorpus calls buildCorpus on first use, and buildCorpus passes results of the family
 * builders through a small lambda that pairs each with its name. Compound entries are joined with
 * combined, which does no checking, so the shifts written here are what keeps the pieces apart.
 */
#include "corpus/layout_corpus.h"

#include "corpus/layout_families.h"

namespace tilvard::bench {
namespace {

std::vector<CorpusLayout> buildCorpus() {
    std::vector<CorpusLayout> corpus;
    const auto add = [&](std::string name, Places places) {
        corpus.push_back({std::move(name), std::move(places)});
    };
    add("turtle-like 144", turtleLike());
    add("fortress 144", fortress());
    add("flat block 12x12", flatBlock());
    add("stepped pyramid 144", steppedPyramid());
    for (const int tiles : {40, 60, 80, 100, 120, 144}) {
        for (const unsigned seed : {1u, 2u}) {
            // The tile count goes into the seed so that each entry starts from its own number: 40
            // tiles with seed 1 gives 7919 + 40 = 7959.
            add("random solvable " + std::to_string(tiles) + " #" + std::to_string(seed),
                randomSolvable(tiles, seed * 7919u + static_cast<unsigned>(tiles)));
        }
    }
    for (const int tiles : {40, 60, 80, 100, 120, 144}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            add("random stacked " + std::to_string(tiles) + " #" + std::to_string(seed),
                randomStacked(tiles, seed * 104729u + static_cast<unsigned>(tiles)));
        }
    }
    for (const int height : {5, 6, 7}) {
        add("A(" + std::to_string(height) + ")", familyA(height));
    }
    add("B(7)", familyB(7));
    for (const int height : {5, 6, 7}) {
        add("C(" + std::to_string(height) + ")", familyC(height));
    }
    add("A(7) + 2 singles", combined({familyA(7), singles(2, 60)}));
    add("A(7) + 4 singles", combined({familyA(7), singles(4, 60)}));
    add("A(6) + 2 singles", combined({familyA(6), singles(2, 60)}));
    add("B(7) + 2 singles", combined({familyB(7), singles(2, 60)}));
    add("C(7) + 2 singles", combined({familyC(7), singles(2, 60)}));
    add("A(7) mirrored", mirrored(familyA(7), 30));
    add("B(7) mirrored", mirrored(familyB(7), 30));
    add("C(7) mirrored", mirrored(familyC(7), 30));
    // A shift has to clear the widest layers: A(6) reaches x = 24, and C(7), which starts at x =
    // 7, begins at 47 once moved by 40.
    add("A(6) + C(7)", combined({familyA(6), shifted(familyC(7), 40, 0)}));
    add("A(7) + C(6)", combined({familyA(7), shifted(familyC(6), 40, 0)}));
    add("A(6) + B(7)", combined({familyA(6), shifted(familyB(7), 40, 0)}));
    add("B(7) + C(7)", combined({familyB(7), shifted(familyC(7), 40, 0)}));
    add("C(7) x 3", combined({familyC(7), shifted(familyC(7), 20, 0), shifted(familyC(7), 40, 0)}));
    // The sizes add up to the 144 in the name: 92 for A(7), 2 singles, and 5 rows of 8 tiles with
    // 2 caps each, 50. Changing one part means changing another.
    add("A(7) + 2 singles + capped rows 144",
        combined({familyA(7), singles(2, 70), shifted(cappedRows(5, 8), 40, 0)}));
    add("A(7) + capped rows 144", combined({familyA(7), shifted(cappedRows(4, 11), 40, 0)}));
    add("C(7) + flat rows 144", combined({familyC(7), shifted(cappedRows(7, 12), 30, 20)}));
    add("3-stack pyramid + 1 single", combined({deepStack(7, 3), singles(1, 60)}));
    add("3-stack pyramid + 3 singles", combined({deepStack(7, 3), singles(3, 60)}));
    add("4-stack pyramid + 1 single", combined({deepStack(7, 4), singles(1, 60)}));
    add("A(6) twice", combined({familyA(6), shifted(familyA(6), 30, 0)}));
    for (const int number : {1, 2, 3}) {
        add("hard found #" + std::to_string(number), hardFound(number));
    }
    add("hard found #2 mirrored", mirrored(hardFound(2), 10));
    add("hard found #1 + #2 + 2 singles",
        combined({hardFound(1), shifted(hardFound(2), 12, 0), singles(2, 60)}));
    add("hard found #2 + A(7) + 2 singles",
        combined({shifted(hardFound(2), 0, 40), familyA(7), singles(2, 60)}));
    add("hard found #2 + C(7) x 2",
        combined({shifted(hardFound(2), 0, 40), familyC(7), shifted(familyC(7), 20, 0)}));
    // A trap has 35 tiles besides its top ones, so these five values give 36, 40, 48, 54 and 60
    // tiles.
    for (const int top : {1, 5, 13, 19, 25}) {
        add("trap " + std::to_string(trap(top).size()), trap(top));
    }
    add("trap 40 + 2 singles", combined({trap(5), singles(2, 70)}));
    add("trap 60 mirrored", mirrored(trap(25), 30));
    add("column of 7 + 1 single", combined({deepStack(7, 7), singles(1, 60)}));
    for (int number = 1; number <= 35; ++number) {
        add("hunt found #" + std::to_string(number), huntFound(number));
    }
    add("capped rows 12x10", cappedRows(12, 10));
    add("brick wall 8x12", brickWall(8, 12));
    return corpus;
}

} // namespace

const std::vector<CorpusLayout>& layoutCorpus() {
    // The local static is built during the first call, even when several threads make it, and the
    // returned reference stays valid until the program ends.
    static const std::vector<CorpusLayout> corpus = buildCorpus();
    return corpus;
}

} // namespace tilvard::bench
