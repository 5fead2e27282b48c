/*
 * Takes a layout file's bytes through a fresh model to new file bytes, so calls share no tiles.
 */
#include "generator_work.h"

#include "layoutfile/face_deal.h"
#include "layoutfile/layout_reader.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"

namespace tilvard::bench {

std::string generatorWork(const std::string& bytes) {
    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, "layout.mjo");
    layout::Model model;
    model.createLayers();
    // Bytes that do not load leave the model with 0 tiles, which the save preparation below
    // refuses.
    if (contents.outcome == layoutfile::ReadOutcome::Loaded) {
        layoutfile::addTilesFromFile(model, contents);
    }
    // A true result means refusal.
    if (layoutfile::prepareForSave(model)) {
        return {};
    }
    const layoutfile::FaceTable faces = layoutfile::dealFaces();
    return layoutfile::formatLayoutFile(model, &faces);
}

} // namespace tilvard::bench
