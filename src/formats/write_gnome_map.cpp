/*
 * Writes a layout as a GNOME Mahjongg XML map, building the document in memory and returning it as
 * UTF-8 text. A layout with an odd number of tiles or too many of them is refused before anything
 * is built.
 */
#include "formats/writers.h"
#include "layout/limits.h"

#include <pugixml.hpp>
#include <sstream>

namespace tilvard::formats::detail {
namespace {

// Half-tile cells as tile units: 3 gives "1.5".
std::string tileUnits(int cells) {
    // Expects a value of 0 or more: -1 / 2 is 0 in C++, so the sign would be lost. Subtracting the
    // minimum before the call ensures this.
    return std::to_string(cells / 2) + (cells % 2 != 0 ? ".5" : "");
}

} // namespace

// One map whose smallest x and y are 0, every tile with its own z.
std::string formatGnomeMap(const ModelTiles& tiles, const std::string& name) {
    const std::size_t count = tiles.tiles.size();
    if (count > static_cast<std::size_t>(layout::kMaxLayoutTiles) || count % 2 != 0) {
        refuse(Format::gnomeMap, "jeho hra nacte jen mapu se sudym poctem 2 az 144 kostek, "
                                 "rozvrzeni ma " +
                                     std::to_string(count));
    }
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node map = document.append_child("mahjongg").append_child("map");
    // The attribute copies the characters, so the temporary string may end with the statement.
    map.append_attribute("name") = oneLine(name).c_str();
    map.append_attribute("scorename") = oneLine(name).c_str();
    for (const TilePosition& tile : tiles.tiles) {
        pugi::xml_node element = map.append_child("tile");
        element.append_attribute("x") = tileUnits(tile.x - tiles.minX).c_str();
        element.append_attribute("y") = tileUnits(tile.y - tiles.minY).c_str();
        // Layers count from 1 in the model and from 0 in the map.
        element.append_attribute("z") = tile.layer - 1;
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

} // namespace tilvard::formats::detail
