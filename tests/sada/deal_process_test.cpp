/*
 * Tests the rozdej command of the sada program, which deals faces onto the tiles of a .mjo file.
 * The command runs as a process, and its result is compared byte for byte with a second run and
 * with the editor's form, which dealtByTheGeneratorJob drives inside the test. The tests also hold
 * the program to its treatment of files: without -o the input is rewritten, a failed deal leaves
 * it as it was, and an existing output is replaced only with --prepsat.
 */
#include "editor/Unit1.h"
#include "random/random.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The generator job's road (its window created in full, then ">>" and "<<" on the file), with
// the generator set to the seed once the window has seeded it.
std::string dealtByTheGeneratorJob(const fs::path& file, std::uint32_t seed) {
    editor::TForm1 form(os::CommandLine({"tilvard", "generator", file.string()}),
                        file.parent_path());
    random::seedRandomWith(seed);
    form.otevrit.fileName = file.string();
    form.nacist.click();
    // The same path is used for reading and writing, so the form replaces its own input, and the
    // bytes read back below are the deal.
    form.zapsat.fileName = file.string();
    form.ulozit.click();
    EXPECT_EQ(form.caption, "Vse probehlo vporadku");
    return readBytes(file);
}

TEST(SadaDeal, ASeedGivesTheSameBytesAsTheGeneratorJobEveryTime) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::string original = readBytes(testing::exampleFile("pyramida.mjo"));
    writeBytes(dir / "vzor.mjo", original);

    for (const std::uint32_t seed : {1u, 20261221u}) {
        const std::string first = (dir / ("prvni" + std::to_string(seed) + ".mjo")).string();
        const std::string second = (dir / ("druhy" + std::to_string(seed) + ".mjo")).string();
        const std::string seedText = std::to_string(seed);
        const testing::ProcessResult run =
            sada.run({"rozdej", (dir / "vzor.mjo").string(), "--seed", seedText, "-o", first});
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_THAT(run.standardOutput, HasSubstr("Vse probehlo vporadku (seminko " + seedText));
        ASSERT_EQ(
            sada.run({"rozdej", (dir / "vzor.mjo").string(), "--seed", seedText, "-o", second})
                .exitCode,
            0);
        const std::string dealt = readBytes(first);
        EXPECT_EQ(dealt.substr(0, 11), "manual=0&v=");
        EXPECT_EQ(dealt, readBytes(second));

        // Restored for each seed, because the form has overwritten the file with the previous
        // deal.
        writeBytes(dir / "generator.mjo", original);
        EXPECT_EQ(dealt, dealtByTheGeneratorJob(dir / "generator.mjo", seed)) << seed;
    }
    // With -o the input is only read, even after four runs on it.
    EXPECT_EQ(readBytes(dir / "vzor.mjo"), original);
    // Guards against a seed that is accepted but ignored: the comparisons above would hold for
    // that too.
    EXPECT_NE(readBytes(dir / "prvni1.mjo"), readBytes(dir / "prvni20261221.mjo"));
}

TEST(SadaDeal, WithoutOutputRewritesTheFileInPlaceAndTellsTheSeed) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "a.mjo", readBytes(testing::exampleFile("ctverec.mjo")));
    const testing::ProcessResult run = sada.run({"rozdej", (dir / "a.mjo").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const std::string dealt = readBytes(dir / "a.mjo");
    EXPECT_EQ(dealt.substr(0, 9), "manual=0&");

    // The seed it names reproduces the deal.
    const std::string marker = "(seminko ";
    const std::size_t at = run.standardOutput.find(marker);
    ASSERT_NE(at, std::string::npos) << run.standardOutput;
    // The text between the marker and the next bracket. With "(seminko 42)" found at 20, the
    // marker's 9 characters put the number at 29 and the bracket at 31, so the length is 31 - 20 -
    // 9 = 2.
    const std::string seed = run.standardOutput.substr(
        at + marker.size(), run.standardOutput.find(')', at) - at - marker.size());
    // A fresh copy of the example, since a.mjo already holds the deal and is no longer the same
    // input.
    writeBytes(dir / "b.mjo", readBytes(testing::exampleFile("ctverec.mjo")));
    ASSERT_EQ(sada.run({"rozdej", (dir / "b.mjo").string(), "--seed", seed}).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "b.mjo"), dealt);
}

TEST(SadaDeal, LeavesTheFileAloneWhenItCannotDeal) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // Status 3 is for a file that was read but cannot be dealt, status 1 for one that cannot be
    // read: no layout at all, the list of rows missing, or a letter in place of a number.
    const struct {
        std::string bytes;
        int status;
        std::string message;
    } cases[] = {
        {testing::loadableFile(testing::oddTiles()), 3, "Neexistuje reseni"},
        {testing::loadableFile({{3, 3, 1}}), 3, "Nepovoleny pocet kostek (1; povoleno 2 az 144)"},
        {testing::kNotALayout, 1, "Necitelny soubor"},
        {"manual=1&v=2,0,0,0,0,0,0&p=1,1&x=3,5", 1, "Nenadaly konec souboru"},
        {"manual=1&v=2,0,0,0,0,0,0&p=1,1&x=3,a&y=3,3", 1, "neni platne cele cislo"},
    };
    for (const auto& c : cases) {
        writeBytes(dir / "a.mjo", c.bytes);
        const testing::ProcessResult run = sada.run({"rozdej", (dir / "a.mjo").string()});
        EXPECT_EQ(run.exitCode, c.status) << c.bytes;
        // Both streams are searched together, so a case need not say which one carries its
        // message.
        EXPECT_THAT(run.standardOutput + run.standardError, HasSubstr(c.message));
        // The file is input and output at once here, so a write begun before the failure would
        // show as changed bytes.
        EXPECT_EQ(readBytes(dir / "a.mjo"), c.bytes);
    }
    EXPECT_EQ(sada.run({"rozdej", (dir / "chybi.mjo").string()}).exitCode, 1);
}

TEST(SadaDeal, KeepsAnExistingOutputUnlessToldToOverwrite) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "a.mjo", readBytes(testing::exampleFile("ctverec.mjo")));
    writeBytes(dir / "b.mjo", "puvodni");
    const std::vector<std::string> arguments{"rozdej", (dir / "a.mjo").string(), "-o",
                                             (dir / "b.mjo").string()};
    const testing::ProcessResult kept = sada.run(arguments);
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_THAT(kept.standardError,
                HasSubstr((dir / "a.mjo").string() + " -> " + (dir / "b.mjo").string() +
                          ": soubor uz existuje, ponechan (prepise ho --prepsat)"));
    // A run that wrote nothing reports no result; the note belongs to standard error.
    EXPECT_EQ(kept.standardOutput, "");
    EXPECT_EQ(readBytes(dir / "b.mjo"), "puvodni");
    std::vector<std::string> overwriting = arguments;
    overwriting.push_back("--prepsat");
    EXPECT_EQ(sada.run(overwriting).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "b.mjo").substr(0, 9), "manual=0&");
}

} // namespace
} // namespace tilvard
