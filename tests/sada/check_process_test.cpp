/*
 * Runs a copy of the command-line program on small layout files and checks its exit status, its
 * table or JSON on standard output, and its messages on standard error. CheckFiles writes the
 * inputs into a temporary directory, and jsonLines turns JSON output into objects the tests can
 * index. For clear rates the expected count is not a stored number: editorStatistic calls the
 * solver in the test process with the same seed and number of plays, and the program has to reach
 * the same count.
 */
#include "random/random.h"
#include "sada/source_layouts.h"
#include "sada_files.h"
#include "solver/find_solution.h"
#include "solver/random_play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramCopy;
using testing::TempDir;
using testing::writeBytes;

// The member order matters: the paths are built from dir, so dir has to be declared before them.
// The constructor body runs after all the initializers, so the paths are ready when the files are
// written.
struct CheckFiles {
    CheckFiles() {
        writeBytes(good, testing::loadableFile(testing::clearableTiles()));
        writeBytes(odd, testing::loadableFile(testing::oddTiles()));
        writeBytes(stuck, testing::loadableFile(testing::stuckTiles()));
        writeBytes(bad, testing::kNotALayout);
    }
    TempDir dir;
    fs::path good = dir / "dobre.mjo";
    fs::path odd = dir / "liche.mjo";
    fs::path stuck = dir / "zasekle.mjo";
    fs::path bad = dir / "spatne.mjo";
    // Only a path: the constructor writes nothing here, which gives the status test a file that
    // cannot be opened.
    fs::path missing = dir / "chybi.mjo";
};

// Expects one complete JSON value per line. json::parse throws on anything else, a blank line
// included, so stray text in the output fails the calling test. The newline that ends the last
// object adds no extra entry.
std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> objects;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        objects.push_back(json::parse(line));
    }
    return objects;
}

// What the editor's statistic gives for the file's layout from the generator state: the
// search first, then the plays, one generator throughout.
int editorStatistic(const fs::path& file, std::uint32_t seed, int plays) {
    layout::Model model;
    // Only the file's first layout is used, and front() needs at least one, so this helper suits
    // single-layout files that can be read.
    sada::buildSourceModel(sada::readSourceLayouts(file).front(), model);
    random::Generator generator(seed);
    // The result is dropped on purpose. The search shares its generator with the plays, so leaving
    // it out or moving it could change which plays clear.
    solver::findSolution(model, generator);
    int cleared = 0;
    for (int play = 0; play < plays; ++play) {
        // The model is not rebuilt between plays, so the count relies on playOnce being able to
        // start again on the same model.
        cleared += solver::playOnce(model, generator) ? 1 : 0;
    }
    return cleared;
}

// Status 2 stands for rejected arguments, 1 for a file that cannot be read, 3 for a layout that
// cannot be cleared and 0 for success. When outcomes mix, 1 wins over 3: the odd file together
// with the bad one gives 1, while the good file with the odd one gives 3.
TEST(SadaExitStatus, FollowsTheOutcome) {
    const ProgramCopy sada = testing::sadaCopy();
    const CheckFiles files;
    // The two long seeds sit on either side of the 32-bit limit: 4294967295 is 2^32 - 1 and
    // accepted, 4294967296 is one too many and rejected.
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{}, 2},
        {{"--help"}, 0},
        {{"kontrola", "--help"}, 0},
        {{"--version"}, 0},
        {{"neznamy"}, 2},
        {{"kontrola"}, 2},
        {{"kontrola", "--nic", files.good.string()}, 2},
        {{"kontrola", "--hry", "0", files.good.string()}, 2},
        {{"kontrola", "--hry", "deset", files.good.string()}, 2},
        {{"kontrola", files.good.string()}, 0},
        {{"kontrola", files.good.string(), files.odd.string()}, 3},
        {{"kontrola", files.stuck.string()}, 3},
        {{"kontrola", files.good.string(), files.missing.string()}, 1},
        {{"kontrola", files.odd.string(), files.bad.string()}, 1},
        {{"prevod", files.good.string(), "-o", (files.dir / "out").string()}, 2},
        {{"prevod", "--do", "bmp", files.good.string(), "-o", (files.dir / "out").string()}, 2},
        {{"prevod", "--do", "mjo", files.good.string()}, 2},
        {{"kontrola", "--html", "", files.good.string()}, 2},
        {{"rozdej", files.good.string(), "-o", ""}, 2},
        {{"rozdej", files.good.string(), files.odd.string()}, 2},
        {{"rozdej"}, 2},
        {{"kontrola", "--seed", "4294967295", files.good.string()}, 0},
        {{"kontrola", "--seed", "4294967296", files.good.string()}, 2},
        {{"rozdej", "--seed", "-1", files.good.string()}, 2},
        {{"obrazek", "--meritko", "17", files.good.string(), "-o", files.dir.path().string()}, 2},
    };
    for (const auto& c : cases) {
        const testing::ProcessResult run = sada.run(c.arguments);
        std::string shown;
        for (const std::string& word : c.arguments) {
            shown += word + " ";
        }
        EXPECT_EQ(run.exitCode, c.status) << shown << "\n" << run.standardError;
        // Rejected arguments must also produce a message that carries the program's name and
        // points to --help.
        if (c.status == 2) {
            EXPECT_THAT(run.standardError, HasSubstr("tilvard-sada: ")) << shown;
            EXPECT_THAT(run.standardError, HasSubstr("--help")) << shown;
        }
    }
    // No case rewrote an input, an empty -o of rozdej included.
    EXPECT_EQ(testing::readBytes(files.good), testing::loadableFile(testing::clearableTiles()));
}

