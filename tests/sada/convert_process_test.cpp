/*
 * Runs the prevod command of the sada program as a process and judges it from outside: by its exit
 * code, by the texts on standard output and standard error, and by the files in the output folder.
 * The tests put their inputs into a temporary folder, mostly through ConvertFiles. Converted .mjo
 * files are read back with the layout reader, and both sides are brought into one order, so the
 * comparison is of tile positions and not of text. In these tests exit code 0 means that
 * everything asked for was written, and 1 that at least one output was kept, refused or failed.
 */
#include "layoutfile/layout_reader.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::Place;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The tiles a .mjo file gives the loader, sorted.
std::vector<Place> tilesOf(const std::string& bytes) {
    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, "mjo");
    // An EXPECT and no ASSERT: the ASSERT macros return without a value and so do not compile in a
    // function that returns one. After a failed read the loop goes on with whatever tileCount the
    // reader left.
    EXPECT_EQ(contents.outcome, layoutfile::ReadOutcome::Loaded);
    std::vector<Place> tiles;
    for (int k = 0; k < contents.tileCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The casts read columns and rows as signed bytes, so a value of 253 would come out as -3.
        tiles.push_back({static_cast<std::int8_t>(contents.columns[i]),
                         static_cast<std::int8_t>(contents.rows[i]), contents.layers[i]});
    }
    // Layer decides first, then x, then y: (x 5, y 3, layer 1) stands before (x 3, y 3, layer 2).
    // The key has to stay the same as in sorted, or equal layouts would compare as different.
    std::sort(tiles.begin(), tiles.end(), [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
    });
    return tiles;
}

// Puts the expected tiles into the order tilesOf returns. The list is taken by value, so the
// caller's own stays as it was.
std::vector<Place> sorted(std::vector<Place> places) {
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.layer, a.x, a.y) < std::tie(b.layer, b.x, b.y);
    });
    return places;
}

// The inputs shared by most tests: a layout that can be cleared, one with an odd number of tiles
// and a file that is no layout. The constructor body runs after all members are initialised, so
// the paths are ready when it writes to them.
struct ConvertFiles {
    ConvertFiles() {
        writeBytes(good, testing::loadableFile(testing::clearableTiles()));
        writeBytes(odd, testing::loadableFile(testing::oddTiles()));
        writeBytes(bad, testing::kNotALayout);
    }
    // Has to stay above the paths: members are initialised in the order of their declaration, and
    // each path below is built from dir.
    TempDir dir;
    fs::path good = dir / "dobre.mjo";
    fs::path odd = dir / "liche.mjo";
    fs::path bad = dir / "spatne.mjo";
    // Only a name, since nothing here creates the folder. A test that needs something in it
    // beforehand creates it first; the others leave that to the program.
    fs::path out = dir / "vystup";
};

