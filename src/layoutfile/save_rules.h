#pragma once

#include <filesystem>
#include <string>

// The rules a save through the dialog applies to the chosen file name before anything is
// written.
namespace tilvard::layoutfile {

// The name with ".mjo" appended unless its extension (from the last dot of the last path
// component on) is ".mjo" in any letter case: "a" and "a.txt" gain ".mjo", "A.MJO" stays.
std::string withLayoutExtension(const std::string& name);

// Whether the folder part of the file name (up to its last "/"; the working directory when it
// has none) is the given folder itself, compared as real directories: links and ".." are
// resolved by the file system, so another spelling of the folder passes and a subfolder or a
// folder that does not exist does not.
bool liesDirectlyIn(const std::string& fileName, const std::filesystem::path& folder);

// Whether an existing file may not be replaced: its permission bits grant no write, this
// process may not write it, or its attributes cannot be read. A file that does not exist has
// no bad attributes.
bool hasBadAttributes(const std::filesystem::path& file);

} // namespace tilvard::layoutfile
