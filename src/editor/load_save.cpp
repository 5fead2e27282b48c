#include "Unit1.h"
#include "editor/import_export.h"
#include "editor/outcome_sentences.h"
#include "layout/ranges.h"
#include "layoutfile/captions.h"
#include "layoutfile/face_deal.h"
#include "layoutfile/layout_reader.h"
#include "layoutfile/layout_writer.h"
#include "layoutfile/save_preparation.h"
#include "layoutfile/save_rules.h"
#include "os/ascii.h"
#include "os/errors.h"
#include "os/file_io.h"
#include "solver/find_solution.h"
#include "solver/random_play.h"

#include <exception>
#include <optional>
#include <system_error>

// Loading (">>") and saving ("<<") layout files. Expected outcomes set the caption; input and
// output failures and numbers that are no decimal integers propagate as exceptions, which the
// window reports and the generator job ends with.
namespace tilvard::editor {
namespace {

bool inGeneratorMode(const os::CommandLine& commandLine) {
    return commandLine.argument(1) == "generator";
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

bool fileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error) && !error;
}

} // namespace

std::string replaceQuestion(const std::filesystem::path& file) {
    return "Soubor " + file.filename().string() + " uz existuje. Nahradit ho?";
}

void TForm1::nacistClick(ui::SpeedButton&) {
    const bool generatorMode = inGeneratorMode(commandLine());
    if (!generatorMode) {
        startOpenDialogWhereLastFileWas();
        if (!otevrit.execute()) {
            return;
        }
    }
    loadFile(otevrit.fileName);
}

void TForm1::loadFile(const std::filesystem::path& file) {
    const bool generatorMode = inGeneratorMode(commandLine());
    std::string bytes;
    try {
        bytes = os::readFileBytes(file);
    } catch (const std::exception& failure) {
        setOutcome("Nic nebylo nacteno: " + std::string(failure.what()));
        throw;
    }
    if (!generatorMode) {
        if (const std::optional<formats::Format> peer = importFormatOf(file, bytes)) {
            importPeerLayout(file, *peer, bytes);
            return;
        }
    }
    const std::string proposedSaveName = zapsat.fileName;
    zapsat.fileName = otevrit.fileName;

    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, file);
    switch (contents.outcome) {
    case layoutfile::ReadOutcome::Unconvertible:
        // "<<" shows how far the reading got: enabled once the rows had begun.
        ulozit.enabled = contents.rowsMet;
        redrawBoard();
        setOutcome("Nic nebylo nacteno z \"" + file.string() +
                   "\": cislo v souboru nelze prevest; rozlozeni zustalo, jak bylo.");
        throw *contents.conversionError;
    case layoutfile::ReadOutcome::Unreadable:
        caption = layoutfile::kUnreadableFile;
        redrawBoard();
        setOutcome(loadSentence(caption, file, model.totalTiles));
        return;
    case layoutfile::ReadOutcome::Damaged:
        // Refused before anything changed: the layout in memory and "<<" stay as they were.
        caption = contents.damage;
        redrawBoard();
        setOutcome(loadSentence(caption, file, model.totalTiles));
        return;
    case layoutfile::ReadOutcome::UnexpectedEnd:
    case layoutfile::ReadOutcome::Loaded:
        break;
    }
    // The file would replace the layout: changes not yet saved go only when the user agrees.
    if (!generatorMode && layoutChanged && !ask(kUnsavedLoadQuestion)) {
        zapsat.fileName = proposedSaveName;
        setOutcome("Nacteni \"" + file.string() + "\" zruseno, zmeny zustaly.");
        return;
    }

    beginEdit();
    ulozit.enabled = contents.rowsMet;
    model.clearAllLayers();
    for (layout::TLayer& layer : layout::layers(model)) {
        layer.selectButton->enabled = true;
        layer.selectButton->flat = false;
        layer.hideToggle->flat = false;
    }
    pridejKostkuClick(pridejKostku);
    if (contents.outcome != layoutfile::ReadOutcome::Loaded) {
        caption = layoutfile::kUnexpectedEnd;
        // The emptied layout is shown, and the current layer looks current again.
        redrawBoard();
        setOutcome(loadSentence(caption, file, model.totalTiles));
        return;
    }
    layoutfile::addTilesFromFile(model, contents);
    model.currentLayer = model.firstLayer;
    model.firstLayer->selectButton->click();
    caption = layoutfile::kAllWell;
    markLayoutSaved();
    lastFile_ = file;
    layoutName_ = file.stem().string();
    nameFromImport_ = false;
    setOutcome(loadSentence(caption, file, model.totalTiles));
    if (!generatorMode) {
        rememberFile(file);
        showLoadedLayout();
    }
}

