/*
 * Turns a layout model into the bytes of a chosen format and puts them on disk. formatLayout
 * gathers the tiles and their extent once and hands them to the writer of the format.
 * writeLayoutFiles builds the full text of its files, a .desktop companion included for KMahjongg,
 * before it touches the disk, then writes them in order. A layout that cannot be written ends in a
 * FormatError, while a disk error is returned in the result.
 */
#include "formats/writers.h"
#include "layout/ranges.h"
#include "os/errors.h"
#include "os/file_io.h"

#include <algorithm>

namespace tilvard::formats {
namespace detail {

ModelTiles collectTiles(const layout::Model& model) {
    ModelTiles result;
    for (const layout::TLayer& layer : layout::layers(model)) {
        for (const layout::TTile& tile : layout::tiles(layer)) {
            result.tiles.push_back({layer.number, tile.x, tile.y});
        }
    }
    // Must come before the extent is taken: on an empty vector min_element returns end(), which
    // may not be dereferenced.
    if (result.tiles.empty()) {
        throw FormatError("Rozvrzeni neobsahuje zadnou kostku: neni co zapsat");
    }
    const auto byX = [](const TilePosition& a, const TilePosition& b) { return a.x < b.x; };
    const auto byY = [](const TilePosition& a, const TilePosition& b) { return a.y < b.y; };
    const auto byLayer = [](const TilePosition& a, const TilePosition& b) {
        return a.layer < b.layer;
    };
    result.minX = std::min_element(result.tiles.begin(), result.tiles.end(), byX)->x;
    // The extent is that of tile positions, not of the cells they cover, so a writer that needs
    // the full width has to add the tile's own size, as formatKyodai does.
    result.maxX = std::max_element(result.tiles.begin(), result.tiles.end(), byX)->x;
    result.minY = std::min_element(result.tiles.begin(), result.tiles.end(), byY)->y;
    result.maxY = std::max_element(result.tiles.begin(), result.tiles.end(), byY)->y;
    result.topLayer = std::max_element(result.tiles.begin(), result.tiles.end(), byLayer)->layer;
    return result;
}

void refuse(Format format, const std::string& reason) {
    throw FormatError("Rozvrzeni nelze zapsat ve formatu " + std::string(info(format).description) +
                      ": " + reason);
}

std::string oneLine(const std::string& name) {
    std::string line = name;
    for (char& c : line) {
        // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from counting as
        // negative and so as control bytes where char is signed.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return line;
}

} // namespace detail

std::string formatLayout(Format format, const layout::Model& model, const std::string& name) {
    using namespace detail;
    // Asked before the tiles are collected, so a read-only format gives this reason even for an
    // empty layout.
    if (!info(format).canWrite) {
        refuse(format, "tento format umime jen cist");
    }
    const ModelTiles tiles = collectTiles(model);
    switch (format) {
    case Format::kmahjongg:
        return formatKmahjongg(tiles);
    case Format::gnomeMap:
        return formatGnomeMap(tiles, name);
    case Format::kyodai:
        return formatKyodai(tiles, name);
    case Format::mah:
        return formatMah(tiles, name);
    case Format::mjo:
    case Format::xmahjongg:
        break;
    }
    // refuse never returns, so this path needs no return value.
    refuse(format, "tento format umime jen cist");
}

namespace {

// A value of a desktop entry: backslash, line breaks and tabs as its escapes (\\, \n, \r,
// \t), other control bytes as spaces, a leading space as \s, so the value stays on its line
// and reads back as it was.
std::string desktopValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\r':
            value += "\\r";
            break;
        case '\t':
            value += "\\t";
            break;
        default:
            value += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        }
    }
    // Checked on the finished value, so a space that replaced a leading control byte is escaped
    // too. A leading tab is already written as an escape and does not get here.
    if (value.starts_with(' ')) {
        value.replace(0, 1, "\\s");
    }
    return value;
}

} // namespace

std::string formatDesktopEntry(const std::string& name, const std::string& layoutFileName) {
    return "[KMahjonggLayout]\n"
           "Name=" +
           desktopValue(name) +
           "\n"
           "Description=\n"
           "Author=\n"
           "AuthorEmail=\n"
           "VersionFormat=1\n"
           "FileName=" +
           desktopValue(layoutFileName) + "\n";
}

std::filesystem::path companionOf(const std::filesystem::path& file) {
    // stem drops just the last extension: a.b.layout gets the companion a.b.desktop.
    return file.parent_path() / (file.stem().string() + ".desktop");
}

WrittenLayoutFiles writeLayoutFiles(const std::filesystem::path& file, Format format,
                                    const layout::Model& model, const LayoutWrite& how) {
    const std::string name = how.name.empty() ? file.stem().string() : how.name;
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    try {
        // The text is made before the write loop, so a refused layout leaves the disk as it was.
        // The layout has to stay first in the list, because the loop decides by its fate whether
        // the companion is written.
        files.emplace_back(file, formatLayout(format, model, name));
    } catch (const FormatError& error) {
        throw FormatError("Soubor " + file.string() + ": " + error.what());
    }
    if (format == Format::kmahjongg) {
        files.emplace_back(companionOf(file), formatDesktopEntry(name, file.filename().string()));
    }
    WrittenLayoutFiles result;
    for (const auto& [path, bytes] : files) {
        try {
            if (how.replaceExisting) {
                // A false from createNewFile is taken as a file already there: it is listed as
                // kept and is not a failure.
                os::replaceFile(path, bytes);
            } else if (!os::createNewFile(path, bytes)) {
                result.kept.push_back(path);
                if (path == file) {
                    break; // a companion beside someone else's layout would name the wrong one
                }
                // A kept companion does not undo the layout written before it.
                continue;
            }
            result.written.push_back(path);
        } catch (const os::IoError& error) {
            // Files written before the error stay on disk and stay listed in written, so a caller
            // can see a layout that lacks its companion.
            result.failure = error.what();
            break;
        }
    }
    return result;
}

void writeLayout(const std::filesystem::path& file, Format format, const layout::Model& model) {
    // The disk error that writeLayoutFiles returns becomes an exception here, so callers of this
    // form have one kind of error to catch.
    const WrittenLayoutFiles written = writeLayoutFiles(file, format, model, {});
    if (!written.failure.empty()) {
        throw FormatError(written.failure);
    }
}

} // namespace tilvard::formats
