/*
 * Tests the operations that replace, read and classify files, and the lock that orders rewriters,
 * against real files in a temporary directory. Most tests follow one pattern: put an old file in
 * place, run replaceFile, then check the bytes, the mode or the error, and list the directory to
 * prove that no temporary file stayed. A FaultySystemCalls object is not passed to the code under
 * test: it acts by being alive, so its scope decides which calls fail. Tests that need a killed
 * process or a second lock user fork a child and judge it by its wait status and by what it left
 * on disk.
 */
#include "os/errors.h"
#include "os/file_io.h"
#include "os/rewrite_lock.h"
#include "support/faulty_system_calls.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;
using tilvard::testing::readBytes;
using tilvard::testing::sortedEntries;
using tilvard::testing::TempDir;
using tilvard::testing::writeBytes;

// The mask 07777 drops the file type and keeps the permission bits along with set-user-ID,
// set-group-ID and sticky, so the result can be compared with a plain octal mode.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

class ReplaceFile : public ::testing::Test {
protected:
    TempDir dir;
};

// Only IoError becomes a message; any other exception passes through and fails the test. "no
// error" holds none of the reasons the callers search for, so an operation that wrongly succeeds
// fails their check and shows up in the output.
std::string messageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const IoError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(ReplaceFile, CreatesANewFileWithTheExactBytes) {
    // The length has to be given: the second byte is a NUL, at which a plain C string would end.
    // The seven bytes are a, NUL, b, CR, LF, 0x1A and 0xFF, so a text conversion or a stop at a
    // control byte would show.
    const std::string bytes("a\0b\r\n\x1A\xFF", 7);
    replaceFile(dir / "new.txt", bytes);
    EXPECT_EQ(readBytes(dir / "new.txt"), bytes);
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"new.txt"});
}

TEST_F(ReplaceFile, KeepsThePermissionBitsOfTheOldFile) {
    writeBytes(dir / "f", "old");
    ::chmod((dir / "f").c_str(), 0640);
    // Under the common umask 022 a file newly created with 0666 gets 0644, so finding 0640
    // afterwards shows that the bits were carried over from the old file.
    replaceFile(dir / "f", "new contents");
    EXPECT_EQ(readBytes(dir / "f"), "new contents");
    EXPECT_EQ(modeOf(dir / "f"), 0640u);
}

TEST_F(ReplaceFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "target", "old");
    // The link text is relative and is resolved from the link's own folder, not from the working
    // directory, so replaceFile has to resolve it the same way.
    fs::create_symlink("real/target", dir / "link");
    replaceFile(dir / "link", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(readBytes(dir / "real" / "target"), "new");
    // The listing is taken where the target lives, so that a temporary file left beside the real
    // file, rather than beside the link, is caught.
    EXPECT_EQ(sortedEntries(dir / "real"), std::vector<std::string>{"target"});
}

TEST_F(ReplaceFile, RefusesAReadOnlyFileEvenForRoot) {
    writeBytes(dir / "ro", "keep me");
    ::chmod((dir / "ro").c_str(), 0444);
    // A rename asks for write permission on the directory, not on the file it replaces, so the
    // system alone would let this through. The refusal has to come from replaceFile looking at the
    // mode.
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

// Every step of a replacement failing, with unnamed temporary files and with the named
// fallback: the old bytes stay, nothing else is left, and the reason reads in Czech.
TEST_F(ReplaceFile, AFailureAtAnyStepLeavesTheOldFileAndNoLeftovers) {
    struct Case {
        const char* what;
        std::function<void(tilvard::testing::FaultySystemCalls&)> inject;
        const char* reason;
    };
    // The first two cases leave writeError at its default, which reads as a full disk. Each later
    // case sets the error of one step and expects the reason for that errno, so a wrong step or a
    // lost errno gives a different text.
    const Case cases[] = {
        {"the first write", [](auto& f) { f.failWritesAfter = 0; }, "na disku neni misto"},
        {"a later write", [](auto& f) { f.failWritesAfter = 3; }, "na disku neni misto"},
        {"a file size limit",
         [](auto& f) {
             f.failWritesAfter = 3;
             f.writeError = EFBIG;
         },
         "soubor je prilis velky"},
        {"the flush", [](auto& f) { f.fsyncError = EIO; }, "chyba vstupu a vystupu"},
        {"naming the file", [](auto& f) { f.linkError = EMLINK; }, "prilis mnoho odkazu"},
        {"the rename", [](auto& f) { f.renameError = EXDEV; }, "na ruznych systemech souboru"},
        {"an attribute", [](auto& f) { f.setAttributeError = EDQUOT; }, "kvota"},
    };
    writeBytes(dir / "f", "the old contents");
    // The attribute case can only fail if the old file has an attribute to copy. Where the file
    // system refuses user attributes, that case is skipped and the others still run.
    const bool attributes = ::setxattr((dir / "f").c_str(), "user.kept", "1", 1, 0) == 0;
    for (const bool unnamed : {true, false}) {
        for (const Case& c : cases) {
            const std::string reason = c.reason;
            // Seven cases in two modes make 14 rounds. The named mode drops the link case, which
            // leaves 13, and without attributes both modes drop one more, which leaves 11.
            if ((!attributes && reason == "kvota") ||
                (!unnamed && std::string(c.what) == "naming the file")) {
                continue; // no attribute to copy; a named file needs no link
            }
            // Made anew in each round, so that no fault set by one case is still active in the
            // next, and gone before the next round begins.
            tilvard::testing::FaultySystemCalls faults;
            faults.noUnnamedFiles = !unnamed;
            c.inject(faults);
            const std::string message =
                messageOf([&] { replaceFile(dir / "f", "a much longer new content"); });
            // The path must be followed directly by a colon and a space, which ties the message to
            // the target and not to the temporary file.
            EXPECT_NE(message.find((dir / "f").string() + ": "), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
            EXPECT_EQ(readBytes(dir / "f"), "the old contents") << c.what;
            EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"f"}) << c.what;
        }
    }
}

