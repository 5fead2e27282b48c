#include "app/window_program.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tilvard::app {
namespace {

// The tool's words reach the window unchanged, whatever they hold: words that look like the
// window program's own options, empty words, a directory with blanks.
TEST(WindowProgramArguments, CarryTheJobTheDirectoryAndTheToolsWords) {
    const WindowRequest requests[] = {
        {WindowJob::info, "/hra", {"/hra/tilvard", "info"}},
        {WindowJob::editor, "/moje hry/mah jong", {"/moje hry/mah jong/tilvard", "k8", "lokal"}},
        {WindowJob::editor, "/d", {"tilvard", "k8", "--", "--okno=info", "", "--adresar=/x"}},
        {WindowJob::info, "/", {""}},
    };
    for (const WindowRequest& request : requests) {
        const std::vector<std::string> words = windowProgramArguments("/d/tilvard-okno", request);
        EXPECT_EQ(words.front(), "/d/tilvard-okno");
        const std::optional<WindowRequest> parsed = parseWindowProgramArguments(words);
        ASSERT_TRUE(parsed.has_value()) << request.programDirectory;
        EXPECT_EQ(parsed->job, request.job);
        EXPECT_EQ(parsed->programDirectory, request.programDirectory);
        EXPECT_EQ(parsed->words, request.words);
    }
}

// Started by hand, the window program gets no request and opens nothing.
TEST(WindowProgramArguments, RefuseCommandLinesTheToolDoesNotMake) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"tilvard-okno"},
        {"tilvard-okno", "info"},
        {"tilvard-okno", "--okno=info", "--adresar=/d", "--"},
        {"tilvard-okno", "--okno=hra", "--adresar=/d", "--", "tilvard"},
        {"tilvard-okno", "--okno=info", "--adresar=", "--", "tilvard"},
        {"tilvard-okno", "--adresar=/d", "--okno=info", "--", "tilvard"},
        {"tilvard-okno", "--okno=info", "--adresar=/d", "tilvard", "info"},
        {"tilvard-okno", "--okno=INFO", "--adresar=/d", "--", "tilvard"},
    };
    for (const std::vector<std::string>& words : commandLines) {
        EXPECT_FALSE(parseWindowProgramArguments(words).has_value()) << words.size();
    }
}

} // namespace
} // namespace tilvard::app
