/*
 * Tests how sada reads and writes the layout formats of other Mahjongg programs. The commands run
 * as processes on files written by the tests, and the results are checked in the JSON of kontrola,
 * in the texts of the files or by reading them back with readSourceLayouts. Since formats may
 * count positions from different origins, layouts are compared through shape, which ignores where
 * a layout lies but not how it is built. The later tests send the exported files through the other
 * commands, where the .desktop companion has to be skipped without counting as an error.
 */
#include "sada/source_layouts.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Two maps: a tile two layers above another with nothing between (covered in GNOME Mahjongg,
// free by our rule), and a plain row of four.
const char* const kTwoMaps = R"(<?xml version="1.0"?>
<mahjongg>
  <map name="Most"><tile x="0" y="0" z="0"/><tile x="0" y="0" z="2"/></map>
  <map name="Rada"><row y="0" left="0" right="3"/></map>
</mahjongg>
)";

// A layout's tiles moved so that the smallest x and y are 0, as a set.
std::set<std::tuple<int, int, int>> shape(const sada::SourceLayout& layout) {
    // The start values only have to exceed the coordinates in use; a layout lying wholly beyond
    // 1000 would not be moved to 0.
    int left = 1000;
    int top = 1000;
    for (const sada::SourceTile& tile : layout.tiles) {
        left = std::min(left, tile.x);
        top = std::min(top, tile.y);
    }
    std::set<std::tuple<int, int, int>> tiles;
    for (const sada::SourceTile& tile : layout.tiles) {
        // Only x and y are moved. The layer stays as it is, so a layout raised by one layer counts
        // as different.
        tiles.insert({tile.layer, tile.x - left, tile.y - top});
    }
    return tiles;
}

TEST(SadaFormats, ChecksEveryMapOfAFileWithItsCoveringWarnings) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "mapy.map", kTwoMaps);
    const testing::ProcessResult run =
        sada.run({"kontrola", "--json", (dir / "mapy.map").string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    const json file = json::parse(run.standardOutput);
    ASSERT_EQ(file["rozlozeni"].size(), 2u);
    const json& bridge = file["rozlozeni"][0];
    EXPECT_EQ(bridge["jmeno"], "Most");
    // z counts from 0 and the list from layer 1, so z = 0 and z = 2 fill the first and third
    // places.
    EXPECT_EQ(bridge["vrstvy"], json({1, 0, 1, 0, 0, 0, 0}));
    // Free by our rule (only the layer directly above covers), covered by GNOME's: warned.
    EXPECT_EQ(bridge["lze_vycistit"], true);
    EXPECT_EQ(bridge["varovani"].size(), 2u);
    const json& row = file["rozlozeni"][1];
    EXPECT_EQ(row["jmeno"], "Rada");
    EXPECT_EQ(row["kostek"], 4);
    EXPECT_EQ(row["lze_vycistit"], true);
    // No number of plays is given on the command line, so 250 is what the command plays by itself,
    // and a row of four is cleared in each of them.
    EXPECT_EQ(row["vycistenych_her"], 250);
    EXPECT_TRUE(row["varovani"].empty());
}

TEST(SadaFormats, ConvertsEachMapToItsOwnFileWithTheReport) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "mapy.map", kTwoMaps);
    const testing::ProcessResult run = sada.run(
        {"prevod", "--do", "mjo", (dir / "mapy.map").string(), "-o", (dir / "out").string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // A file with several maps gives names made of its own name and the map's.
    EXPECT_EQ(testing::sortedEntries(dir / "out"),
              (std::vector<std::string>{"mapy-Most.mjo", "mapy-Rada.mjo"}));
    const std::vector<sada::SourceLayout> bridge =
        sada::readSourceLayouts(dir / "out" / "mapy-Most.mjo");
    ASSERT_EQ(bridge.size(), 1u);
    // The empty layer between the two tiles has to survive: closing the gap would put one tile
    // directly on the other and change which are free.
    EXPECT_EQ(shape(bridge.front()), (std::set<std::tuple<int, int, int>>{{1, 0, 0}, {3, 0, 0}}));
    // The bridge's warnings are shown under its line.
    std::istringstream lines(run.standardOutput);
    std::string line;
    int reportLines = 0;
    while (std::getline(lines, line)) {
        // rfind with position 0 can match only at the very start, so this counts the lines
        // indented by two spaces.
        reportLines += line.rfind("  ", 0) == 0 ? 1 : 0;
    }
    // One line for each of the two warnings that kontrola gives for the same map.
    EXPECT_EQ(reportLines, 2);
}

TEST(SadaFormats, WritesEveryPeerFormatThatReadsBackAsTheSameLayout) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // Two layers, 20 tiles: every peer format holds it.
    const fs::path square = testing::exampleFile("ctverec.mjo");
    // Read by the test itself, so the expected shape does not depend on a conversion.
    const sada::SourceLayout original = sada::readSourceLayouts(square).front();
    for (const std::string format : {"layout", "map", "lay", "mah"}) {
        const testing::ProcessResult run =
            sada.run({"prevod", "--do", format, square.string(), "-o", (dir / format).string()});
        // Stops the test here, since there may be no file to read back after a failed conversion.
        ASSERT_EQ(run.exitCode, 0) << format << "\n" << run.standardError;
        const fs::path written = dir / format / ("ctverec." + format);
        const std::vector<sada::SourceLayout> back = sada::readSourceLayouts(written);
        ASSERT_EQ(back.size(), 1u) << format;
        EXPECT_EQ(shape(back.front()), shape(original)) << format;
    }
    // The .layout format needs a second file, which reading the layout back does not touch.
    EXPECT_TRUE(fs::exists(dir / "layout" / "ctverec.desktop"));
}

