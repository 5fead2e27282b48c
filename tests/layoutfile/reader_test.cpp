/*
 * Tests the reader that turns the bytes of a layout file into lists of layers, columns and rows,
 * and the step that adds these tiles to a model. The bytes are given as strings in the code, so no
 * file on disk is needed. Tables of small inputs fix which outcome each kind of file gets: loaded,
 * damaged, broken off, unreadable or holding a number that cannot be converted. Tests that go on
 * to fill a model first make sure that the outcome is Loaded.
 */
#include "layoutfile/layout_reader.h"
#include "os/errors.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

namespace tilvard::layoutfile {
namespace {

using testing::LayoutFixture;
using testing::Place;
using Values = std::vector<std::uint8_t>;

// Entry k of p, x and y together describes one tile: the first is on layer 2 at column 5, row 4.
// One test below edits this string by position, so its beginning must keep its length.
const std::string kWorkedExample =
    "manual=1&v=2,2,0,0,0,0,0&i=1,2,1,2&p=2,2,1,1&x=5,7,5,7&y=4,4,4,4&l=1,2&e=2,2"
    "&k21=2,2,0,1&k22=0,1,0,0,0,2&k11=2,2,0,0,0,0,0,1&k12=0,1,0,0,0,0,0,0,0,2&ok=1&slozit=3";

LayoutFileContents read(const std::string& bytes) {
    // The name serves for messages; the conversion errors below are expected to give it back.
    return readLayoutFile(bytes, "a.mjo");
}

// "n,n,...": count copies of the number.
std::string repeated(const char* number, int count) {
    // The comma goes before each number but the first, so "1" three times gives "1,1,1" and a
    // count of 0 gives an empty string.
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ",");
        list += number;
    }
    return list;
}

TEST(LayoutReader, ReadsTheWorkedExampleAndRebuildsItInFileOrder) {
    const LayoutFileContents contents = read(kWorkedExample);
    ASSERT_EQ(contents.outcome, ReadOutcome::Loaded);
    EXPECT_TRUE(contents.rowsMet);
    EXPECT_EQ(contents.tileCount, 4);
    EXPECT_EQ(contents.layers, (Values{2, 2, 1, 1}));
    EXPECT_EQ(contents.columns, (Values{5, 7, 5, 7}));
    EXPECT_EQ(contents.rows, (Values{4, 4, 4, 4}));

    LayoutFixture loaded;
    addTilesFromFile(loaded.model, contents);
    EXPECT_EQ(loaded.model.totalTiles, 4);
    // Within a layer the tiles keep the order of the file.
    EXPECT_EQ(testing::chainOf(*loaded.model.layer(2)), (std::vector<Place>{{5, 4, 2}, {7, 4, 2}}));
    EXPECT_EQ(testing::chainOf(*loaded.model.layer(1)), (std::vector<Place>{{5, 4, 1}, {7, 4, 1}}));
    // Ids do not follow the file: these two tiles are third and fourth in it, yet they get 1 and
    // 2.
    EXPECT_EQ(loaded.tileAt({5, 4, 1})->id, 1);
    EXPECT_EQ(loaded.tileAt({7, 4, 1})->id, 2);
    EXPECT_EQ(testing::invariantViolations(loaded.model), "");
}

TEST(LayoutReader, AGeneratedFileReadsAsItsManualFile) {
    std::string generated = kWorkedExample;
    // Index 7 is the digit after "manual=", and 24 is the '&' that follows the seven layer counts,
    // so the faces are inserted between two variables.
    generated[7] = '0';
    generated.insert(24, "&o=2,2,15,15");
    const LayoutFileContents manual = read(kWorkedExample);
    const LayoutFileContents dealt = read(generated);
    ASSERT_EQ(dealt.outcome, ReadOutcome::Loaded);
    EXPECT_EQ(dealt.tileCount, manual.tileCount);
    EXPECT_EQ(dealt.layers, manual.layers);
    EXPECT_EQ(dealt.columns, manual.columns);
    EXPECT_EQ(dealt.rows, manual.rows);
}