TEST(SadaExitStatus, VersionAndHelpAreCzech) {
    const ProgramCopy sada = testing::sadaCopy();
    EXPECT_EQ(sada.run({"--version"}).standardOutput, "tilvard-sada, verze 1.02\n");
    const std::string help = sada.run({"--help"}).standardOutput;
    for (const char* word : {"Pouziti", "kontrola", "prevod", "rozdej", "obrazek"}) {
        EXPECT_THAT(help, HasSubstr(word));
    }
    EXPECT_THAT(help, Not(HasSubstr("Usage")));
    EXPECT_THAT(sada.run({"kontrola", "--nic", "a"}).standardError,
                HasSubstr("Neocekavany argument: --nic"));
}

TEST(SadaCheck, JsonGivesEveryFigurePerFile) {
    const ProgramCopy sada = testing::sadaCopy();
    const CheckFiles files;
    const testing::ProcessResult run =
        sada.run({"kontrola", "--json", "--seed", "77", files.good.string(), files.bad.string(),
                  files.odd.string()});
    // The unreadable file decides the status here too, although the odd layout alone would give 3.
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<json> objects = jsonLines(run.standardOutput);
    // An unreadable file still gets its own object, in argument order. This has to be an ASSERT,
    // because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(objects.size(), 3u);

    // The objects are const, so looking up a key that is absent is a precondition violation in
    // nlohmann::json, not a null result.
    const json& good = objects[0];
    EXPECT_EQ(good["soubor"], files.good.string());
    EXPECT_TRUE(good["chyba"].is_null());
    EXPECT_EQ(good["seminko"], 77);
    ASSERT_EQ(good["rozlozeni"].size(), 1u);
    const json& layout = good["rozlozeni"][0];
    EXPECT_EQ(layout["jmeno"], "dobre");
    EXPECT_EQ(layout["kostek"], 4);
    EXPECT_EQ(layout["vrstev"], 2);
    // The entries add up to the 4 tiles above, and the two that are not zero match the layer count
    // of 2.
    EXPECT_EQ(layout["vrstvy"], json({2, 2, 0, 0, 0, 0, 0}));
    // The bounds are inclusive: columns 3 to 6 give a width of 6 - 3 + 1 = 4, and rows 3 to 4 a
    // height of 2.
    EXPECT_EQ(
        layout["rozsah"],
        json(
            {{"vlevo", 3}, {"nahore", 3}, {"vpravo", 6}, {"dole", 4}, {"sirka", 4}, {"vyska", 2}}));
    EXPECT_EQ(layout["lze_vycistit"], true);
    EXPECT_TRUE(layout["duvod"].is_null());
    EXPECT_EQ(layout["hry"], 250);
    // The command line has no --hry, so this also pins the default of 250 plays.
    EXPECT_EQ(layout["vycistenych_her"], editorStatistic(files.good, 77, 250));
    EXPECT_TRUE(layout["varovani"].empty());

    const json& bad = objects[1];
    EXPECT_THAT(bad["chyba"].get<std::string>(), HasSubstr(files.bad.string()));
    EXPECT_THAT(bad["chyba"].get<std::string>(), HasSubstr("Necitelny soubor"));
    EXPECT_TRUE(bad["rozlozeni"].empty());

    // With 3 tiles no rate is reported: the rate is null instead of 0, and bez_her carries the
    // reason.
    const json& odd = objects[2]["rozlozeni"][0];
    EXPECT_EQ(odd["lze_vycistit"], false);
    EXPECT_THAT(odd["duvod"].get<std::string>(), HasSubstr("Lichy pocet kostek (3)"));
    EXPECT_EQ(odd["vycistenych_her"], 0);
    EXPECT_TRUE(odd["uspesnost"].is_null());
    EXPECT_THAT(odd["bez_her"].get<std::string>(), HasSubstr("lichy pocet kostek (3)"));
    EXPECT_THAT(run.standardError, HasSubstr(files.bad.string()));
}