TEST(SadaConvert, WritesTheManualFileOfAClearableLayoutAndTheShortestFileOtherwise) {
    const ProgramCopy sada = testing::sadaCopy();
    const ConvertFiles files;
    // Both layouts go into one run, and the exit code is still 0: for a conversion, a layout that
    // cannot be cleared is worth a note but is no failure.
    const testing::ProcessResult run = sada.run({"prevod", "--do", "mjo", files.good.string(),
                                                 files.odd.string(), "-o", files.out.string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    const std::string good = readBytes(files.out / "dobre.mjo");
    EXPECT_EQ(good.substr(0, 9), "manual=1&");
    // The part that the short file for the odd layout has to do without.
    EXPECT_THAT(good, HasSubstr("&ok=1&slozit="));
    EXPECT_EQ(tilesOf(good), sorted(testing::clearableTiles()));
    // The odd one cannot be cleared: the lists the loader reads, and nothing else.
    EXPECT_EQ(readBytes(files.out / "liche.mjo"),
              "manual=1&v=3,0,0,0,0,0,0&p=1,1,1&x=3,5,7&y=3,3,3");
    EXPECT_THAT(run.standardOutput,
                HasSubstr(files.odd.string() + " -> " + (files.out / "liche.mjo").string() +
                          ": rozlozeni nelze vycistit"));
    // The count in brackets is part of the 2 and not added to it: the odd layout was written as
    // well.
    EXPECT_THAT(run.standardOutput, HasSubstr("Zapsano souboru: 2 (rozlozeni nelze vycistit: 1)"));
}

TEST(SadaConvert, KeepsExistingFilesUnlessToldToOverwrite) {
    const ProgramCopy sada = testing::sadaCopy();
    const ConvertFiles files;
    fs::create_directories(files.out);
    // Text that no conversion would produce, so an untouched file can be told from a rewritten
    // one.
    writeBytes(files.out / "dobre.mjo", "puvodni");
    const std::vector<std::string> arguments{
        "prevod", "--do", "mjo", files.good.string(), "-o", files.out.string()};

    const testing::ProcessResult kept = sada.run(arguments);
    // A kept file means that the run did not do all it was asked, hence 1, although nothing was
    // damaged.
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(readBytes(files.out / "dobre.mjo"), "puvodni");
    // The note is a diagnostic: standard output carries only results.
    EXPECT_THAT(kept.standardError,
                HasSubstr("soubor uz existuje, ponechan (prepise ho --prepsat)"));
    EXPECT_THAT(kept.standardOutput, ::testing::Not(HasSubstr("ponechan (")));

    // The same command with one more word, so that only the option can explain the different
    // result.
    std::vector<std::string> overwriting = arguments;
    overwriting.push_back("--prepsat");
    const testing::ProcessResult replaced = sada.run(overwriting);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.standardError;
    EXPECT_EQ(tilesOf(readBytes(files.out / "dobre.mjo")), sorted(testing::clearableTiles()));

    // A folder at an output's place is no file that --prepsat would replace: the note says so.
    fs::create_directories(files.out / "liche.mjo");
    const testing::ProcessResult folder =
        sada.run({"prevod", "--do", "mjo", files.odd.string(), "-o", files.out.string()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_THAT(folder.standardError, HasSubstr("liche.mjo: v ceste stoji adresar, nezapsan"));
    EXPECT_THAT(folder.standardError, ::testing::Not(HasSubstr("--prepsat")));
}

TEST(SadaConvert, ConvertsTheGoodFilesOfABatchAndReportsTheBadOne) {
    const ProgramCopy sada = testing::sadaCopy();
    const ConvertFiles files;
    // The unreadable file stands between the two good ones: liche.mjo in the output shows that the
    // run went on after the failure.
    const testing::ProcessResult run =
        sada.run({"prevod", "--do", "mjo", files.good.string(), files.bad.string(),
                  files.odd.string(), "-o", files.out.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The exact list also shows that the unreadable input left no file behind, not even an empty
    // one.
    EXPECT_EQ(testing::sortedEntries(files.out),
              (std::vector<std::string>{"dobre.mjo", "liche.mjo"}));
    EXPECT_THAT(run.standardError, HasSubstr(files.bad.string() + ": Necitelny soubor"));
    EXPECT_THAT(run.standardOutput, HasSubstr("chyb: 1"));
}

TEST(SadaConvert, NeverWritesTwoInputsToOneOutput) {
    const ProgramCopy sada = testing::sadaCopy();
    const ConvertFiles files;
    fs::create_directories(files.dir / "jinde");
    // Each of the three inputs holds other tiles, so the contents of the outputs show which input
    // went where.
    writeBytes(files.dir / "jinde" / "dobre.mjo", testing::loadableFile(testing::oddTiles()));
    // The same name in another letter case is the same file where the file system ignores it.
    writeBytes(files.dir / "jinde" / "DOBRE.mjo", testing::loadableFile(testing::stuckTiles()));
    // --prepsat is given on purpose: it allows replacing files from before the run, but must not
    // let one input of the run replace the output of another. The inputs become dobre, dobre-2 and
    // DOBRE-3 in the order of the command line.
    const testing::ProcessResult run = sada.run(
        {"prevod", "--do", "mjo", files.good.string(), (files.dir / "jinde" / "dobre.mjo").string(),
         (files.dir / "jinde" / "DOBRE.mjo").string(), "-o", files.out.string(), "--prepsat"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // The expected names are in byte order: capitals come before small letters, and "-" before
    // ".", which puts dobre-2.mjo ahead of dobre.mjo.
    EXPECT_EQ(testing::sortedEntries(files.out),
              (std::vector<std::string>{"DOBRE-3.mjo", "dobre-2.mjo", "dobre.mjo"}));
    EXPECT_EQ(tilesOf(readBytes(files.out / "DOBRE-3.mjo")), sorted(testing::stuckTiles()));
    EXPECT_EQ(tilesOf(readBytes(files.out / "dobre.mjo")), sorted(testing::clearableTiles()));
    EXPECT_EQ(tilesOf(readBytes(files.out / "dobre-2.mjo")), sorted(testing::oddTiles()));
}

} // namespace
} // namespace tilvard

namespace tilvard {
namespace {

// An output folder that holds the inputs: no output takes an input's place, by its own name,
// through a link or as the companion of a .layout, --prepsat or not; the rest is written.
TEST(SadaConvert, NeverWritesOverAnInputFile) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // The file is read only when the deal ended with 0. Otherwise dealt is the empty string, which
    // the next check stops on, so the cases below never run against a missing input.
    const std::string dealt = sada.run({"rozdej", testing::exampleFile("ctverec.mjo").string(),
                                        "--seed", "4", "-o", (dir / "rozdane.mjo").string()})
                                          .exitCode == 0
                                  ? readBytes(dir / "rozdane.mjo")
                                  : "";
    ASSERT_FALSE(dealt.empty());
    writeBytes(dir / "jina.mjo", testing::loadableFile(testing::clearableTiles()));
    // Makes both kmj/jina.layout and its companion kmj/jina.desktop, which two of the cases below
    // name as inputs.
    ASSERT_EQ(sada.run({"prevod", "--do", "layout", (dir / "jina.mjo").string(), "-o",
                        (dir / "kmj").string()})
                  .exitCode,
              0);
    fs::create_directory(dir / "odkazy");
    // A relative target is resolved from the folder of the link, here odkazy, so it leads to
    // rozdane.mjo directly in dir.
    fs::create_symlink("../rozdane.mjo", dir / "odkazy" / "odkaz.mjo");
    // The field input names the file that must survive, which need not be the one on the command
    // line: through the link it is the target. The paths are relative to dir and are completed in
    // the loop.
    const struct {
        const char* title;
        std::vector<std::string> arguments;
        fs::path input;
    } cases[] = {
        {"same folder", {"prevod", "--do", "mjo", "rozdane.mjo", "-o", "."}, "rozdane.mjo"},
        {"through a link",
         {"prevod", "--do", "mjo", "odkazy/odkaz.mjo", "-o", "odkazy"},
         "rozdane.mjo"},
        {"the .layout itself",
         {"prevod", "--do", "layout", "kmj/jina.layout", "kmj/jina.desktop", "-o", "kmj"},
         "kmj/jina.layout"},
        {"the .layout's companion",
         {"prevod", "--do", "layout", "jina.mjo", "kmj/jina.desktop", "-o", "kmj"},
         "kmj/jina.desktop"},
    };
    for (const auto& c : cases) {
        for (const bool overwrite : {false, true}) {
            SCOPED_TRACE(std::string(c.title) + (overwrite ? " --prepsat" : ""));
            const std::string before = readBytes(dir / c.input);
            // A copy, because the case is used twice and its words are rewritten below.
            std::vector<std::string> arguments = c.arguments;
            // Every word after the command that is no option nor a format is a path in dir.
            for (std::size_t at = 1; at < arguments.size(); ++at) {
                // A reference, so the word is changed in place. "-o", "--do" and the format stay
                // as they are, while "kmj/jina.layout" becomes a path under dir. Another format
                // used in the table would have to be excluded here too, or it would be turned into
                // a path.
                std::string& argument = arguments[at];
                if (!argument.starts_with("-") && argument != "mjo" && argument != "layout") {
                    argument = (dir / argument).string();
                }
            }
            if (overwrite) {
                arguments.push_back("--prepsat");
            }
            const testing::ProcessResult run = sada.run(arguments);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_THAT(run.standardError, HasSubstr(": vystup by prepsal vstupni soubor"));
            // The contents are compared after each run, so a failure is reported under the case
            // that caused it.
            EXPECT_EQ(readBytes(dir / c.input), before);
        }
    }
    EXPECT_EQ(readBytes(dir / "rozdane.mjo"), dealt);
    // Replacing the link by a regular file would leave rozdane.mjo intact and pass the check
    // above, so the link is checked on its own.
    EXPECT_TRUE(fs::is_symlink(dir / "odkazy" / "odkaz.mjo"));
}

TEST(SadaConvertOutputs, APairCutShortSaysWhichFileStandsAndAFolderFailureSaysWhy) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // A long name makes the .desktop companion larger than the .layout, so a file size limit
    // between the two stops the pair after its first file, as a full disk would.
    const std::string name(300, 'n');
    // A layout of only two tiles: apart from the name there is little to write.
    writeBytes(dir / "dlouhe.map", "<mahjongg><map name=\"" + name +
                                       "\"><row y=\"0\" left=\"0\" right=\"1\"/></map></mahjongg>");
    const fs::path out = dir / "out";
    fs::create_directory(out);
    // The limit is 200 bytes per file, and the name alone has 300, so the .desktop cannot fit. On
    // Linux a write past the limit also raises SIGXFSZ, which ends a process by default; the exit
    // code and message expected below need the program to outlive it and see the failed write.
    const testing::ProcessResult run = testing::runProcess(
        {"/usr/bin/prlimit", "--fsize=200", "--", sada.executable().string(), "prevod", "--do",
         "layout", (dir / "dlouhe.map").string(), "-o", out.string()},
        {});
    EXPECT_EQ(run.exitCode, 1) << run.standardError;
    // The file that broke off must not stay behind in part, while the finished .layout is kept.
    EXPECT_EQ(testing::sortedEntries(out), (std::vector<std::string>{"dlouhe.layout"}));
    // The line break directly after the path shows that the result line names the .layout alone.
    EXPECT_THAT(run.standardOutput, HasSubstr(" -> " + (out / "dlouhe.layout").string() + "\n"));
    EXPECT_THAT(run.standardError, HasSubstr((out / "dlouhe.desktop").string() +
                                             ": nelze zapsat: soubor je prilis velky"));
    // The space after the number matters: without it, 10 or 12 would match as well.
    EXPECT_THAT(run.standardOutput, HasSubstr("Zapsano souboru: 1 "));
    EXPECT_THAT(run.standardOutput, HasSubstr("chyb: 1"));

    // A regular file used as a folder: soubor/a cannot be created beneath it, whatever the
    // permissions are.
    writeBytes(dir / "soubor", "x");
    const testing::ProcessResult folder =
        sada.run({"prevod", "--do", "mjo", (dir / "dlouhe.map").string(), "-o",
                  (dir / "soubor" / "a").string()});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_THAT(folder.standardError,
                HasSubstr("nelze vytvorit vystupni adresar: cesta nevede do adresare"));
}

} // namespace
} // namespace tilvard
