/*
 * Runs a fresh copy of the built command-line tool as a separate process and judges it by its exit
 * code, its two output streams and the files it leaves. Each test writes small layout files into
 * its own temporary folder, builds an argument list and often reuses that list with an option
 * inserted or erased, so positions in the list matter. Exit codes carry much of the meaning: 0, 1
 * for refused or kept output, 2 for wrong usage, 3 when a layout cannot be cleared, 4 for the
 * layer limit. Several tests run a command twice on purpose, because the second run has to meet
 * what the first one left.
 */
#include "sada/html_page.h"
#include "sada_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

// kontrola through the built tool: its workers, the figures of layouts that cannot be played,
// names that are no UTF-8, and the HTML report as a whole.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramCopy;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The most threads the process running `executable` had at once, sampled until it ends.
int mostThreadsWhileRunning(const fs::path& executable, const std::atomic<bool>& finished) {
    // The process is found by its executable link under /proc, so the private copy of the tool
    // keeps other runs of the same program out of the count. Entries that are no process, or that
    // have already gone, give an error and an empty path, which never equals the executable. The
    // result is a lower bound: a peak that falls between two samples is missed.
    int most = 0;
    while (!finished) {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code error;
            if (fs::read_symlink(entry.path() / "exe", error) != executable) {
                continue;
            }
            // Each entry under task is one thread, the main thread included. If the process ends
            // between the two lookups, the iterator starts at its end and the distance is 0, which
            // leaves the maximum alone.
            const auto tasks = std::distance(fs::directory_iterator(entry.path() / "task", error),
                                             fs::directory_iterator());
            most = std::max(most, static_cast<int>(tasks));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return most;
}

testing::RunOptions longRun() {
    testing::RunOptions options;
    // The runs given these options ask for 6000 or 40000 games, so they need a generous limit on a
    // slow or busy machine.
    options.timeout = std::chrono::minutes(4);
    return options;
}

TEST(SadaCheckThreads, VlaknaStartsThatManyWorkersAndGivesTheSameFigures) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    // The seed is fixed so that the two runs can be compared byte for byte. The command stays at
    // index 0, because options are inserted right behind it later on.
    std::vector<std::string> arguments{"kontrola", "--json", "--seed", "31", "--hry", "6000"};
    // Eight files are more than the four workers asked for, so the limit of one worker per file
    // does not lower the count. Even numbers copy the pyramid and odd ones the stairs: p0, p2, p4
    // and p6 are one layout, the rest the other.
    for (int i = 0; i < 8; ++i) {
        const fs::path copy = dir / ("p" + std::to_string(i) + ".mjo");
        fs::copy_file(testing::exampleFile(i % 2 == 0 ? "pyramida.mjo" : "schody.mjo"), copy);
        arguments.push_back(copy.string());
    }
    const auto runWith = [&](const std::string& threads, int& most) {
        std::vector<std::string> withThreads = arguments;
        withThreads.insert(withThreads.begin() + 1, {"--vlakna", threads});
        std::atomic<bool> finished{false};
        testing::ProcessResult result;
        // The tool runs on a second thread while this one samples /proc. The flag is set after the
        // result is stored, and the join comes before the result is returned, so the result is
        // complete when it is read.
        std::thread runner([&] {
            result = sada.run(withThreads, longRun());
            finished = true;
        });
        most = mostThreadsWhileRunning(sada.executable(), finished);
        runner.join();
        return result;
    };
    int oneThread = 0;
    int fourThreads = 0;
    const testing::ProcessResult one = runWith("1", oneThread);
    const testing::ProcessResult four = runWith("4", fourThreads);
    ASSERT_EQ(one.exitCode, 0) << one.standardError;
    ASSERT_EQ(four.exitCode, 0) << four.standardError;
    // The whole text is compared, so the order of the files in the output must not depend on which
    // worker finishes first.
    EXPECT_EQ(one.standardOutput, four.standardOutput);
    // The counts include the main thread, so four means four threads in total, not four beside a
    // waiting one, and a single worker starts no additional thread.
    EXPECT_EQ(oneThread, 1);
    EXPECT_EQ(fourThreads, 4);

    // More workers than files are not started; the limits are usage errors.
    int capped = 0;
    // 256 is the highest accepted value, as 257 is refused below. With two files at most two
    // threads may appear, and the many games keep the process alive long enough to be sampled.
    std::vector<std::string> few{"kontrola",
                                 "--vlakna",
                                 "256",
                                 "--hry",
                                 "40000",
                                 testing::exampleFile("pyramida.mjo").string(),
                                 testing::exampleFile("schody.mjo").string()};
    std::atomic<bool> finished{false};
    std::thread runner([&] {
        // An ASSERT here would return from the lambda before the flag is set, and the sampling
        // loop would then never end. EXPECT records the failure and goes on.
        EXPECT_EQ(sada.run(few, longRun()).exitCode, 0);
        finished = true;
    });
    capped = mostThreadsWhileRunning(sada.executable(), finished);
    runner.join();
    // Only an upper bound is checked, since sampling can miss the short time in which both files
    // are being worked on.
    EXPECT_LE(capped, 2);
    // These are values just outside the range 1 to 256. The file passed along is a valid copy, so
    // the refusal can come from the option alone.
    for (const char* wrong : {"0", "257", "-1"}) {
        const testing::ProcessResult refused =
            sada.run({"kontrola", "--vlakna", wrong, arguments.back()});
        EXPECT_EQ(refused.exitCode, 2) << wrong;
        EXPECT_THAT(refused.standardError, HasSubstr("--vlakna")) << wrong;
    }
}

