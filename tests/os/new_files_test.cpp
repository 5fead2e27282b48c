/*
 * Tests how new files and whole folders are put in place without replacing what stands there, how
 * a rewrite copes with missing chmod or a blocked temporary name, and how the rewrite lock behaves
 * when its path changes during a wait. Subclasses of FaultySystemCalls imitate file systems that
 * lack a feature by refusing single calls with the errno such a system gives. They take effect
 * while they are alive, so each is declared before the operation it should influence. The checks
 * then look at return values, messages and the full directory listing, where any leftover would
 * show.
 */
#include "os/errors.h"
#include "os/file_io.h"
#include "os/rewrite_lock.h"
#include "os/staged_folder.h"
#include "support/faulty_system_calls.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

// Files created without replacing, folders put in place as a whole, and the rewrite lock's
// waits: the library side of what the process tests attack through the executables.
namespace tilvard::os {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using tilvard::testing::FaultySystemCalls;
using tilvard::testing::readBytes;
using tilvard::testing::sortedEntries;
using tilvard::testing::TempDir;
using tilvard::testing::writeBytes;

// The ways a file system may offer to put a new file in place without replacing one.
struct Placement {
    const char* name;
    // Each flag set to false takes one way away. With all three off, as in the last row of
    // kPlacements, creating the final name exclusively is what remains.
    bool unnamedFiles;
    bool renameNoReplace;
    bool links;
};

// Turns a Placement into behaviour: the missing unnamed files through the base class's switch, the
// other two gaps by refusing the call before it reaches the system.
class PlacementCalls : public FaultySystemCalls {
public:
    explicit PlacementCalls(const Placement& placement) : placement_(placement) {
        noUnnamedFiles = !placement.unnamedFiles;
    }
    int renameWithFlags(const char* from, const char* to, unsigned int flags) override {
        struct stat standing {};
        // The refusal comes only while the target name is free. If something stands there, the
        // real call goes ahead and reports that instead. lstat does not follow links, so a
        // dangling link counts as standing.
        if (!placement_.renameNoReplace && ::lstat(to, &standing) != 0) {
            errno = EINVAL; // as FUSE answers a driver without the flag
            return -1;
        }
        return SystemCalls::renameWithFlags(from, to, flags);
    }
    int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
               int flags) override {
        // A source under /proc/ is an open unnamed file being given its name, which is governed by
        // unnamedFiles and let through. Only a link from an ordinary name is refused.
        if (!placement_.links && std::string_view(from).starts_with("/proc/") == false) {
            errno = EPERM; // FAT
            return -1;
        }
        return FaultySystemCalls::linkat(fromDirectory, from, toDirectory, to, flags);
    }

private:
    Placement placement_;
};

// Each row takes away one more feature than the row before, so that the next way of placing the
// file has to be used.
const Placement kPlacements[] = {
    {"unnamed file linked into place", true, true, true},
    {"named file renamed without replacing", false, true, true},
    {"named file linked and unlinked", false, false, true},
    {"name claimed by an exclusive create", false, false, false},
};

TEST(CreateNewFile, PutsTheFileInPlaceOnceAndNeverReplacesWhateverStandsThere) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        TempDir dir;
        PlacementCalls calls(placement);
        EXPECT_TRUE(createNewFile(dir / "a", "first"));
        // An occupied name is an ordinary answer, false, and not an exception; the contents
        // checked next must still be those of the first call.
        EXPECT_FALSE(createNewFile(dir / "a", "second"));
        EXPECT_EQ(readBytes(dir / "a"), "first");

        // An open that followed this link would create "nowhere" and report success. The name
        // counts as taken although the link leads to nothing, and the check on "nowhere" proves
        // that it was not followed.
        fs::create_symlink(dir / "nowhere", dir / "dangling");
        fs::create_directory(dir / "folder");
        EXPECT_FALSE(createNewFile(dir / "dangling", "x"));
        EXPECT_FALSE(createNewFile(dir / "folder", "x"));
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"a", "dangling", "folder"}));
    }
}

TEST(CreateNewFile, OfManyWritersAtOnceOneWinsWholeAndTheOthersLearnItExists) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        TempDir dir;
        PlacementCalls calls(placement);
        std::atomic<int> created{0};
        std::vector<std::thread> writers;
        for (int writer = 0; writer < 8; ++writer) {
            writers.emplace_back([&, writer] {
                // Each writer has its own letter and length: writer 0 writes 4096 times a, writer
                // 7 writes 4103 times h. Bytes from two writers in one file would therefore show
                // as mixed letters.
                const std::string bytes(4096 + writer, static_cast<char>('a' + writer));
                created += createNewFile(dir / "out", bytes) ? 1 : 0;
            });
        }
        for (std::thread& writer : writers) {
            writer.join();
        }
        EXPECT_EQ(created, 1);
        const std::string winner = readBytes(dir / "out");
        // Also guards the next check, since front() must not be called on an empty string.
        ASSERT_GE(winner.size(), 4096u);
        // A file made of one repeated letter came from a single writer.
        EXPECT_EQ(winner, std::string(winner.size(), winner.front()));
        EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"out"}));
    }
}

