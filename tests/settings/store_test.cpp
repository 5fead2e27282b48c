/*
 * Tests readSetting and writeSetting against a real directory, with failures caused by
 * permissions, a full file system or injected faults. The rule behind these tests is that a write
 * either replaces the whole file or leaves the old bytes and the directory's entries as they were.
 * Reading treats a missing file as empty, whereas the first write starts from the defaults.
 * Refused input is reported as SettingRefused, and trouble with the file itself as IoError.
 */
#include "os/errors.h"
#include "settings/extern.h"
#include "settings/settings_text.h"
#include "support/faulty_system_calls.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tilvard::settings {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::readBytes;
using tilvard::testing::sortedEntries;
using tilvard::testing::TempDir;
using tilvard::testing::writeBytes;

const std::string defaults(defaultContent);

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// directory of its own.
class SettingsStore : public ::testing::Test {
protected:
    fs::path file() const { return dir / "extdat.txt"; }

    // Expects writeSetting to fail with an IoError that names the file, and the directory to
    // hold exactly what it held before, the file with its old bytes.
    void expectRefusedWrite(const fs::path& directory, const std::string& oldBytes) {
        const auto before = sortedEntries(directory);
        try {
            // The files passed in do not hold "upo=0" as a readable item, so a write that slipped
            // through would change the bytes compared below.
            writeSetting(directory, "upo", "0");
            ADD_FAILURE() << "the write succeeded";
        } catch (const os::IoError& error) {
            EXPECT_NE(std::string(error.what()).find((directory / "extdat.txt").string()),
                      std::string::npos)
                << error.what();
        }
        // Runs after the catch block, so the old content is checked even if the write wrongly
        // succeeded.
        EXPECT_EQ(readBytes(directory / "extdat.txt"), oldBytes);
        EXPECT_EQ(sortedEntries(directory), before);
    }

    TempDir dir;
};

TEST_F(SettingsStore, AMissingFileReadsEmptyAndIsCreatedOnlyByAWrite) {
    // Reading does not fall back to the defaults: potisk is empty now and becomes "potisky.swf"
    // only once a write has put the defaults on disk.
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "");
    EXPECT_TRUE(sortedEntries(dir.path()).empty());

    writeSetting(dir.path(), "mah", "a,");
    EXPECT_EQ(readBytes(file()), defaults + "&mah=a,");
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"extdat.txt"});
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "potisky.swf");
    EXPECT_EQ(readSetting(dir.path(), "mah"), "a,");
}

TEST_F(SettingsStore, AnEmptyFileTakesJustTheOneItem) {
    // An empty file is not a missing one: the defaults are not brought in, and the new item stands
    // alone.
    writeBytes(file(), "");
    EXPECT_EQ(readSetting(dir.path(), "vysl"), "");
    writeSetting(dir.path(), "k", "v");
    EXPECT_EQ(readBytes(file()), "k=v");
}

TEST_F(SettingsStore, LetterCaseOfKeysAndTheFirstMatch) {
    writeBytes(file(), "Potisk=x.swf&upo=1");
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "x.swf");
    writeSetting(dir.path(), "potisk", "y.swf");
    EXPECT_EQ(readBytes(file()), "Potisk=x.swf&upo=1&potisk=y.swf");
    // The write compares exactly and appends a second item, but the read lower-cases the file's
    // key and takes the first match. The old value therefore still wins after the write.
    EXPECT_EQ(readSetting(dir.path(), "potisk"), "x.swf");
}

TEST_F(SettingsStore, ADirectoryNamedLikeTheFileCountsAsNoFileAndCannotBeReplaced) {
    fs::create_directory(file());
    // Reading treats the directory like an absent file, while writing must fail, because a file
    // cannot take the directory's place.
    EXPECT_EQ(readSetting(dir.path(), "upo"), "");
    EXPECT_THROW(writeSetting(dir.path(), "upo", "0"), os::IoError);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"extdat.txt"});
}

TEST_F(SettingsStore, AReadOnlyFileIsNeverReplaced) {
    writeBytes(file(), defaults);
    ::chmod(file().c_str(), 0444);
    expectRefusedWrite(dir.path(), defaults);
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // The mask drops the file type bits, leaving only the permission bits to compare.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(SettingsStore, AFailingWriteLeavesTheOldBytes) {
    // The part behind 0x1A is invisible to a read and would be lost in a successful write, so
    // finding it again proves that the file was not rewritten.
    const std::string old = "a=1\r\n\x1A tail";
    writeBytes(file(), old);
    // Covers a failure from the very start and one that sets in later; the fault object lives for
    // one round only.
    for (std::size_t after : {std::size_t{0}, std::size_t{4}}) {
        tilvard::testing::FaultySystemCalls faults;
        faults.failWritesAfter = after;
        expectRefusedWrite(dir.path(), old);
    }
}

TEST_F(SettingsStore, AFailingFirstWriteCreatesNoFile) {
    tilvard::testing::FaultySystemCalls faults;
    // With no earlier file there is nothing to preserve, so a failed write must leave the
    // directory empty and not a partial extdat.txt.
    faults.failWritesAfter = 10;
    EXPECT_THROW(writeSetting(dir.path(), "mah", ""), os::IoError);
    EXPECT_TRUE(sortedEntries(dir.path()).empty());
}

