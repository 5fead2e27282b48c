/*
 * Starts the real executable as a child process with the "init" and "zmena" jobs and checks what
 * its caller can observe: exit status, both output streams, the bytes of extdat.txt and the names
 * left in the directory. A test prepares a ProgramCopy directory, runs the job and judges the
 * ProcessResult with the expect helpers, or by hand where a run succeeds but still prints
 * warnings. The refresh tests fix the locale because the lists they compare are sorted by it.
 * Checking the directory's entries as well as the file catches temporary or lock files that a run
 * leaves behind.
 */
#include "settings/settings_text.h"
#include "support/program_copy.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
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

// A job that finds no extdat.txt starts from this text, so results for a missing file are written
// as the defaults plus the changed items.
const std::string defaults(settings::defaultContent);

// LC_ALL takes precedence over LANG and the other LC_ variables, so the collation a run sees does
// not depend on the machine's own settings.
RunOptions inLocale(const std::string& locale) {
    RunOptions options;
    options.environment = {{"LC_ALL", locale}};
    return options;
}

// Any text on standard error fails this check, so runs that succeed with warnings compare their
// status and output themselves.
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
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("tilvard: ", 0), 0u) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // Stops here on empty text, because the next check would pass for it: find gives npos, and
    // size() - 1 wraps round to the same value.
    ASSERT_FALSE(error.empty());
    // The first line break must be the last character, which proves in one comparison that there
    // is exactly one line and that it is complete.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
}

struct ChangeCase {
    const char* what;
    // nullopt leaves the file out, which brings in the defaults; an empty string would instead
    // create a file of zero bytes.
    std::optional<std::string> initial; // no file when empty
    std::vector<std::string> arguments;
    std::string expected;
};

TEST(ChangeSettingJob, SetsOneKeyOfTheFileNextToTheProgram) {
    // A change rewrites the file as its items read, rather than patching one place. In
    // "a=1&stray&b=2" the segment without "=" vanishes and the item before it loses its value, so
    // setting b to 3 gives "a=&b=3". Text from 0x1A on is gone after the write, and of two equal
    // keys only the first changes.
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
        // A new copy for each case, so that no case starts from the file the previous one wrote.
        ProgramCopy program;
        if (c.initial) {
            writeBytes(program / "extdat.txt", *c.initial);
        }
        expectSuccess(program.run(c.arguments));
        EXPECT_EQ(readBytes(program / "extdat.txt"), c.expected) << c.what;
        // Exactly these two names may remain: a leftover temporary or lock file would show up
        // here.
        EXPECT_EQ(sortedEntries(program.directory()),
                  (std::vector<std::string>{"extdat.txt", "tilvard"}))
            << c.what;
    }
}

// The default potisk names potisky.swf, which is not in the potisky folder, so the refresh sets it
// to the first sheet listed, classic.swf. Names are listed without their extension and each is
// followed by a comma; odm is written even though there is nothing to list.
TEST(RefreshCatalogueJob, WorkedExampleAndItsSecondRun) {
    ProgramCopy program;
    touch(program / "a.mjo");
    touch(program / "B.mjo");
    fs::create_directory(program / "potisky");
    touch(program / "potisky" / "classic.swf");
    touch(program / "potisky" / "Zen.swf");
    TempDir elsewhere;
    RunOptions options = inLocale("cs_CZ.UTF-8");
    // Starting from an unrelated directory shows that the job does not use the working directory;
    // the last check proves that nothing was written there.
    options.workingDirectory = elsewhere.path();
    const std::string expected = "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=classic.swf"
                                 "&upo=1&mah=a,B,&ptsk=classic,Zen,&odm=";
    expectSuccess(program.run({"init"}, options));
    EXPECT_EQ(readBytes(program / "extdat.txt"), expected);
    // The second run finds mah, ptsk and odm already present and must replace them in place.
    // Appending them again, or choosing another potisk, would change the text.
    expectSuccess(program.run({"init"}, options));
    EXPECT_EQ(readBytes(program / "extdat.txt"), expected);
    EXPECT_TRUE(sortedEntries(elsewhere.path()).empty());
}

