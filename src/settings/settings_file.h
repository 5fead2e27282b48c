#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The two ends of every read-modify-write of the settings file, which run under its lock.
namespace tilvard::settings {

// The bytes a rewrite starts from: the file's, or the default content when there is no plain
// file at the path. Where a directory or any other entry that is no plain file takes the name,
// replacing it later fails with the reason, so no failure can leave the default content
// alone behind.
std::string currentSettingsBytes(const std::filesystem::path& file);

// Replaces the file with the new text; a text longer than the reading limit is refused, as the
// next run could not read it.
void replaceSettingsFile(const std::filesystem::path& file, std::string_view text);

} // namespace tilvard::settings