// A process killed in the middle of writing leaves the old file and no other.
TEST_F(ReplaceFile, AKilledRunLeavesNothingBehind) {
    // Only an unnamed file vanishes by itself when its process dies; a named one would stay in the
    // directory. The promise is therefore tested only where O_TMPFILE works. The probe has no
    // name, so closing it is all the cleanup it needs.
    const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "this file system has no unnamed files";
    }
    ::close(probe);
    writeBytes(dir / "f", "the old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The faults are set up in the child only, so the parent survives to look at the directory. If
    // the kill does not happen, _exit ends the child with status 0, which the signal check below
    // rejects, and keeps it from running the rest of the test a second time.
    if (child == 0) {
        tilvard::testing::FaultySystemCalls faults;
        faults.failWritesAfter = 5;
        faults.killInsteadOfFailing = true;
        replaceFile(dir / "f", std::string(100000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(readBytes(dir / "f"), "the old contents");
    EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"f"});
}

// Killed between naming its file and the rename, a run leaves a short-named file; the next
// rewrite of the same target takes that name again and so removes it.
TEST_F(ReplaceFile, TheNextRewriteRemovesWhatAKilledRunLeft) {
    // Both modes matter here, because an unnamed file also gets a name just before the rename, and
    // from then on a kill leaves it behind.
    for (const bool unnamed : {true, false}) {
        writeBytes(dir / "f", "the old contents");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tilvard::testing::FaultySystemCalls faults;
            faults.noUnnamedFiles = !unnamed;
            faults.killAtRename = true;
            replaceFile(dir / "f", "lost");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(readBytes(dir / "f"), "the old contents");
        // The two entries are the old file and the temporary one. Without this check the test
        // would also pass if the child had left nothing to clean up.
        EXPECT_EQ(sortedEntries(dir.path()).size(), 2u) << "the killed run's file";
        // The parent has no fault object, so this rewrite uses the ordinary calls in both rounds,
        // whichever way the killed child had made its file.
        replaceFile(dir / "f", "new");
        EXPECT_EQ(readBytes(dir / "f"), "new");
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"f"});
    }
}

// The first round creates the file and the second replaces it, and the outcome must look the same
// whether or not unnamed files are available.
TEST_F(ReplaceFile, UsesAnUnnamedFileAndFallsBackToANamedOne) {
    for (const bool unnamed : {true, false}) {
        tilvard::testing::FaultySystemCalls calls;
        calls.noUnnamedFiles = !unnamed;
        replaceFile(dir / "f", unnamed ? "first" : "second");
        EXPECT_EQ(readBytes(dir / "f"), unnamed ? "first" : "second");
        // Even an unnamed file takes its place through one rename: a link cannot replace a name
        // that already exists.
        EXPECT_EQ(calls.renames, 1);
        EXPECT_EQ(sortedEntries(dir.path()), std::vector<std::string>{"f"});
        // Contents and listing are the same on both routes, so only this counter tells whether the
        // unnamed one was tried at all.
        if (unnamed && calls.unnamedFilesOpened == 0) {
            ADD_FAILURE() << "no unnamed file was asked for";
        }
    }
}