// The program directory is where the executable really lies, not where a link to it does.
TEST(RefreshCatalogueJob, WorksNextToTheRealExecutableWhenStartedThroughALink) {
    ProgramCopy program;
    touch(program / "a.mjo");
    TempDir linkDirectory;
    // A decoy: a program that looked beside the link or in its working directory would list
    // "other" instead of "a".
    touch(linkDirectory / "other.mjo");
    fs::create_symlink(program.executable(), linkDirectory / "tilvard");
    RunOptions options = inLocale("C");
    options.workingDirectory = linkDirectory.path();
    // Started through runProcess with the link's own path as the command, since the link is what
    // this test is about.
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
    // Czech collation treats "ch" as a letter after "h", so hrad comes before chata; English order
    // has them the other way round. The C locale and the unknown xx_YY expect the English order
    // too, not byte order, in which "z" (0x7A) would come before the byte 0xC5. The literals are
    // split after \xA0 because a hex escape swallows all hex digits that follow, here the "a" and
    // "c" of "ach".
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
        // Created in an order that matches none of the expected lists, so that the order must come
        // from sorting.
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

// The directory x.mjo is listed like a file, and ".mjo" yields an empty name, which sorts first
// and leaves the leading comma in "mah=,x,". Folder names and extensions match in any letter case.
// New keys go to the end of the text, so mah, ptsk, upo, odm is also the order in which they are
// added.
TEST(RefreshCatalogueJob, ListsEntriesOfEveryKindAndFolderInAnyCase) {
    ProgramCopy program;
    fs::create_directory(program / "x.mjo");
    touch(program / ".mjo");
    touch(program / "Hra.lnk");
    fs::create_directory(program / "Odmeny");
    touch(program / "Odmeny" / "Vyhra.SWF");
    fs::create_directory(program / "POTISKY");
    touch(program / "POTISKY" / "zen.swf");
    // Differs from zen.swf on disk only in letter case, which is enough for the refresh to keep
    // the value exactly as written. The file also lacks upo, and the refresh adds it as 0.
    writeBytes(program / "extdat.txt", "potisk=Zen.SWF");
    expectSuccess(program.run({"init"}, inLocale("C")));
    EXPECT_EQ(readBytes(program / "extdat.txt"),
              "potisk=Zen.SWF&mah=,x,&ptsk=zen,&upo=0&odm=Vyhra,");
}

// The directory stays writable, so a new file could still be renamed over the read-only one. The
// unchanged bytes show that neither job does this, and the listing that nothing is left beside the
// file.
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
        // The directory must survive as it was, without a file having been written into it.
        EXPECT_TRUE(fs::is_empty(program / "extdat.txt"));
    }
}

TEST(SettingsJobs, JobWordsWithACapitalLetterLeaveTheFileAlone) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"Init"}, std::vector<std::string>{"iNIT"},
          std::vector<std::string>{"Zmena", "upo", "0"},
          std::vector<std::string>{"zmenA", "upo", "0"}}) {
        ProgramCopy program;
        // Gives a refresh something to do: had "Init" been taken for the job, the file would have
        // gained "mah=a,". The words are matched exactly, and one that does not match still ends
        // with status 0 and no output.
        touch(program / "a.mjo");
        writeBytes(program / "extdat.txt", "upo=1");
        expectSuccess(program.run(arguments));
        EXPECT_EQ(readBytes(program / "extdat.txt"), "upo=1") << arguments[0];
        EXPECT_EQ(sortedEntries(program.directory()),
                  (std::vector<std::string>{"a.mjo", "extdat.txt", "tilvard"}));
    }
}

// The run with a file size limit of `blocks` 512-byte blocks (ulimit -f), through prlimit.
std::optional<ProcessResult> runLimited(const ProgramCopy& program, std::size_t bytes,
                                        std::vector<std::string> arguments) {
    // nullopt tells the caller that the tool is absent and the test should be skipped, which is
    // different from a run that failed.
    if (!fs::exists("/usr/bin/prlimit")) {
        return std::nullopt;
    }
    // The command becomes prlimit, the limit, the executable and then the job's own arguments.
    // prlimit sets the limit and then replaces itself with the program, so the exit status and
    // output are the program's own. The number goes to --fsize unchanged, as bytes.
    arguments.insert(arguments.begin(), {"/usr/bin/prlimit", "--fsize=" + std::to_string(bytes),
                                         program.executable().string()});
    RunOptions options = inLocale("C");
    options.workingDirectory = program.directory();
    return testing::runProcess(arguments, options);
}

