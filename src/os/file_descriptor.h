#pragma once

#include "os/system_calls.h"

namespace tilvard::os {

// Owns a file descriptor and closes it, through the system-call seam, on every path out of a
// scope. close() closes it earlier and reports the result; release() gives it up open.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            systemCalls().close(fd_);
        }
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) {
            systemCalls().close(fd_);
        }
        fd_ = fd;
    }
    // A failed close can mean lost data, so its result counts.
    int close() {
        const int result = systemCalls().close(fd_);
        fd_ = -1;
        return result;
    }
    // Leaves the descriptor open for the rest of the process.
    void release() { fd_ = -1; }

private:
    int fd_;
};

} // namespace tilvard::os
