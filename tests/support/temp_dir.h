#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tilvard::testing {

// A fresh directory under the system's temporary folder, removed with everything in it when
// the object goes. Permissions inside are restored before removal, so tests may make entries
// read-only.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// Writes the bytes to the file, replacing it; throws on failure.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);
// Creates an empty plain file (and nothing else) at the path.
void touch(const std::filesystem::path& file);
// The file's bytes; throws when it cannot be read.
std::string readBytes(const std::filesystem::path& file);
// The names of a directory's entries, sorted bytewise.
std::vector<std::string> sortedEntries(const std::filesystem::path& directory);

} // namespace tilvard::testing
