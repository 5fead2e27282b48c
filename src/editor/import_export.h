#pragma once

#include "formats/formats.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The layout files of other programs in the editor: what ">>" offers and imports, and what
// "Export" (Ctrl+E) writes.
namespace tilvard::editor {

// The open dialog's filter: "Mah Jongg (*.mjo)" first, then one filter per other readable
// format with a file extension, then every layout file at once.
std::string openDialogFilter();

// The export dialog's filter: one filter per peer format that can be written.
std::string exportDialogFilter();

// The peer format of a file that ">>" should import rather than load as .mjo: a readable
// format other than .mjo, told by the file's first bytes or else its extension. A file named
// .mjo (any letter case) is always loaded as .mjo, whatever it holds, as ">>" always has.
std::optional<formats::Format> importFormatOf(const std::filesystem::path& file,
                                              std::string_view bytes);

// The writable peer format an export file name asks for by its extension (any letter case).
std::optional<formats::Format> exportFormatOf(const std::filesystem::path& file);
// The format of the export dialog's filter with that index (1 for the first), and the index
// of a format's filter.
std::optional<formats::Format> exportFormatOfFilter(int filterIndex);
int exportFilterIndexOf(formats::Format format);
// The file an export writes: the typed name as it is when its extension names the format,
// else with the format's extension added.
std::filesystem::path exportFileName(const std::filesystem::path& typed, formats::Format format);

// The texts of an import.
inline constexpr const char* kChooseMapQuestion = "Soubor obsahuje vice rozlozeni. Ktere nacist?";
inline constexpr const char* kImportReportTitle = "Import rozlozeni";
inline constexpr const char* kNoLayoutInFile = "V souboru neni zadne rozlozeni";
inline constexpr const char* kExportExtensions =
    "Export: zvolte priponu formatu (.layout, .map, .lay nebo .mah)";

} // namespace tilvard::editor
