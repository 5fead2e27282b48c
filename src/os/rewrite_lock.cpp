#include "os/rewrite_lock.h"

#include "os/file_io.h"
#include "os/printable.h"
#include "os/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long a lock is waited for before the wait is announced.
constexpr auto kQuietWait = std::chrono::seconds(1);

// The RewriteLock objects of this process for each locked file or directory: how many, whether
// the outermost one got the flock, and the thread that holds them. flock excludes a second
// open of the same file even within one process, so only the outermost one locks; the thread
// that holds it re-enters it, and other threads of the process wait until it is released.
struct Holders {
    int count = 0;
    bool locked = false;
    std::thread::id owner;
};
using Identity = std::pair<dev_t, ino_t>;
std::mutex heldMutex;
std::condition_variable released;
std::map<Identity, Holders> holdersOf;

void writeToStandardError(const std::string& message) {
    const std::string line = std::string(program_invocation_short_name) + ": " + message + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
}

std::mutex noticeMutex;
LockWaitNotice currentNotice = writeToStandardError;

void announceWait(const fs::path& file, const struct stat& locked) {
    const pid_t holder = flockHolder(locked.st_dev, locked.st_ino);
    std::string message =
        "Soubor " + printableBytes(file.string()) + ": ceka se, az ho dopise jiny proces";
    if (holder > 0) {
        message += " (PID " + std::to_string(holder) + ")";
    }
    LockWaitNotice notice;
    {
        const std::lock_guard<std::mutex> guard(noticeMutex);
        notice = currentNotice;
    }
    if (notice) {
        notice(message);
    }
}

// Takes the flock, announcing the wait once it has lasted kQuietWait. The first second polls,
// so that a short wait stays silent; after that a blocking lock waits without cost.
bool lockWaiting(int fd, const fs::path& file, const struct stat& locked) {
    const Clock::time_point quietUntil = Clock::now() + kQuietWait;
    auto pause = std::chrono::milliseconds(1);
    while (Clock::now() < quietUntil) {
        if (systemCalls().flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    announceWait(file, locked);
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

fs::path directoryOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

enum class Reentry { reentered, notHeld, waitedForAnotherThread };

// Re-enters a lock this thread holds on the identity. When another thread of the process holds
// it, waits until that one lets it go, so that the caller looks at the path anew.
Reentry reenter(const Identity& identity, bool& held) {
    std::unique_lock<std::mutex> guard(heldMutex);
    auto found = holdersOf.find(identity);
    if (found == holdersOf.end()) {
        return Reentry::notHeld;
    }
    if (found->second.owner == std::this_thread::get_id()) {
        ++found->second.count;
        held = found->second.locked;
        return Reentry::reentered;
    }
    released.wait(guard, [&] { return holdersOf.find(identity) == holdersOf.end(); });
    return Reentry::waitedForAnotherThread;
}

// Claims the identity for this thread; false when another thread claimed it first.
bool claim(const Identity& identity) {
    const std::lock_guard<std::mutex> guard(heldMutex);
    const auto [entry, inserted] = holdersOf.try_emplace(identity);
    if (!inserted) {
        return false;
    }
    entry->second = {1, false, std::this_thread::get_id()};
    return true;
}

void unclaim(const Identity& identity) {
    {
        const std::lock_guard<std::mutex> guard(heldMutex);
        holdersOf.erase(identity);
    }
    released.notify_all();
}

} // namespace

LockWaitNotice setLockWaitNotice(LockWaitNotice notice) {
    const std::lock_guard<std::mutex> guard(noticeMutex);
    return std::exchange(currentNotice, std::move(notice));
}

pid_t flockHolder(dev_t device, ino_t inode) {
    // Lines such as "3: FLOCK  ADVISORY  WRITE 4242 08:02:131090 0 EOF"; waiters are listed
    // with "->" before the kind and are skipped.
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(device), minor(device),
                  static_cast<unsigned long long>(inode));
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, where;
        if (words >> number >> kind >> mode >> access >> pid >> where && kind == "FLOCK" &&
            where == wanted) {
            return static_cast<pid_t>(std::atoi(pid.c_str()));
        }
    }
    return 0;
}

RewriteLock::RewriteLock(const fs::path& file) {
    if (file.empty()) {
        return;
    }
    for (;;) {
        target_ = writeTarget(file);
        struct stat before {};
        const bool exists = systemCalls().stat(target_.c_str(), &before) == 0;
        if (!exists && errno != ENOENT) {
            return; // goes without
        }
        if (exists && !S_ISREG(before.st_mode)) {
            return; // never opened: a FIFO or device may block or act on an open
        }
        const fs::path& locked = exists ? target_ : directoryOf(target_);
        const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (exists ? 0 : O_DIRECTORY);
        const int fd = systemCalls().open(locked.c_str(), flags, 0);
        if (fd < 0) {
            if (exists && errno == ENOENT) {
                continue; // removed meanwhile
            }
            return;
        }
        struct stat opened {};
        if (systemCalls().fstat(fd, &opened) != 0 || (exists && !S_ISREG(opened.st_mode))) {
            systemCalls().close(fd);
            return;
        }
        const Identity identity{opened.st_dev, opened.st_ino};
        const Reentry reentry = reenter(identity, held_);
        if (reentry == Reentry::reentered) {
            systemCalls().close(fd);
            std::tie(device_, inode_) = identity;
            registered_ = true;
            return;
        }
        if (reentry == Reentry::waitedForAnotherThread || !claim(identity)) {
            systemCalls().close(fd);
            continue;
        }
        // Claimed for this thread: other threads wait in reenter(), other processes on the
        // flock.
        if (!lockWaiting(fd, file, opened)) {
            systemCalls().close(fd);
            unclaim(identity);
            return;
        }
        // While this one waited, another holder may have put a new file in place (or the
        // first one), or the path may have become a link to another file: the lock counts
        // only while a write through the path still reaches what was locked.
        struct stat now {};
        const fs::path targetNow = writeTarget(file);
        const bool existsNow = systemCalls().stat(targetNow.c_str(), &now) == 0;
        const bool stillLocked =
            targetNow == target_ &&
            (exists ? existsNow && sameFile(now, opened) : !existsNow && errno == ENOENT);
        if (!stillLocked) {
            systemCalls().close(fd);
            unclaim(identity);
            continue;
        }
        {
            const std::lock_guard<std::mutex> guard(heldMutex);
            holdersOf[identity].locked = true;
        }
        std::tie(device_, inode_) = identity;
        registered_ = true;
        fd_ = fd;
        held_ = true;
        return;
    }
}

RewriteLock::~RewriteLock() {
    if (!registered_) {
        return;
    }
    bool last = false;
    {
        const std::lock_guard<std::mutex> guard(heldMutex);
        const auto found = holdersOf.find({device_, inode_});
        if (found != holdersOf.end() && --found->second.count == 0) {
            holdersOf.erase(found);
            last = true;
        }
        if (last && fd_ >= 0) {
            systemCalls().close(fd_); // releases the flock
        }
    }
    if (last) {
        released.notify_all();
    }
}

} // namespace tilvard::os
