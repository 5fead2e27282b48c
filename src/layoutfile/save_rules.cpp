/*
 * Checks and completes the file name chosen for a save, asking the file system about folder and
 * file.
 */
#include "layoutfile/save_rules.h"

#include "os/ascii.h"
#include "os/file_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tilvard::layoutfile {

std::string withLayoutExtension(const std::string& name) {
    const std::size_t componentStart = name.find_last_of('/') + 1; // 0 when there is no '/'
    const std::size_t dot = name.find_last_of('.');
    // In "a.b/file" the dot at 1 lies before the component start at 4, so it begins no extension.
    const bool hasExtension = dot != std::string::npos && dot >= componentStart;
    if (hasExtension && os::asciiLower(name.substr(dot)) == ".mjo") {
        return name;
    }
    return name + ".mjo";
}

bool liesDirectlyIn(const std::string& fileName, const std::filesystem::path& folder) {
    const std::size_t separator = fileName.find_last_of('/');
    // Keeping the slash makes the folder of "/a.mjo" come out as "/", not as empty text.
    const std::filesystem::path fileFolder =
        separator == std::string::npos ? std::string(".") : fileName.substr(0, separator + 1);
    std::error_code failure;
    return std::filesystem::equivalent(fileFolder, folder, failure) && !failure;
}

bool hasBadAttributes(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Only a missing file passes; a denied lookup, for instance, counts as bad.
        return errno != ENOENT;
    }
    return os::isReadOnlyFile(file);
}

} // namespace tilvard::layoutfile
