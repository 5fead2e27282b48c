#pragma once

#include <filesystem>

namespace tilvard::os {

// The directory of this process's own executable, its real path with links resolved. The
// settings file, the catalogue folders and the save-folder rule are relative to it, never to
// the working directory. Throws IoError when the platform cannot tell it.
std::filesystem::path programDirectory();

} // namespace tilvard::os
