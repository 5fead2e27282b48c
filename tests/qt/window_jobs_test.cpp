#include "app/build_settings.h"
#include "support/program_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tilvard::testing {
namespace {

// The arguments of the windowed runs, the job word first.
class WindowJobs : public ::testing::TestWithParam<std::vector<std::string>> {};

// Without a display the windowed jobs end at once, with one Czech line and status 1, and
// touch nothing.
TEST_P(WindowJobs, EndWithOneLineWithoutADisplay) {
    ProgramCopy program{ProgramCopy::WithWindow{}};
    RunOptions options;
    options.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    const ProcessResult result = program.run(GetParam(), options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError.rfind("tilvard: okno nelze otevrit: ", 0), 0u)
        << result.standardError;
    EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1)
        << result.standardError;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program.directory()),
                            std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(program.programFiles().size()))
        << "only the program's files";
}

// With a display the window stays open until it is closed: the run is still going when the
// test stops it.
TEST_P(WindowJobs, KeepTheirWindowOpen) {
    ProgramCopy program{ProgramCopy::WithWindow{}};
    RunOptions options;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
    options.timeout = std::chrono::milliseconds(1500);
    const ProcessResult result = program.run(GetParam(), options);
    EXPECT_TRUE(result.timedOut) << "exit " << result.exitCode << ", " << result.standardError;
    EXPECT_EQ(result.standardError.find("tilvard:"), std::string::npos) << result.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    InfoAndEditor, WindowJobs,
    ::testing::Values(std::vector<std::string>{"info"}, std::vector<std::string>{"INFO"},
                      std::vector<std::string>{std::string(app::editorAccessCode)},
                      std::vector<std::string>{std::string(app::editorAccessCode), "LoKaL"}));

} // namespace
} // namespace tilvard::testing