TEST(LayoutReader, KeepsTheLowEightBitsOfTheFirstFourCharacters) {
    struct Case {
        const char* number;
        std::uint8_t value;
    };
    // "12345" is cut to 1234, and 1234 - 4 * 256 = 210. "1234x" gives the same, as its letter is
    // the fifth character and is not looked at. The minus sign counts as a character: "-1234" is
    // cut to -123, which is stored as 256 - 123 = 133.
    const Case cases[] = {
        {"12345", 210}, {"1234x", 210}, {"-2", 254},  {"-128", 128},
        {"-1234", 133}, {"0007", 7},    {"255", 255}, {"256", 0},
    };
    for (const Case& c : cases) {
        const std::string file =
            std::string("manual=1&v=1,0,0,0,0,0,0&p=1&x=") + c.number + "&y=" + c.number;
        const LayoutFileContents contents = read(file);
        ASSERT_EQ(contents.outcome, ReadOutcome::Loaded) << c.number;
        EXPECT_EQ(contents.columns, Values{c.value}) << c.number;
        EXPECT_EQ(contents.rows, Values{c.value}) << c.number;
    }
}

TEST(LayoutReader, TellsTheOutcomeOfEveryKindOfFile) {
    struct Case {
        const char* what;
        std::string bytes;
        ReadOutcome outcome;
        // Whether the reader got as far as the rows; some damage is found before them and some
        // only with them.
        bool rowsMet;
        int tileCount;
    };
    // Byte 26 ends the input like the real end of the file. It matters only before the rows are
    // complete, because nothing after them is read.
    const std::string end(1, '\x1A');
    // Six layer counts or 145 faces stop the reader at that list, so the rows are not met. A wrong
    // layer number or a wrong sum of counts is reported with the rows met. Surplus entries do no
    // harm up to the limit: an eighth count is ignored, and 144 columns load with a count of one
    // tile.
    const Case cases[] = {
        {"empty", "", ReadOutcome::Unreadable, false, 0},
        {"short header", "manual", ReadOutcome::Unreadable, false, 0},
        {"capital letter", "Manual=1&v=0,0,0,0,0,0,0&y=", ReadOutcome::Unreadable, false, 0},
        {"header and digit only", "manual=1", ReadOutcome::UnexpectedEnd, false, 0},
        {"ends inside the columns", "manual=1&v=1,1,0,0,0,0,0&p=1,1&x=1,3",
         ReadOutcome::UnexpectedEnd, false, 0},
        {"ends at byte 26 before the rows", "manual=1&v=1,0,0,0,0,0,0&p=1&x=1" + end + "&y=1",
         ReadOutcome::UnexpectedEnd, false, 0},
        {"counts adding up to 0", "manual=1&v=0,0,0,0,0,0,0&y=", ReadOutcome::Loaded, true, 0},
        {"nothing after the rows is read",
         "manual=1&v=1,0,0,0,0,0,0&p=1&x=1&y=1&k11=zz&v=9,9" + end + "\xFF", ReadOutcome::Loaded,
         true, 1},
        {"the kind digit and the character after it are not interpreted",
         "manual=xyv=1,0,0,0,0,0,0&p=1&x=1&y=1", ReadOutcome::Loaded, true, 1},
        {"other variables before the rows are passed over",
         "manual=1&q=7,7&v=1,0,0,0,0,0,0,5&p=1&x=1&i=1&y=1", ReadOutcome::Loaded, true, 1},
        {"a layer number outside 1..7", "manual=1&v=2,0,0,0,0,0,0&p=1,8&x=1,3&y=1,1",
         ReadOutcome::Damaged, true, 0},
        {"layer number 0", "manual=1&v=1,0,0,0,0,0,0&p=0&x=1&y=1", ReadOutcome::Damaged, true, 0},
        {"six layer counts", "manual=1&v=1,0,0,0,0,0&p=1&x=1&y=1", ReadOutcome::Damaged, false, 0},
        {"no layer counts", "manual=1&p=1&x=1&y=1", ReadOutcome::Damaged, true, 0},
        {"counts adding up to 145", "manual=1&v=145,0,0,0,0,0,0&p=1&x=1&y=1", ReadOutcome::Damaged,
         true, 0},
        {"rows shorter than the counts", "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=1,3&y=1",
         ReadOutcome::Damaged, true, 0},
        {"no layer numbers", "manual=1&v=1,0,0,0,0,0,0&x=1&y=1", ReadOutcome::Damaged, true, 0},
        {"145 faces", "manual=0&v=1,0,0,0,0,0,0&o=" + repeated("1", 145) + "&p=1&x=1&y=1",
         ReadOutcome::Damaged, false, 0},
        {"144 columns", "manual=0&v=1,0,0,0,0,0,0&p=1&x=" + repeated("1", 144) + "&y=1",
         ReadOutcome::Loaded, true, 1},
    };
    for (const Case& c : cases) {
        const LayoutFileContents contents = read(c.bytes);
        EXPECT_EQ(contents.outcome, c.outcome) << c.what;
        EXPECT_EQ(contents.rowsMet, c.rowsMet) << c.what;
        EXPECT_FALSE(contents.conversionError) << c.what;
        // The tile count is checked for loaded files only; the zeros in the other cases are just
        // fillers.
        if (c.outcome == ReadOutcome::Loaded) {
            EXPECT_EQ(contents.tileCount, c.tileCount) << c.what;
        }
        if (c.outcome == ReadOutcome::Damaged) {
            // The 17 characters are the fixed start of the message; what follows may vary.
            EXPECT_EQ(contents.damage.substr(0, 17), "Poskozeny soubor:") << c.what;
        }
    }
}

