/*
 * Leads from a file on disk to imported layouts: the bytes are read, the format is detected, the
 * matching reader describes the layouts in file coordinates, and importLayout converts each of
 * them. The format-specific differences end at the switch, except that mjo asks for a different
 * placement.
 */
#include "formats/formats.h"
#include "formats/readers.h"
#include "formats/text_lines.h"
#include "os/errors.h"
#include "os/file_io.h"

namespace tilvard::formats {

std::vector<ImportedLayout> parseLayouts(Format format, std::string_view bytes,
                                         const std::string& fileName) {
    using namespace detail;
    // Repeats the size limit of readLayouts for callers that pass bytes directly.
    if (bytes.size() > kMaxInputBytes) {
        fail(fileName, "", "soubor je vetsi nez " + std::string(os::kMaxFileBytesText));
    }
    std::vector<FileLayout> layouts;
    switch (format) {
    case Format::mjo:
        // Returns at once because mjo positions are kept as written, while the loop below shifts
        // and sorts the layouts of the other formats.
        return {importLayout(readMjo(bytes, fileName), Placement::keepAsWritten)};
    case Format::kmahjongg:
        layouts.push_back(readKmahjongg(bytes, fileName));
        break;
    case Format::gnomeMap:
        layouts = readGnomeMap(bytes, fileName);
        break;
    case Format::xmahjongg:
        layouts.push_back(readXmahjongg(bytes, fileName));
        break;
    case Format::kyodai:
        layouts.push_back(readKyodai(bytes, fileName));
        break;
    case Format::mah:
        layouts = readMah(bytes, fileName);
        break;
    }
    std::vector<ImportedLayout> imported;
    for (FileLayout& layout : layouts) {
        imported.push_back(importLayout(std::move(layout), Placement::shiftAndSortByLayer));
    }
    return imported;
}

std::vector<ImportedLayout> readLayouts(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = os::readFileBytes(file, kMaxInputBytes);
    } catch (const os::IoError& error) {
        // Callers then meet an unreadable file as the same exception type as a malformed one.
        throw FormatError(error.what());
    }
    const std::optional<Format> format = detectFormat(file, bytes);
    // Looked at only when no format was detected, and thrown as its own type so that a caller can
    // tell a skipped companion file from a bad layout.
    if (!format && detail::withoutByteOrderMark(bytes).starts_with("[KMahjonggLayout]")) {
        throw CompanionFile("Soubor " + file.string() +
                            ": popis rozlozeni pro KMahjongg (.desktop), ne rozlozeni; preskocen");
    }
    if (!format) {
        detail::fail(file.string(), "", "neznamy format rozvrzeni");
    }
    return parseLayouts(*format, bytes, file.string());
}

} // namespace tilvard::formats