// Expects one complete JSON value on each line. A blank line or stray text makes the parser throw,
// which fails the calling test, while the line break at the end of the output adds no extra line.
std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> objects;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        objects.push_back(json::parse(line));
    }
    return objects;
}

TEST(SadaCheckFigures, LayoutsThatCannotBePlayedShowNoRateAndSayWhy) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "prazdne.mah", R"({"mah":"1.0","boards":[{"name":"prazdne","map":[]}]})");
    // One tile and three tiles are both odd, and the messages must carry the actual count, 1 and
    // 3, not a general remark.
    writeBytes(dir / "jedna.mjo", testing::loadableFile({{3, 3, 1}}));
    writeBytes(dir / "liche.mjo", testing::loadableFile(testing::oddTiles()));
    // 146 tiles, 73 in each of two layers (six rows of twelve and one more).
    std::string layers;
    // Each row entry holds its position and a run, where [0,12] stands for twelve tiles from 0.
    // Rows 0 to 10 give 6 * 12 = 72 tiles and row 12 adds one, so two layers hold 146. The total
    // is even, so an odd count cannot be the reason given. Every full row may end in a comma
    // because the row at 12 always follows it, and that last piece also closes the row list and
    // the layer.
    for (const char* z : {"0", "1"}) {
        layers += std::string(layers.empty() ? "" : ",") + "[" + z + ",[";
        for (int row = 0; row < 6; ++row) {
            layers += "[" + std::to_string(2 * row) + ",[[0,12]]],";
        }
        layers += "[12,[[0,1]]]]]";
    }
    writeBytes(dir / "velke.mah",
               R"({"mah":"1.0","boards":[{"name":"velke","map":[)" + layers + "]}]}");
    writeBytes(dir / "dobre.mjo", testing::loadableFile(testing::clearableTiles()));
    const std::vector<std::string> files{
        (dir / "prazdne.mah").string(), (dir / "jedna.mjo").string(), (dir / "liche.mjo").string(),
        (dir / "velke.mah").string(), (dir / "dobre.mjo").string()};
    std::vector<std::string> arguments{"kontrola", "--json", "--seed", "3"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const testing::ProcessResult run = sada.run(arguments);
    // The one playable layout does not lift the result: a single layout that cannot be cleared is
    // enough for exit code 3.
    EXPECT_EQ(run.exitCode, 3) << run.standardError;
    const std::vector<json> objects = jsonLines(run.standardOutput);
    ASSERT_EQ(objects.size(), 5u);
    // Past 144 the reason is the tile range in its one wording.
    const struct {
        const char* why;
    } unplayable[] = {{"rozlozeni nema zadnou kostku"},
                      {"lichy pocet kostek (1)"},
                      {"lichy pocet kostek (3)"},
                      {"Nepovoleny pocet kostek (146; povoleno 2 az 144)"}};
    // Objects come in the order of the arguments, so the index picks both the file and its
    // expected reason. The last file, the playable one, is checked separately.
    for (std::size_t i = 0; i < 4; ++i) {
        const json& layout = objects[i]["rozlozeni"][0];
        EXPECT_EQ(layout["lze_vycistit"], false) << files[i];
        EXPECT_EQ(layout["hry"], 0) << files[i];
        EXPECT_EQ(layout["vycistenych_her"], 0) << files[i];
        // The rate has to be null and not 0, since 0 would read as games that were played and all
        // lost.
        EXPECT_TRUE(layout["uspesnost"].is_null()) << files[i];
        EXPECT_THAT(layout["bez_her"].get<std::string>(), HasSubstr(unplayable[i].why));
    }
    const json& good = objects[4]["rozlozeni"][0];
    // No --hry was given, so 250 is the number of games played by default. The count of the
    // table's rates below relies on the same number.
    EXPECT_EQ(good["hry"], 250);
    EXPECT_TRUE(good["bez_her"].is_null());
    EXPECT_FALSE(good["uspesnost"].is_null());

    // Index 1 holds --json. Without it the same files and seed give the table for people instead
    // of JSON lines.
    arguments.erase(arguments.begin() + 1);
    const std::string table = sada.run(arguments).standardOutput;
    // Only the playable layout has a rate.
    std::size_t rates = 0;
    // Counts the places where a number of games out of 250 is printed. Each search starts one
    // character past the last hit, so it moves forward and ends. The four unplayable layouts must
    // add none.
    for (std::size_t at = table.find("/250"); at != std::string::npos;
         at = table.find("/250", at + 1)) {
        ++rates;
    }
    EXPECT_EQ(rates, 1u) << table;
    EXPECT_THAT(table, HasSubstr(files[0] + ": bez her: rozlozeni nema zadnou kostku"));
    EXPECT_THAT(table, HasSubstr(files[2] + ": bez her: lichy pocet kostek (3)"));
}

