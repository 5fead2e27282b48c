#include "os/ascii.h"
#include "os/collation.h"
#include "os/directory_listing.h"
#include "os/program_directory.h"
#include "os/rewrite_lock.h"
#include "settings/extern.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tilvard::settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view faceSetFolder = "potisky";

// The folder that holds the entries of a mask such as "potisky\*.swf": each part before a
// "\" is a subfolder, found without regard to letter case. Empty when one is missing.
std::optional<fs::path> maskFolder(const fs::path& programDirectory, std::string_view& mask) {
    fs::path folder = programDirectory;
    for (std::size_t split = mask.find('\\'); split != std::string_view::npos;
         split = mask.find('\\')) {
        const std::optional<fs::path> sub =
            os::findSubdirectoryIgnoringCase(folder, mask.substr(0, split));
        if (!sub) {
            return std::nullopt;
        }
        folder = *sub;
        mask.remove_prefix(split + 1);
    }
    return folder;
}

// Whether the "potisk" value, lower-cased, names a plain file of the face-set folder. A value
// holding a path separator or naming "." or ".." can never be a face set's name.
bool faceSetExists(const fs::path& programDirectory, const std::string& lowerName) {
    if (lowerName.find('\\') != std::string::npos) {
        return false;
    }
    const std::optional<fs::path> folder =
        os::findSubdirectoryIgnoringCase(programDirectory, faceSetFolder);
    return folder && os::containsPlainFileIgnoringCase(*folder, lowerName);
}

// The name list of the matching entries of the folder: each name without its last four
// bytes, sorted by the user's collation, each followed by ",". A name holding a byte that the
// file reserves is left out and added to `skipped`.
std::string nameList(const fs::path& folder, const std::vector<std::string>& entries,
                     std::vector<SkippedName>& skipped) {
    std::vector<std::string> names;
    for (const std::string& entry : entries) {
        std::string name = entry.substr(0, entry.size() >= 4 ? entry.size() - 4 : 0);
        if (const std::optional<char> reserved = reservedInListedName(name)) {
            skipped.push_back({folder / entry, *reserved});
            continue;
        }
        if (const std::optional<char> decoded = changedByUrlDecoding(name)) {
            skipped.push_back({folder / entry, *decoded, true});
        }
        names.push_back(std::move(name));
    }
    os::sortNames(names, os::NameCollator::forUser());
    std::string list;
    for (const std::string& name : names) {
        list.append(name).push_back(',');
    }
    return list;
}

std::vector<std::string> matching(const std::vector<std::string>& entries, std::string_view mask) {
    std::vector<std::string> names;
    for (const std::string& entry : entries) {
        if (os::matchesMaskIgnoringCase(entry, mask)) {
            names.push_back(entry);
        }
    }
    return names;
}

std::string listFilesSkipping(const fs::path& programDirectory, std::string_view mask,
                              std::vector<SkippedName>& skipped) {
    const std::optional<fs::path> folder = maskFolder(programDirectory, mask);
    if (!folder) {
        return {};
    }
    return nameList(*folder, os::matchingEntries(*folder, mask), skipped);
}

// The settings text after the catalogue steps, each applied to the text the one before left,
// as a run of writeSetting and readSetting calls on the file would.
std::string refreshedText(const fs::path& programDirectory, std::string text,
                          std::vector<SkippedName>& skipped) {
    // The program directory may hold thousands of layouts; it is read once for its two masks.
    const std::vector<std::string> entries = os::matchingEntries(programDirectory, "*");
    text =
        withSetting(text, "mah", nameList(programDirectory, matching(entries, "*.mjo"), skipped));
    text =
        withSetting(text, "ptsk", listFilesSkipping(programDirectory, "potisky\\*.swf", skipped));
    text = withSetting(text, "upo", matching(entries, "*.lnk").empty() ? "1" : "0");
    text = withSetting(text, "odm", listFilesSkipping(programDirectory, "odmeny\\*.swf", skipped));

    if (faceSetExists(programDirectory, os::asciiLower(findSetting(text, "potisk")))) {
        return text;
    }
    // The list is read back from the text: the first item that reading matches is the one
    // that counts, as for every other reader of the file.
    const std::string faceSets = findSetting(text, "ptsk");
    if (faceSets.empty()) {
        return withSetting(text, "potisk", "");
    }
    const std::size_t comma = faceSets.find(',');
    const std::string first = comma == std::string::npos ? "" : faceSets.substr(0, comma);
    return withSetting(text, "potisk", first + ".swf");
}

} // namespace

std::string listFiles(const fs::path& programDirectory, std::string_view mask) {
    std::vector<SkippedName> skipped;
    return listFilesSkipping(programDirectory, mask, skipped);
}

std::vector<SkippedName> refreshCatalogue(const fs::path& programDirectory) {
    const fs::path file = programDirectory / settingsFileName;
    const os::RewriteLock lock(file);
    std::vector<SkippedName> skipped;
    const std::string text = refreshedText(programDirectory, currentSettingsBytes(file), skipped);
    replaceSettingsFile(file, text);
    std::sort(skipped.begin(), skipped.end(), [](const SkippedName& a, const SkippedName& b) {
        return a.entry.native() < b.entry.native();
    });
    return skipped;
}

std::string listFiles(std::string_view mask) {
    return listFiles(os::programDirectory(), mask);
}

std::vector<SkippedName> refreshCatalogue() {
    return refreshCatalogue(os::programDirectory());
}

} // namespace tilvard::settings
