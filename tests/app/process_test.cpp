#include "support/program_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::ProgramCopy;
using testing::RunOptions;
using testing::sortedEntries;
using testing::TempDir;

// Runs that select no job read and write nothing, create no window and end with status 0.
TEST(Process, WordsThatSelectNoJobDoNothing) {
    const std::vector<std::vector<std::string>> runs = {
        {},
        {""},
        {"INIT"},
        {"Init"},
        {"ZMENA", "mah", "x"},
        {"Generator", "a.mjo"},
        {"unknown"},
        {"K8tVm4xa6"},
    };
    for (const auto& arguments : runs) {
        ProgramCopy program;
        TempDir workingDirectory;
        RunOptions options;
        options.workingDirectory = workingDirectory.path();
        // Without a display, a window would fail to open and the run would not end with 0.
        options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
        const auto result = program.run(arguments, options);
        const std::string shown = arguments.empty() ? "(none)" : arguments[0];
        EXPECT_EQ(result.exitCode, 0) << shown << ": " << result.standardError;
        EXPECT_EQ(result.standardOutput, "") << shown;
        EXPECT_EQ(result.standardError, "") << shown;
        EXPECT_EQ(sortedEntries(program.directory()), std::vector<std::string>{"tilvard"}) << shown;
        EXPECT_TRUE(sortedEntries(workingDirectory.path()).empty()) << shown;
    }
}

// A failure's line names the file with its control bytes escaped, so a name cannot send the
// terminal an escape sequence; other bytes of the name, UTF-8 letters among them, stay.
TEST(Process, AFailureShowsNoControlByteOfAName) {
    ProgramCopy program;
    TempDir workingDirectory;
    RunOptions options;
    options.workingDirectory = workingDirectory.path();
    const std::string name = "zelva\x1b]0;titul\x07\x1b[31m\xc5\xbe\x7f.mjo";
    const auto result = program.run({"generator", name}, options);
    EXPECT_EQ(result.exitCode, 1) << result.standardError;
    EXPECT_NE(result.standardError.find("zelva\\x1B]0;titul\\x07\\x1B[31m\xc5\xbe\\x7F.mjo"),
              std::string::npos)
        << result.standardError;
    for (const char c : result.standardError.substr(0, result.standardError.size() - 1)) {
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << result.standardError;
    }
    EXPECT_EQ(result.standardError.back(), '\n');
}

} // namespace
} // namespace tilvard
