/*
 * Checks how the names of files in a program directory end up as comma-terminated lists in its
 * settings file. One group of tests calls the listing function directly with a pattern, the other
 * runs the refresh and reads the file back, either whole or one key at a time. A refresh combines
 * the existing settings with the lists it finds, then derives the chosen face set and the shortcut
 * switch from them. The fixture gives each test an empty directory and a fixed locale, so the
 * expected order is exact.
 */
#include "os/errors.h"
#include "settings/extern.h"
#include "settings/settings_text.h"
#include "support/faulty_system_calls.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tilvard::settings {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::readBytes;
using tilvard::testing::ScopedEnvironment;
using tilvard::testing::TempDir;
using tilvard::testing::touch;
using tilvard::testing::writeBytes;

// A program directory of its own, sorted by the root collation whatever the test runs under.
class Catalogue : public ::testing::Test {
protected:
    fs::path file() const { return dir / "extdat.txt"; }

    ScopedEnvironment locale{"LC_ALL", "C"};
    TempDir dir;
};

TEST_F(Catalogue, ListsEveryKindOfMatchingEntryWithoutRegardToCase) {
    touch(dir / "a.mjo");
    touch(dir / "B.MJO");
    touch(dir / ".mjo");                 // nothing before the extension: an empty name
    touch(dir / ".hidden.mjo");          // hidden files count
    fs::create_directory(dir / "x.mjo"); // so do directories
    fs::create_symlink("nowhere", dir / "dangling.mjo");
    // Entries are matched by name and not opened, which a pipe without a writer would show by
    // blocking. The dangling link is listed for the same reason.
    ASSERT_EQ(::mkfifo((dir / "pipe.Mjo").c_str(), 0600), 0);
    touch(dir / "c.mjo.bak");
    touch(dir / "d.mjox");
    touch(dir / "mjo");
    // Every name is followed by a comma, so the leading comma is the empty name of .mjo. The three
    // names without .mjo at the very end are absent.
    EXPECT_EQ(listFiles(dir.path(), "*.mjo"), ",.hidden,a,B,dangling,pipe,x,");
}

TEST_F(Catalogue, CutsTheLastFourBytesWhateverTheyAre) {
    // The literal is split because the letters after the escape are hexadecimal digits and would
    // otherwise be read as part of it.
    touch(dir / "\xC5\xBE"
                "aba.mjo"); // a name in UTF-8 keeps its bytes
    touch(dir / "a.b.mjo");
    EXPECT_EQ(listFiles(dir.path(), "*.mjo"), "a.b,\xC5\xBE"
                                              "aba,");
}

TEST_F(Catalogue, FindsTheSubfolderWithoutRegardToCase) {
    fs::create_directory(dir / "POTISKY");
    touch(dir / "POTISKY" / "Zen.SWF");
    touch(dir / "POTISKY" / "classic.swf");
    touch(dir / "POTISKY" / "readme.txt");
    // The pattern uses a backslash between folder and name. A folder that does not exist gives an
    // empty list, not an error.
    EXPECT_EQ(listFiles(dir.path(), "potisky\\*.swf"), "classic,Zen,");
    EXPECT_EQ(listFiles(dir.path(), "odmeny\\*.swf"), "");
}

// Both spellings exist at once, which needs a file system that tells case apart. The lists are not
// merged: only the exact folder counts.
TEST_F(Catalogue, PrefersTheFolderSpeltExactly) {
    fs::create_directory(dir / "Potisky");
    touch(dir / "Potisky" / "other.swf");
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "mine.swf");
    EXPECT_EQ(listFiles(dir.path(), "potisky\\*.swf"), "mine,");
}

TEST_F(Catalogue, AFileNamedLikeTheFolderGivesNoEntries) {
    touch(dir / "odmeny");
    EXPECT_EQ(listFiles(dir.path(), "odmeny\\*.swf"), "");
}

TEST_F(Catalogue, RefreshGivesTheExactBytesAndIsIdempotent) {
    touch(dir / "a.mjo");
    touch(dir / "B.mjo");
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    touch(dir / "potisky" / "Zen.swf");
    const std::string expected = "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=classic.swf"
                                 "&upo=1&mah=a,B,&ptsk=classic,Zen,&odm=";
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), expected);
    // The second run reads what the first one wrote, so a key appended twice or a reordered list
    // would show here.
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), expected);
}

struct PotiskCase {
    const char* what;
    std::string potisk;
    std::string expected;
};

// With potisky holding classic.swf, Zen.swf and the directory dir.swf, and a plain file
// x.swf next to the program and in potisky/sub.
TEST_F(Catalogue, KeepsANamedFaceSetOnlyWhenItIsAPlainFileOfTheFolder) {
    const PotiskCase cases[] = {
        {"an existing face set", "Zen.swf", "Zen.swf"},
        {"capitals are kept", "Classic.SWF", "Classic.SWF"},
        {"a missing face set", "gone.swf", "classic.swf"},
        {"empty text", "", "classic.swf"},
        {"a directory is no face set", "dir.swf", "classic.swf"},
        {"the folder itself", ".", "classic.swf"},
        {"a way out of the folder", "../x.swf", "classic.swf"},
        {"a way up", "..", "classic.swf"},
        {"a subfolder", "sub/x.swf", "classic.swf"},
        {"a subfolder the other way", "sub\\x.swf", "classic.swf"},
    };
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    touch(dir / "potisky" / "Zen.swf");
    fs::create_directory(dir / "potisky" / "dir.swf");
    fs::create_directory(dir / "potisky" / "sub");
    touch(dir / "potisky" / "sub" / "x.swf");
    // This file makes ../x.swf lead to something that exists, so its refusal must come from the
    // form of the name and not from a missing file.
    touch(dir / "x.swf");
    for (const PotiskCase& c : cases) {
        // Each case replaces the whole file, so nothing carries over from the case before. A
        // refused name falls back to the first entry of the list, classic.
        writeBytes(file(), "potisk=" + c.potisk);
        refreshCatalogue(dir.path());
        EXPECT_EQ(readSetting(dir.path(), "potisk"), c.expected) << c.what;
    }
}

