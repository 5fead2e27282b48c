/*
 * Computes the new list of recent files as a fresh vector and leaves the given one untouched.
 * Entries are compared as plain strings, so two spellings of one path count as two files.
 */
#include "editor/recent_files.h"

#include <algorithm>

namespace tilvard::editor {

std::vector<std::string> withRecentFile(const std::vector<std::string>& list,
                                        const std::string& file) {
    std::vector<std::string> result;
    if (!file.empty()) {
        result.push_back(file);
    }
    for (const std::string& entry : list) {
        if (result.size() == kRecentFileCount) {
            break;
        }
        // Searching the result also skips the old entry of the file just put in front, so
        // reopening a listed file pushes nothing off the end.
        if (!entry.empty() && std::find(result.begin(), result.end(), entry) == result.end()) {
            result.push_back(entry);
        }
    }
    return result;
}

std::vector<std::string> withoutFile(const std::vector<std::string>& list,
                                     const std::string& file) {
    std::vector<std::string> result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result),
                 [&file](const std::string& entry) { return entry != file; });
    return result;
}

} // namespace tilvard::editor
