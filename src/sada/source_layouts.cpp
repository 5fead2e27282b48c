#include "sada/source_layouts.h"

#include "layout/ranges.h"
#include "layoutfile/layout_reader.h"
#include "os/file_io.h"

#include <stdexcept>

namespace tilvard::sada {
namespace {

std::runtime_error refusal(const std::filesystem::path& file, std::string_view reason) {
    return std::runtime_error("Soubor " + file.string() + ": " + std::string(reason));
}

std::string placeText(const SourceTile& tile) {
    return "vrstva " + std::to_string(tile.layer) + ", x " + std::to_string(tile.x) + ", y " +
           std::to_string(tile.y);
}

} // namespace

std::vector<SourceLayout> readSourceLayouts(const std::filesystem::path& file) {
    const std::string bytes = os::readFileBytes(file);
    layoutfile::ReadProgress progress;
    const layoutfile::LayoutFileContents contents =
        layoutfile::readLayoutFile(bytes, file, progress);
    switch (contents.outcome) {
    case layoutfile::ReadOutcome::Unreadable:
        throw refusal(file, "Necitelny soubor");
    case layoutfile::ReadOutcome::UnexpectedEnd:
        throw refusal(file, "Nenadaly konec souboru");
    case layoutfile::ReadOutcome::Damaged:
        throw refusal(file, contents.damage);
    case layoutfile::ReadOutcome::Loaded:
        break;
    }
    SourceLayout layout;
    layout.name = file.stem().string();
    for (std::size_t k = 0; k < static_cast<std::size_t>(contents.tileCount); ++k) {
        layout.tiles.push_back({contents.layers[k], static_cast<std::int8_t>(contents.columns[k]),
                                static_cast<std::int8_t>(contents.rows[k])});
    }
    return {layout};
}

std::vector<std::string> buildSourceModel(const SourceLayout& layout, layout::Model& model) {
    if (model.firstLayer == nullptr) {
        model.createLayers();
    }
    model.clearAllLayers();
    std::vector<std::string> refused;
    for (const SourceTile& tile : layout.tiles) {
        layout::TLayer* layer = model.layer(tile.layer);
        if (layer == nullptr || model.addTile(layer, tile.x, tile.y) == nullptr) {
            refused.push_back("Kostka (" + placeText(tile) +
                              ") prekryva jinou kostku sve vrstvy nebo lezi mimo rozsah; "
                              "vynechana");
        }
    }
    model.currentLayer = model.firstLayer;
    return refused;
}

} // namespace tilvard::sada