TEST(SadaFormats, ReportsALayoutAFormatCannotHold) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // Six layers: more than Kyodai's five.
    writeBytes(
        dir / "vez.mjo",
        testing::loadableFile({{3, 3, 1}, {3, 3, 2}, {3, 3, 3}, {3, 3, 4}, {3, 3, 5}, {3, 3, 6}}));
    const testing::ProcessResult run = sada.run(
        {"prevod", "--do", "lay", (dir / "vez.mjo").string(), "-o", (dir / "out").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.standardError, HasSubstr("Kyodai"));
    // A layout that does not fit is refused as a whole: no file with only the first five layers
    // appears.
    EXPECT_TRUE(testing::sortedEntries(dir / "out").empty());
}

} // namespace
} // namespace tilvard

namespace tilvard {
namespace {

TEST(SadaFormatsFollowUps, ABareArrayOfBoardsIsReadWhateverItsExtension) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // The counts below show how columns are read: the plain lists [0,2] and [0,2,4,6] give two and
    // four tiles, while the nested pair [0,3] gives a run of three. The last board has no name, so
    // its id stands in.
    writeBytes(dir / "boards.json",
               R"([{"id":"a1","name":"Prvni","map":[[0,[[0,[0,2]]]]]},
                   {"id":"b2","name":"Druhy","map":[[0,[[0,[[0,3]]]]],[1,[[0,[1]]]]]},
                   {"id":"c3","map":[[0,[[0,[0,2,4,6]]]]]}])");
    const testing::ProcessResult run =
        sada.run({"kontrola", "--json", "--seed", "1", (dir / "boards.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const json file = json::parse(run.standardOutput);
    ASSERT_EQ(file["rozlozeni"].size(), 3u);
    EXPECT_EQ(file["rozlozeni"][0]["jmeno"], "Prvni");
    EXPECT_EQ(file["rozlozeni"][0]["kostek"], 2);
    EXPECT_EQ(file["rozlozeni"][1]["jmeno"], "Druhy");
    EXPECT_EQ(file["rozlozeni"][1]["vrstvy"], json({3, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(file["rozlozeni"][2]["jmeno"], "c3");
    EXPECT_EQ(file["rozlozeni"][2]["kostek"], 4);
    // The companion of a KMahjongg layout starts with "[" too, and is no JSON.
    writeBytes(dir / "prazdny.json", "[]");
    EXPECT_THAT(sada.run({"kontrola", (dir / "prazdny.json").string()}).standardError,
                HasSubstr("seznam neobsahuje zadne rozvrzeni"));
}

TEST(SadaFormatsFollowUps, ExportsKeepTheRealNameAndTheirCompanionsAreSkipped) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "mapy.map", R"(<mahjongg><map name="Draci brana &amp; most">)"
                                 R"(<row y="0" left="0" right="3"/></map></mahjongg>)");
    const fs::path out = dir / "out";
    // All three formats go into one folder without --prepsat. Their extensions differ, so none is
    // in the way of another, and the .layout brings a fourth file.
    for (const char* format : {"layout", "map", "mah"}) {
        const testing::ProcessResult run =
            sada.run({"prevod", "--do", format, (dir / "mapy.map").string(), "-o", out.string()});
        EXPECT_EQ(run.exitCode, 0) << format << run.standardError;
    }
    EXPECT_EQ(testing::sortedEntries(out),
              (std::vector<std::string>{"mapy.desktop", "mapy.layout", "mapy.mah", "mapy.map"}));
    EXPECT_THAT(readBytes(out / "mapy.desktop"), HasSubstr("\nName=Draci brana & most\n"));
    EXPECT_THAT(readBytes(out / "mapy.desktop"), HasSubstr("\nFileName=mapy.layout\n"));
    // Only the XML format has to escape the ampersand; the .desktop and .mah files carry it as it
    // is.
    EXPECT_THAT(readBytes(out / "mapy.map"), HasSubstr("name=\"Draci brana &amp; most\""));
    EXPECT_THAT(readBytes(out / "mapy.mah"), HasSubstr("\"name\":\"Draci brana & most\""));

    // A follow-up of any command over the whole folder skips the companion with a note.
    std::vector<std::string> folder;
    for (const std::string& name : testing::sortedEntries(out)) {
        folder.push_back((out / name).string());
    }
    const std::vector<std::vector<std::string>> followUps{
        {"kontrola", "--seed", "1"},
        {"prevod", "--do", "mjo", "-o", (dir / "znovu").string()},
        {"obrazek", "-o", (dir / "obrazky").string()},
        {"hra", "--seed", "1", "-o", (dir / "hry").string()},
    };
    // Taken by value, because the files of the folder are appended to the words of the command.
    for (std::vector<std::string> arguments : followUps) {
        arguments.insert(arguments.end(), folder.begin(), folder.end());
        const testing::ProcessResult run = sada.run(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments[0] << run.standardError;
        EXPECT_THAT(run.standardError,
                    HasSubstr((out / "mapy.desktop").string() + ": popis rozlozeni pro KMahjongg"))
            << arguments[0];
        // The commands word their summaries differently, and either wording will do as long as the
        // count is 0.
        EXPECT_THAT(run.standardOutput,
                    ::testing::AnyOf(HasSubstr("chyb: 0"), HasSubstr("necitelnych souboru: 0")))
            << arguments[0];
        if (arguments[0] == "kontrola") {
            // Four files, but three layouts: the companion is not counted as one.
            EXPECT_THAT(run.standardOutput, HasSubstr("Rozlozeni: 3, lze vycistit: 3"));
        }
    }
    // In the JSON the companion's line has no layouts, no error and the note.
    std::vector<std::string> asJson{"kontrola", "--json"};
    asJson.insert(asJson.end(), folder.begin(), folder.end());
    const testing::ProcessResult lines = sada.run(asJson);
    EXPECT_EQ(lines.exitCode, 0) << lines.standardError;
    std::istringstream objects(lines.standardOutput);
    std::string line;
    int skipped = 0;
    while (std::getline(objects, line)) {
        // With several inputs the output is one JSON object per line, so each line is parsed by
        // itself.
        const json object = json::parse(line);
        EXPECT_TRUE(object["chyba"].is_null()) << line;
        if (object["soubor"] == (out / "mapy.desktop").string()) {
            ++skipped;
            EXPECT_THAT(object["preskocen"].get<std::string>(),
                        HasSubstr("popis rozlozeni pro KMahjongg"));
            EXPECT_TRUE(object["rozlozeni"].empty());
        } else {
            EXPECT_TRUE(object["preskocen"].is_null()) << line;
            EXPECT_EQ(object["rozlozeni"].size(), 1u) << line;
        }
    }
    // Without this count the checks inside the branch could be passed over unnoticed if no line
    // named the companion.
    EXPECT_EQ(skipped, 1);

    // rozdej says what it got and what it expects.
    const testing::ProcessResult deal = sada.run({"rozdej", (out / "mapy.layout").string()});
    EXPECT_EQ(deal.exitCode, 1);
    EXPECT_THAT(deal.standardError, HasSubstr("je to rozlozeni ve formatu KMahjongg (*.layout), "
                                              "rozdej ocekava soubor .mjo"));
}

} // namespace
} // namespace tilvard
