#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Directory enumeration that ignores letter case the way the game's own platform does, on file
// systems that tell letter case apart. Letter case means the letters A to Z only; names are
// bytes and are never converted.
namespace tilvard::os {

// Whether the name matches the mask: "*" stands for any run of bytes (none included), "?" for
// any one byte, and a letter A to Z matches either case of itself.
bool matchesMaskIgnoringCase(std::string_view name, std::string_view mask);

// The bare names of every entry of the directory that matches the mask, in the order the file
// system gives them. Every kind of entry counts (plain and hidden files, directories, links,
// dangling ones too, and any other kind); "." and ".." never do. A directory that does not
// exist, or a path that leads to no directory, gives no names; any other failure to read it
// throws IoError naming the directory.
std::vector<std::string> matchingEntries(const std::filesystem::path& directory,
                                         std::string_view mask);

// The subdirectory (links followed) of the directory whose name equals `name` without regard
// to letter case: the one spelt exactly so when it exists, otherwise, of several that differ
// only in case, the first in byte order of their names. Empty when there is none, and for a
// name that cannot be an entry's (empty, holding "/" or a NUL byte, "." or "..").
std::optional<std::filesystem::path>
findSubdirectoryIgnoringCase(const std::filesystem::path& directory, std::string_view name);

// Whether the directory holds a plain file (links followed) whose name equals `name` without
// regard to letter case. A name that cannot be an entry's (empty, holding "/" or a NUL byte,
// "." or "..") gives false.
bool containsPlainFileIgnoringCase(const std::filesystem::path& directory, std::string_view name);

} // namespace tilvard::os
