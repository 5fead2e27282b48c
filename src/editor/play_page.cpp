/*
 * Turns the layout in memory into a playable HTML page and opens it on the desktop. playInBrowser
 * drives the rest: it checks the tile count, has prepareSave accept the layout, deals faces along
 * the clearing order, then writes the page into a temporary folder remembered in pageFolder_. Each
 * way out leaves a sentence through setOutcome, so the user learns why no game opened.
 */
#include "editor/play_page.h"

#include "Unit1.h"
#include "gamepage/page_html.h"
#include "layoutfile/captions.h"
#include "os/errors.h"
#include "os/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace tilvard::editor {

// Needs solutionOrder to hold a tile for each of the totalTiles positions, which is why
// playInBrowser calls it only after prepareSave has refused nothing.
gamepage::DealOutcome dealOfClearingOrder(const layout::Model& model,
                                          const layoutfile::FaceTable& faces,
                                          const std::string& name) {
    std::vector<gamepage::FileTile> tiles;
    std::vector<int> dealt;
    for (int position = 0; position < model.totalTiles; ++position) {
        const layout::TTile& tile = *model.solutionOrder[static_cast<std::size_t>(position)];
        tiles.push_back({tile.layer->number, tile.x, tile.y});
        const layoutfile::FacePair& pair = faces[static_cast<std::size_t>(position / 2)];
        // Positions 4 and 5, for instance, both use faces[2]: position 4 gets its second face and
        // position 5 its first.
        dealt.push_back(position % 2 == 0 ? pair.second : pair.first);
    }
    return gamepage::dealFromFile(tiles, dealt, name);
}

std::string pageFileName(const std::string& layoutName) {
    std::string name;
    for (const char c : layoutName) {
        // Explicit ASCII ranges keep the result independent of the locale. Dots and slashes are
        // replaced too, so the name stays a single path component: "a/b.c" gives "a_b_c.html". A
        // letter of two UTF-8 bytes becomes two underscores.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += kept ? c : '_';
    }
    return (name.empty() ? "rozlozeni" : name) + ".html";
}

std::filesystem::path makePrivateTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) {
        // The folder TMPDIR names is no folder (or does not exist).
        const char* named = std::getenv("TMPDIR");
        // On an error temp_directory_path returns an empty path, so the folder to name in the
        // message has to come from the variable itself.
        throw os::IoError(named != nullptr ? std::filesystem::path(named) : parent,
                          "docasny adresar nelze pouzit: " + os::reasonForErrno(error.value()));
    }
    // mkdtemp makes the folder with mode 0700 under a name no other process holds.
    std::string pattern = (parent / "tilvard-hra-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so pattern must be a writable
    // string and afterwards holds the real folder.
    if (::mkdtemp(pattern.data()) == nullptr) {
        os::throwLastError(parent / "tilvard-hra-XXXXXX", "nelze vytvorit adresar");
    }
    return pattern;
}

void TForm1::playInBrowser() {
    const std::string refused = "Hra nebyla otevrena: ";
    // Tested before prepareSave, so that a layout with an unsuitable count is refused without a
    // search.
    if (const std::optional<std::string> count = gamepage::tileCountRefusal(model.totalTiles)) {
        setOutcome(refused + *count);
        return;
    }
    if (const std::optional<std::string> refusal = prepareSave()) {
        // A cancelled search proves nothing about the layout, so it gets its own wording. The live
        // check's explanation is used only from a finished check that found no clearing order;
        // otherwise the caption of the refusal has to do.
        if (*refusal == kSaveCancelled) {
            setOutcome(refused + "hledani reseni bylo zruseno.");
        } else if (check_.status == LiveCheckStatus::done && !check_.result.clearable &&
                   check_.result.explanation) {
            setOutcome(refused +
                       "rozlozeni nelze vycistit: " + check_.result.explanation->sentence);
        } else {
            setOutcome(refused + *refusal + ".");
        }
        return;
    }
    // The fallback is for the title in the deal only. The file name below is made from
    // layoutName() itself, and pageFileName has its own fallback.
    const std::string name = layoutName().empty() ? "Nove rozlozeni" : layoutName();
    gamepage::DealOutcome outcome = dealOfClearingOrder(model, layoutfile::dealFaces(), name);
    if (!outcome.deal) {
        setOutcome(refused + outcome.refusal);
        return;
    }
    outcome.deal->origin = kEditorDealOrigin;
    std::filesystem::path page;
    try {
        // The folder may have gone meanwhile (a clean-up of the temporary folder).
        std::error_code error;
        // The error_code overload returns false instead of throwing when the folder cannot be
        // examined, which leads to a new folder. While the folder exists it is reused, so playing
        // the same layout name again replaces its page.
        if (pageFolder_.empty() || !std::filesystem::is_directory(pageFolder_, error)) {
            pageFolder_ = makePrivateTemporaryFolder();
        }
        page = pageFolder_ / pageFileName(layoutName());
        os::replaceFile(page, gamepage::gamePageHtml(*outcome.deal));
    } catch (const std::exception& failure) {
        // The outcome line is set first, then the same exception goes on to the caller.
        setOutcome(refused + failure.what());
        throw;
    }
    const std::string tiles = std::to_string(model.totalTiles) + " kostek";
    // The page is already written at this point, so a browser that fails to open is no refusal:
    // the sentence gives the path for opening it by hand.
    if (openOnDesktop(page)) {
        setOutcome("Hra otevrena v prohlizeci (" + tiles + "), stranka je v \"" + page.string() +
                   "\".");
    } else {
        setOutcome("Stranka hry (" + tiles + ") je v \"" + page.string() +
                   "\", prohlizec se ale otevrit nepodarilo; otevrete ji sami.");
    }
}

} // namespace tilvard::editor