// A directory this process may not write: only when the permission bits bind it (not root).
TEST_F(SettingsStore, AReadOnlyDirectoryLeavesTheOldBytes) {
    writeBytes(file(), defaults);
    ::chmod(dir.path().c_str(), 0555);
    if (::access(dir.path().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this process may write any directory";
    }
    expectRefusedWrite(dir.path(), defaults);
}

// A real full file system: a small tmpfs, when this process may mount one.
TEST_F(SettingsStore, AFullDiskLeavesTheOldBytes) {
    const fs::path small = dir / "small";
    fs::create_directory(small);
    // Mounting usually needs root, so an ordinary user skips this test. The size of 64k means
    // 65536 bytes.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    // Unmounts on every way out of the test, including an exception. As a local it is destroyed
    // before the fixture's temporary directory, which could not be removed while something is
    // mounted inside it.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{small};
    // This is 68 + 5 + 40000 = 40073 bytes. The new text adds "&ptsk=" and another 40000, which
    // makes 80079 and exceeds the file system.
    const std::string old = defaults + "&mah=" + std::string(40000, 'm');
    writeBytes(small / "extdat.txt", old);
    // The new content does not fit next to the old one.
    try {
        writeSetting(small, "ptsk", std::string(40000, 'p'));
        ADD_FAILURE() << "the write succeeded";
    } catch (const os::IoError& error) {
        // Checks the reason as well, so that a failure from another cause does not pass for a full
        // disk.
        EXPECT_NE(std::string(error.what()).find("misto"), std::string::npos) << error.what();
    }
    EXPECT_EQ(readBytes(small / "extdat.txt"), old);
    EXPECT_EQ(sortedEntries(small), std::vector<std::string>{"extdat.txt"});
}

TEST_F(SettingsStore, AFileThatCannotBeReadIsAnError) {
    writeBytes(file(), defaults);
    ::chmod(file().c_str(), 0000);
    // The permission bits do not bind root, for whom the expected errors would never come.
    if (::access(file().c_str(), R_OK) == 0) {
        GTEST_SKIP() << "this process may read any file";
    }
    EXPECT_THROW(readSetting(dir.path(), "upo"), os::IoError);
    // A write needs the old items first, so it fails too; starting from the defaults would wipe
    // out settings that merely could not be read.
    EXPECT_THROW(writeSetting(dir.path(), "upo", "0"), os::IoError);
}

TEST_F(SettingsStore, WritesThroughALinkAndKeepsThePermissionBits) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "data", defaults);
    ::chmod((dir / "real" / "data").c_str(), 0640);
    // The relative target is resolved from the directory holding the link, and its name differs
    // from extdat.txt, so the write really has to follow the link.
    fs::create_symlink("real/data", file());
    writeSetting(dir.path(), "upo", "0");
    // Replacing the file at the link's own path would have turned the link into a plain file and
    // left the real one unchanged.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readSetting(dir.path(), "upo"), "0");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "real" / "data").c_str(), &info), 0);
    // A newly created file would take its mode from the umask, so 0640 shows that the old bits
    // were carried over.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The file's structure has no escaping: a key or value that would rewrite other items is
// refused before anything is read or written.
TEST_F(SettingsStore, RefusesKeysAndValuesThatBreakTheItems) {
    struct Case {
        std::string key;
        std::string value;
        const char* reason;
    };
    // The explicit length of 2 counts the letter and the byte 0x1A. Each reason is only the
    // beginning of the message's explanation, which may go on after it.
    const Case cases[] = {
        {"A&k", "v", "klic obsahuje znak '&'"},
        {"k=v", "v", "klic obsahuje znak '='"},
        {std::string("k\x1A", 2), "v", "klic obsahuje bajt 0x1A"},
        {"jmeno", "A&k=v", "hodnota obsahuje znak '&'"},
        {"jmeno", std::string("v\x1A", 2), "hodnota obsahuje bajt 0x1A"},
        {"url", "a=b", "hodnota obsahuje znak '='"},
        {"x&vysl", "0", "klic obsahuje znak '&'"},
    };
    writeBytes(file(), defaults);
    for (const Case& c : cases) {
        try {
            writeSetting(dir.path(), c.key, c.value);
            ADD_FAILURE() << c.key << " was written";
        } catch (const SettingRefused& refused) {
            const std::string message = refused.what();
            // Matching at position 0 fixes the message from its first word through the path to the
            // reason.
            EXPECT_EQ(message.rfind("Soubor " + file().string() + ": nelze zapsat: " + c.reason, 0),
                      0u)
                << message;
        }
        EXPECT_EQ(readBytes(file()), defaults) << c.key;
    }
    // What the structure can hold is written as before: "," anywhere.
    writeSetting(dir.path(), "a,b", "x,y,");
    // A comma separates names inside a list value but has no meaning to the item structure, so it
    // is accepted in keys and values alike.
    EXPECT_EQ(readBytes(file()), defaults + "&a,b=x,y,");
}

} // namespace
} // namespace tilvard::settings
