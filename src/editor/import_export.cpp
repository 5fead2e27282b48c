/*
 * Connects the formats library's table of formats to the editor's dialogs, loading and exporting.
 * An import starts with bytes already read: importFormatOf decides whether they belong to a peer
 * format, and importPeerLayout parses them, settles the user's choices and only then replaces the
 * model. An export goes from the dialog's name and filter to a format, a final file name, the
 * replace question and the write. The export filters are numbered by their place in allFormats(),
 * so exportDialogFilter, exportFilterIndexOf and exportFormatOfFilter must skip the same formats.
 */
#include "editor/import_export.h"

#include "Unit1.h"
#include "editor/outcome_sentences.h"
#include "layout/ranges.h"
#include "os/ascii.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <vector>

namespace tilvard::editor {
namespace {

// "*.layout *.x" as "*.layout;*.x", the separator of the dialogs' filters.
std::string dialogPatterns(std::string_view patterns) {
    std::string text(patterns);
    for (char& c : text) {
        if (c == ' ') {
            c = ';';
        }
    }
    return text;
}

// The extensions of a format's patterns, lower-case with their dot: "*.layout" gives ".layout";
// a pattern without one ("*") gives nothing.
std::vector<std::string> extensionsOf(std::string_view patterns) {
    std::vector<std::string> extensions;
    while (!patterns.empty()) {
        const std::size_t end = patterns.find(' ');
        const std::string_view pattern = patterns.substr(0, end);
        if (const std::size_t dot = pattern.rfind('.'); dot != std::string_view::npos) {
            extensions.push_back(os::asciiLower(std::string(pattern.substr(dot))));
        }
        // After the last pattern end is npos, and npos + 1 wraps to 0: without the empty view the
        // loop would take the same pattern again and never end.
        patterns = end == std::string_view::npos ? std::string_view() : patterns.substr(end + 1);
    }
    return extensions;
}

// Has the same form as the entries of extensionsOf: "A.LAY" gives ".lay". A name without an
// extension gives an empty string, which equals none of them.
std::string extensionOf(const std::filesystem::path& file) {
    return os::asciiLower(file.extension().string());
}

// The .mjo format has its own reader and writer in loadFile and ulozitClick, so it is kept out of
// the import and export choices.
bool isPeer(const formats::FormatInfo& format) {
    return format.format != formats::Format::mjo;
}

// A name for a file in a folder: the bytes that cannot stand in one ("/" and NUL) replaced.
std::string fileNamePart(std::string name) {
    // Map names come from file contents; a "/" left in one would turn the proposed save name into
    // a path through a subfolder.
    for (char& c : name) {
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    return name;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

std::string openDialogFilter() {
    std::string filter = std::string(formats::info(formats::Format::mjo).description) + "|" +
                         dialogPatterns(formats::info(formats::Format::mjo).patterns);
    // Collects one pattern per extension for the last filter; a pattern without a dot, such as
    // "*", adds nothing here, or that filter would let every file through.
    std::string every = dialogPatterns(formats::info(formats::Format::mjo).patterns);
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (!isPeer(format) || !format.canRead) {
            continue;
        }
        filter += "|" + std::string(format.description) + "|" + dialogPatterns(format.patterns);
        for (const std::string& extension : extensionsOf(format.patterns)) {
            every += ";*" + extension;
        }
    }
    return filter + "|Vsechna rozlozeni|" + every;
}

std::string exportDialogFilter() {
    std::string filter;
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (isPeer(format) && format.canWrite) {
            filter += (filter.empty() ? "" : "|") + std::string(format.description) + "|" +
                      dialogPatterns(format.patterns);
        }
    }
    return filter;
}

std::optional<formats::Format> importFormatOf(const std::filesystem::path& file,
                                              std::string_view bytes) {
    // Tested before the bytes are looked at, so content cannot override the name. An empty answer,
    // here or below, sends loadFile on to its .mjo reader.
    if (extensionOf(file) == ".mjo") {
        return std::nullopt;
    }
    const std::optional<formats::Format> format = formats::detectFormat(file, bytes);
    if (!format || *format == formats::Format::mjo || !formats::info(*format).canRead) {
        return std::nullopt;
    }
    return format;
}

// Counts only formats that have a filter: in a table of .mjo, a read-only format, A and B, B gives
// 2. A format without a filter falls back to 1, the first.
int exportFilterIndexOf(formats::Format wanted) {
    int index = 0;
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (isPeer(format) && format.canWrite) {
            ++index;
            if (format.format == wanted) {
                return index;
            }
        }
    }
    return 1;
}

std::optional<formats::Format> exportFormatOf(const std::filesystem::path& file) {
    const std::string extension = extensionOf(file);
    for (const formats::FormatInfo& format : formats::allFormats()) {
        if (!isPeer(format) || !format.canWrite) {
            continue;
        }
        for (const std::string& known : extensionsOf(format.patterns)) {
            if (known == extension) {
                return format.format;
            }
        }
    }
    return std::nullopt;
}

void TForm1::importPeerLayout(const std::filesystem::path& file, formats::Format format,
                              const std::string& bytes) {
    std::vector<formats::ImportedLayout> layouts =
        formats::parseLayouts(format, bytes, file.string());
    if (layouts.empty()) {
        caption = kNoLayoutInFile;
        return;
    }
    std::size_t chosen = 0;
    if (layouts.size() > 1) {
        // Every item names one map: a name that is missing or already listed gets the map's
        // number.
        std::vector<std::string> names;
        // Names stay in the order of the layouts, so the picked position indexes both. Maps called
        // "", "A" and "A" are listed as "rozlozeni 1", "A" and "A (3)".
        for (const formats::ImportedLayout& layout : layouts) {
            const std::string number = std::to_string(names.size() + 1);
            std::string name = layout.name.empty() ? "rozlozeni " + number : layout.name;
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                name += " (" + number + ")";
            }
            names.push_back(std::move(name));
        }
        const std::optional<std::size_t> pick = choose(kChooseMapQuestion, names);
        if (!pick || *pick >= layouts.size()) {
            return;
        }
        chosen = *pick;
    }
    // The import would replace the layout: changes not yet saved go only when the user agrees.
    if (layoutChanged && !ask(kUnsavedLoadQuestion)) {
        return;
    }
    const formats::ImportedLayout& layout = layouts[chosen];

