#include "os/directory_listing.h"

#include "os/ascii.h"
#include "os/errors.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;

// Whether the text can be the bare name of an entry: not empty, no "/" or NUL byte, not "."
// or "..". Other texts would name something else once joined to a directory path.
bool isEntryName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name != "." && name != "..";
}

// Calls visit(name) for every entry of the directory but "." and "..". A missing directory
// has no entries; other failures throw.
template <typename Visit>
void forEachEntry(const fs::path& directory, Visit visit) {
    DIR* const stream = ::opendir(directory.c_str());
    if (stream == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return;
        }
        throwLastError(directory, "nelze cist adresar");
    }
    struct Closer {
        DIR* stream;
        ~Closer() { ::closedir(stream); }
    } closer{stream};
    for (;;) {
        errno = 0;
        const dirent* const entry = ::readdir(stream);
        if (entry == nullptr) {
            if (errno != 0) {
                throwLastError(directory, "nelze cist adresar");
            }
            return;
        }
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            visit(name);
        }
    }
}

bool statIs(const fs::path& path, mode_t kind) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

} // namespace

bool matchesMaskIgnoringCase(std::string_view name, std::string_view mask) {
    // Greedy matching with one backtracking point: the last "*" seen absorbs one more byte
    // whenever the rest fails to match. Linear in practice, quadratic at worst.
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || asciiLower(mask[m]) == asciiLower(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

std::vector<std::string> matchingEntries(const fs::path& directory, std::string_view mask) {
    std::vector<std::string> names;
    forEachEntry(directory, [&](std::string_view name) {
        if (matchesMaskIgnoringCase(name, mask)) {
            names.emplace_back(name);
        }
    });
    return names;
}

std::optional<fs::path> findSubdirectoryIgnoringCase(const fs::path& directory,
                                                     std::string_view name) {
    if (!isEntryName(name)) {
        return std::nullopt;
    }
    if (statIs(directory / name, S_IFDIR)) {
        return directory / name;
    }
    std::optional<std::string> best;
    forEachEntry(directory, [&](std::string_view entry) {
        if (equalIgnoringAsciiCase(entry, name) && (!best || entry < *best) &&
            statIs(directory / entry, S_IFDIR)) {
            best = std::string(entry);
        }
    });
    if (!best) {
        return std::nullopt;
    }
    return directory / *best;
}

bool containsPlainFileIgnoringCase(const fs::path& directory, std::string_view name) {
    if (!isEntryName(name)) {
        return false;
    }
    bool found = false;
    forEachEntry(directory, [&](std::string_view entry) {
        if (!found && equalIgnoringAsciiCase(entry, name) && statIs(directory / entry, S_IFREG)) {
            found = true;
        }
    });
    return found;
}

} // namespace tilvard::os
