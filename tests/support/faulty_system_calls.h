#pragma once

#include "os/system_calls.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace tilvard::testing {

// The real system calls with failures put in where a test asks for them, in place for the
// life of the object. Counts the replacements that reached their rename.
class FaultySystemCalls : public os::SystemCalls {
public:
    // Writes fail with writeError once this many bytes have been written to one descriptor.
    std::optional<std::size_t> failWritesAfter;
    int writeError = ENOSPC;
    // Instead of failing, the process kills itself there (for a forked child).
    bool killInsteadOfFailing = false;
    std::optional<int> fsyncError;
    std::optional<int> renameError;
    // The process kills itself when it comes to the rename (for a forked child).
    bool killAtRename = false;
    std::optional<int> linkError;
    std::optional<int> setAttributeError;
    // Opening an unnamed file (O_TMPFILE) fails as on a file system that has none.
    bool noUnnamedFiles = false;
    int renames = 0;
    int unnamedFilesOpened = 0;

    int open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            if (noUnnamedFiles) {
                errno = EOPNOTSUPP;
                return -1;
            }
            ++unnamedFilesOpened;
        }
        return os::SystemCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* bytes, std::size_t size) override {
        if (failWritesAfter) {
            std::size_t& done = written_[fd];
            if (done >= *failWritesAfter) {
                if (killInsteadOfFailing) {
                    std::raise(SIGKILL);
                }
                errno = writeError;
                return -1;
            }
            size = std::min(size, *failWritesAfter - done);
            const ssize_t result = os::SystemCalls::write(fd, bytes, size);
            if (result > 0) {
                done += static_cast<std::size_t>(result);
            }
            return result;
        }
        return os::SystemCalls::write(fd, bytes, size);
    }
    int close(int fd) override {
        written_.erase(fd);
        return os::SystemCalls::close(fd);
    }
    int fsync(int fd) override { return fail(fsyncError) ? -1 : os::SystemCalls::fsync(fd); }
    int rename(const char* from, const char* to) override {
        if (killAtRename) {
            std::raise(SIGKILL);
        }
        if (fail(renameError)) {
            return -1;
        }
        ++renames;
        return os::SystemCalls::rename(from, to);
    }
    int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
               int flags) override {
        return fail(linkError)
                   ? -1
                   : os::SystemCalls::linkat(fromDirectory, from, toDirectory, to, flags);
    }
    int fsetxattr(int fd, const char* name, const void* value, std::size_t size,
                  int flags) override {
        return fail(setAttributeError) ? -1
                                       : os::SystemCalls::fsetxattr(fd, name, value, size, flags);
    }

private:
    static bool fail(const std::optional<int>& error) {
        if (error) {
            errno = *error;
            return true;
        }
        return false;
    }

    std::map<int, std::size_t> written_;
    os::UsingSystemCalls inPlace_{*this};
};

} // namespace tilvard::testing