TEST(CreateNewFile, AFailedWriteLeavesNothing) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        TempDir dir;
        PlacementCalls calls(placement);
        // The write breaks off before the 100 bytes are done, so there is something partial to
        // clean up.
        calls.failWritesAfter = 10;
        calls.writeError = EFBIG;
        try {
            static_cast<void>(createNewFile(dir / "big", std::string(100, 'x')));
            ADD_FAILURE() << "no failure";
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), HasSubstr("soubor je prilis velky"));
        }
        // In the last placement the final name is claimed before the contents are written, so the
        // failure has to remove that name too, or later callers would be told that the file
        // exists.
        EXPECT_TRUE(sortedEntries(dir.path()).empty());
    }
}

// A file system that stores no permissions: every file has the same bits, chmod is missing.
class NoPermissions : public FaultySystemCalls {
public:
    int error = ENOSYS;
    int fchmod(int, mode_t) override {
        errno = error;
        return -1;
    }
};

// Without a working chmod the new file keeps the bits it was created with. That is accepted only
// for errors meaning that modes are unsupported, and only if nobody gains access: 0644 over 0644
// passes, while 0644 over 0600 would let group and others read the file.
TEST(ReplaceFileWithoutPermissions, RewritesWhereTheNewFileGrantsNoMoreThanTheOld) {
    const struct {
        const char* name;
        int error;
        mode_t oldMode;
        bool rewritten;
    } cases[] = {
        {"FUSE without chmod, same bits", ENOSYS, 0644, true},
        {"vfat refusing chmod, same bits", EPERM, 0644, true},
        {"old file narrower than what a new one gets", ENOSYS, 0600, false},
        {"a real failure", EIO, 0644, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Fixes what a new file gets: 0666 without 022 is 0644. The umask belongs to the whole
        // process, so the old value is put back at the end of each round.
        const mode_t previous = ::umask(022);
        writeBytes(dir / "f", "old");
        ::chmod((dir / "f").c_str(), c.oldMode);
        // Created after the old file has its mode, so that only the rewrite meets the failing
        // fchmod.
        NoPermissions calls;
        calls.error = c.error;
        if (c.rewritten) {
            EXPECT_NO_THROW(replaceFile(dir / "f", "new"));
            EXPECT_EQ(readBytes(dir / "f"), "new");
        } else {
            EXPECT_THROW(replaceFile(dir / "f", "new"), IoError);
            EXPECT_EQ(readBytes(dir / "f"), "old");
        }
        ::umask(previous);
        EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"f"}));
    }
}

// Records the files created by name, to learn the temporary name fixed for a target.
class CreationWatch : public FaultySystemCalls {
public:
    std::string created;
    int open(const char* path, int flags, mode_t mode) override {
        // O_TMPFILE consists of several bits, one of them shared with O_DIRECTORY, so it has to be
        // compared as a whole; testing for any common bit would also match a plain directory open.
        if ((flags & O_CREAT) != 0 && (flags & O_TMPFILE) != O_TMPFILE) {
            created = path;
        }
        return FaultySystemCalls::open(path, flags, mode);
    }
};

TEST(ReplaceFileTemporaryName, AFolderAtTheNameIsNamedWithTheWayOut) {
    TempDir dir;
    writeBytes(dir / "extdat.txt", "a=1");
    fs::path fixed;
    {
        CreationWatch watch;
        // Forces the temporary file to be created by name, since an unnamed one would pass the
        // watch without revealing it. The inner scope ends the watch before the blocked rewrites
        // begin.
        watch.noUnnamedFiles = true;
        replaceFile(dir / "extdat.txt", "a=2");
        ASSERT_FALSE(watch.created.empty());
        fixed = watch.created;
    }
    fs::create_directory(fixed);
    // The folder blocks both modes, because an unnamed file also needs this name before it can be
    // renamed over the target.
    for (const bool unnamedFiles : {true, false}) {
        FaultySystemCalls calls;
        calls.noUnnamedFiles = !unnamedFiles;
        try {
            replaceFile(dir / "extdat.txt", "a=3");
            ADD_FAILURE() << "the folder did not block";
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), HasSubstr("v ceste stoji adresar " + fixed.string()));
            EXPECT_THAT(error.what(), HasSubstr("presunte nebo smazte ho"));
        }
    }
    EXPECT_EQ(readBytes(dir / "extdat.txt"), "a=2");
    fs::remove(fixed);
    // With the folder gone the same rewrite works, and the listing shows that the temporary name
    // is free again.
    replaceFile(dir / "extdat.txt", "a=4");
    EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"extdat.txt"}));
}