// One line on standard error that names the file and holds the reason, exit status 1.
void expectOneLineFailure(const ProcessResult& result, const fs::path& file,
                          const std::string& reason) {
    // Adds the reason to the general failure check, so that a run failing for some other cause
    // does not pass.
    expectFailureNaming(result, file);
    EXPECT_NE(result.standardError.find(reason), std::string::npos) << result.standardError;
}

TEST(ChangeSettingJob, RefusesKeysAndValuesThatWouldChangeOtherKeys) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // The text has no escaping, so each of these would be read back as something else. Written
    // unchecked, the key "x&vysl" with value "0" would end as a separate item vysl=0, and text
    // from 0x1A on would be lost to every later read.
    const Case cases[] = {
        {{"zmena", "jmeno", "A&k=v"}, "hodnota obsahuje znak '&'"},
        {{"zmena", "jmeno", "v\x1A"}, "hodnota obsahuje bajt 0x1A"},
        {{"zmena", "url", "a=b"}, "hodnota obsahuje znak '=', ktery oddeluje klic od hodnoty"},
        {{"zmena", "x&vysl", "0"}, "klic obsahuje znak '&'"},
        {{"zmena", "k=v", "0"}, "klic obsahuje znak '='"},
        {{"zmena", "k\x1A", "0"}, "klic obsahuje bajt 0x1A"},
    };
    for (const Case& c : cases) {
        // Both states matter: a refusal must leave an existing file untouched and must not create
        // a missing one. The error names the file in either case.
        for (const bool fileExists : {true, false}) {
            ProgramCopy program;
            if (fileExists) {
                writeBytes(program / "extdat.txt", defaults);
            }
            expectOneLineFailure(program.run(c.arguments), program / "extdat.txt", c.reason);
            if (fileExists) {
                EXPECT_EQ(readBytes(program / "extdat.txt"), defaults) << c.reason;
            }
            // Two entries are the program and its file; one is the program alone.
            EXPECT_EQ(sortedEntries(program.directory()).size(), fileExists ? 2u : 1u);
        }
    }
}

// Such names stay in the list, since the warning concerns only how the game will read them. "d%zz"
// brings no warning because "zz" is not a pair of hex digits, so no decoding applies. The run
// still ends with status 0.
TEST(RefreshCatalogueJob, WarnsOfNamesTheGamesUrlDecodingWouldChangeAndListsThem) {
    ProgramCopy program;
    touch(program / "a+b.mjo");
    touch(program / "c%41.mjo");
    touch(program / "d%zz.mjo");
    touch(program / "e.mjo");
    const ProcessResult result = program.run({"init"}, inLocale("C"));
    EXPECT_EQ(result.exitCode, 0);
    const std::string dir = program.directory().string();
    EXPECT_EQ(result.standardError,
              "tilvard: Soubor " + dir +
                  "/a+b.mjo: varovani: v katalogu, ale hra jeho jmeno precte jinak, obsahuje "
                  "znak '+', ktery hra cte jako mezeru\n"
                  "tilvard: Soubor " +
                  dir +
                  "/c%41.mjo: varovani: v katalogu, ale hra jeho jmeno precte jinak, obsahuje "
                  "znak '%' a dve sestnactkove cislice, ktere hra cte jako jeden bajt\n");
    // The "&" after "e," pins the end of the list, so an extra name would be noticed. The leading
    // :: is needed because plain testing:: means tilvard::testing inside this namespace.
    EXPECT_THAT(readBytes(program / "extdat.txt"), ::testing::HasSubstr("&mah=a+b,c%41,d%zz,e,&"));
}