TEST(SadaCheckNames, NamesThatAreNoUtf8AreEscapedAndTheTableStaysAligned) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::string bytes = testing::loadableFile(testing::clearableTiles());
    // Latin-1 "e acute", a valid two-byte letter, and plain ASCII.
    const std::vector<std::string> names{"zl\xE9.mjo", "\xC5\xBElut\xC3\xA1.mjo", "modra.mjo"};
    std::vector<std::string> arguments{"kontrola", "--seed", "1"};
    for (const std::string& name : names) {
        writeBytes(dir / name, bytes);
        arguments.push_back((dir / name).string());
    }
    const testing::ProcessResult table = sada.run(arguments);
    ASSERT_EQ(table.exitCode, 0) << table.standardError;
    // The column after the file name starts at the same character on every row.
    std::vector<std::size_t> columns;
    std::istringstream lines(table.standardOutput);
    std::string line;
    // Four rows are the heading and one for each of the three files. Fewer lines would show up in
    // the size check after the loop.
    for (int row = 0; row < 4 && std::getline(lines, line); ++row) {
        std::size_t characters = 0;
        std::size_t at = 0;
        // Walks to the first double space, so a single space inside a heading does not end the
        // column. Looking one past the last character is allowed, as a string yields a null
        // character there.
        for (; at < line.size() && !(line[at] == ' ' && line[at + 1] == ' '); ++at) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The pair
            // C5 BE therefore adds one: C5 masks to C0 and counts, BE masks to 80 and does not.
            characters += (static_cast<unsigned char>(line[at]) & 0xC0) != 0x80 ? 1 : 0;
        }
        // The padding is counted as well, which makes the result the position where the next
        // column starts. That is equal on all rows only if the tool pads by characters and not by
        // bytes.
        while (at < line.size() && line[at] == ' ') {
            ++at;
            ++characters;
        }
        columns.push_back(characters);
    }
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_THAT(columns, ::testing::Each(columns.front())) << table.standardOutput;
    EXPECT_THAT(table.standardOutput, HasSubstr("zl\\xE9.mjo"));
    // The byte is looked for together with the dot after it. E9 can begin a valid three-byte
    // character, but a dot can never follow it there, so a match can only be the raw name.
    EXPECT_THAT(table.standardOutput, Not(HasSubstr("\xE9.")));

    arguments.insert(arguments.begin() + 1, "--json");
    // Parsing is a check in itself, because the JSON parser rejects text that is not valid UTF-8.
    const std::vector<json> objects = jsonLines(sada.run(arguments).standardOutput);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["soubor"], (dir / "zl\\xE9.mjo").string());
    EXPECT_EQ(objects[0]["rozlozeni"][0]["jmeno"], "zl\\xE9");
    // The valid name must come through unchanged: escaping is for bytes that do not form UTF-8,
    // not for everything beyond ASCII.
    EXPECT_EQ(objects[1]["soubor"], (dir / names[1]).string());

    // The lines of the commands that write files show the name escaped too, on the first run
    // (written) and on the second (kept).
    const std::string raw = (dir / names[0]).string();
    const std::string escaped = (dir / "zl\\xE9.mjo").string() + " -> ";
    // Each command gets an output path of its own, so its second run meets nothing but its own
    // first result.
    const std::vector<std::vector<std::string>> writers{
        {"prevod", "--do", "mjo", raw, "-o", (dir / "prevod").string()},
        {"obrazek", raw, "-o", (dir / "obrazek").string()},
        {"hra", raw, "-o", (dir / "hra").string()},
        {"rozdej", raw, "-o", (dir / "rozdane.mjo").string()},
    };
    for (const std::vector<std::string>& writer : writers) {
        const testing::ProcessResult written = sada.run(writer);
        EXPECT_EQ(written.exitCode, 0) << writer[0] << written.standardError;
        // The success output of rozdej is not required to hold the arrow line. Its message about
        // the kept file is still checked below, as for the others.
        if (writer[0] != "rozdej") {
            EXPECT_THAT(written.standardOutput, HasSubstr(escaped)) << writer[0];
        }
        const testing::ProcessResult kept = sada.run(writer);
        EXPECT_EQ(kept.exitCode, 1) << writer[0];
        EXPECT_THAT(kept.standardError, HasSubstr(escaped)) << writer[0];
        for (const std::string& shown : {written.standardOutput, kept.standardError}) {
            EXPECT_THAT(shown, Not(HasSubstr("\xE9."))) << writer[0] << shown;
        }
    }
}

