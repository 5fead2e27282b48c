#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The list of the files last opened or saved, newest first, as the user's configuration keeps
// it between runs.
namespace tilvard::editor {

inline constexpr std::size_t kRecentFileCount = 8;
// The key of the list in the user's configuration.
inline constexpr const char* kRecentFilesKey = "posledniSoubory";

// The list with the file in front: an earlier entry of the same file goes, and so does any
// entry beyond the first kRecentFileCount. Empty entries are dropped.
std::vector<std::string> withRecentFile(const std::vector<std::string>& list,
                                        const std::string& file);
// The list without any entry of the file.
std::vector<std::string> withoutFile(const std::vector<std::string>& list, const std::string& file);

} // namespace tilvard::editor
