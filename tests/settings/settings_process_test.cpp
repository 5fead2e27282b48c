#include "settings/settings_text.h"
#include "support/program_copy.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The "zmena" and "init" jobs as the game's launcher runs them: the executable in a program
// directory of its own, started from another working directory.
namespace tilvard {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ProgramCopy;
using testing::readBytes;
using testing::RunOptions;
using testing::sortedEntries;
using testing::TempDir;
using testing::touch;
using testing::writeBytes;

const std::string defaults(settings::defaultContent);

RunOptions inLocale(const std::string& locale) {
    RunOptions options;
    options.environment = {{"LC_ALL", locale}};
    return options;
}

void expectSuccess(const ProcessResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "");
}

// One line on standard error naming the file, and exit status 1.
void expectFailureNaming(const ProcessResult& result, const fs::path& file) {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    const std::string& error = result.standardError;
    EXPECT_EQ(error.rfind("tilvard: ", 0), 0u) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
}

struct ChangeCase {
    const char* what;
    std::optional<std::string> initial; // no file when empty
    std::vector<std::string> arguments;
    std::string expected;
};

TEST(ChangeSettingJob, SetsOneKeyOfTheFileNextToTheProgram) {
    const ChangeCase cases[] = {
        {"a missing file", std::nullopt, {"zmena", "mah", "a,"}, defaults + "&mah=a,"},
        {"an existing key",
         defaults,
         {"zmena", "upo", "0"},
         "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=0"},
        {"no value",
         defaults,
         {"zmena", "potisk"},
         "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1"},
        {"no key and no value", defaults, {"zmena"}, defaults + "&="},
        {"no key and no value again", defaults + "&=", {"zmena"}, defaults + "&="},
        {"an empty value", "a=1", {"zmena", "odm", ""}, "a=1&odm="},
        {"a capital key is another key",
         "Potisk=x.swf",
         {"zmena", "potisk", "y.swf"},
         "Potisk=x.swf&potisk=y.swf"},
        {"a key present twice", "a=1&a=2", {"zmena", "a", "3"}, "a=3&a=2"},
        {"a trailing line break", "a=1\r\n", {"zmena", "b", "2"}, "a=1\r\n&b=2"},
        {"a stray segment", "a=1&stray&b=2", {"zmena", "b", "3"}, "a=&b=3"},
        {"text after 0x1A", "a=1\x1A&b=2", {"zmena", "c", "3"}, "a=1&c=3"},
        {"a value with blanks and bytes above 127",
         "a=1",
         {"zmena", "b", "x y\xE8"},
         "a=1&b=x y\xE8"},
        {"arguments beyond the value", "a=1", {"zmena", "a", "2", "extra"}, "a=2"},
    };
    for (const ChangeCase& c : cases) {
        ProgramCopy program;
        if (c.initial) {
            writeBytes(program / "extdat.txt", *c.initial);
        }
        expectSuccess(program.run(c.arguments));
        EXPECT_EQ(readBytes(program / "extdat.txt"), c.expected) << c.what;
        EXPECT_EQ(sortedEntries(program.directory()),
                  (std::vector<std::string>{"extdat.txt", "tilvard"}))
            << c.what;
    }
}

TEST(RefreshCatalogueJob, WorkedExampleAndItsSecondRun) {
    ProgramCopy program;
    touch(program / "a.mjo");
    touch(program / "B.mjo");
    fs::create_directory(program / "potisky");
    touch(program / "potisky" / "classic.swf");
    touch(program / "potisky" / "Zen.swf");
    TempDir elsewhere;
    RunOptions options = inLocale("cs_CZ.UTF-8");
    options.workingDirectory = elsewhere.path();
    const std::string expected = "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=classic.swf"
                                 "&upo=1&mah=a,B,&ptsk=classic,Zen,&odm=";
    expectSuccess(program.run({"init"}, options));
    EXPECT_EQ(readBytes(program / "extdat.txt"), expected);
    expectSuccess(program.run({"init"}, options));
    EXPECT_EQ(readBytes(program / "extdat.txt"), expected);
    EXPECT_TRUE(sortedEntries(elsewhere.path()).empty());
}

