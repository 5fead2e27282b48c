/*
 * Forwards file operations to the operating system through one replaceable object, which a
 * process-wide pointer selects. systemCalls() loads that pointer on each call, so a swap reaches
 * whoever asks afterwards, while a reference obtained earlier still leads to the previous object.
 * UsingSystemCalls swaps the pointer when constructed and puts the saved one back when destroyed,
 * so nested instances have to end in reverse order of their creation.
 */
#include "os/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>

namespace tilvard::os {
namespace {

SystemCalls realCalls;
// Being atomic, the pointer can be read and swapped from different threads without a data race. It
// does not own its object: a substitute must outlive every use of it.
std::atomic<SystemCalls*> current{&realCalls};

} // namespace

int SystemCalls::open(const char* path, int flags, mode_t mode) {
    // The leading :: reaches the system function; without it the member would call itself without
    // end.
    return ::open(path, flags, mode);
}
ssize_t SystemCalls::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SystemCalls::write(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}
int SystemCalls::fsync(int fd) {
    return ::fsync(fd);
}
int SystemCalls::close(int fd) {
    return ::close(fd);
}
int SystemCalls::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int SystemCalls::stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}
int SystemCalls::lstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}
ssize_t SystemCalls::readlink(const char* path, char* buffer, std::size_t size) {
    return ::readlink(path, buffer, size);
}
int SystemCalls::access(const char* path, int mode) {
    return ::access(path, mode);
}
int SystemCalls::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int SystemCalls::fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}
int SystemCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SystemCalls::renameWithFlags(const char* from, const char* to, unsigned int flags) {
    // AT_FDCWD on both sides resolves relative paths against the working directory, as rename
    // does.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}
int SystemCalls::linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
                        int flags) {
    return ::linkat(fromDirectory, from, toDirectory, to, flags);
}
int SystemCalls::unlink(const char* path) {
    return ::unlink(path);
}
int SystemCalls::flock(int fd, int operation) {
    return ::flock(fd, operation);
}
ssize_t SystemCalls::listxattr(const char* path, char* names, std::size_t size) {
    return ::listxattr(path, names, size);
}
ssize_t SystemCalls::getxattr(const char* path, const char* name, void* value, std::size_t size) {
    return ::getxattr(path, name, value, size);
}
int SystemCalls::fsetxattr(int fd, const char* name, const void* value, std::size_t size,
                           int flags) {
    return ::fsetxattr(fd, name, value, size, flags);
}

SystemCalls& systemCalls() {
    return *current.load();
}

UsingSystemCalls::UsingSystemCalls(SystemCalls& calls) : previous_(current.exchange(&calls)) {}

UsingSystemCalls::~UsingSystemCalls() {
    current.store(previous_);
}

} // namespace tilvard::os