TEST_F(Catalogue, WithoutFaceSetsThePointerBecomesEmpty) {
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=&upo=1"
                                 "&mah=&ptsk=&odm=");
    // An empty folder must act like a missing one: the value stays empty and does not become a
    // bare .swf.
    fs::create_directory(dir / "potisky");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "");
}

TEST_F(Catalogue, ShortcutsSwitchUpo) {
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "1");
    // The value is worked out afresh on each refresh: 0 while a shortcut is present, in any case
    // of letters, and 1 again once it is gone.
    touch(dir / "Hra.LNK");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "0");
    fs::remove(dir / "Hra.LNK");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readSetting(dir.path(), "upo"), "1");
}

// The first face set comes from the list as reading finds it: here a key written with
// capitals before the one the refresh writes, and a list without any comma.
TEST_F(Catalogue, ThePointerFollowsTheListReadBackFromTheFile) {
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    writeBytes(file(), "PTSK=old,&potisk=gone.swf");
    refreshCatalogue(dir.path());
    // Writing looks for the exact key and appends ptsk, while reading ignores case and finds PTSK
    // first. The name up to its comma is old, hence old.swf.
    EXPECT_EQ(readBytes(file()), "PTSK=old,&potisk=old.swf&mah=&ptsk=classic,&upo=1&odm=");
    writeBytes(file(), "PTSK=nocomma&potisk=gone.swf");
    refreshCatalogue(dir.path());
    // With no comma the first name comes out empty, and only the extension is left.
    EXPECT_EQ(readSetting(dir.path(), "potisk"), ".swf");
}

// The refresh is one change of the file: computed whole, then written once, so a failure on
// the way to the disk leaves the old bytes, and a completed run replaces the file once.
TEST_F(Catalogue, IsOneReplacementOfTheFile) {
    for (int i = 0; i < 50; ++i) {
        touch(dir / ("layout" + std::to_string(i) + ".mjo"));
    }
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "classic.swf");
    const std::string old(defaultContent);
    writeBytes(file(), old);
    // The first value fails at once, the second partway through. The 50 layout names alone add 440
    // bytes, so the new content is longer than the old size plus 100.
    for (const std::size_t after : {std::size_t{0}, old.size() + 100}) {
        tilvard::testing::FaultySystemCalls faults;
        faults.failWritesAfter = after;
        EXPECT_THROW(refreshCatalogue(dir.path()), os::IoError);
        EXPECT_EQ(readBytes(file()), old) << after;
        EXPECT_EQ(faults.renames, 0);
        // The 52 entries are 50 layouts, the potisky folder and the settings file, so no temporary
        // file is left after a failure.
        EXPECT_EQ(tilvard::testing::sortedEntries(dir.path()).size(), 52u);
    }
    tilvard::testing::FaultySystemCalls counting;
    EXPECT_TRUE(refreshCatalogue(dir.path()).empty());
    EXPECT_EQ(counting.renames, 1);
    std::string expected = old;
    // The order is part of the expected bytes, because missing keys are appended as they are set.
    // The face set comes last since it depends on the list set before it.
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"mah", listFiles(dir.path(), "*.mjo")},
          {"ptsk", "classic,"},
          {"upo", "1"},
          {"odm", ""},
          {"potisk", "classic.swf"}}) {
        expected = withSetting(expected, key, value);
    }
    EXPECT_EQ(readBytes(file()), expected);
}

// Names that the file cannot list without changing other keys are left out and reported.
TEST_F(Catalogue, LeavesOutNamesHoldingTheFilesSeparators) {
    touch(dir / "good.mjo");
    touch(dir / "b&hiscore=0.mjo");
    touch(dir / "a,b.mjo");
    touch(dir / std::string("z\x1A.mjo"));
    touch(dir / "k=v.mjo");
    fs::create_directory(dir / "potisky");
    touch(dir / "potisky" / "x&y.swf");
    touch(dir / "potisky" / "zen.swf");
    touch(dir / "a&b.lnk"); // a shortcut counts however it is named
    const std::vector<SkippedName> skipped = refreshCatalogue(dir.path());
    const std::string expected = "vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=zen.swf"
                                 "&upo=0&mah=good,&ptsk=zen,&odm=";
    EXPECT_EQ(readBytes(file()), expected);
    std::vector<std::pair<std::string, char>> seen;
    for (const SkippedName& name : skipped) {
        seen.emplace_back(name.entry.string(), name.reserved);
    }
    const std::string d = dir.path().string() + "/";
    // The skipped names are sorted by path across both folders, not grouped by list. Where a name
    // holds several separators the first is reported: & for b&hiscore=0, not the = after it.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, char>>{{d + "a,b.mjo", ','},
                                                               {d + "b&hiscore=0.mjo", '&'},
                                                               {d + "k=v.mjo", '='},
                                                               {d + "potisky/x&y.swf", '&'},
                                                               {d + "z\x1A.mjo", '\x1A'}}));
    EXPECT_EQ(listFiles(dir.path(), "*.mjo"), "good,");
    refreshCatalogue(dir.path());
    EXPECT_EQ(readBytes(file()), expected);
}

} // namespace
} // namespace tilvard::settings
