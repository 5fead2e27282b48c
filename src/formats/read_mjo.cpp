/*
 * Adapts the result of layoutfile::readLayoutFile to the form shared by the format readers. Each
 * outcome other than Loaded becomes a FormatError, so the copying loop runs only on a fully loaded
 * file.
 */
#include "formats/readers.h"
#include "layoutfile/captions.h"
#include "layoutfile/layout_reader.h"
#include "os/errors.h"

namespace tilvard::formats::detail {

FileLayout readMjo(std::string_view bytes, const std::string& fileName) {
    const layoutfile::LayoutFileContents contents = layoutfile::readLayoutFile(bytes, fileName);
    switch (contents.outcome) {
    case layoutfile::ReadOutcome::Unconvertible:
        // Passes on the reader's own message unchanged, without going through fail.
        throw FormatError(contents.conversionError->what());
    case layoutfile::ReadOutcome::Unreadable:
        fail(fileName, "",
             std::string(layoutfile::kUnreadableFile) + ": soubor nezacina hlavickou \"manual=\"");
    case layoutfile::ReadOutcome::UnexpectedEnd:
        fail(fileName, "",
             std::string(layoutfile::kUnexpectedEnd) +
                 ": soubor konci pred seznamem radku \"&y=\"");
    case layoutfile::ReadOutcome::Damaged:
        fail(fileName, "", std::string(contents.damage));
    case layoutfile::ReadOutcome::Loaded:
        break;
    }
    FileLayout layout;
    layout.name = stemOf(fileName);
    for (std::size_t k = 0; k < static_cast<std::size_t>(contents.tileCount); ++k) {
        // Layers count from 1 in the contents and from 0 in FileTile. The casts read columns and
        // rows as signed bytes, so 255 becomes -1.
        layout.tiles.push_back({contents.layers[k] - 1,
                                static_cast<std::int8_t>(contents.columns[k]),
                                static_cast<std::int8_t>(contents.rows[k])});
    }
    return layout;
}

} // namespace tilvard::formats::detail
