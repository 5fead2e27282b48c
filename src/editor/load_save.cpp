#include "Unit1.h"
#include "layoutfile/captions.h"
#include "layoutfile/face_deal.h"
#include "layoutfile/layout_reader.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "layoutfile/save_rules.h"
#include "os/ascii.h"
#include "os/errors.h"
#include "os/file_io.h"
#include "solver/random_play.h"

#include <optional>

// Loading (">>") and saving ("<<") layout files. Expected outcomes set the caption; input and
// output failures and numbers that are no decimal integers propagate as exceptions, which the
// window reports and the generator job ends with.
namespace tilvard::editor {
namespace {

bool inGeneratorMode(const os::CommandLine& commandLine) {
    return commandLine.argument(1) == "generator";
}

} // namespace

void TForm1::nacistClick(ui::SpeedButton&) {
    if (!inGeneratorMode(commandLine()) && !otevrit.execute()) {
        return;
    }
    const std::filesystem::path file = otevrit.fileName;
    const std::string bytes = os::readFileBytes(file);
    zapsat.fileName = otevrit.fileName;

    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, file);
    switch (contents.outcome) {
    case layoutfile::ReadOutcome::Unconvertible:
        // "<<" shows how far the reading got: enabled once the rows had begun.
        ulozit.enabled = contents.rowsMet;
        throw *contents.conversionError;
    case layoutfile::ReadOutcome::Unreadable:
        caption = layoutfile::kUnreadableFile;
        return;
    case layoutfile::ReadOutcome::Damaged:
        // Refused before anything changed: the layout in memory and "<<" stay as they were.
        caption = contents.damage;
        return;
    case layoutfile::ReadOutcome::UnexpectedEnd:
    case layoutfile::ReadOutcome::Loaded:
        break;
    }

    ulozit.enabled = contents.rowsMet;
    model.clearAllLayers();
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        layer->selectButton->enabled = true;
        layer->selectButton->flat = false;
        layer->hideToggle->flat = false;
    }
    pridejKostkuClick(pridejKostku);
    if (contents.outcome != layoutfile::ReadOutcome::Loaded) {
        caption = layoutfile::kUnexpectedEnd;
        return;
    }
    layoutfile::addTilesFromFile(model, contents);
    model.currentLayer = model.firstLayer;
    model.firstLayer->selectButton->click();
    caption = layoutfile::kAllWell;
    markLayoutSaved();
}

bool TForm1::chooseSaveFile() {
    if (!zapsat.execute()) {
        return false;
    }
    zapsat.fileName = layoutfile::withLayoutExtension(zapsat.fileName);
    if (!layoutfile::liesDirectlyIn(zapsat.fileName, programDirectory())) {
        caption = layoutfile::kForeignFolder;
        return false;
    }
    if (layoutfile::hasBadAttributes(zapsat.fileName)) {
        caption = layoutfile::kBadAttributes;
        return false;
    }
    otevrit.fileName.clear();
    return true;
}

void TForm1::ulozitClick(ui::SpeedButton&) {
    const bool generatorMode = inGeneratorMode(commandLine());
    if (!generatorMode && !chooseSaveFile()) {
        return;
    }
    if (const std::optional<std::string> refusal = layoutfile::prepareForSave(model)) {
        caption = *refusal;
        return;
    }
    const bool generated = generatorMode || os::asciiLower(commandLine().argument(2)) == "lokal";
    caption = generated ? std::string(layoutfile::kAllWell) : solver::playStatistics(model);

    std::optional<layoutfile::FaceTable> faces;
    if (generated) {
        faces = layoutfile::dealFaces();
    }
    os::replaceFile(zapsat.fileName,
                    layoutfile::formatLayoutFile(model, faces ? &*faces : nullptr));
    markLayoutSaved();
}

} // namespace tilvard::editor
