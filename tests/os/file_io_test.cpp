#include "os/errors.h"
#include "os/file_io.h"
#include "os/file_io_testing.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::readBytes;
using tilvard::testing::sortedEntries;
using tilvard::testing::TempDir;
using tilvard::testing::writeBytes;

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

class ReplaceFile : public ::testing::Test {
protected:
    void TearDown() override { os::testing::setWriteFaultAfter(std::nullopt); }
    TempDir dir;
};

TEST_F(ReplaceFile, CreatesANewFileWithTheExactBytes) {
    const std::string bytes("a\0b\r\n\x1A\xFF", 7);
    replaceFile(dir / "new.txt", bytes);
    EXPECT_EQ(readBytes(dir / "new.txt"), bytes);
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"new.txt"});
}

TEST_F(ReplaceFile, KeepsThePermissionBitsOfTheOldFile) {
    writeBytes(dir / "f", "old");
    ::chmod((dir / "f").c_str(), 0640);
    replaceFile(dir / "f", "new contents");
    EXPECT_EQ(readBytes(dir / "f"), "new contents");
    EXPECT_EQ(modeOf(dir / "f"), 0640u);
}

TEST_F(ReplaceFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "target", "old");
    fs::create_symlink("real/target", dir / "link");
    replaceFile(dir / "link", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readBytes(dir / "real" / "target"), "new");
    EXPECT_EQ(sortedEntries(dir / "real"), std::vector<std::string>{"target"});
}

TEST_F(ReplaceFile, RefusesAReadOnlyFileEvenForRoot) {
    writeBytes(dir / "ro", "keep me");
    ::chmod((dir / "ro").c_str(), 0444);
    EXPECT_THROW(replaceFile(dir / "ro", "lost"), IoError);
    EXPECT_EQ(readBytes(dir / "ro"), "keep me");
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"ro"});
}

TEST_F(ReplaceFile, RefusesADirectory) {
    fs::create_directory(dir / "d");
    try {
        replaceFile(dir / "d", "x");
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find((dir / "d").string()), std::string::npos);
    }
}

TEST_F(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
    writeBytes(dir / "f", "the old contents");
    for (std::size_t after : {std::size_t{0}, std::size_t{3}}) {
        os::testing::setWriteFaultAfter(after);
        EXPECT_THROW(replaceFile(dir / "f", "a much longer new content"), IoError);
        EXPECT_EQ(readBytes(dir / "f"), "the old contents");
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"f"});
    }
}

TEST_F(ReplaceFile, NamesTheFileAndTheReasonWhenTheDirectoryIsMissing) {
    try {
        replaceFile(dir / "missing" / "f", "x");
        FAIL() << "no error";
    } catch (const IoError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find((dir / "missing" / "f").string()), std::string::npos) << message;
        EXPECT_NE(message.find("neexistuje"), std::string::npos) << message;
    }
}

// A real full file system: a tiny tmpfs, when this process may mount one.
TEST_F(ReplaceFile, AFullDiskLeavesTheOldFile) {
    fs::create_directory(dir / "small");
    if (::mount("tmpfs", (dir / "small").c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const fs::path file = dir / "small" / "f";
    writeBytes(file, std::string(6000, 'o'));
    EXPECT_THROW(replaceFile(file, std::string(64 * 1024, 'n')), IoError);
    EXPECT_EQ(readBytes(file), std::string(6000, 'o'));
    EXPECT_EQ(sortedEntries(dir / "small"), std::vector<std::string>{"f"});
    ::umount((dir / "small").c_str());
}

TEST(ReadFileBytes, ReadsEveryByteAndNamesAMissingFile) {
    TempDir dir;
    const std::string bytes("x\0y\x1Az", 5);
    writeBytes(dir / "f", bytes);
    EXPECT_EQ(readFileBytes(dir / "f"), bytes);
    EXPECT_THROW(readFileBytes(dir / "nothing"), IoError);
}

TEST(FileKinds, TellPlainFilesAndReadOnlyFiles) {
    TempDir dir;
    writeBytes(dir / "f", "");
    fs::create_directory(dir / "d");
    EXPECT_TRUE(isPlainFile(dir / "f"));
    EXPECT_FALSE(isPlainFile(dir / "d"));
    EXPECT_FALSE(isPlainFile(dir / "none"));
    EXPECT_FALSE(isReadOnlyFile(dir / "f"));
    ::chmod((dir / "f").c_str(), 0444);
    EXPECT_TRUE(isReadOnlyFile(dir / "f"));
}

} // namespace
} // namespace tilvard::os
