#include "os/file_io.h"
#include "os/program_directory.h"
#include "settings/extern.h"
#include "settings/settings_text.h"

namespace tilvard::settings {

std::string readSetting(const std::filesystem::path& programDirectory, std::string_view key) {
    const std::filesystem::path file = programDirectory / settingsFileName;
    if (!os::isPlainFile(file)) {
        return {};
    }
    return findSetting(os::readFileBytes(file), key);
}

void writeSetting(const std::filesystem::path& programDirectory, std::string_view key,
                  std::string_view value) {
    const std::filesystem::path file = programDirectory / settingsFileName;
    // A missing file gets the default content and the change in one rewrite, so no failure
    // can leave the default content alone behind. Where a directory or any other entry that
    // is no plain file takes the name, replacing it fails with the reason.
    const std::string current =
        os::isPlainFile(file) ? os::readFileBytes(file) : std::string(defaultContent);
    os::replaceFile(file, withSetting(current, key, value));
}

std::string readSetting(std::string_view key) {
    return readSetting(os::programDirectory(), key);
}

void writeSetting(std::string_view key, std::string_view value) {
    writeSetting(os::programDirectory(), key, value);
}

} // namespace tilvard::settings
