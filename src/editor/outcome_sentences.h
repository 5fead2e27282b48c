#pragma once

#include "layoutfile/face_deal.h"

#include <filesystem>
#include <string>
#include <string_view>

// The outcome line's sentences: what a load, a save or an export did, or why it did nothing,
// in full, beside the short captions the window's title shows.
namespace tilvard::editor {

// A count of tiles with the word in the form Czech gives it: "1 kostka", "3 kostky", "0 kostek".
std::string tileCountText(int count);

// Why a save wrote nothing, from the refusal's caption: the folder rule, the file's
// attributes, the tile count, the search (no clearing order, cancelled), or another caption
// as it is.
std::string saveRefusedSentence(std::string_view caption, const std::filesystem::path& file,
                                const std::filesystem::path& programDirectory, int totalTiles);
// A manual save: where, without a face deal, and the random player's result (the caption of
// the statistics, without its closing "Ulozeno.").
std::string manualSaveSentence(const std::filesystem::path& file, std::string_view statistics);
// A lokal (or generator) save: where, and which deal: the faces of the first three pairs.
std::string dealtSaveSentence(const std::filesystem::path& file,
                              const layoutfile::FaceTable& faces);
// A load, from its caption: the tiles loaded, the file that was no layout file, the file cut
// short (the layout emptied), a damaged file (nothing changed).
std::string loadSentence(std::string_view caption, const std::filesystem::path& file,
                         int totalTiles);

} // namespace tilvard::editor
