#include "os/staged_folder.h"

#include "os/errors.h"
#include "os/system_calls.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <system_error>

namespace tilvard::os {
namespace {

namespace fs = std::filesystem;

fs::path stagingPath(const fs::path& target, const char* suffix) {
    static std::random_device entropy;
    const std::uint64_t value = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    char tail[40];
    std::snprintf(tail, sizeof tail, ".tilvard-%016llx.%s", static_cast<unsigned long long>(value),
                  suffix);
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return parent / ("." + target.filename().string() + tail);
}

// The target's name without a trailing separator: "zprava/" names the folder "zprava".
fs::path withoutTrailingSeparator(const fs::path& path) {
    return path.has_filename() ? path : path.parent_path();
}

bool isEmptyFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error) && fs::is_empty(path, error) && !error;
}

std::size_t entriesOf(const fs::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        ++count;
    }
    return count;
}

void removeQuietly(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace

StagedFolder::StagedFolder(const fs::path& target) : target_(withoutTrailingSeparator(target)) {
    std::error_code error;
    if (target_.has_parent_path()) {
        fs::create_directories(target_.parent_path(), error);
        if (error) {
            throw IoError(target_.parent_path(),
                          "nelze vytvorit adresar: " + reasonForErrno(error.value()));
        }
    }
    for (int attempt = 0;; ++attempt) {
        staging_ = stagingPath(target_, "tmp");
        if (::mkdir(staging_.c_str(), 0777) == 0) {
            return;
        }
        if (errno != EEXIST || attempt == 10) {
            throwLastError(target_, "nelze vytvorit adresar");
        }
    }
}

StagedFolder::~StagedFolder() {
    if (!placed_) {
        removeQuietly(staging_);
    }
}

FolderPlacement StagedFolder::placeAt(bool replace) {
    // Some drivers lose a folder's entries when they rename it (fusefat 0.1a does): what
    // arrived is counted, so that such a loss is reported rather than taken for success.
    const std::size_t staged = entriesOf(staging_);
    const FolderPlacement placement = place(replace);
    const bool placed =
        placement == FolderPlacement::created || placement == FolderPlacement::replaced;
    if (placed && entriesOf(target_) != staged) {
        throw IoError(target_, "system souboru ztratil pri prejmenovani obsah adresare "
                               "(chyba jeho ovladace); obsah neni uplny");
    }
    return placement;
}

FolderPlacement StagedFolder::place(bool replace) {
    SystemCalls& calls = systemCalls();
    if (calls.renameWithFlags(staging_.c_str(), target_.c_str(), RENAME_NOREPLACE) == 0) {
        placed_ = true;
        return FolderPlacement::created;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        // A file system without the flag: a plain rename takes the place of nothing or of an
        // empty folder, and fails on a folder with contents.
        struct stat existing {};
        if (calls.lstat(target_.c_str(), &existing) != 0 && errno == ENOENT) {
            if (calls.rename(staging_.c_str(), target_.c_str()) != 0) {
                throwLastError(target_, "nelze prejmenovat");
            }
            placed_ = true;
            return FolderPlacement::created;
        }
    } else if (errno != EEXIST) {
        throwLastError(target_, "nelze prejmenovat");
    }
    struct stat existing {};
    if (calls.lstat(target_.c_str(), &existing) != 0) {
        return FolderPlacement::kept;
    }
    if (!S_ISDIR(existing.st_mode)) {
        return FolderPlacement::notAFolder;
    }
    if (isEmptyFolder(target_)) {
        // rename() replaces an empty folder and fails if it has gained contents meanwhile.
        if (calls.rename(staging_.c_str(), target_.c_str()) == 0) {
            placed_ = true;
            return FolderPlacement::created;
        }
        if (errno != ENOTEMPTY && errno != EEXIST) {
            // A driver that renames onto no folder (fusefat): the empty one goes first, which
            // fails if it has gained contents meanwhile.
            if (::rmdir(target_.c_str()) != 0 ||
                calls.rename(staging_.c_str(), target_.c_str()) != 0) {
                throwLastError(target_, "nelze prejmenovat");
            }
            placed_ = true;
            return FolderPlacement::created;
        }
    }
    if (!replace) {
        return FolderPlacement::kept;
    }
    if (calls.renameWithFlags(staging_.c_str(), target_.c_str(), RENAME_EXCHANGE) == 0) {
        // The old contents now stand at the staging path, which the destructor removes.
        return FolderPlacement::replaced;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        throwLastError(target_, "nelze prejmenovat");
    }
    // Without an atomic exchange the old folder moves aside first; a failure in between puts
    // it back.
    const fs::path aside = stagingPath(target_, "old");
    if (calls.rename(target_.c_str(), aside.c_str()) != 0) {
        throwLastError(target_, "nelze prejmenovat");
    }
    if (calls.rename(staging_.c_str(), target_.c_str()) != 0) {
        const int reason = errno;
        calls.rename(aside.c_str(), target_.c_str());
        errno = reason;
        throwLastError(target_, "nelze prejmenovat");
    }
    placed_ = true;
    removeQuietly(aside);
    return FolderPlacement::replaced;
}

} // namespace tilvard::os
