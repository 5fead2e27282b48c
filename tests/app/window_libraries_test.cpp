#include "support/program_copy.h"

#include <gtest/gtest.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <string>
#include <vector>

// The jobs without a window load neither Qt nor ICU: with those libraries replaced by broken
// files that the dynamic loader finds first, "zmena" and "init" still do their work, and only
// the windowed jobs fail, with their one line.
namespace tilvard {
namespace {

using testing::ProcessResult;
using testing::ProgramCopy;
using testing::readBytes;
using testing::RunOptions;
using testing::TempDir;
using testing::writeBytes;

class BrokenWindowLibraries : public ::testing::Test {
protected:
    BrokenWindowLibraries() {
        const std::string icu = U_ICU_VERSION_SHORT;
        for (const std::string& name :
             {std::string("libQt6Widgets.so.6"), std::string("libQt6Gui.so.6"),
              std::string("libQt6Core.so.6"), "libicuuc.so." + icu, "libicui18n.so." + icu,
              "libicudata.so." + icu}) {
            writeBytes(libraries / name, "not a shared library\n");
        }
        // A display that would work, so that only the libraries stand in the way.
        options.environment = {{"LD_LIBRARY_PATH", libraries.path().string()},
                               {"QT_QPA_PLATFORM", "offscreen"}};
    }

    TempDir libraries;
    ProgramCopy program{ProgramCopy::WithWindow{}};
    RunOptions options;
};

TEST_F(BrokenWindowLibraries, LeaveTheJobsWithoutAWindowWorking) {
    const ProcessResult change = program.run({"zmena", "mah", "x"}, options);
    EXPECT_EQ(change.exitCode, 0) << change.standardError;
    EXPECT_EQ(change.standardError, "");
    EXPECT_NE(readBytes(program / "extdat.txt").find("&mah=x"), std::string::npos);

    // Without ICU, names are ordered by their bytes (letter case aside): "cap" with a caron
    // (C4 8D) after "dub", where any collation puts it before.
    writeBytes(program / "dub.mjo", "");
    writeBytes(program / "\xC4\x8D"
                         "ap.mjo",
               "");
    const ProcessResult refresh = program.run({"init"}, options);
    EXPECT_EQ(refresh.exitCode, 0) << refresh.standardError;
    EXPECT_NE(readBytes(program / "extdat.txt")
                  .find("&mah=dub,\xC4\x8D"
                        "ap,"),
              std::string::npos)
        << readBytes(program / "extdat.txt");

    EXPECT_EQ(program.run({}, options).exitCode, 0);
}

TEST_F(BrokenWindowLibraries, EndTheWindowedJobsWithOneLine) {
    for (const char* job : {"info", "INFO"}) {
        const ProcessResult result = program.run({job}, options);
        EXPECT_EQ(result.exitCode, 1) << job;
        EXPECT_EQ(result.standardError.rfind("tilvard: okno nelze otevrit: ", 0), 0u)
            << result.standardError;
        EXPECT_EQ(std::count(result.standardError.begin(), result.standardError.end(), '\n'), 1)
            << result.standardError;
    }
}

} // namespace
} // namespace tilvard