TEST(LayoutReader, ReturnsAConversionErrorNamingTheFileAndTheNumber) {
    struct Case {
        const char* what;
        std::string bytes;
        bool rowsMet;
        const char* shown;
    };
    // The quotes belong to the expected text, so an empty number must show as ''. It arises
    // between two commas, after a trailing comma and from a list with nothing in it. Only the case
    // with the plus sign fails inside the rows, so only there are the rows met.
    const Case cases[] = {
        {"a letter in the columns", "manual=1&v=1,0,0,0,0,0,0&p=1&x=a&y=1", false, "'a'"},
        {"an empty number", "manual=1&v=1,,0,0,0,0,0&p=1&x=1&y=1", false, "''"},
        {"a minus sign alone", "manual=1&v=1,0,0,0,0,0,0&p=1&x=-&y=1", false, "'-'"},
        {"an empty list before the next variable", "manual=1&v=&y=1", false, "''"},
        {"a comma before the end", "manual=1&v=1,0,0,0,0,0,0&p=1&x=1,&y=1", false, "''"},
        {"a plus sign in the rows", "manual=1&v=1,0,0,0,0,0,0&p=1&x=1&y=+1", true, "'+1'"},
        {"a control character, shown escaped", "manual=1&v=1\n,0,0,0,0,0,0&y=1", false, "'1\\x0A'"},
    };
    for (const Case& c : cases) {
        const LayoutFileContents contents = read(c.bytes);
        ASSERT_EQ(contents.outcome, ReadOutcome::Unconvertible) << c.what;
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(contents.conversionError) << c.what;
        const os::ConversionError& error = *contents.conversionError;
        const std::string message = error.what();
        EXPECT_NE(message.find("a.mjo"), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.shown), std::string::npos) << c.what << ": " << message;
        // The line feed in the last case must appear as \x0A, so that a message always stays on
        // one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(error.file(), "a.mjo");
        EXPECT_EQ(contents.rowsMet, c.rowsMet) << c.what;
    }
}

TEST(LayoutReader, SkipsATileThatOverlapsOneAddedBefore) {
    // The tile at (2, 2) overlaps the one at (1, 1) and is left out, while the third is still
    // added. Its -2 and -3 are stored as 254 and 253 and must come back negative.
    const LayoutFileContents contents = read("manual=1&v=3,0,0,0,0,0,0&p=1,1,1&x=1,2,-2&y=1,2,-3");
    ASSERT_EQ(contents.outcome, ReadOutcome::Loaded);
    LayoutFixture loaded;
    addTilesFromFile(loaded.model, contents);
    EXPECT_EQ(testing::chainOf(*loaded.model.layer(1)),
              (std::vector<Place>{{1, 1, 1}, {-2, -3, 1}}));
}

} // namespace
} // namespace tilvard::layoutfile
