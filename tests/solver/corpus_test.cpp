/*
 * Runs findSolution over the whole benchmark corpus and compares the results with answers fixed in
 * advance. knownAnswers maps layout names to expected results, so the comparison depends on names
 * being unique, which the first test checks along with the size limit. The second test solves each
 * layout, verifies the clearing order left in the model, and counts the names it could match.
 */
#include "corpus/layout_corpus.h"
#include "random/random.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tilvard::solver {
namespace {

// Answers known from how the layouts are built: the families of the corpus, and the random
// solvable layouts, which are built pair by pair in a clearable order.
std::map<std::string, bool> knownAnswers() {
    // The keys must equal the corpus names letter for letter. A key that matches no layout is not
    // skipped silently: it makes the count at the end of EveryLayoutIsAnsweredAsBuilt come out too
    // small.
    std::map<std::string, bool> answers{
        {"A(6)", false},
        {"A(7)", false},
        {"A(7) mirrored", false},
        {"B(7)", false},
        {"B(7) mirrored", false},
        {"C(5)", false},
        {"C(6)", false},
        {"C(7)", false},
        {"C(7) mirrored", false},
        {"A(7) + 2 singles", true},
        {"A(7) + 4 singles", true},
        {"3-stack pyramid + 1 single", false},
        {"3-stack pyramid + 3 singles", true},
        {"4-stack pyramid + 1 single", false},
        {"flat block 12x12", true},
        {"hard found #1", false},
        {"hard found #2", false},
        {"hard found #2 mirrored", false},
        {"hard found #3", true},
        {"trap 36", false},
        {"trap 40", false},
        {"trap 48", false},
        {"trap 54", false},
        {"trap 60", false},
        {"trap 60 mirrored", false},
        {"column of 7 + 1 single", false},
        {"hunt found #1", false},
        {"hunt found #2", false},
        {"hunt found #3", false},
        {"hunt found #4", false},
        {"hunt found #5", false},
        {"hunt found #6", true},
        {"hunt found #7", true},
        {"hunt found #8", true},
        {"hunt found #9", true},
        {"hunt found #10", true},
        {"hunt found #11", true},
        {"hunt found #12", false},
        {"hunt found #13", false},
        {"hunt found #14", false},
        {"hunt found #15", false},
        {"hunt found #16", false},
        {"hunt found #17", false},
        {"hunt found #18", false},
        {"hunt found #19", false},
        {"hunt found #20", true},
        {"hunt found #21", false},
        {"hunt found #22", false},
        {"hunt found #23", false},
        {"hunt found #24", false},
        {"hunt found #25", false},
        {"hunt found #26", false},
        {"hunt found #27", false},
        {"hunt found #28", false},
        {"hunt found #29", false},
        {"hunt found #30", false},
        {"hunt found #31", false},
        {"hunt found #32", false},
        {"hunt found #33", false},
        {"hunt found #34", false},
        {"hunt found #35", false},
    };
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. These names are taken from the corpus itself, so adding random layouts
        // needs no change to the table.
        if (layout.name.rfind("random solvable", 0) == 0) {
            answers[layout.name] = true;
        }
    }
    return answers;
}

TEST(Corpus, HasUniqueNamesAndAcceptedLayouts) {
    std::set<std::string> names;
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        // insert reports false in second for a name already seen. Two layouts sharing a known name
        // would both raise the count in the next test and could hide a missing one.
        EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
        EXPECT_NO_THROW(tilvard::testing::LayoutFixture{layout.places}) << layout.name;
        EXPECT_LE(layout.places.size(), 144u) << layout.name;
    }
}

// Every layout of the corpus is answered; every "yes" comes with a valid order, and the
// answers that the construction fixes come out as built.
TEST(Corpus, EveryLayoutIsAnsweredAsBuilt) {
    const std::map<std::string, bool> known = knownAnswers();
    random::seedRandomWith(31);
    int checked = 0;
    for (const bench::CorpusLayout& layout : bench::layoutCorpus()) {
        tilvard::testing::LayoutFixture fixture(layout.places);
        const bool cleared = findSolution(fixture.model);
        if (cleared) {
            // Checked for every layout reported as cleared, also when its answer is not in the
            // table; a wrong "yes" there would otherwise go unnoticed.
            EXPECT_EQ(tilvard::testing::clearingOrderViolations(fixture.model), "") << layout.name;
        }
        // Layouts without a known answer are solved but not judged on the result, and they do not
        // count as checked.
        if (const auto found = known.find(layout.name); found != known.end()) {
            EXPECT_EQ(cleared, found->second) << layout.name;
            ++checked;
        }
    }
    // Catches table entries that were never used. If "trap 48" were renamed in the corpus, its
    // lookup would fail and checked would end one below known.size().
    EXPECT_EQ(checked, static_cast<int>(known.size()));
}

} // namespace
} // namespace tilvard::solver
