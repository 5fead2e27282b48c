#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

// The system calls that reading, replacing and locking files make, behind one seam. The base
// class makes the real calls; a test derives from it, overrides the calls it wants to fail or
// watch and puts its object in place with UsingSystemCalls, so the failure paths run without
// any test state in the shipped code. Every member has the meaning, the arguments and the
// result convention (-1 and errno) of the POSIX call of its name.
namespace tilvard::os {

class SystemCalls {
public:
    SystemCalls() = default;
    SystemCalls(const SystemCalls&) = delete;
    SystemCalls& operator=(const SystemCalls&) = delete;
    virtual ~SystemCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* bytes, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int stat(const char* path, struct stat* info);
    virtual int lstat(const char* path, struct stat* info);
    virtual ssize_t readlink(const char* path, char* buffer, std::size_t size);
    virtual int access(const char* path, int mode);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int rename(const char* from, const char* to);
    // renameat2 on paths (AT_FDCWD), with RENAME_NOREPLACE or RENAME_EXCHANGE in flags.
    virtual int renameWithFlags(const char* from, const char* to, unsigned int flags);
    virtual int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
                       int flags);
    virtual int unlink(const char* path);
    virtual int flock(int fd, int operation);
    virtual ssize_t listxattr(const char* path, char* names, std::size_t size);
    virtual ssize_t getxattr(const char* path, const char* name, void* value, std::size_t size);
    virtual int fsetxattr(int fd, const char* name, const void* value, std::size_t size, int flags);
};

// The calls in use: the real ones unless a UsingSystemCalls has put others in place.
SystemCalls& systemCalls();

// Puts other calls in place for its lifetime and restores the previous ones when it goes.
// Meant for tests, which set it up before any file operation runs on another thread.
class UsingSystemCalls {
public:
    explicit UsingSystemCalls(SystemCalls& calls);
    UsingSystemCalls(const UsingSystemCalls&) = delete;
    UsingSystemCalls& operator=(const UsingSystemCalls&) = delete;
    ~UsingSystemCalls();

private:
    SystemCalls* previous_;
};

} // namespace tilvard::os
