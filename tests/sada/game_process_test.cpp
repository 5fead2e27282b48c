/*
 * Tests the hra command of the sada program, which writes an HTML page with a playable deal for
 * each layout. The deal stored in a page is taken out with dealOfPage and compared with .mjo files
 * from rozdej; playedOrder and fileOrder bring both into the same form, a list of tiles in
 * clearing order. A plain layout is dealt from the seed, whereas a file that already holds a deal
 * is played as it is. Exit code 2 marks a wrong command line, 3 a layout that cannot be cleared,
 * and 1 a file that failed or was kept.
 */
#include "sada_files.h"
#include "support/game_page_reading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProcessResult;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using testing::dealOfPage;
using testing::fileList;

// The page's tiles in clearing order as (layer, x, y, face).
std::vector<std::vector<int>> playedOrder(const nlohmann::json& deal) {
    // An entry of kostky is number, layer, x, y and face. The number becomes the key, because
    // poradi names the tiles by number and in another order than the page lists them.
    std::map<int, std::vector<int>> byNumber;
    for (const auto& tile : deal["kostky"]) {
        const std::vector<int> values = tile.get<std::vector<int>>();
        byNumber[values[0]] = {values[1], values[2], values[3], values[4]};
    }
    std::vector<std::vector<int>> order;
    for (const int number : deal["poradi"].get<std::vector<int>>()) {
        // at throws for a number that no tile has, whereas the index operator would quietly add an
        // empty tile.
        order.push_back(byNumber.at(number));
    }
    return order;
}

// A generated file's tiles in its (clearing) order as (layer, x, y, face).
std::vector<std::vector<int>> fileOrder(const std::string& text) {
    const std::vector<int> faces = fileList(text, "o");
    const std::vector<int> layers = fileList(text, "p");
    const std::vector<int> columns = fileList(text, "x");
    const std::vector<int> rows = fileList(text, "y");
    std::vector<std::vector<int>> order;
    // The four lists run in parallel, entry k of each describing tile k. The length is taken from
    // the faces, so the other lists must not be shorter.
    for (std::size_t k = 0; k < faces.size(); ++k) {
        order.push_back({layers[k], columns[k], rows[k], faces[k]});
    }
    return order;
}

TEST(SadaGame, ALayoutIsDealtAsRozdejDealsItFromTheSameSeed) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    for (const char* example : {"pyramida.mjo", "schody.mjo"}) {
        const fs::path source = testing::exampleFile(example);
        const fs::path dealt = dir / (std::string("rozdano-") + example);
        ASSERT_EQ(
            sada.run({"rozdej", source.string(), "--seed", "99", "-o", dealt.string()}).exitCode,
            0);
        // The same seed as for rozdej above, but applied to the source and not to the dealt file,
        // so the page has to make the deal itself.
        const ProcessResult run =
            sada.run({"hra", source.string(), "--seed", "99", "-o", (dir / "hry").string()});
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_THAT(run.standardOutput, HasSubstr("Seminko: 99 (stejne rozdani da --seed 99)"));
        const fs::path page = dir / "hry" / (source.stem().string() + ".html");
        EXPECT_THAT(run.standardOutput, HasSubstr(source.string() + " -> " + page.string()));
        const nlohmann::json deal = dealOfPage(page);
        EXPECT_EQ(deal["seminko"], 99);
        // Equal only if places, faces and clearing order all agree, which is stricter than
        // comparing the tiles as a set.
        EXPECT_EQ(playedOrder(deal), fileOrder(readBytes(dealt))) << example;
        // The page lists the tiles in the source file's order.
        const std::string original = readBytes(source);
        // Checked first, since the loop uses the positions of one list to index the other.
        ASSERT_EQ(deal["kostky"].size(), fileList(original, "x").size());
        for (std::size_t k = 0; k < deal["kostky"].size(); ++k) {
            // Tiles are numbered from 1 in the order of the source file, whatever order they are
            // cleared in.
            EXPECT_EQ(deal["kostky"][k][0], k + 1);
            EXPECT_EQ(deal["kostky"][k][2], fileList(original, "x")[k]);
        }
    }
}

