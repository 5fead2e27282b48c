#include "os/file_io.h"

#include "os/errors.h"
#include "os/file_descriptor.h"
#include "os/rewrite_lock.h"
#include "os/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;

fs::path directoryOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void writeAll(int fd, std::string_view bytes, const fs::path& target) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result =
            systemCalls().write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwLastError(target, "nelze zapsat");
        }
        written += static_cast<std::size_t>(result);
    }
}

std::string temporaryNameFor(std::uint64_t value) {
    char name[32];
    std::snprintf(name, sizeof name, ".tilvard-%016llx.tmp",
                  static_cast<unsigned long long>(value));
    return name;
}

// Short names, whatever the length of the target's: its own name may already take the whole
// of the name limit. Under the target's lock the name is fixed for the target, as no other run
// can be writing it: a file of that name is what a killed run left, and the next rewrite of
// the target replaces it. Without the lock every run takes a random name.
std::string temporaryName(const fs::path& target, bool locked) {
    if (locked) {
        return lockedTemporaryName(target);
    }
    static std::random_device entropy;
    return temporaryNameFor((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
}

// The new contents on their way to the target. Where the file system offers unnamed files
// (O_TMPFILE) the file has no name until giveName(), just before the rename, so a run killed
// while writing leaves nothing behind; elsewhere it has a short hidden name from the start and
// is removed on every failure that the process lives through.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& directory, const fs::path& target, bool locked)
        : directory_(directory), target_(target), locked_(locked),
          fd_(systemCalls().open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)) {
        if (fd_.get() >= 0) {
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            throwLastError(target_, "nelze vytvorit docasny soubor");
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = directory_ / temporaryName(target_, locked_);
            const int fd = systemCalls().open(candidate.c_str(),
                                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_.reset(fd);
                name_ = candidate;
                return;
            }
            if (errno != EEXIST || !removedLeftover(candidate)) {
                break;
            }
        }
        throwLastError(target_, "nelze vytvorit docasny soubor");
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!name_.empty() && !renamed_) {
            systemCalls().unlink(name_.c_str());
        }
    }

    int fd() const { return fd_.get(); }

    // Links an unnamed file into the directory; a named one has its name already.
    void giveName() {
        if (!name_.empty()) {
            return;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate = directory_ / temporaryName(target_, locked_);
            if (systemCalls().linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(),
                                     AT_SYMLINK_FOLLOW) == 0) {
                name_ = candidate;
                return;
            }
            if (errno != EEXIST || !removedLeftover(candidate)) {
                break;
            }
        }
        throwLastError(target_, "nelze vytvorit docasny soubor");
    }

    void close() {
        if (fd_.close() != 0) {
            throwLastError(target_, "nelze zapsat na disk");
        }
    }

    void renameOver(const fs::path& target) {
        if (systemCalls().rename(name_.c_str(), target.c_str()) != 0) {
            throwLastError(target_, "nelze nahradit");
        }
        renamed_ = true;
    }

    // Puts the finished file at `target` unless something stands there already (false then,
    // and nothing is replaced): an unnamed file is linked there directly; a named one is
    // renamed without replacing, or, where the file system has no such rename, linked and
    // unlinked; where it has neither (FAT through some FUSE drivers), the name is claimed with
    // an empty file created exclusively and the temporary file renamed over it.
    bool placeNew(const fs::path& target) {
        SystemCalls& calls = systemCalls();
        if (name_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
            if (calls.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                renamed_ = true;
                return true;
            }
            if (errno == EEXIST) {
                return false;
            }
            giveName();
        }
        if (calls.renameWithFlags(name_.c_str(), target.c_str(), RENAME_NOREPLACE) == 0) {
            renamed_ = true;
            return true;
        }
        if (errno == EEXIST) {
            return false;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            throwLastError(target_, "nelze vytvorit");
        }
        if (calls.linkat(AT_FDCWD, name_.c_str(), AT_FDCWD, target.c_str(), 0) == 0) {
            calls.unlink(name_.c_str());
            renamed_ = true;
            return true;
        }
        if (errno == EEXIST) {
            return false;
        }
        FileDescriptor claim(
            calls.open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (claim.get() < 0) {
            if (errno == EEXIST) {
                return false;
            }
            throwLastError(target_, "nelze vytvorit");
        }
        claim.close();
        renameOver(target);
        return true;
    }

private:
    // With a random name another attempt takes another name; a fixed one is a killed run's
    // leftover, removed here. Anything but a file at that name (a folder) is left alone and
    // named, with the way out.
    bool removedLeftover(const fs::path& candidate) {
        if (!locked_) {
            return true;
        }
        if (systemCalls().unlink(candidate.c_str()) == 0 || errno == ENOENT) {
            return true;
        }
        struct stat standing {};
        if (systemCalls().lstat(candidate.c_str(), &standing) == 0 && S_ISDIR(standing.st_mode)) {
            throw IoError(target_, "nelze vytvorit docasny soubor: v ceste stoji adresar " +
                                       candidate.string() +
                                       ", ktery zapis potrebuje; presunte nebo smazte ho");
        }
        errno = EEXIST;
        return false;
    }

    fs::path directory_;
    fs::path target_;
    bool locked_;
    FileDescriptor fd_;
    fs::path name_;
    bool renamed_ = false;
};

