/*
 * Translates between the layouts of the formats library and the batch tool's own, keeping the
 * tiles in order both ways; parsing and model building are left to that library.
 */
#include "sada/source_layouts.h"

#include "formats/formats.h"

namespace tilvard::sada {

std::vector<SourceLayout> readSourceLayouts(const std::filesystem::path& file) {
    std::vector<SourceLayout> layouts;
    // Taken by non-const reference so that the name and report can be moved out.
    for (formats::ImportedLayout& imported : formats::readLayouts(file)) {
        SourceLayout layout;
        layout.name = std::move(imported.name);
        layout.report = std::move(imported.report);
        for (const formats::TilePosition& tile : imported.tiles) {
            layout.tiles.push_back({tile.layer, tile.x, tile.y});
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

std::vector<std::string> buildSourceModel(const SourceLayout& layout, layout::Model& model) {
    // Only the name and the tiles are filled in.
    formats::ImportedLayout imported{layout.name, {}, {}};
    for (const SourceTile& tile : layout.tiles) {
        imported.tiles.push_back({tile.layer, tile.x, tile.y});
    }
    return formats::buildModel(imported, model);
}

} // namespace tilvard::sada
