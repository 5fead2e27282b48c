#pragma once

#include "layout/limits.h"

#include <string>
#include <string_view>

// The status captions that loading and saving a layout file set. Every expected outcome is
// one of these; input and output failures are exceptions instead.
namespace tilvard::layoutfile {

inline constexpr std::string_view kAllWell = "Vse probehlo vporadku";
inline constexpr std::string_view kUnreadableFile = "Necitelny soubor";
inline constexpr std::string_view kUnexpectedEnd = "Nenadaly konec souboru";
inline constexpr std::string_view kBadTileCount = "Nepovoleny pocet kostek";
inline constexpr std::string_view kNoSolution = "Neexistuje reseni";
inline constexpr std::string_view kForeignFolder =
    "Zapisujete do adresare, ze ktereho nemuze Flash cist";
inline constexpr std::string_view kBadAttributes = "Chybne atributy souboru";

// Files whose lists break the format in a way the reader cannot follow; the model is left
// as it was.
// The two captions below spell out the limit of the file.
static_assert(layout::kMaxLayoutTiles == 144);
inline constexpr std::string_view kListTooLong = "Poskozeny soubor: seznam ma vice nez 144 cisel";
inline constexpr std::string_view kMissingLayerCounts =
    "Poskozeny soubor: chybi pocty kostek sedmi vrstev";
inline constexpr std::string_view kTooManyTilesInFile = "Poskozeny soubor: vice nez 144 kostek";
inline constexpr std::string_view kShortPositionList =
    "Poskozeny soubor: seznam vrstev nebo poloh je kratsi nez pocet kostek";
inline constexpr std::string_view kBadLayerNumber =
    "Poskozeny soubor: cislo vrstvy neni mezi 1 a 7";

// A layer whose tiles cannot all be given a number that the file format can hold.
std::string tooManyTilesInLayer(int layerNumber);

} // namespace tilvard::layoutfile