// One layout that clears and one that is stuck, so a report over both has one of each kind and
// ends with exit code 3. The report path is only named here, not created, so that each test
// decides what stands there.
struct ReportFiles {
    ReportFiles() {
        writeBytes(first, testing::loadableFile(testing::clearableTiles()));
        writeBytes(second, testing::loadableFile(testing::stuckTiles()));
    }
    // The folder has to stay the first member. The paths below are initialised from it in order of
    // declaration, and the constructor body then writes to them.
    TempDir dir;
    fs::path first = dir / "prvni.mjo";
    fs::path second = dir / "druhe.mjo";
    fs::path report = dir / "zprava";
};

TEST(SadaHtmlReport, ShowsTheSeedASummaryAndPerLayerCounts) {
    const ProgramCopy sada = testing::sadaCopy();
    const ReportFiles files;
    const testing::ProcessResult run =
        sada.run({"kontrola", "--seed", "812", "--html", files.report.string(),
                  files.first.string(), files.second.string()});
    EXPECT_EQ(run.exitCode, 3) << run.standardError;
    const std::string page = readBytes(files.report / sada::kHtmlPageName);
    EXPECT_THAT(page, HasSubstr("Seminko: 812"));
    EXPECT_THAT(page, HasSubstr("Rozlozeni: 2, lze vycistit: 1, nelze vycistit: 1, "
                                "necitelnych souboru: 0"));
    // The seven numbers are tiles per layer. The clearing layout has two tiles in layer 1 and two
    // in layer 2, and the stuck one has a single tile in each.
    EXPECT_THAT(page, HasSubstr("Ve vrstvach 1-7: 2,2,0,0,0,0,0"));
    EXPECT_THAT(page, HasSubstr("Ve vrstvach 1-7: 1,1,0,0,0,0,0"));
    // Only the report is left: no staging folder beside it.
    EXPECT_EQ(testing::sortedEntries(files.dir.path()),
              (std::vector<std::string>{"druhe.mjo", "prvni.mjo", "zprava"}));
}