// Copies the extended attributes of the old file (ACLs are kept in some of them) to the new
// one. Attributes this process may not set (security and trusted ones without privileges) are
// left to the file system's defaults, as they would be for any new file; any other failure
// ends the replacement.
void copyExtendedAttributes(const fs::path& from, int to, const fs::path& target) {
    std::vector<char> names;
    for (int attempt = 0;; ++attempt) {
        const ssize_t size = systemCalls().listxattr(from.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP || errno == ENOSYS) {
                return;
            }
            throwLastError(target, "nelze precist rozsirene atributy");
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = systemCalls().listxattr(from.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE || attempt == 10) {
            throwLastError(target, "nelze precist rozsirene atributy");
        }
    }
    std::vector<char> value;
    for (std::size_t start = 0; start < names.size();) {
        const std::string name(names.data() + start);
        start += name.size() + 1;
        ssize_t size = systemCalls().getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size >= 0) {
            value.resize(static_cast<std::size_t>(size));
            size = systemCalls().getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        }
        if (size < 0) {
            if (errno == ENODATA) {
                continue; // removed since it was listed
            }
            throwLastError(target, "nelze precist rozsirene atributy");
        }
        if (systemCalls().fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size),
                                    0) != 0 &&
            errno != EPERM && errno != EACCES && errno != ENOTSUP) {
            throwLastError(target, "nelze zkopirovat rozsirene atributy");
        }
    }
}

void syncDirectory(const fs::path& directory) {
    FileDescriptor fd(systemCalls().open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fd.get() >= 0) {
        // Some file systems cannot sync a directory; the rename itself has succeeded then.
        systemCalls().fsync(fd.get());
    }
}

// The reason why an existing target may not be replaced, or nothing.
std::optional<std::string> refusalOf(const fs::path& target, const struct stat& existing) {
    if (S_ISDIR(existing.st_mode)) {
        return reasonForErrno(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return "neni to obycejny soubor";
    }
    if (existing.st_nlink > 1) {
        return "soubor ma vice pevnych odkazu a nahrazeni by je rozdelilo";
    }
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "soubor je jen pro cteni";
    }
    if (systemCalls().access(target.c_str(), W_OK) != 0) {
        return errno == EACCES ? std::string("soubor je jen pro cteni") : reasonForErrno(errno);
    }
    return std::nullopt;
}

} // namespace

