/*
 * Empties the editor for a new layout, and reads and updates the stored list of recent files. The
 * list is not cached here: it is fetched under kRecentFilesKey at each use and written back whole.
 * Names are made absolute first, so opening one later does not depend on the working directory. A
 * pick that still names a file ends in loadFile.
 */
#include "Unit1.h"
#include "editor/recent_files.h"
#include "layout/ranges.h"

#include <system_error>

// New and the recent files: the layout started afresh, and the files last opened or saved,
// which the user's configuration keeps between runs.
namespace tilvard::editor {
namespace {

inline constexpr const char* kUnsavedNewQuestion =
    "Rozlozeni bylo od posledniho ulozeni zmeneno. Zacit nove a zmeny zahodit?";
inline constexpr const char* kRecentQuestion = "Naposledy otevrene nebo ulozene soubory:";
inline constexpr const char* kRecentTitle = "Posledni soubory";

// If the working directory cannot be had, the name stays as given instead of throwing. Normalizing
// works on the text alone: "a/./b/../c" becomes "a/c" without a look at the disk.
std::string absoluteName(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).lexically_normal().string();
}

} // namespace

void TForm1::newLayout() {
    // A refusal returns before the layout or the file names are touched.
    if (layoutChanged && !ask(kUnsavedNewQuestion)) {
        setOutcome("Nove rozlozeni nezalozeno, zmeny zustaly.");
        return;
    }
    beginEdit();
    model.clearAllLayers();
    for (layout::TLayer& layer : layout::layers(model)) {
        layer.selectButton->enabled = true;
        layer.selectButton->flat = false;
        // isHidden reads flat as hidden, so this shows the layer again.
        layer.hideToggle->flat = false;
    }
    pridejKostkuClick(pridejKostku);
    model.currentLayer = model.firstLayer;
    viewX_ = 0;
    viewY_ = 0;
    model.firstLayer->selectButton->click();
    updateSaveButton();
    lastFile_.clear();
    layoutName_.clear();
    nameFromImport_ = false;
    zapsat.fileName.clear();
    caption = kCreditLine;
    markLayoutSaved();
    setOutcome("Nove prazdne rozlozeni.");
}

void TForm1::rememberFile(const std::filesystem::path& file) {
    storeList(kRecentFilesKey, withRecentFile(storedList(kRecentFilesKey), absoluteName(file)));
}

void TForm1::startOpenDialogWhereLastFileWas() {
    // A name or directory the dialog already has wins over the stored list.
    if (!otevrit.fileName.empty() || !otevrit.initialDirectory.empty()) {
        return;
    }
    const std::vector<std::string> recent = storedList(kRecentFilesKey);
    if (!recent.empty()) {
        otevrit.initialDirectory = std::filesystem::path(recent.front()).parent_path().string();
    }
}

void TForm1::openRecentFile() {
    const std::vector<std::string> recent = storedList(kRecentFilesKey);
    if (recent.empty()) {
        setOutcome("Zatim nebyl otevren ani ulozen zadny soubor.");
        return;
    }
    const std::optional<std::size_t> pick = choose(kRecentQuestion, recent);
    if (!pick || *pick >= recent.size()) {
        return;
    }
    const std::string file = recent[*pick];
    std::error_code error;
    // With an error code the test returns false instead of throwing, so a path that cannot be
    // queried is dropped from the list too.
    if (!std::filesystem::is_regular_file(file, error)) {
        storeList(kRecentFilesKey, withoutFile(recent, file));
        const std::string message =
            "Soubor \"" + file + "\" uz neexistuje; byl vyrazen ze seznamu poslednich souboru.";
        setOutcome(message);
        inform(kRecentTitle, message);
        return;
    }
    otevrit.fileName = file;
    loadFile(file);
}

} // namespace tilvard::editor