// The program directory is where the executable really lies, not where a link to it does.
TEST(RefreshCatalogueJob, WorksNextToTheRealExecutableWhenStartedThroughALink) {
    ProgramCopy program;
    touch(program / "a.mjo");
    TempDir linkDirectory;
    touch(linkDirectory / "other.mjo");
    fs::create_symlink(program.executable(), linkDirectory / "tilvard");
    RunOptions options = inLocale("C");
    options.workingDirectory = linkDirectory.path();
    expectSuccess(testing::runProcess({(linkDirectory / "tilvard").string(), "init"}, options));
    EXPECT_EQ(readBytes(program / "extdat.txt"),
              "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1&mah=a,&ptsk=&odm=");
    EXPECT_EQ(sortedEntries(linkDirectory.path()),
              (std::vector<std::string>{"other.mjo", "tilvard"}));
}

TEST(RefreshCatalogueJob, SortsByTheUsersCollation) {
    struct Case {
        const char* locale;
        const char* mah;
    };
    const Case cases[] = {
        {"cs_CZ.UTF-8", "Alfa,hrad,chata,\xC5\xA0"
                        "ach,zed,"},
        {"en_GB.UTF-8", "Alfa,chata,hrad,\xC5\xA0"
                        "ach,zed,"},
        {"C", "Alfa,chata,hrad,\xC5\xA0"
              "ach,zed,"},
        {"xx_YY.UTF-8", "Alfa,chata,hrad,\xC5\xA0"
                        "ach,zed,"},
    };
    for (const Case& c : cases) {
        ProgramCopy program;
        for (const char* name : {"zed.mjo", "chata.mjo",
                                 "\xC5\xA0"
                                 "ach.mjo",
                                 "hrad.mjo", "Alfa.mjo"}) {
            touch(program / name);
        }
        expectSuccess(program.run({"init"}, inLocale(c.locale)));
        EXPECT_EQ(readBytes(program / "extdat.txt"),
                  "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1&mah=" +
                      std::string(c.mah) + "&ptsk=&odm=")
            << c.locale;
    }
}

TEST(RefreshCatalogueJob, ListsEntriesOfEveryKindAndFolderInAnyCase) {
    ProgramCopy program;
    fs::create_directory(program / "x.mjo");
    touch(program / ".mjo");
    touch(program / "Hra.lnk");
    fs::create_directory(program / "Odmeny");
    touch(program / "Odmeny" / "Vyhra.SWF");
    fs::create_directory(program / "POTISKY");
    touch(program / "POTISKY" / "zen.swf");
    writeBytes(program / "extdat.txt", "potisk=Zen.SWF");
    expectSuccess(program.run({"init"}, inLocale("C")));
    EXPECT_EQ(readBytes(program / "extdat.txt"),
              "potisk=Zen.SWF&mah=,x,&ptsk=zen,&upo=0&odm=Vyhra,");
}

TEST(SettingsJobs, AReadOnlyFileEndsTheJobWithStatusOne) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"init"}, std::vector<std::string>{"zmena", "upo", "0"}}) {
        ProgramCopy program;
        writeBytes(program / "extdat.txt", defaults);
        ::chmod((program / "extdat.txt").c_str(), 0444);
        expectFailureNaming(program.run(arguments), program / "extdat.txt");
        EXPECT_EQ(readBytes(program / "extdat.txt"), defaults) << arguments[0];
        EXPECT_EQ(sortedEntries(program.directory()),
                  (std::vector<std::string>{"extdat.txt", "tilvard"}));
    }
}

TEST(SettingsJobs, ADirectoryInPlaceOfTheFileEndsTheJobWithStatusOne) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"init"}, std::vector<std::string>{"zmena", "upo", "0"}}) {
        ProgramCopy program;
        fs::create_directory(program / "extdat.txt");
        expectFailureNaming(program.run(arguments), program / "extdat.txt");
        EXPECT_TRUE(fs::is_empty(program / "extdat.txt"));
    }
}

TEST(SettingsJobs, JobWordsWithACapitalLetterLeaveTheFileAlone) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"Init"}, std::vector<std::string>{"iNIT"},
          std::vector<std::string>{"Zmena", "upo", "0"},
          std::vector<std::string>{"zmenA", "upo", "0"}}) {
        ProgramCopy program;
        touch(program / "a.mjo");
        writeBytes(program / "extdat.txt", "upo=1");
        expectSuccess(program.run(arguments));
        EXPECT_EQ(readBytes(program / "extdat.txt"), "upo=1") << arguments[0];
        EXPECT_EQ(sortedEntries(program.directory()),
                  (std::vector<std::string>{"a.mjo", "extdat.txt", "tilvard"}));
    }
}

} // namespace
} // namespace tilvard
