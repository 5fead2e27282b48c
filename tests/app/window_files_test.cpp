#include "app/build_settings.h"
#include "support/program_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The windowed jobs run in the window program beside the tool, which loads the window module
// beside itself or the one TILVARD_WINDOW_MODULE names. Whatever of that is missing or
// broken, the job ends with the tool's one line and status 1, and the other jobs do not care.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::RunOptions;
using testing::TempDir;

const std::vector<std::pair<std::string, std::string>> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

std::string oneLine(const ProcessResult& result) {
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1)
        << result.standardError;
    return result.standardError;
}

struct Case {
    const char* name;
    bool withWindow;
    // Changes the program's folder; returns the value of TILVARD_WINDOW_MODULE ("" unset).
    std::function<std::string(const ProgramCopy&, const TempDir& elsewhere)> arrange;
    // The start of the line, after "tilvard: okno nelze otevrit: ".
    std::string reason;
};

TEST(WindowFiles, EveryMissingOrBrokenPartEndsTheWindowedJobsWithOneLine) {
    const auto moduleOf = [](const ProgramCopy& program) { return program / "tilvard-okno.so"; };
    const Case cases[] = {
        {"the tool alone", false, [](const ProgramCopy&, const TempDir&) { return std::string(); },
         "program okna "},
        {"no module", true,
         [&](const ProgramCopy& program, const TempDir&) {
             fs::remove(moduleOf(program));
             return std::string();
         },
         "modul nelze nacist ("},
        {"a module that is no shared object", true,
         [&](const ProgramCopy& program, const TempDir&) {
             testing::writeBytes(moduleOf(program), "\x7f"
                                                    "ELF, but no more\n");
             return std::string();
         },
         "modul nelze nacist ("},
        {"a named module that is missing", true,
         [](const ProgramCopy&, const TempDir& elsewhere) {
             return (elsewhere / "zadny.so").string();
         },
         "modul nelze nacist ("},
        {"a named library without the entry", true,
         [](const ProgramCopy&, const TempDir&) { return std::string("libm.so.6"); },
         "modul okna libm.so.6 neobsahuje vstupni funkci"},
        // With the module working, the window's own line for a missing display.
        {"the module named elsewhere", true,
         [&](const ProgramCopy& program, const TempDir& elsewhere) {
             fs::rename(moduleOf(program), elsewhere / "okno.so");
             return (elsewhere / "okno.so").string();
         },
         "neni nastaven zadny displej"},
        {"the whole program", true,
         [](const ProgramCopy&, const TempDir&) { return std::string(); },
         "neni nastaven zadny displej"},
    };
    for (const Case& c : cases) {
        const ProgramCopy program =
            c.withWindow ? ProgramCopy(ProgramCopy::WithWindow{}) : ProgramCopy();
        TempDir elsewhere;
        RunOptions options;
        options.environment = kNoDisplay;
        options.environment.emplace_back("TILVARD_WINDOW_MODULE", c.arrange(program, elsewhere));
        for (const std::string& job : {std::string("info"), std::string(app::editorAccessCode)}) {
            const ProcessResult result = program.run({job}, options);
            EXPECT_EQ(result.exitCode, 1) << c.name << ", " << job;
            EXPECT_EQ(oneLine(result).rfind("tilvard: okno nelze otevrit: " + c.reason, 0), 0u)
                << c.name << ", " << job << ": " << result.standardError;
        }
        const ProcessResult change = program.run({"zmena", "mah", "x"}, options);
        EXPECT_EQ(change.exitCode, 0) << c.name << ": " << change.standardError;
    }
}

// The tool missing its window says which file it looked for and why it could not run it.
TEST(WindowFiles, TheToolAloneNamesTheWindowProgram) {
    const ProgramCopy program;
    RunOptions options;
    options.environment = kNoDisplay;
    const ProcessResult result = program.run({"info"}, options);
    EXPECT_EQ(oneLine(result), "tilvard: okno nelze otevrit: program okna " +
                                   (fs::canonical(program.directory()) / "tilvard-okno").string() +
                                   " nelze spustit (soubor nebo adresar neexistuje)\n");
}

// A game's folder may hold a link to the tool: the window's files are found beside the tool's
// real path, and the window stays open until it is closed.
TEST(WindowFiles, AreFoundBesideTheToolsRealPath) {
    const ProgramCopy program{ProgramCopy::WithWindow{}};
    TempDir game;
    fs::create_symlink(program.executable(), game / "tilvard");
    RunOptions options;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    options.timeout = std::chrono::milliseconds(1500);
    const ProcessResult result = testing::runProcess(
        {(game / "tilvard").string(), std::string(app::editorAccessCode)}, options);
    EXPECT_TRUE(result.timedOut) << "exit " << result.exitCode << ", " << result.standardError;
    EXPECT_EQ(result.standardError.find("tilvard:"), std::string::npos) << result.standardError;
}

// Started by hand, the window program opens nothing and says who starts it.
TEST(WindowFiles, TheWindowProgramAloneOpensNothing) {
    const ProgramCopy program{ProgramCopy::WithWindow{}};
    const ProcessResult result =
        testing::runProcess({(program / "tilvard-okno").string(), "info"}, {});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(oneLine(result),
              "tilvard-okno: tento program spousti tilvard pro ulohy info a editor\n");
}

} // namespace
} // namespace tilvard