TEST(SadaGame, AGeneratedFilePlaysTheDealItHolds) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const fs::path generated = dir / "hotovo.mjo";
    ASSERT_EQ(sada.run({"rozdej", testing::exampleFile("pyramida.mjo").string(), "--seed", "5",
                        "-o", generated.string()})
                  .exitCode,
              0);
    const ProcessResult run = sada.run({"hra", generated.string(), "-o", (dir / "hry").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.standardOutput, HasSubstr("(rozdani ze souboru)"));
    // The file brings its own deal, so there is no seed to tell, and the page holds null for it.
    EXPECT_THAT(run.standardOutput, Not(HasSubstr("Seminko")));
    const nlohmann::json deal = dealOfPage(dir / "hry" / "hotovo.html");
    EXPECT_TRUE(deal["seminko"].is_null());
    EXPECT_EQ(playedOrder(deal), fileOrder(readBytes(generated)));
    // A file from rozdej lists its tiles in clearing order already, so the order runs from number
    // 1 to 144.
    EXPECT_EQ(deal["poradi"].front(), 1);
    EXPECT_EQ(deal["poradi"].back(), 144);

    // Two faces of different pairs exchanged: the file's order no longer plays.
    std::string text = readBytes(generated);
    std::vector<int> faces = fileList(text, "o");
    // Positions 0 and 1 are cleared together, so the search for a face of another pair begins at
    // 2.
    std::size_t other = 2;
    while (faces[other] == faces[0]) {
        ++other;
    }
    std::swap(faces[0], faces[other]);
    std::string list;
    for (const int face : faces) {
        list += (list.empty() ? "" : ",") + std::to_string(face);
    }
    // Skips the three characters of "&o="; the list then reaches to the next "&".
    const std::size_t start = text.find("&o=") + 3;
    // Only text from start onwards changes, so start is still the beginning of the list for the
    // second edit below.
    text.replace(start, text.find('&', start) - start, list);
    writeBytes(dir / "zmeneno.mjo", text);
    const ProcessResult broken =
        sada.run({"hra", (dir / "zmeneno.mjo").string(), "-o", (dir / "hry").string()});
    // The file can be read but its deal cannot be played to the end, so this is 3; the damaged
    // file below gives 1.
    EXPECT_EQ(broken.exitCode, 3);
    EXPECT_THAT(broken.standardOutput,
                HasSubstr("zmeneno.mjo: nelze vycistit: Rozdani v souboru nelze dohrat"));
    EXPECT_FALSE(fs::exists(dir / "hry" / "zmeneno.html"));

    // A face that is none: the file is damaged.
    text.replace(start, 2, "99");
    writeBytes(dir / "poskozeno.mjo", text);
    const ProcessResult damaged =
        sada.run({"hra", (dir / "poskozeno.mjo").string(), "-o", (dir / "hry").string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_THAT(damaged.standardError, HasSubstr("poskozeno.mjo: Poskozeny soubor: rozdani"));
    EXPECT_FALSE(fs::exists(dir / "hry" / "poskozeno.html"));
}

TEST(SadaGame, RefusesWhatCannotBeClearedInTheWordsOfTheCheck) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::vector<std::pair<std::string, std::vector<testing::Place>>> layouts{
        {"licha", testing::oddTiles()},
        {"zaseknuta", testing::stuckTiles()},
        {"jedna", {{3, 3, 1}}},
    };
    for (const auto& [name, places] : layouts) {
        const fs::path file = dir / (name + ".mjo");
        writeBytes(file, testing::loadableFile(places));
        const ProcessResult check = sada.run({"kontrola", file.string()});
        ASSERT_EQ(check.exitCode, 3) << name;
        const std::string marker = file.string() + ": nelze vycistit: ";
        const std::size_t at = check.standardOutput.find(marker);
        ASSERT_NE(at, std::string::npos) << check.standardOutput;
        // Cuts out the rest of the line from the marker on, which includes the reason. The reason
        // is thus taken from kontrola and not written into the test, and hra has to repeat it word
        // for word.
        const std::string line =
            check.standardOutput.substr(at, check.standardOutput.find('\n', at) - at);

        const ProcessResult run = sada.run({"hra", file.string(), "-o", (dir / "hry").string()});
        EXPECT_EQ(run.exitCode, 3) << name;
        EXPECT_THAT(run.standardOutput, HasSubstr(line + "\n")) << name;
        EXPECT_FALSE(fs::exists(dir / "hry" / (name + ".html"))) << name;
    }

    // A file that cannot be read outranks a layout that cannot be cleared; the rest is done.
    writeBytes(dir / "nic.mjo", testing::kNotALayout);
    writeBytes(dir / "dobra.mjo", testing::loadableFile(testing::clearableTiles()));
    const ProcessResult mixed =
        sada.run({"hra", (dir / "licha.mjo").string(), (dir / "nic.mjo").string(),
                  (dir / "dobra.mjo").string(), "-o", (dir / "smes").string()});
    // One input would give 3 and another 1; a single code has to stand for both.
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_THAT(mixed.standardError, HasSubstr("nic.mjo"));
    EXPECT_TRUE(fs::exists(dir / "smes" / "dobra.html"));
    // Each input is counted once: the good one, the odd one and the unreadable one.
    EXPECT_THAT(mixed.standardOutput,
                HasSubstr("Stranek: 1, nelze vycistit: 1, ponechano existujicich: 0, chyb: 1"));
}

TEST(SadaGame, KeepsExistingPagesUnlessTold) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const fs::path file = dir / "dobra.mjo";
    writeBytes(file, testing::loadableFile(testing::clearableTiles()));
    fs::create_directories(dir / "hry");
    writeBytes(dir / "hry" / "dobra.html", "moje stranka");

    const ProcessResult kept = sada.run({"hra", file.string(), "-o", (dir / "hry").string()});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_THAT(kept.standardError,
                HasSubstr("soubor uz existuje, ponechan (prepise ho --prepsat)"));
    EXPECT_EQ(readBytes(dir / "hry" / "dobra.html"), "moje stranka");

    const ProcessResult replaced =
        sada.run({"hra", file.string(), "-o", (dir / "hry").string(), "--prepsat"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.standardError;
    // The four tiles of the layout show that the old text gave way to a real page.
    EXPECT_EQ(dealOfPage(dir / "hry" / "dobra.html")["kostky"].size(), 4u);
}

TEST(SadaGame, TitlesAPageWithTheLayoutsOwnName) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "mapy.map", R"(<?xml version="1.0"?>
<mahjongg>
  <map name="Dve &amp; dve"><row y="0" left="0" right="1"/><row y="2" left="0" right="1"/></map>
  <map name="Rada"><row y="0" left="0" right="3"/></map>
</mahjongg>
)");
    const ProcessResult run =
        sada.run({"hra", (dir / "mapy.map").string(), "-o", (dir / "hry").string()});
    ASSERT_EQ(run.exitCode, 0) << run.standardOutput << run.standardError;
    // The two spaces and the ampersand of the name each become an underscore, hence three in a
    // row.
    const std::string page = readBytes(dir / "hry" / "mapy-Dve___dve.html");
    EXPECT_THAT(page, HasSubstr("<title>Dve &amp; dve</title>"));
    // The deal keeps the name as it is, while the title above needs it escaped for HTML.
    EXPECT_EQ(dealOfPage(dir / "hry" / "mapy-Dve___dve.html")["jmeno"], "Dve & dve");
    EXPECT_TRUE(fs::exists(dir / "hry" / "mapy-Rada.html"));
}

TEST(SadaGame, AsksForTheOutputFolder) {
    const testing::ProgramCopy sada = testing::sadaCopy();
    const ProcessResult run = sada.run({"hra", testing::exampleFile("ctverec.mjo").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.standardError, HasSubstr("Prikaz hra: chybi vystupni adresar -o"));
    // The word after -o is taken as its value, so hry does not count as an input file.
    const ProcessResult none = sada.run({"hra", "-o", "hry"});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_THAT(none.standardError, HasSubstr("Prikaz hra: chybi soubory"));
}

} // namespace
} // namespace tilvard