TEST(SadaHtmlReport, KeepsAnEarlierReportAndReplacesItWholeOnlyWithPrepsat) {
    const ProgramCopy sada = testing::sadaCopy();
    const ReportFiles files;
    const std::string report = files.report.string();
    ASSERT_EQ(sada.run({"kontrola", "--html", report, files.first.string(), files.second.string()})
                  .exitCode,
              3);
    // The stuck layout gets a picture but no page of its own, so druhe.html is rightly absent.
    EXPECT_EQ(testing::sortedEntries(files.report),
              (std::vector<std::string>{"druhe.png", "kontrola.html", "prvni.html", "prvni.png"}));
    const std::string before = readBytes(files.report / sada::kHtmlPageName);

    // The new run lists only the layout that clears, so exit code 1 comes from the report already
    // standing there and not from the layouts.
    const testing::ProcessResult kept =
        sada.run({"kontrola", "--html", report, files.first.string()});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_THAT(kept.standardError, HasSubstr(report + ": zprava uz existuje, ponechana"));
    EXPECT_EQ(readBytes(files.report / sada::kHtmlPageName), before);

    const testing::ProcessResult replaced =
        sada.run({"kontrola", "--prepsat", "--html", report, files.first.string()});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.standardError;
    // The picture of the layout no longer listed is gone with the old page.
    EXPECT_EQ(testing::sortedEntries(files.report),
              (std::vector<std::string>{"kontrola.html", "prvni.html", "prvni.png"}));
    EXPECT_THAT(readBytes(files.report / sada::kHtmlPageName), Not(HasSubstr("druhe")));
    EXPECT_EQ(testing::sortedEntries(files.dir.path()),
              (std::vector<std::string>{"druhe.mjo", "prvni.mjo", "zprava"}));
}

