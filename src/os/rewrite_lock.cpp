#include "os/rewrite_lock.h"

#include "os/file_io.h"
#include "os/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;

// The RewriteLock objects of this process for each target: how many, and whether the outermost
// one got the flock. flock excludes a second open of the same file even within one process,
// so only the outermost one locks.
struct Holders {
    int count = 0;
    bool locked = false;
};
std::mutex heldMutex;
std::map<std::string, Holders> holdersOf;

bool lockWaiting(int fd) {
    for (;;) {
        if (systemCalls().flock(fd, LOCK_EX) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks the file at the path, or its directory while the path leads to nothing; -1 when no
// lock can be had.
int acquire(const fs::path& target) {
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (;;) {
        struct stat before {};
        const bool exists = systemCalls().stat(target.c_str(), &before) == 0;
        if (!exists && errno != ENOENT) {
            return -1;
        }
        if (exists && !S_ISREG(before.st_mode)) {
            return -1; // never opened: a FIFO or device may block or act on an open
        }
        const fs::path& locked = exists ? target : directory;
        const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (exists ? 0 : O_DIRECTORY);
        const int fd = systemCalls().open(locked.c_str(), flags, 0);
        if (fd < 0) {
            if (exists && errno == ENOENT) {
                continue; // removed meanwhile
            }
            return -1;
        }
        struct stat opened {};
        if (systemCalls().fstat(fd, &opened) != 0 || (exists && !S_ISREG(opened.st_mode)) ||
            !lockWaiting(fd)) {
            systemCalls().close(fd);
            return -1;
        }
        // Another holder may have put a new file in place (or the first one) while this one
        // waited: the lock counts only while the path still leads to what was locked.
        struct stat now {};
        const bool existsNow = systemCalls().stat(target.c_str(), &now) == 0;
        if (exists ? existsNow && sameFile(now, opened) : !existsNow && errno == ENOENT) {
            return fd;
        }
        systemCalls().close(fd);
    }
}

} // namespace

RewriteLock::RewriteLock(const fs::path& file) {
    if (file.empty()) {
        return;
    }
    const fs::path target = writeTarget(file);
    key_ = fs::absolute(target).lexically_normal().string();
    {
        const std::lock_guard<std::mutex> guard(heldMutex);
        Holders& holders = holdersOf[key_];
        if (holders.count++ > 0) {
            held_ = holders.locked;
            return;
        }
    }
    fd_ = acquire(target);
    held_ = fd_ >= 0;
    const std::lock_guard<std::mutex> guard(heldMutex);
    holdersOf[key_].locked = held_;
}

RewriteLock::~RewriteLock() {
    if (key_.empty()) {
        return;
    }
    if (fd_ >= 0) {
        systemCalls().close(fd_); // releases the flock
    }
    const std::lock_guard<std::mutex> guard(heldMutex);
    if (--holdersOf[key_].count == 0) {
        holdersOf.erase(key_);
    }
}

} // namespace tilvard::os
