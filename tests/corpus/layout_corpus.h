#pragma once

#include "support/layout_fixture.h"

#include <string>
#include <vector>

namespace tilvard::bench {

// One layout of the corpus: a name that says what it is, and its tiles in an order in which
// the model accepts them (LayoutFixture builds it).
struct CorpusLayout {
    std::string name;
    std::vector<testing::Place> places;
};

// Every layout of the corpus, built once: classic 144-tile layouts, random solvable and random
// stacked layouts of 40 to 144 tiles, and families that defeat a literal search. Names are
// unique; the order is fixed.
const std::vector<CorpusLayout>& layoutCorpus();

} // namespace tilvard::bench