TEST(SadaHtmlReport, FillsAnEmptyFolderAndNeverReplacesOneHoldingOtherFiles) {
    const ProgramCopy sada = testing::sadaCopy();
    const ReportFiles files;
    // An empty folder holds nothing that could be lost, so it is filled without --prepsat.
    fs::create_directory(files.report);
    EXPECT_EQ(
        sada.run({"kontrola", "--html", files.report.string(), files.first.string()}).exitCode, 0);
    EXPECT_TRUE(fs::exists(files.report / sada::kHtmlPageName));

    // Only an earlier report is replaced: not a folder with other files, nor one that
    // obrazek or hra filled, nor one whose page is someone else's.
    const fs::path pictures = files.dir / "obrazky";
    const fs::path games = files.dir / "hry";
    ASSERT_EQ(sada.run({"obrazek", files.first.string(), "-o", pictures.string()}).exitCode, 0);
    ASSERT_EQ(sada.run({"hra", files.first.string(), "-o", games.string()}).exitCode, 0);
    const fs::path notes = files.dir / "poznamky";
    const fs::path foreign = files.dir / "cizi";
    fs::create_directory(notes);
    fs::create_directory(foreign);
    writeBytes(notes / "poznamky.txt", "moje");
    writeBytes(notes / sada::kHtmlPageName, "cizi");
    writeBytes(foreign / sada::kHtmlPageName, "<!DOCTYPE html><title>Moje</title>");
    // This folder holds nothing but names a real report could have, so just the content of the
    // page tells it apart. A check by file names alone would let it be replaced.
    fs::copy_file(pictures / "prvni.png", foreign / "prvni.png");
    for (const fs::path& folder : {notes, pictures, games, foreign}) {
        const std::vector<std::string> before = testing::sortedEntries(folder);
        // The same refusal is expected with and without --prepsat. The stuck layout would normally
        // give exit code 3, so code 1 also shows that the refusal takes precedence.
        for (const bool overwrite : {false, true}) {
            std::vector<std::string> arguments{"kontrola", "--html", folder.string(),
                                               files.second.string()};
            if (overwrite) {
                arguments.push_back("--prepsat");
            }
            const testing::ProcessResult run = sada.run(arguments);
            EXPECT_EQ(run.exitCode, 1) << folder << overwrite;
            EXPECT_THAT(
                run.standardError,
                HasSubstr(folder.string() + ": nelze prepsat: adresar neni drivejsi zprava"))
                << overwrite;
            EXPECT_EQ(testing::sortedEntries(folder), before) << folder << overwrite;
        }
    }
    // The loop compares names only, so the content of the page is read here to show that it was
    // not overwritten in place.
    EXPECT_EQ(readBytes(notes / sada::kHtmlPageName), "cizi");

    // A file, or a link even to an empty folder, stands where the report would go: it is
    // named as such and kept, --prepsat or not, since replacing it is no way out.
    writeBytes(files.dir / "soubor", "moje");
    fs::create_directory(files.dir / "prazdny");
    // The link target is relative to the folder holding the link. The folder behind it is empty
    // and would be filled if named directly, so it must be the link itself that causes the
    // refusal.
    fs::create_directory_symlink("prazdny", files.dir / "odkaz");
    for (const char* standing : {"soubor", "odkaz"}) {
        for (const bool overwrite : {false, true}) {
            std::vector<std::string> arguments{
                "kontrola", "--html", (files.dir / standing).string(), files.first.string()};
            if (overwrite) {
                arguments.push_back("--prepsat");
            }
            const testing::ProcessResult run = sada.run(arguments);
            EXPECT_EQ(run.exitCode, 1) << standing << overwrite;
            EXPECT_THAT(run.standardError,
                        HasSubstr((files.dir / standing).string() +
                                  ": v ceste stoji soubor nebo odkaz, ktery neni adresar"))
                << standing << overwrite;
            EXPECT_THAT(run.standardError, Not(HasSubstr("--prepsat"))) << standing;
        }
    }
    EXPECT_EQ(readBytes(files.dir / "soubor"), "moje");
    EXPECT_TRUE(fs::is_symlink(files.dir / "odkaz"));
    // Nothing may have been written through the link into the folder it points to.
    EXPECT_TRUE(testing::sortedEntries(files.dir / "prazdny").empty());
    EXPECT_EQ(testing::sortedEntries(files.dir.path()),
              (std::vector<std::string>{"cizi", "druhe.mjo", "hry", "obrazky", "odkaz", "poznamky",
                                        "prazdny", "prvni.mjo", "soubor", "zprava"}));
}

} // namespace
} // namespace tilvard

namespace tilvard {
namespace {

// 144 tiles in layer 1, twelve rows of twelve: clearable, but no .mjo numbers a layer past 127.
std::vector<testing::Place> fullFirstLayer() {
    // Positions run from 1 to 23 in steps of 2 both ways, the same spacing as the side-by-side
    // tiles of the shared layouts. The total of 144 is just within the permitted tile count, so
    // the 127 per layer is the one limit exceeded.
    std::vector<testing::Place> places;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column) {
            places.push_back({1 + 2 * column, 1 + 2 * row, 1});
        }
    }
    return places;
}

