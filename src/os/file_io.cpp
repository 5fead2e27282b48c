#include "os/file_io.h"

#include "os/errors.h"
#include "os/file_io_testing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <random>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;

std::optional<std::size_t> writeFaultAfter;

// Closes a descriptor on every path out of a scope unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports the result, as a failed close can mean lost data.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Follows a chain of symbolic links to the path that a write through it would reach.
fs::path finalTarget(const fs::path& start) {
    fs::path current = start;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string buffer(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            throwLastError(current, "nelze precist odkaz");
        }
        buffer.resize(static_cast<std::size_t>(length));
        const fs::path link(buffer);
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    errno = ELOOP;
    throwLastError(start, "nelze zapsat");
}

void writeAll(int fd, std::string_view bytes, const fs::path& target) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (writeFaultAfter) {
            if (written >= *writeFaultAfter) {
                errno = ENOSPC;
                throwLastError(target, "nelze zapsat");
            }
            chunk = std::min(chunk, *writeFaultAfter - written);
        }
        const ssize_t result = ::write(fd, bytes.data() + written, chunk);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwLastError(target, "nelze zapsat");
        }
        written += static_cast<std::size_t>(result);
    }
}

// Creates a new, empty file next to the target under a name no other file has; returns its
// descriptor and sets `created` to its path.
int createSibling(const fs::path& target, fs::path& created) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name.append(target.filename().string()).append(".tmp").append(std::to_string(entropy()));
        const fs::path candidate = target.parent_path() / name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            throwLastError(target, "nelze vytvorit docasny soubor");
        }
    }
    throwLastError(target, "nelze vytvorit docasny soubor");
}

void syncDirectory(const fs::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        // Some file systems cannot sync a directory; the rename itself has succeeded then.
        ::fsync(fd.get());
    }
}

} // namespace

namespace testing {
void setWriteFaultAfter(std::optional<std::size_t> bytes) {
    writeFaultAfter = bytes;
}
} // namespace testing

std::string readFileBytes(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throwLastError(file, "nelze otevrit");
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t result = ::read(fd.get(), buffer, sizeof buffer);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwLastError(file, "nelze cist");
        }
        if (result == 0) {
            return contents;
        }
        contents.append(buffer, static_cast<std::size_t>(result));
    }
}

bool isPlainFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isReadOnlyFile(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return false;
    }
    const bool anyWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return !anyWriteBit || ::access(file.c_str(), W_OK) != 0;
}

void replaceFile(const fs::path& requested, std::string_view bytes) {
    const fs::path target = finalTarget(requested);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        throwLastError(requested, "nelze zapsat");
    }
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            errno = EISDIR;
            throwLastError(requested, "nelze zapsat");
        }
        if (!S_ISREG(existing.st_mode)) {
            throw IoError(requested, "nelze zapsat: neni to obycejny soubor");
        }
        if (isReadOnlyFile(target)) {
            throw IoError(requested, "nelze zapsat: soubor je jen pro cteni");
        }
    }

    fs::path temporary;
    FileDescriptor fd(createSibling(target, temporary));
    try {
        if (exists) {
            // Keeping the owner needs privileges; the permission bits are what matters.
            [[maybe_unused]] const int ignored =
                ::fchown(fd.get(), existing.st_uid, existing.st_gid);
            if (::fchmod(fd.get(), existing.st_mode & 07777) != 0) {
                throwLastError(requested, "nelze nastavit prava");
            }
        }
        writeAll(fd.get(), bytes, requested);
        if (::fsync(fd.get()) != 0) {
            throwLastError(requested, "nelze zapsat na disk");
        }
        if (fd.close() != 0) {
            throwLastError(requested, "nelze zapsat na disk");
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            throwLastError(requested, "nelze nahradit");
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    syncDirectory(target.parent_path());
}

} // namespace tilvard::os