TEST(SadaCheck, ClearRateIsTheEditorsStatisticForAnyNumberOfPlays) {
    const ProgramCopy sada = testing::sadaCopy();
    const fs::path pyramid = testing::exampleFile("pyramida.mjo");
    for (const int plays : {250, 333, 7}) {
        const testing::ProcessResult run =
            sada.run({"kontrola", "--json", "--seed", "4242", "--hry", std::to_string(plays),
                      pyramid.string()});
        ASSERT_EQ(run.exitCode, 0) << run.standardError;
        // Copied by value because the vector from jsonLines is a temporary; a reference into it
        // would dangle after this statement.
        const json layout = jsonLines(run.standardOutput).front()["rozlozeni"][0];
        const int cleared = editorStatistic(pyramid, 4242, plays);
        EXPECT_EQ(layout["hry"], plays);
        EXPECT_EQ(layout["vycistenych_her"], cleared) << plays;
        // The tolerance leaves room for a percentage rounded to two decimals: 1 cleared play of 7
        // is 14.2857, and 14.29 is about 0.0043 away.
        EXPECT_NEAR(layout["uspesnost"].get<double>(), 100.0 * cleared / plays, 0.005);
    }
}

TEST(SadaCheck, SeededRunsRepeatAndDoNotDependOnTheOtherFiles) {
    const ProgramCopy sada = testing::sadaCopy();
    const std::string pyramid = testing::exampleFile("pyramida.mjo").string();
    const std::string steps = testing::exampleFile("schody.mjo").string();
    // The list may begin with options as well as paths, since it is simply appended after the
    // seed.
    const auto run = [&](std::vector<std::string> files) {
        std::vector<std::string> arguments{"kontrola", "--json", "--seed", "99"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        return jsonLines(sada.run(arguments).standardOutput);
    };
    const std::vector<json> both = run({steps, pyramid});
    EXPECT_EQ(both, run({steps, pyramid}));
    EXPECT_EQ(both, run({"--vlakna", "1", steps, pyramid}));
    EXPECT_EQ(both, run({"--vlakna", "3", steps, pyramid}));
    // Pyramid comes second in the pair and alone here. If random state carried over from the file
    // before it, the two objects could differ.
    EXPECT_EQ(both[1], run({pyramid}).front());
}

TEST(SadaCheck, TableNamesEveryLayoutAndTheReasonsAndKeepsGoingAfterABadFile) {
    const ProgramCopy sada = testing::sadaCopy();
    const CheckFiles files;
    const testing::ProcessResult run =
        sada.run({"kontrola", files.good.string(), files.bad.string(), files.stuck.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.standardOutput, HasSubstr("Soubor"));
    EXPECT_THAT(run.standardOutput, HasSubstr(files.good.string()));
    EXPECT_THAT(run.standardOutput, HasSubstr(files.stuck.string() + ": nelze vycistit: "));
    EXPECT_THAT(run.standardOutput, HasSubstr("2,2,0,0,0,0,0"));
    EXPECT_THAT(run.standardOutput, HasSubstr("x 3..6, y 3..4"));
    // The bad file counts only as unreadable, so three arguments give two layouts, one clearable
    // and one not.
    EXPECT_THAT(run.standardOutput, HasSubstr("Rozlozeni: 2, lze vycistit: 1, nelze vycistit: 1, "
                                              "necitelnych souboru: 1"));
    EXPECT_THAT(run.standardError, HasSubstr(files.bad.string()));
    // No terminal, so no progress bar.
    EXPECT_THAT(run.standardError, Not(HasSubstr("[")));
}

// The line break in the name has to appear as the text \x0A, both in the path and in the layout
// name taken from it; printed raw, it would split the row. The test needs a file system that
// allows a newline in file names.
TEST(SadaCheck, TableRowsStayOneLineWhateverTheFileName) {
    const ProgramCopy sada = testing::sadaCopy();
    const TempDir dir;
    writeBytes(dir / "dve\nradky.mjo", testing::loadableFile(testing::clearableTiles()));
    const testing::ProcessResult run = sada.run({"kontrola", (dir / "dve\nradky.mjo").string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.standardOutput, HasSubstr("dve\\x0Aradky.mjo  dve\\x0Aradky  4"));
}

} // namespace
} // namespace tilvard
