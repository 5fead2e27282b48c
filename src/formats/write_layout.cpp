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
    if (result.tiles.empty()) {
        throw FormatError("Rozvrzeni neobsahuje zadnou kostku: neni co zapsat");
    }
    const auto byX = [](const TilePosition& a, const TilePosition& b) { return a.x < b.x; };
    const auto byY = [](const TilePosition& a, const TilePosition& b) { return a.y < b.y; };
    const auto byLayer = [](const TilePosition& a, const TilePosition& b) {
        return a.layer < b.layer;
    };
    result.minX = std::min_element(result.tiles.begin(), result.tiles.end(), byX)->x;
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
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return line;
}

} // namespace detail

std::string formatLayout(Format format, const layout::Model& model, const std::string& name) {
    using namespace detail;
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
    refuse(format, "tento format umime jen cist");
}

std::string formatDesktopEntry(const std::string& name, const std::string& layoutFileName) {
    return "[KMahjonggLayout]\n"
           "Name=" +
           detail::oneLine(name) +
           "\n"
           "Description=\n"
           "Author=\n"
           "AuthorEmail=\n"
           "VersionFormat=1\n"
           "FileName=" +
           detail::oneLine(layoutFileName) + "\n";
}

void writeLayout(const std::filesystem::path& file, Format format, const layout::Model& model) {
    const std::string name = file.stem().string();
    std::string bytes;
    try {
        bytes = formatLayout(format, model, name);
    } catch (const FormatError& error) {
        throw FormatError("Soubor " + file.string() + ": " + error.what());
    }
    try {
        os::replaceFile(file, bytes);
        if (format == Format::kmahjongg) {
            const std::filesystem::path companion =
                file.parent_path() / (file.stem().string() + ".desktop");
            os::replaceFile(companion, formatDesktopEntry(name, file.filename().string()));
        }
    } catch (const os::IoError& error) {
        throw FormatError(error.what());
    }
}

} // namespace tilvard::formats
