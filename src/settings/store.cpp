/*
 * Reads and writes single settings of one file in the program directory. A write refuses an
 * unsuitable key or value first, then builds the whole new content from the current bytes and
 * replaces the file with it. The overloads without a directory forward to those that take one.
 */
#include "os/file_io.h"
#include "os/program_directory.h"
#include "os/rewrite_lock.h"
#include "settings/extern.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"

namespace tilvard::settings {

SettingRefused::SettingRefused(const std::filesystem::path& file, const std::string& reason)
    : std::runtime_error("Soubor " + file.string() + ": nelze zapsat: " + reason) {}

std::string readSetting(const std::filesystem::path& programDirectory, std::string_view key) {
    const std::filesystem::path file = programDirectory / settingsFileName;
    // Whatever isPlainFile rejects reads as an empty string, not as an error.
    if (!os::isPlainFile(file)) {
        return {};
    }
    return findSetting(os::readFileBytes(file), key);
}

void writeSetting(const std::filesystem::path& programDirectory, std::string_view key,
                  std::string_view value) {
    const std::filesystem::path file = programDirectory / settingsFileName;
    if (const std::optional<std::string> refusal = itemRefusal(key, value)) {
        throw SettingRefused(file, *refusal);
    }
    // Taken before the current bytes are read, so two writers holding this lock in turn cannot
    // start from the same content and lose a change.
    const os::RewriteLock lock(file);
    replaceSettingsFile(file, withSetting(currentSettingsBytes(file), key, value));
}

std::string readSetting(std::string_view key) {
    return readSetting(os::programDirectory(), key);
}

void writeSetting(std::string_view key, std::string_view value) {
    writeSetting(os::programDirectory(), key, value);
}

} // namespace tilvard::settings