// The temporary name stays short whatever the target's name: 255 bytes is the usual limit.
TEST_F(ReplaceFile, ReplacesATargetWithTheLongestName) {
    // A temporary name made by adding even one byte to a 255-byte name would be refused with
    // ENAMETOOLONG.
    for (const std::size_t length : {std::size_t{241}, std::size_t{255}}) {
        const std::string name(length, 'n');
        writeBytes(dir / name, "old");
        replaceFile(dir / name, "new");
        EXPECT_EQ(readBytes(dir / name), "new");
        for (const bool unnamed : {true, false}) {
            tilvard::testing::FaultySystemCalls calls;
            calls.noUnnamedFiles = !unnamed;
            replaceFile(dir / name, "newer");
            EXPECT_EQ(readBytes(dir / name), "newer");
        }
        fs::remove(dir / name);
    }
}

TEST_F(ReplaceFile, KeepsExtendedAttributes) {
    writeBytes(dir / "f", "old");
    if (::setxattr((dir / "f").c_str(), "user.tilvard", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "this file system has no user attributes";
    }
    replaceFile(dir / "f", "new");
    // The attribute is stored as four bytes without a terminator. The zeroed buffer supplies the
    // NUL that the conversion to std::string below stops at.
    char value[16] = {};
    ASSERT_EQ(::getxattr((dir / "f").c_str(), "user.tilvard", value, sizeof value), 4);
    EXPECT_EQ(std::string(value), "kept");
    EXPECT_EQ(readBytes(dir / "f"), "new");
}

TEST_F(ReplaceFile, RefusesAFileWithSeveralHardLinks) {
    writeBytes(dir / "f", "shared");
    fs::create_hard_link(dir / "f", dir / "g");
    // A rename would point g at a new file while f kept the old one, silently parting two names
    // that shared their contents. A link count of 2 afterwards shows that they still belong
    // together.
    const std::string message = messageOf([&] { replaceFile(dir / "g", "split"); });
    EXPECT_NE(message.find("vice pevnych odkazu"), std::string::npos) << message;
    EXPECT_EQ(readBytes(dir / "f"), "shared");
    EXPECT_EQ(fs::hard_link_count(dir / "f"), 2u);
    EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"f", "g"}));
}