// Unlike a name that is merely decoded differently, these would break the file: "&" would start a
// new item such as hiscore=0, "," would split one name into two, and 0x1A would end the text. They
// are left out and reported, yet the run counts as a success.
TEST(RefreshCatalogueJob, LeavesOutAndNamesEntriesHoldingSeparators) {
    ProgramCopy program;
    touch(program / "a.mjo");
    touch(program / "b&hiscore=0.mjo");
    touch(program / "z\x1A.mjo");
    touch(program / "c,d.mjo");
    const std::string expected =
        "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1&mah=a,&ptsk=&odm=";
    const std::string dir = program.directory().string();
    // The lines come in sorted order b, c, z although z was created before c. The byte 0x1A is
    // reported as the four characters \x1A, not as a raw control character.
    const std::string report = "tilvard: Soubor " + dir +
                               "/b&hiscore=0.mjo: vynechan z katalogu, jmeno obsahuje znak "
                               "'&', ktery oddeluje polozky\n"
                               "tilvard: Soubor " +
                               dir +
                               "/c,d.mjo: vynechan z katalogu, jmeno obsahuje znak ',', "
                               "ktery oddeluje jmena v seznamu\n"
                               "tilvard: Soubor " +
                               dir +
                               "/z\\x1A.mjo: vynechan z katalogu, jmeno obsahuje bajt 0x1A, "
                               "ktery ukoncuje text\n";
    // The second run works on the file the first one wrote and must report the same entries again,
    // with no change to the text.
    for (int run = 0; run < 2; ++run) {
        const ProcessResult result = program.run({"init"}, inLocale("C"));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, report);
        EXPECT_EQ(readBytes(program / "extdat.txt"), expected) << run;
    }
}

// Entries that are no plain file, and a file past the size limit, are never read: the run
// ends at once with one line, and nothing changes.
TEST(SettingsJobs, RefuseSpecialAndHugeFilesAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        const char* reason;
    };
    // Each entry punishes a plain open and read: a FIFO blocks until a writer appears, /dev/zero
    // never ends, and the sparse file would take 2 GB of memory while using almost no disk space.
    // The lambdas capture nothing, which lets them convert to the function pointer in Case.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "neni to obycejny soubor"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "neni to obycejny soubor"},
        {"a 2 GB sparse file",
         [](const fs::path& f) {
             // The temporary stream only creates the file, because resize_file needs an existing
             // one.
             std::ofstream{f};
             fs::resize_file(f, std::uintmax_t{2} << 30);
         },
         "soubor je vetsi nez 16 MiB"},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"init"}, std::vector<std::string>{"zmena", "upo", "0"}}) {
            ProgramCopy program;
            const fs::path file = program / "extdat.txt";
            c.make(file);
            // symlink_status looks at the link itself. Following it would give the type of
            // /dev/zero and miss a link that had been replaced.
            const auto before = fs::symlink_status(file).type();
            expectOneLineFailure(program.run(arguments), file, c.reason);
            EXPECT_EQ(fs::symlink_status(file).type(), before) << c.what;
            EXPECT_EQ(sortedEntries(program.directory()).size(), 2u) << c.what;
            // Only the sparse file is regular, so this checks that its size of 2147483648 bytes
            // was not cut or rewritten.
            if (before == fs::file_type::regular) {
                EXPECT_EQ(fs::file_size(file), std::uintmax_t{2} << 30);
            }
        }
    }
}

// Parallel runs that each change another key all keep their change.
TEST(SettingsJobs, ConcurrentRunsKeepEveryUpdate) {
    ProgramCopy program;
    touch(program / "a.mjo");
    writeBytes(program / "extdat.txt", defaults);
    constexpr int kChanges = 20;
    constexpr int kRefreshes = 5;
    // Sized before the threads start: each one writes only its own element, so no lock is needed
    // and no reallocation can move the results.
    std::vector<ProcessResult> results(kChanges + kRefreshes);
    std::vector<std::thread> runs;
    // The runs queue on one lock, each with two flushes to disk, so on a loaded machine the
    // last waits for all the others: the time limit only guards against a hang.
    RunOptions patient;
    patient.timeout = std::chrono::minutes(3);
    RunOptions patientInC = inLocale("C");
    patientInC.timeout = patient.timeout;
    for (int i = 0; i < kChanges + kRefreshes; ++i) {
        // i is captured by value because the loop goes on changing it while the threads run; the
        // other locals are shared by reference and outlive the joins below.
        runs.emplace_back([&, i] {
            results[static_cast<std::size_t>(i)] =
                i < kChanges
                    ? program.run({"zmena", "k" + std::to_string(i), std::to_string(i)}, patient)
                    : program.run({"init"}, patientInC);
        });
    }
    for (std::thread& run : runs) {
        run.join();
    }
    for (const ProcessResult& result : results) {
        expectSuccess(result);
    }
    const std::string text = readBytes(program / "extdat.txt");
    for (int i = 0; i < kChanges; ++i) {
        const std::string item = "k" + std::to_string(i) + "=" + std::to_string(i);
        EXPECT_EQ(settings::findSetting(text, "k" + std::to_string(i)), std::to_string(i)) << text;
        // Looks for a second copy after the first. The "=" keeps k1 from matching inside "k11=11".
        // If the item were missing, npos + 1 would wrap to 0 and this check would pass, so the
        // check above is the one that catches a lost update.
        EXPECT_EQ(text.find(item, text.find(item) + 1), std::string::npos) << item;
    }
    // findSetting returns an empty string both for an absent key and for an empty value, so the
    // presence of ptsk and odm has to be tested in the raw text.
    for (const char* key : {"mah", "ptsk", "odm"}) {
        EXPECT_NE(text.find(std::string("&") + key + "="), std::string::npos) << text;
    }
    EXPECT_EQ(settings::findSetting(text, "mah"), "a,");
    EXPECT_EQ(sortedEntries(program.directory()),
              (std::vector<std::string>{"a.mjo", "extdat.txt", "tilvard"}));
}

