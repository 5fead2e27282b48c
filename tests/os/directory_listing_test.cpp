/*
 * Tests lookups that find files and folders without regard to the case of A to Z, on a file system
 * that does tell cases apart. matchesMaskIgnoringCase compares one name with a mask,
 * matchingEntries lists the matching names of a folder, and the other two look for a single folder
 * or plain file. For matchingEntries a missing folder is an empty result, while one that exists
 * but cannot be read is an error.
 */
#include "os/directory_listing.h"
#include "os/errors.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::TempDir;
using tilvard::testing::touch;

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

TEST(MaskMatching, IgnoresTheCaseOfAToZOnly) {
    // The star may take nothing, as in .mjo, and must be able to grow past an early match: in
    // a.mjo.mjo it has to take a.mjo. The question mark needs a character, so a?c does not match
    // ac.
    const MaskCase cases[] = {
        {"a.mjo", "*.mjo", true},
        {"A.MJO", "*.mjo", true},
        {".mjo", "*.mjo", true},
        {"a.mjo.mjo", "*.mjo", true},
        {"a.mjox", "*.mjo", false},
        {"amjo", "*.mjo", false},
        {"a.mj", "*.mjo", false},
        {"", "*", true},
        {"", "*.mjo", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"xaybzc", "*a*b*c", true},
        {"xaybz", "*a*b*c", false},
        {"\xC3\x81.mjo", "\xC3\xA1.mjo", false}, // letters outside A to Z keep their case
        {"a.m\xC3\xA1", "*.M\xC3\xA1", true},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(matchesMaskIgnoringCase(c.name, c.mask), c.matches) << c.name << " " << c.mask;
    }
}

TEST(MatchingEntries, GivesNothingForAMissingFolderOrAFile) {
    TempDir dir;
    touch(dir / "file");
    EXPECT_TRUE(matchingEntries(dir / "missing", "*").empty());
    EXPECT_TRUE(matchingEntries(dir / "file", "*").empty());
    std::vector<std::string> all = matchingEntries(dir.path(), "*");
    EXPECT_EQ(all, std::vector<std::string>{"file"}); // never "." or ".."
}

TEST(MatchingEntries, AFolderThatCannotBeReadIsAnError) {
    TempDir dir;
    fs::create_directory(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0000);
    // Root may read a directory whatever its mode bits say, and then there is no error to observe.
    if (::access((dir / "locked").c_str(), R_OK) == 0) {
        GTEST_SKIP() << "this process may read any directory";
    }
    EXPECT_THROW(matchingEntries(dir / "locked", "*"), IoError);
}

TEST(FindSubdirectory, PrefersTheExactSpellingThenTheFirstByBytes) {
    TempDir dir;
    EXPECT_FALSE(findSubdirectoryIgnoringCase(dir.path(), "potisky"));
    touch(dir / "potisky"); // a file is no folder
    EXPECT_FALSE(findSubdirectoryIgnoringCase(dir.path(), "potisky"));
    fs::create_directory(dir / "pOTISKY");
    fs::create_directory(dir / "Potisky");
    // P is 0x50 and p is 0x70, so Potisky comes first by bytes; the plain file with the exact
    // spelling is passed over.
    EXPECT_EQ(findSubdirectoryIgnoringCase(dir.path(), "potisky"), dir / "Potisky");
    EXPECT_EQ(findSubdirectoryIgnoringCase(dir.path(), "pOTISKY"), dir / "pOTISKY");
    fs::create_directory(dir / "real");
    fs::create_symlink("real", dir / "ODMENY");
    EXPECT_EQ(findSubdirectoryIgnoringCase(dir.path(), "odmeny"), dir / "ODMENY");
    // The folder real exists, so "real/" and the name with a zero byte could find it if they were
    // handed to the system as they are.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "real/", std::string("real\0x", 6)}) {
        EXPECT_FALSE(findSubdirectoryIgnoringCase(dir.path(), bad)) << bad;
    }
}

TEST(ContainsPlainFile, TakesOnlyPlainFilesOfThatFolder) {
    TempDir dir;
    touch(dir / "Classic.SWF");
    fs::create_directory(dir / "folder.swf");
    // A link is judged by what it points to: link.swf counts as a plain file, dirlink.swf does
    // not.
    fs::create_symlink("Classic.SWF", dir / "link.swf");
    fs::create_symlink("folder.swf", dir / "dirlink.swf");
    EXPECT_TRUE(containsPlainFileIgnoringCase(dir.path(), "classic.swf"));
    EXPECT_TRUE(containsPlainFileIgnoringCase(dir.path(), "LINK.swf"));
    EXPECT_FALSE(containsPlainFileIgnoringCase(dir.path(), "folder.swf"));
    EXPECT_FALSE(containsPlainFileIgnoringCase(dir.path(), "dirlink.swf"));
    EXPECT_FALSE(containsPlainFileIgnoringCase(dir.path(), "classic.sw"));
    EXPECT_FALSE(containsPlainFileIgnoringCase(dir / "missing", "classic.swf"));
    fs::create_directory(dir / "inner");
    touch(dir / "inner" / "x.swf");
    // Both inner/x.swf and ./Classic.SWF lead to existing files; they are refused because the name
    // must be a single entry, not a path.
    for (const char* bad : {"", ".", "..", "inner/x.swf", "./Classic.SWF"}) {
        EXPECT_FALSE(containsPlainFileIgnoringCase(dir.path(), bad)) << bad;
    }
}

} // namespace
} // namespace tilvard::os