TEST(StagedFolderTest, TakesAnEmptyPlaceReplacesOnlyWhenAskedAndLeavesNothingElse) {
    for (const bool exchange : {true, false}) {
        SCOPED_TRACE(exchange ? "atomic exchange" : "moved aside");
        TempDir dir;
        struct NoExchange : FaultySystemCalls {
            bool allowExchange = true;
            int renameWithFlags(const char* from, const char* to, unsigned int flags) override {
                // Only the exchange is refused; renames with other flags still work. Replacing a
                // folder then has to move the old one aside first, and the result must be the
                // same.
                if (!allowExchange && (flags & RENAME_EXCHANGE) != 0) {
                    errno = EINVAL;
                    return -1;
                }
                return SystemCalls::renameWithFlags(from, to, flags);
            }
        } calls;
        calls.allowExchange = exchange;
        {
            StagedFolder staged(dir / "zprava");
            writeBytes(staged.path() / "a", "1");
            EXPECT_EQ(staged.placeAt(false), FolderPlacement::created);
        }
        {
            StagedFolder staged(dir / "zprava");
            writeBytes(staged.path() / "b", "2");
            // Without permission to replace, the standing folder stays as it is. The listing below
            // holds only "a", so the staged "b" was neither swapped in nor merged.
            EXPECT_EQ(staged.placeAt(false), FolderPlacement::kept);
        }
        EXPECT_EQ(sortedEntries(dir / "zprava"), (std::vector<std::string>{"a"}));
        {
            StagedFolder staged(dir / "zprava");
            writeBytes(staged.path() / "b", "2");
            EXPECT_EQ(staged.placeAt(true), FolderPlacement::replaced);
        }
        EXPECT_EQ(sortedEntries(dir / "zprava"), (std::vector<std::string>{"b"}));
        // A file, or a link even to an empty folder, is never replaced.
        writeBytes(dir / "soubor", "x");
        fs::create_directory(dir / "prazdny");
        // Following this link would put the staged folder in place of "prazdny" or inside it, so
        // the test checks afterwards that the link is still a link and "prazdny" is still empty.
        fs::create_directory_symlink("prazdny", dir / "odkaz");
        for (const char* standing : {"soubor", "odkaz"}) {
            StagedFolder staged(dir / standing);
            EXPECT_EQ(staged.placeAt(true), FolderPlacement::notAFolder) << standing;
        }
        EXPECT_EQ(readBytes(dir / "soubor"), "x");
        EXPECT_TRUE(fs::is_symlink(dir / "odkaz"));
        EXPECT_TRUE(sortedEntries(dir / "prazdny").empty());
        // Lists everything in the parent, so a staging folder that was not used, or an old folder
        // moved aside and forgotten, would appear here.
        EXPECT_EQ(sortedEntries(dir.path()),
                  (std::vector<std::string>{"odkaz", "prazdny", "soubor", "zprava"}));
    }
}

// The path becomes a link to another file while this process waits for the lock: it must lock
// the file the link leads to once, and re-enter that lock when it rewrites the path.
TEST(RewriteLockTest, APathTurnedIntoALinkWhileWaitingIsLockedOnceAndReentered) {
    TempDir dir;
    writeBytes(dir / "f", "old");
    writeBytes(dir / "g", "other");
    // flock belongs to the open file, not to the process, so this descriptor makes the writer
    // thread wait although both run in the same process. Closing it releases the lock.
    const int holder = ::open((dir / "f").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::vector<std::string> notices;
    // The notice arrives on the writer's thread, but the vector is read only after the join, so it
    // needs no lock. The previous handler is kept to be put back.
    const LockWaitNotice previous =
        setLockWaitNotice([&](const std::string& message) { notices.push_back(message); });
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const RewriteLock lock(dir / "f");
        replaceFile(dir / "f", "new");
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    EXPECT_FALSE(done);
    // The writer is waiting on the old file, which now has no name. Once it gets that lock it has
    // to notice that the path leads to g and lock g instead.
    fs::remove(dir / "f");
    fs::create_symlink("g", dir / "f");
    ::close(holder);
    // Up to 500 waits of 10 ms give the writer about five seconds; joining at once would hang if
    // it never finished.
    for (int wait = 0; wait < 500 && !done; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(done) << "the writer waits on its own lock";
    writer.join();
    setLockWaitNotice(previous);
    EXPECT_EQ(readBytes(dir / "g"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "f"));
    // One notice for the whole wait, although the path came to lead to a different file during it.
    // The PID is our own because the holder lives in this process.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], HasSubstr("Soubor " + (dir / "f").string() + ": ceka se"));
    EXPECT_THAT(notices[0], HasSubstr("(PID " + std::to_string(::getpid()) + ")"));
}

} // namespace
} // namespace tilvard::os