// Past a file size limit a write fails like any other: one line, the old file, nothing left.
// The refresh, whose first key alone would fit, is one replacement and leaves the old file.
TEST(SettingsJobs, AFileSizeLimitIsAnOrdinaryWriteFailure) {
    ProgramCopy program;
    for (int i = 0; i < 60; ++i) {
        touch(program / ("layout" + std::to_string(i) + ".mjo"));
    }
    fs::create_directory(program / "potisky");
    for (int i = 0; i < 60; ++i) {
        touch(program / "potisky" / ("faces" + std::to_string(i) + ".swf"));
    }
    writeBytes(program / "extdat.txt", defaults);
    // The 60 layout names with commas take 530 bytes, so 68 + 5 + 530 = 603 fits after "&mah=".
    // The 60 face names add 6 + 470 with "&ptsk=", which makes 1079 and passes the limit.
    const std::size_t limit = 1024; // "mah" fits, "ptsk" does not
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"zmena", "jmeno", std::string(4000, 'v')},
          std::vector<std::string>{"init"}}) {
        const std::optional<ProcessResult> result = runLimited(program, limit, arguments);
        if (!result) {
            GTEST_SKIP() << "no prlimit";
        }
        // Exceeding the limit raises SIGXFSZ, which by default kills the process. Exit status 1
        // with a message therefore requires that the program survives the signal and sees the
        // write fail.
        expectOneLineFailure(*result, program / "extdat.txt", "soubor je prilis velky");
        EXPECT_EQ(readBytes(program / "extdat.txt"), defaults) << arguments[0];
        // 60 layouts, the potisky folder, extdat.txt and the program make 63; a partly written
        // temporary file would be the 64th.
        EXPECT_EQ(sortedEntries(program.directory()).size(), 63u) << arguments[0];
    }
}

TEST(SettingsJobs, KeepExtendedAttributesAndRefuseHardLinkedFiles) {
    ProgramCopy program;
    const fs::path file = program / "extdat.txt";
    writeBytes(file, defaults);
    // Not every file system accepts user attributes; where this call fails, only the hard link
    // half of the test runs.
    if (::setxattr(file.c_str(), "user.tilvard", "kept", 4, 0) == 0) {
        expectSuccess(program.run({"zmena", "upo", "0"}));
        // The attribute is stored as four bytes without a terminator, so the zeroed buffer
        // supplies the end of the string.
        char value[8] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.tilvard", value, sizeof value), 4);
        EXPECT_EQ(std::string(value), "kept");
    }
    writeBytes(file, defaults);
    // Putting a new file in place of one name would leave copy.txt with the old content and break
    // the pair. The jobs must refuse, and the link count of 2 confirms that both names still share
    // one file.
    fs::create_hard_link(file, program / "copy.txt");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"init"}, std::vector<std::string>{"zmena", "upo", "0"}}) {
        expectOneLineFailure(program.run(arguments), file, "vice pevnych odkazu");
        EXPECT_EQ(readBytes(file), defaults);
        EXPECT_EQ(fs::hard_link_count(file), 2u);
    }
}

} // namespace
} // namespace tilvard