    beginEdit();
    std::vector<std::string> report = layout.report;
    for (std::string& line : formats::buildModel(layout, model)) {
        report.push_back(std::move(line));
    }
    for (layout::TLayer& layer : layout::layers(model)) {
        layer.selectButton->enabled = true;
        layer.selectButton->flat = false;
        layer.hideToggle->flat = false;
    }
    pridejKostkuClick(pridejKostku);
    ulozit.enabled = true;
    model.currentLayer = model.firstLayer;
    model.firstLayer->selectButton->click();

    // Not saved anywhere yet: "<<" proposes a .mjo of the file's (and the map's) name in the
    // program directory, the only folder a save accepts.
    std::string stem = fileNamePart(file.stem().string());
    // For a map "A/B" in "sada.map" with several maps the proposal is "sada-A_B.mjo"; with a
    // single map it is "sada.mjo".
    if (layouts.size() > 1) {
        stem += "-" + fileNamePart(layout.name);
    }
    zapsat.fileName = (programDirectory() / (stem + ".mjo")).string();
    // An empty lastFile_ matches no file, so chooseSaveFile asks before the proposed name replaces
    // an existing one.
    lastFile_.clear();
    layoutName_ = layout.name;
    // Makes ulozitClick keep the imported name instead of taking the saved file's stem.
    nameFromImport_ = true;
    layoutChanged = true;
    caption = "Nacteno z formatu " + std::string(formats::info(format).description) + ": " +
              tileCountText(model.totalTiles) + ", zatim neulozeno";
    setOutcome(
        "Nacteno z \"" + file.string() + "\" (" + std::string(formats::info(format).description) +
        "): " + tileCountText(model.totalTiles) + ", zatim neulozeno; \"<<\" je ulozi jako " +
        std::filesystem::path(zapsat.fileName).filename().string() + ".");
    rememberFile(file);
    showLoadedLayout();
    if (!report.empty()) {
        inform(kImportReportTitle,
               file.filename().string() + " (" + layout.name + "):\n" + joinedLines(report));
    }
}

std::optional<formats::Format> exportFormatOfFilter(int filterIndex) {
    int index = 0;
    for (const formats::FormatInfo& format : formats::allFormats()) {
        // The increment comes last in the condition, so only formats with a filter are counted; 0,
        // a negative index or one past the last filter matches nothing.
        if (isPeer(format) && format.canWrite && ++index == filterIndex) {
            return format.format;
        }
    }
    return std::nullopt;
}

std::filesystem::path exportFileName(const std::filesystem::path& typed, formats::Format format) {
    std::filesystem::path file = typed;
    // A name whose extension names no format also counts as different, so "a.txt" becomes "a.txt"
    // plus the format's first extension; the typed part is never cut.
    if (exportFormatOf(typed) != format) {
        const std::vector<std::string> extensions = extensionsOf(formats::info(format).patterns);
        if (!extensions.empty()) {
            file += extensions.front();
        }
    }
    return file;
}

// Leaves lastFile_ and layoutChanged alone: an export is no save, and unsaved changes stay marked
// as such.
void TForm1::exportClick() {
    if (!exportovat.execute()) {
        return;
    }
    const std::filesystem::path typed = exportovat.fileName;
    // A typed extension that names a format wins over the filter; otherwise the filter names
    // the format and gives the name its extension.
    std::optional<formats::Format> format = exportFormatOf(typed);
    if (!format) {
        format = exportFormatOfFilter(exportovat.filterIndex);
    }
    if (!format) {
        caption = kExportExtensions;
        setOutcome("Nic nebylo exportovano: " + std::string(kExportExtensions) + ".");
        return;
    }
    exportovat.filterIndex = exportFilterIndexOf(*format);
    const std::filesystem::path file = exportFileName(typed, *format);
    const std::string formatName(formats::info(*format).description);
    std::error_code error;
    // Asks about the final name, with any added extension. Given an error code, exists() returns
    // false on failure instead of throwing, so the write is still attempted.
    if (std::filesystem::exists(file, error) && !ask(replaceQuestion(file))) {
        setOutcome("Nic nebylo exportovano: soubor \"" + file.string() +
                   "\" uz existuje a nahradit ho jste odmitli.");
        return;
    }
    try {
        // The layout's own name goes into the formats that store one; without a name the
        // file's stem stands in.
        const formats::WrittenLayoutFiles written =
            formats::writeLayoutFiles(file, *format, model, {layoutName(), true});
        // Turns a returned failure into an exception, so that both kinds reach the one handler,
        // which records the outcome and rethrows; the lines after it run only when the write
        // succeeded.
        if (!written.failure.empty()) {
            throw formats::FormatError(written.failure);
        }
    } catch (const std::exception& failure) {
        setOutcome("Nic nebylo exportovano do \"" + file.string() + "\" (" + formatName +
                   "): " + failure.what());
        throw;
    }
    exportovat.fileName = file.string();
    caption = "Exportovano do " + file.filename().string() + " (" + formatName + ")";
    setOutcome("Exportovano do \"" + file.string() + "\" ve formatu " + formatName + ": " +
               tileCountText(model.totalTiles) + ".");
}

} // namespace tilvard::editor
