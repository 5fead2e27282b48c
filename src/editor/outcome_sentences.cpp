/*
 * Builds the Czech sentences that tell the user how a load or a save ended. The callers pass a
 * caption, and the functions compare it with the constants of layoutfile/captions.h to choose the
 * wording; a caption without a branch of its own goes into the sentence unchanged. No state is
 * kept: each sentence depends only on the arguments.
 */
#include "editor/outcome_sentences.h"

#include "layout/limits.h"
#include "layoutfile/captions.h"

namespace tilvard::editor {
namespace {

std::string quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

} // namespace

// Czech has three forms here: 1 takes "kostka", 2 to 4 take "kostky", and the rest, 0 and 22 among
// them, take "kostek".
std::string tileCountText(int count) {
    const char* word = count == 1 ? " kostka" : count >= 2 && count <= 4 ? " kostky" : " kostek";
    return std::to_string(count) + word;
}

// The branches give only the reason, without the shared opening added at the end, so each must
// close with its own full stop. programDirectory matters only for the folder rule and totalTiles
// only for the tile count.
std::string saveRefusedSentence(std::string_view caption, const std::filesystem::path& file,
                                const std::filesystem::path& programDirectory, int totalTiles) {
    std::string why;
    if (caption == layoutfile::kForeignFolder) {
        why = "soubor " + quoted(file) + " nelezi primo ve slozce programu " +
              quoted(programDirectory) + ", odkud hra rozlozeni cte.";
    } else if (caption == layoutfile::kBadAttributes) {
        why = "soubor " + quoted(file) + " nelze prepsat (nema pravo zapisu nebo nejde precist " +
              "jeho atributy).";
    } else if (caption == layoutfile::kBadTileCount) {
        why = "rozlozeni musi mit " + std::to_string(layout::kMinLayoutTiles) + " az " +
              std::to_string(layout::kMaxLayoutTiles) + " kostek, ma " + tileCountText(totalTiles) +
              ".";
    } else if (caption == layoutfile::kNoSolution) {
        why = "rozlozeni nelze vyresit, zadne poradi neodebere vsechny kostky po dvojicich.";
    } else {
        why = std::string(caption) + ".";
    }
    return "Nic nebylo ulozeno: " + why;
}

std::string manualSaveSentence(const std::filesystem::path& file, std::string_view statistics) {
    constexpr std::string_view kClosing = " Ulozeno.";
    // The sentence already opens with "Rucne ulozeno", so the closing word would say it twice.
    // Only this function's own view is shortened; statistics without that ending stay whole.
    if (statistics.ends_with(kClosing)) {
        statistics.remove_suffix(kClosing.size());
    }
    return "Rucne ulozeno do " + quoted(file) +
           ", bez rozdani licu kostek; nahodny hrac: " + std::string(statistics);
}

std::string dealtSaveSentence(const std::filesystem::path& file,
                              const layoutfile::FaceTable& faces) {
    std::string pairs;
    // The table must hold at least three pairs. Pairs (1, 2), (3, 4) and (5, 6) give "1/2, 3/4,
    // 5/6".
    for (std::size_t pair = 0; pair < 3; ++pair) {
        pairs += (pair == 0 ? "" : ", ") + std::to_string(faces[pair].first) + "/" +
                 std::to_string(faces[pair].second);
    }
    return "Ulozeno pro hru (lokal) do " + quoted(file) +
           " s novym rozdanim licu kostek, prvni dvojice " + pairs + ".";
}

std::string loadSentence(std::string_view caption, const std::filesystem::path& file,
                         int totalTiles) {
    if (caption == layoutfile::kAllWell) {
        return "Nacteno z " + quoted(file) + ": " + tileCountText(totalTiles) + ".";
    }
    if (caption == layoutfile::kUnreadableFile) {
        return "Nic nebylo nacteno: " + quoted(file) + " neni soubor rozlozeni (chybi " +
               "\"manual=\" na zacatku).";
    }
    // The one failure worded differently from "Nic nebylo nacteno", because here the previous
    // layout is gone.
    if (caption == layoutfile::kUnexpectedEnd) {
        return "Soubor " + quoted(file) + " konci predcasne: rozlozeni bylo vyprazdneno.";
    }
    return "Nic nebylo nacteno z " + quoted(file) + ": " + std::string(caption) + ".";
}

} // namespace tilvard::editor
