#include "os/ascii.h"
#include "os/collation.h"
#include "os/directory_listing.h"
#include "os/program_directory.h"
#include "settings/extern.h"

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

// The name list of the matching entries: each name without its last four bytes, sorted by the
// user's collation, each followed by ",".
std::string nameList(std::vector<std::string> names) {
    for (std::string& name : names) {
        name.erase(name.size() >= 4 ? name.size() - 4 : 0);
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

} // namespace

std::string listFiles(const fs::path& programDirectory, std::string_view mask) {
    const std::optional<fs::path> folder = maskFolder(programDirectory, mask);
    if (!folder) {
        return {};
    }
    return nameList(os::matchingEntries(*folder, mask));
}

void refreshCatalogue(const fs::path& programDirectory) {
    // The program directory may hold thousands of layouts; it is read once for its two masks.
    // Its entries are what listFiles("*.mjo") and listFiles("*.lnk") would find, as the
    // rewrites in between add no entry that either mask matches.
    const std::vector<std::string> entries = os::matchingEntries(programDirectory, "*");
    writeSetting(programDirectory, "mah", nameList(matching(entries, "*.mjo")));
    writeSetting(programDirectory, "ptsk", listFiles(programDirectory, "potisky\\*.swf"));
    writeSetting(programDirectory, "upo", matching(entries, "*.lnk").empty() ? "1" : "0");
    writeSetting(programDirectory, "odm", listFiles(programDirectory, "odmeny\\*.swf"));

    if (faceSetExists(programDirectory, os::asciiLower(readSetting(programDirectory, "potisk")))) {
        return;
    }
    // The list is read back from the file: the first item that reading matches is the one
    // that counts, as for every other reader of the file.
    const std::string faceSets = readSetting(programDirectory, "ptsk");
    if (faceSets.empty()) {
        writeSetting(programDirectory, "potisk", "");
        return;
    }
    const std::size_t comma = faceSets.find(',');
    const std::string first = comma == std::string::npos ? "" : faceSets.substr(0, comma);
    writeSetting(programDirectory, "potisk", first + ".swf");
}

std::string listFiles(std::string_view mask) {
    return listFiles(os::programDirectory(), mask);
}

void refreshCatalogue() {
    refreshCatalogue(os::programDirectory());
}

} // namespace tilvard::settings