TEST(SadaLayerLimit, EveryCommandNamesTheRuleAndExitsWithFour) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const fs::path board = dir / "plocha.mjo";
    const std::string bytes = testing::loadableFile(fullFirstLayer());
    writeBytes(board, bytes);
    const std::string rule = "Vrstva 1 ma vice nez 127 kostek, soubor nelze zapsat (ma 144)";

    const testing::ProcessResult check = sada.run({"kontrola", "--seed", "2", board.string()});
    // The layout itself can be cleared, so the code is 4 and not 3, and the rule appears as a
    // warning in the normal output.
    EXPECT_EQ(check.exitCode, 4) << check.standardError;
    EXPECT_THAT(check.standardOutput, HasSubstr(board.string() + ": varovani: " + rule));
    const testing::ProcessResult json = sada.run({"kontrola", "--json", board.string()});
    EXPECT_EQ(json.exitCode, 4);
    EXPECT_THAT(json.standardOutput, HasSubstr("\"lze_zapsat_mjo\":false"));

    const testing::ProcessResult toMjo =
        sada.run({"prevod", "--do", "mjo", board.string(), "-o", (dir / "mjo").string()});
    EXPECT_EQ(toMjo.exitCode, 4) << toMjo.standardError;
    EXPECT_THAT(toMjo.standardError, HasSubstr(rule));
    EXPECT_TRUE(testing::sortedEntries(dir / "mjo").empty());
    // Other formats number nothing and hold it.
    EXPECT_EQ(sada.run({"prevod", "--do", "layout", board.string(), "-o", (dir / "kmj").string()})
                  .exitCode,
              0);

    // Without -o the command writes back to the file it read. Both ways must refuse before
    // anything is written: the source keeps its bytes and no output file appears.
    for (const bool inPlace : {true, false}) {
        std::vector<std::string> arguments{"rozdej", board.string(), "--seed", "5"};
        if (!inPlace) {
            arguments.insert(arguments.end(), {"-o", (dir / "rozdane.mjo").string()});
        }
        const testing::ProcessResult deal = sada.run(arguments);
        EXPECT_EQ(deal.exitCode, 4) << inPlace;
        EXPECT_THAT(deal.standardError, HasSubstr(rule)) << inPlace;
        EXPECT_EQ(readBytes(board), bytes);
        EXPECT_FALSE(fs::exists(dir / "rozdane.mjo"));
    }
}

} // namespace
} // namespace tilvard

namespace tilvard {
namespace {

// Whether the text holds a control byte other than the line break.
bool holdsControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // The conversion matters where char is signed: bytes from 0x80 up would be negative, fall
        // below 0x20 and make every accented letter look like a control byte.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7F;
    });
}

// A file name and a layout name that try to send the terminal an escape sequence reach no
// output of any command as they are: every message shows them escaped.
TEST(SadaControlBytes, NoCommandPassesAControlByteOfANameOn) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    const std::string missing = (dir / "chybi\x1B]0;titulek\x07.mjo").string();
    const std::string board = (dir / "deska\x1B[2J.mah").string();
    // The raw string puts the JSON escape into the file as text, and the escape byte comes into
    // being when the JSON is read. The layout name is thus tested apart from the file name, which
    // holds the byte directly.
    writeBytes(board, R"({"mah":"1.0","boards":[{"name":"\u001b[31mcervena","map":)"
                      R"([[0,[[0,[0,2,4]]]]]}]})");
    // The missing file draws error messages and the board the ordinary ones. The second prevod run
    // uses the same output folder as the first, so it must stay behind it to meet what that run
    // left.
    const std::vector<std::vector<std::string>> runs{
        {"kontrola", missing, board},
        {"kontrola", "--json", missing, board},
        {"kontrola", "--html", (dir / "zprava").string(), missing, board},
        {"prevod", "--do", "layout", missing, board, "-o", (dir / "prevod").string()},
        {"prevod", "--do", "layout", board, "-o", (dir / "prevod").string()},
        {"obrazek", missing, board, "-o", (dir / "obrazky").string()},
        {"hra", missing, board, "-o", (dir / "hry").string()},
        {"rozdej", missing},
        {"rozdej", board},
    };
    for (const std::vector<std::string>& arguments : runs) {
        const testing::ProcessResult run = sada.run(arguments);
        // Exit code 2 would mean that the arguments were refused as wrong usage, and the run would
        // then say little about how names are shown.
        EXPECT_NE(run.exitCode, 2) << arguments[0] << run.standardError;
        EXPECT_FALSE(holdsControlBytes(run.standardOutput)) << arguments[0] << run.standardOutput;
        EXPECT_FALSE(holdsControlBytes(run.standardError)) << arguments[0] << run.standardError;
        // Without this a command that printed no name at all would pass the two checks above.
        EXPECT_THAT(run.standardOutput + run.standardError, HasSubstr("\\x1B")) << arguments[0];
    }
}

} // namespace
} // namespace tilvard
