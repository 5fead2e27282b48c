#pragma once

#include <string>
#include <vector>

namespace tilvard::ui::qt {

// The user's own settings of the program in the desktop's configuration store (QSettings in
// INI form, "tilvard/tilvard.ini" under the user's configuration folder, $XDG_CONFIG_HOME or
// ~/.config). Strings are stored as the bytes they are; a key never written reads empty.
std::vector<std::string> readUserStringList(const std::string& key);
void writeUserStringList(const std::string& key, const std::vector<std::string>& list);

} // namespace tilvard::ui::qt