TEST_F(ReplaceFile, SaysWhenTheFileSystemIsReadOnly) {
    fs::create_directory(dir / "ro");
    // Mounting needs privileges that an ordinary test run lacks, hence the skip. The file is
    // written while the mount is still writable, and only then is it remounted read-only.
    if (::mount("tmpfs", (dir / "ro").c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    writeBytes(dir / "ro" / "f", "old");
    ASSERT_EQ(::mount(nullptr, (dir / "ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const std::string message = messageOf([&] { replaceFile(dir / "ro" / "f", "new"); });
    EXPECT_NE(message.find("system souboru je jen pro cteni"), std::string::npos) << message;
    EXPECT_EQ(readBytes(dir / "ro" / "f"), "old");
    ::umount((dir / "ro").c_str());
}

TEST_F(ReplaceFile, NamesTheFileAndTheReasonWhenTheDirectoryIsMissing) {
    try {
        replaceFile(dir / "missing" / "f", "x");
        FAIL() << "no error";
    } catch (const IoError& error) {
        // The message must name the file that was asked for, not just the folder that is missing.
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
    // Nothing is injected here. With 4 KiB pages the 16 KiB mount has four; the old 6000 bytes
    // take two, and the 64 KiB of new contents would not fit even in an empty mount.
    EXPECT_THROW(replaceFile(file, std::string(64 * 1024, 'n')), IoError);
    EXPECT_EQ(readBytes(file), std::string(6000, 'o'));
    EXPECT_EQ(sortedEntries(dir / "small"), std::vector<std::string>{"f"});
    ::umount((dir / "small").c_str());
}

// Only a plain file is read, never waiting on the open, and never more than the limit.
TEST(ReadFileBytes, RefusesSpecialAndOversizedFilesAtOnce) {
    TempDir dir;
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Reading /dev/zero never reaches an end, and the link checks that the kind of the target
    // counts, not that of the link.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");
    writeBytes(dir / "eleven", "elevenbytes");
    { std::ofstream sparse(dir / "sparse", std::ios::binary); }
    // The file is 2 << 30 = 2147483648 bytes long, but growing it this way writes no data, so it
    // costs next to no disk space.
    fs::resize_file(dir / "sparse", std::uintmax_t{2} << 30);
    struct Case {
        const char* name;
        std::size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", kMaxFileBytes, "neni to obycejny soubor"},
        {"zero", kMaxFileBytes, "neni to obycejny soubor"},
        {"folder", kMaxFileBytes, "neni to obycejny soubor"},
        {"sparse", kMaxFileBytes, "soubor je vetsi nez 16 MiB"},
        {"eleven", 10, "soubor je vetsi nez"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf([&] { readFileBytes(dir / c.name, c.limit); });
        // Position 0 means that the message starts this way, with the path as the caller gave it:
        // for "zero" that is the link, not /dev/zero.
        EXPECT_EQ(message.find("Soubor " + (dir / c.name).string() + ": nelze cist: "), 0u)
            << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
    // The limit is inclusive: the same 11 bytes are refused with a limit of 10 above and returned
    // whole with a limit of 11.
    EXPECT_EQ(readFileBytes(dir / "eleven", 11), "elevenbytes");
}

TEST(ReadFileBytes, ReadsEveryByteAndNamesAMissingFile) {
    TempDir dir;
    // The escape \x1A ends before z, which is no hex digit, so the literal holds five bytes: x,
    // NUL, y, 0x1A and z.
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
    // A missing path is simply not a plain file; it must not raise an error.
    EXPECT_FALSE(isPlainFile(dir / "none"));
    EXPECT_FALSE(isReadOnlyFile(dir / "f"));
    ::chmod((dir / "f").c_str(), 0444);
    EXPECT_TRUE(isReadOnlyFile(dir / "f"));
}

TEST(ErrorReasons, EveryFailureOfTheFileOperationsReadsInCzech) {
    for (const int error :
         {ENOENT,       EACCES, EPERM,   ENOSPC,  EDQUOT,    EROFS,  EISDIR,    ENOTDIR,
          ENAMETOOLONG, ELOOP,  EIO,     EMFILE,  ENFILE,    EFBIG,  EOVERFLOW, EXDEV,
          EMLINK,       EBUSY,  ETXTBSY, EEXIST,  ENOTEMPTY, ENXIO,  ENODEV,    EAGAIN,
          EINTR,        EINVAL, EBADF,   ENOMEM,  ENOTSUP,   ENOLCK, ESTALE,    ETIMEDOUT,
          ENOTCONN,     E2BIG,  ERANGE,  ENODATA, ENOSYS}) {
        const std::string reason = reasonForErrno(error);
        // "chyba" with the bare number is the fallback for an errno without a text of its own, so
        // getting it here means that a translation is missing.
        EXPECT_NE(reason, "chyba " + std::to_string(error));
        for (const char c : reason) {
            // Only printable ASCII passes, from the space to 0x7E. Czech letters with diacritics
            // would fail, as would a line break.
            EXPECT_TRUE(c >= ' ' && c < 0x7F) << error << ": " << reason;
        }
    }
    EXPECT_EQ(reasonForErrno(EROFS), "system souboru je jen pro cteni");
    EXPECT_EQ(reasonForErrno(4000), "chyba 4000");
}

// A second process waits for the lock and then sees the file that the holder put in place.
TEST(RewriteLockTest, AnotherProcessWaitsAndThenSeesTheNewFile) {
    TempDir dir;
    writeBytes(dir / "f", "old");
    // Held in an optional so that reset can release the lock in the middle of the test, before the
    // wait for the child.
    std::optional<RewriteLock> held(std::in_place, dir / "f");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The fork copies the record that the lock is held. Unless the child drops it, its own
    // RewriteLock would count as a re-entry and would not wait.
    if (child == 0) {
        held.reset(); // the child's copy of the bookkeeping only; the parent keeps the flock
        const RewriteLock lock(dir / "f");
        writeBytes(dir / "seen", readBytes(dir / "f"));
        ::_exit(0);
    }
    // Gives the child time to reach the lock. A child slower than this cannot fail the check below
    // by mistake, since "seen" is then missing as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir / "seen")) << "the child did not wait";
    replaceFile(dir / "f", "new"); // re-entrant: this process holds the lock
    held.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(readBytes(dir / "seen"), "new");
    EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"f", "seen"}));
}

} // namespace
} // namespace tilvard::os
