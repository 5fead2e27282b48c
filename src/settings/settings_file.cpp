/*
 * Supplies the text a settings rewrite starts from and stores the text it ends with.
 */
#include "settings/settings_file.h"

#include "os/errors.h"
#include "os/file_io.h"
#include "settings/settings_text.h"

namespace tilvard::settings {

std::string currentSettingsBytes(const std::filesystem::path& file) {
    return os::isPlainFile(file) ? os::readFileBytes(file) : std::string(defaultContent);
}

void replaceSettingsFile(const std::filesystem::path& file, std::string_view text) {
    // Checked before the replacement, so a refusal leaves the old file; exactly kMaxFileBytes is
    // still accepted.
    if (text.size() > os::kMaxFileBytes) {
        throw os::IoError(file, "nelze zapsat: soubor by byl vetsi nez " +
                                    std::string(os::kMaxFileBytesText));
    }
    os::replaceFile(file, text);
}

} // namespace tilvard::settings
