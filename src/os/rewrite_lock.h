#pragma once

#include <filesystem>
#include <string>

namespace tilvard::os {

// Serialises the read-modify-write of one file among every process that takes this lock for
// it, and makes the holder's own replaceFile of that file pass (the lock is re-entrant within
// the process). Construction waits, however long another holder takes; nothing fails.
//
// The lock is an advisory flock on the file that a write reaches (writeTarget): on the file
// itself while it exists, on its directory while it does not. As replaceFile puts a new file
// in place, a waiter that gets the lock checks that the path still leads to the file it
// locked, and takes the lock anew on the one that is there now. So no lock file is created and
// nothing stays behind, whenever and however a run ends.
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

private:
    std::string key_; // the target's absolute path: one entry per locked file in this process
    int fd_ = -1;     // the locked file or directory; -1 when re-entered or going without
    bool held_ = false;
};

} // namespace tilvard::os