bool TForm1::chooseSaveFile() {
    if (!zapsat.execute()) {
        return false;
    }
    zapsat.fileName = layoutfile::withLayoutExtension(zapsat.fileName);
    if (!layoutfile::liesDirectlyIn(zapsat.fileName, programDirectory())) {
        caption = layoutfile::kForeignFolder;
        setOutcome(
            saveRefusedSentence(caption, zapsat.fileName, programDirectory(), model.totalTiles));
        // The dialog opens in the folder of its file name: keep the name, not the folder, so
        // that the next one starts in the program directory again.
        zapsat.fileName = std::filesystem::path(zapsat.fileName).filename().string();
        return false;
    }
    if (layoutfile::hasBadAttributes(zapsat.fileName)) {
        caption = layoutfile::kBadAttributes;
        setOutcome(
            saveRefusedSentence(caption, zapsat.fileName, programDirectory(), model.totalTiles));
        return false;
    }
    // Saving back to the file last loaded or saved is what the user expects; any other
    // existing file is replaced only when the user agrees.
    if (fileExists(zapsat.fileName) && !isSameFile(zapsat.fileName, lastFile_) &&
        !ask(replaceQuestion(zapsat.fileName))) {
        setOutcome("Nic nebylo ulozeno: soubor \"" + zapsat.fileName +
                   "\" uz existuje a nahradit ho jste odmitli.");
        return false;
    }
    otevrit.fileName.clear();
    return true;
}

std::optional<std::string> TForm1::prepareSave() {
    if (std::optional<std::string> refusal = layoutfile::numberTilesForSave(model)) {
        return refusal;
    }
    // The search runs on the model itself, drawing from the process's generator as a save
    // always has; meanwhile no other event reaches the form. The generator job has no one to
    // show an explanation to.
    const bool explain = !inGeneratorMode(commandLine());
    solver::SearchOutcome outcome = solver::SearchOutcome::cancelled;
    std::optional<solver::FailureExplanation> why;
    const bool finished =
        runWithProgress(kSearchingText, kSearchProgressDelayMs, [&](std::stop_token stop) {
            outcome = explain ? solver::findSolutionExplained(model, random::processGenerator(),
                                                              stop, why)
                              : solver::findSolution(model, random::processGenerator(), stop);
        });
    if (outcome == solver::SearchOutcome::notClearable) {
        if (why) {
            check_ = {LiveCheckStatus::done, {false, 0, why}};
            checkEvent_ = eventsShown_;
            markTiles(why->tiles);
        }
        return std::string(layoutfile::kNoSolution);
    }
    if (!finished || outcome == solver::SearchOutcome::cancelled) {
        return std::string(kSaveCancelled);
    }
    return std::nullopt;
}

void TForm1::ulozitClick(ui::SpeedButton&) {
    const bool generatorMode = inGeneratorMode(commandLine());
    if (!generatorMode && !chooseSaveFile()) {
        return;
    }
    if (const std::optional<std::string> refusal = prepareSave()) {
        caption = *refusal;
        setOutcome(
            saveRefusedSentence(caption, zapsat.fileName, programDirectory(), model.totalTiles));
        return;
    }
    const bool generated = generatorMode || os::asciiLower(commandLine().argument(2)) == "lokal";
    caption = generated ? std::string(layoutfile::kAllWell) : solver::playStatistics(model);

    std::optional<layoutfile::FaceTable> faces;
    if (generated) {
        faces = layoutfile::dealFaces();
    }
    const std::filesystem::path file = zapsat.fileName;
    try {
        os::replaceFile(file, layoutfile::formatLayoutFile(model, faces ? &*faces : nullptr));
    } catch (const std::exception& failure) {
        setOutcome("Nic nebylo ulozeno: " + std::string(failure.what()));
        throw;
    }
    markLayoutSaved();
    lastFile_ = file;
    if (!nameFromImport_) {
        layoutName_ = file.stem().string();
    }
    setOutcome(faces ? dealtSaveSentence(file, *faces) : manualSaveSentence(file, caption));
    if (!generatorMode) {
        rememberFile(file);
        // The next load starts where this file is.
        otevrit.initialDirectory = file.parent_path().string();
    }
}

} // namespace tilvard::editor