std::string lockedTemporaryName(const std::filesystem::path& target) {
    std::uint64_t value = 14695981039346656037ull; // FNV-1a of the target's own name
    const std::string name = target.filename().native();
    for (const char c : name) {
        value = (value ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return temporaryNameFor(value);
}

fs::path writeTarget(const fs::path& start) {
    fs::path current = start;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (systemCalls().lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        std::string buffer(PATH_MAX, '\0');
        const ssize_t length =
            systemCalls().readlink(current.c_str(), buffer.data(), buffer.size());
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

std::string readFileBytes(const fs::path& file, std::size_t limit) {
    const auto refuseKind = [&] { throw IoError(file, "nelze cist: neni to obycejny soubor"); };
    const auto refuseSize = [&] {
        throw IoError(file, "nelze cist: soubor je vetsi nez " + std::string(kMaxFileBytesText));
    };
    struct stat info {};
    if (systemCalls().stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        refuseKind();
    }
    // The kind is checked again on the open file: the entry may change in between, and
    // O_NONBLOCK keeps a FIFO put in its place from holding the open.
    FileDescriptor fd(
        systemCalls().open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (fd.get() < 0) {
        throwLastError(file, "nelze otevrit");
    }
    if (systemCalls().fstat(fd.get(), &info) != 0) {
        throwLastError(file, "nelze cist");
    }
    if (!S_ISREG(info.st_mode)) {
        refuseKind();
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        refuseSize();
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t result = systemCalls().read(fd.get(), buffer, sizeof buffer);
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
        if (contents.size() > limit) { // grown since it was measured
            refuseSize();
        }
    }
}

bool isPlainFile(const fs::path& path) {
    struct stat info {};
    return systemCalls().stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool pathIsTaken(const fs::path& path) {
    struct stat info {};
    return systemCalls().lstat(path.c_str(), &info) == 0;
}

bool isReadOnlyFile(const fs::path& file) {
    struct stat info {};
    if (systemCalls().stat(file.c_str(), &info) != 0) {
        return false;
    }
    const bool anyWriteBit = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return !anyWriteBit || systemCalls().access(file.c_str(), W_OK) != 0;
}

namespace {

// Gives the new file the old one's permission bits. Where the file system cannot store them
// (FAT, exFAT, some network mounts: the call is refused or missing), the new file has what the
// file system gives every file; that is kept unless it grants more than the old file did.
void keepPermissions(int fd, const struct stat& existing, const fs::path& requested) {
    if (systemCalls().fchmod(fd, existing.st_mode & 07777) == 0) {
        return;
    }
    const int reason = errno;
    struct stat fresh {};
    const bool unsupported =
        reason == EPERM || reason == ENOSYS || reason == ENOTSUP || reason == EOPNOTSUPP;
    if (unsupported && systemCalls().fstat(fd, &fresh) == 0 &&
        ((fresh.st_mode & 07777) & ~(existing.st_mode & 07777)) == 0) {
        return;
    }
    errno = reason;
    throwLastError(requested, "nelze nastavit prava");
}

} // namespace

bool createNewFile(const fs::path& target, std::string_view bytes) {
    const RewriteLock lock(target);
    struct stat standing {};
    if (systemCalls().lstat(target.c_str(), &standing) == 0) {
        return false;
    }
    if (errno != ENOENT) {
        throwLastError(target, "nelze vytvorit");
    }
    TemporaryFile temporary(directoryOf(target), target, lock.held());
    writeAll(temporary.fd(), bytes, target);
    if (systemCalls().fsync(temporary.fd()) != 0) {
        throwLastError(target, "nelze zapsat na disk");
    }
    if (!temporary.placeNew(target)) {
        return false;
    }
    temporary.close();
    syncDirectory(directoryOf(target));
    return true;
}

void replaceFile(const fs::path& requested, std::string_view bytes) {
    const RewriteLock lock(requested);
    const fs::path target = lock.target().empty() ? writeTarget(requested) : lock.target();

    struct stat existing {};
    const bool exists = systemCalls().stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        throwLastError(requested, "nelze zapsat");
    }
    if (exists) {
        if (const std::optional<std::string> refusal = refusalOf(target, existing)) {
            throw IoError(requested, "nelze zapsat: " + *refusal);
        }
    }

    TemporaryFile temporary(directoryOf(target), requested, lock.held());
    if (exists) {
        // Keeping the owner needs privileges; the permission bits are what matters.
        [[maybe_unused]] const int ignored =
            systemCalls().fchown(temporary.fd(), existing.st_uid, existing.st_gid);
        keepPermissions(temporary.fd(), existing, requested);
        copyExtendedAttributes(target, temporary.fd(), requested);
    }
    writeAll(temporary.fd(), bytes, requested);
    if (systemCalls().fsync(temporary.fd()) != 0) {
        throwLastError(requested, "nelze zapsat na disk");
    }
    // Naming and renaming follow each other directly: a run killed between them leaves the
    // named file. The data are on the disk already, so the close can come last.
    temporary.giveName();
    temporary.renameOver(target);
    temporary.close();
    syncDirectory(directoryOf(target));
}

} // namespace tilvard::os
