#pragma once

#include <filesystem>
#include <string>

// The editor's fixed texts: its captions, questions and help, Czech without diacritics.
namespace tilvard::editor {

// The caption the editor shows until a status message replaces it.
inline constexpr const char* kCreditLine = "Tilvard - editor rozlozeni kostek Mah Jongg";
inline constexpr const char* kLayoutFilter = "Mah Jongg (*.mjo)|*.mjo";
// The question FormClose asks before unsaved changes would be lost; "yes" closes the window.
inline constexpr const char* kUnsavedQuestion =
    "Rozlozeni bylo od posledniho ulozeni zmeneno. Zavrit editor a zmeny zahodit?";
// The question ">>" asks before a load would replace a changed layout; "yes" loads.
inline constexpr const char* kUnsavedLoadQuestion =
    "Rozlozeni bylo od posledniho ulozeni zmeneno. Nacist jine a zmeny zahodit?";
// The save's search for a clearing order: the progress window's text, when it shows up, and
// the caption of a save the user cancelled there (nothing is written then).
inline constexpr const char* kSearchingText = "Hledam reseni...";
inline constexpr int kSearchProgressDelayMs = 200;
inline constexpr const char* kSaveCancelled = "Ukladani zruseno, nic nebylo zapsano";
// The question "<<" asks before it replaces an existing file other than the one last loaded
// or saved; "yes" replaces it.
std::string replaceQuestion(const std::filesystem::path& file);
// The title and text F1 shows.
inline constexpr const char* kHelpTitle = "Napoveda";
extern const char* const kHelpText;

} // namespace tilvard::editor
