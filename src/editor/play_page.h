#pragma once

#include "gamepage/game_deal.h"
#include "layout/model.h"
#include "layoutfile/face_deal.h"

#include <filesystem>
#include <string>

// The editor's game page: the layout in memory, dealt as a lokal save deals it, as the page
// `tilvard-sada hra` would write for the file that save would write.
namespace tilvard::editor {

// The footer's note on where the editor's deal came from.
inline constexpr const char* kEditorDealOrigin =
    "Rozdano v editoru, jak by rozlozeni rozdalo ulozeni s lokal.";

// The deal of the model's clearing order (solutionOrder, filled by the search) with the
// faces of the table: the tiles listed in clearing order as the saved file lists them, pair j
// of the table on positions 2j - 1 and 2j (the first of them with the pair's second face).
// Refused, with the reason, when the order does not clear the layout with those faces.
gamepage::DealOutcome dealOfClearingOrder(const layout::Model& model,
                                          const layoutfile::FaceTable& faces,
                                          const std::string& name);

// The page's file name for a layout's name: letters, digits, "-" and "_" stay, every other
// byte becomes "_"; "rozlozeni.html" for an empty name.
std::string pageFileName(const std::string& layoutName);

// Makes a new folder only this user may enter, "tilvard-hra-XXXXXX" in the system's
// temporary folder (TMPDIR). Throws os::IoError naming the folder and the reason.
std::filesystem::path makePrivateTemporaryFolder();

} // namespace tilvard::editor
