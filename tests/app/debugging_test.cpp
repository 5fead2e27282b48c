#include "app/build_settings.h"
#include "support/program_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A debugger and a profiler follow the tool into its window and see every part of it as a
// file: a breakpoint in the editor is reached, and the window module appears under its real
// path. (A module loaded from memory once hung the debugger for ever.)
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::kSanitizedBuild;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::programOnPath;
using testing::RunOptions;

int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// The editor under gdb: a breakpoint on the board's blink handler is hit from the event loop,
// twice, in the module under its real path; then the debugger kills the editor and ends. A
// breakpoint on a function the tool itself also carries (the generator's copy of the editor)
// moves to the window program when gdb gives it a new inferior: follow-exec-mode new.
TEST(Debugging, GdbStopsTheEditorOnABoardHandlerAndEnds) {
    const std::string gdb = programOnPath("gdb");
    if (gdb.empty()) {
        GTEST_SKIP() << "gdb is not installed (scripts/setup-debian.sh test installs it)";
    }
    const ProgramCopy program{ProgramCopy::WithWindow{}};
    RunOptions options;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"DEBUGINFOD_URLS", ""}};
    options.timeout = std::chrono::seconds(60);
    const std::vector<std::string> commands = {"set follow-exec-mode new",
                                               "set breakpoint pending on",
                                               "break tilvard::editor::TForm1::casovaniTimer",
                                               "run",
                                               "continue",
                                               "info sharedlibrary tilvard-okno",
                                               "kill",
                                               "quit"};
    std::vector<std::string> words = {gdb, "-nx", "-batch"};
    for (const std::string& command : commands) {
        words.insert(words.end(), {"-ex", command});
    }
    words.insert(words.end(),
                 {"--args", program.executable().string(), std::string(app::editorAccessCode)});
    const ProcessResult result = testing::runProcess(words, options);
    ASSERT_FALSE(result.timedOut) << result.standardOutput << result.standardError;
    const std::string shown = result.standardOutput + result.standardError;
    const std::string hit = "tilvard::editor::TForm1::casovaniTimer";
    const std::string module = (fs::canonical(program.directory()) / "tilvard-okno.so").string();
    EXPECT_NE(shown.find("is executing new program: " +
                         (fs::canonical(program.directory()) / "tilvard-okno").string()),
              std::string::npos)
        << shown;
    EXPECT_EQ(occurrences(shown, "hit Breakpoint 1"), 2) << shown;
    EXPECT_GE(occurrences(shown, hit), 2) << shown;
    EXPECT_NE(shown.find(module), std::string::npos) << shown;
    EXPECT_EQ(shown.find("memfd:"), std::string::npos) << shown;
}

// The module's mapping as perf records it: its real path, no anonymous in-memory file.
TEST(Debugging, PerfRecordsTheModuleUnderItsRealPath) {
    const std::string perf = programOnPath("perf");
    if (perf.empty()) {
        GTEST_SKIP() << "perf is not installed";
    }
    const ProgramCopy program{ProgramCopy::WithWindow{}};
    const fs::path data = program.directory().parent_path() /
                          (program.directory().filename().string() + "-perf.data");
    RunOptions options;
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    options.timeout = std::chrono::seconds(60);
    const ProcessResult record = testing::runProcess(
        {perf, "record", "-q", "-o", data.string(), "--", program.executable().string(), "info"},
        options);
    if (record.exitCode != 1 || !fs::exists(data)) {
        fs::remove(data);
        GTEST_SKIP() << "perf cannot record here: " << record.standardError;
    }
    const ProcessResult script =
        testing::runProcess({perf, "script", "-i", data.string(), "--show-mmap-events"}, options);
    fs::remove(data);
    const std::string module = (fs::canonical(program.directory()) / "tilvard-okno.so").string();
    EXPECT_NE(script.standardOutput.find(module), std::string::npos) << script.standardOutput;
    EXPECT_EQ(script.standardOutput.find("memfd:"), std::string::npos);
}

// Valgrind follows the tool into the window program and reads every part's symbols from its
// file. (Valgrind cannot run the sanitizers' builds.)
TEST(Debugging, ValgrindReadsTheModuleFromItsFile) {
    const std::string valgrind = programOnPath("valgrind");
    if (valgrind.empty() || kSanitizedBuild) {
        GTEST_SKIP() << (kSanitizedBuild ? "a sanitizer's build" : "valgrind is not installed");
    }
    const ProgramCopy program{ProgramCopy::WithWindow{}};
    RunOptions options;
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    options.timeout = std::chrono::seconds(120);
    const ProcessResult result =
        testing::runProcess({valgrind, "--tool=none", "--trace-children=yes", "-v",
                             program.executable().string(), "info"},
                            options);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 1) << result.standardError;
    const fs::path folder = fs::canonical(program.directory());
    for (const char* part : {"tilvard", "tilvard-okno", "tilvard-okno.so"}) {
        EXPECT_NE(result.standardError.find("Reading syms from " + (folder / part).string() + "\n"),
                  std::string::npos)
            << part;
    }
    EXPECT_NE(result.standardError.find("tilvard: okno nelze otevrit: neni nastaven zadny displej"),
              std::string::npos);
}

} // namespace
} // namespace tilvard
