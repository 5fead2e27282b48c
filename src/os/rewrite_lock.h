#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tilvard::os {

// Serialises the read-modify-write of one file among every process that takes this lock for
// it, and makes the holder's own replaceFile of that file pass (the lock is re-entrant within
// the process). Construction waits, however long another holder takes; nothing fails.
//
// The lock is an advisory flock on the file that a write reaches (writeTarget): on the file
// itself while it exists, on its directory while it does not. As replaceFile puts a new file
// in place, a waiter that gets the lock checks that the path still leads, through the same
// links, to the file it locked, and takes the lock anew on whatever a write reaches now. So no
// lock file is created and nothing stays behind, whenever and however a run ends.
//
// The process never waits for a lock it holds itself: the locks it holds are known by the
// file (device and inode) they lie on, whatever path led there, so a path that has become a
// link to a file this process has locked re-enters that lock.
//
// A wait of more than about a second is announced once, on one line (see LockWaitNotice).
//
// Where the lock cannot be taken (the target or its directory cannot be opened, it is not a
// plain file, or the file system has no locks), the holder goes on without it: then no file
// can be put in place there either, or the operation that follows fails and says why.
class RewriteLock {
public:
    explicit RewriteLock(const std::filesystem::path& file);
    RewriteLock(const RewriteLock&) = delete;
    RewriteLock& operator=(const RewriteLock&) = delete;
    ~RewriteLock();

    // Whether this process holds the file's lock (through this object or an outer one for the
    // same file), rather than going without it.
    bool held() const { return held_; }

    // The path a write through the given one reached once the lock was taken.
    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    dev_t device_ = 0; // the locked file or directory; none when the path is empty
    ino_t inode_ = 0;
    bool registered_ = false;
    int fd_ = -1; // -1 when re-entered or going without
    bool held_ = false;
};

// What is said when a lock is waited for: the file and, where the system tells, the process
// that holds it. The default writes "PROGRAM: MESSAGE" on one line of standard error; a test
// may put another in place. Returns the one it replaced.
using LockWaitNotice = std::function<void(const std::string& message)>;
LockWaitNotice setLockWaitNotice(LockWaitNotice notice);

// The process that holds a flock on the file (device, inode), as the system lists it; 0 when
// none is listed.
pid_t flockHolder(dev_t device, ino_t inode);

} // namespace tilvard::os
