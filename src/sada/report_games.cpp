/*
 * Deals a layout and writes its game page into the report's folder, or hands back the reason there
 * is none. The stored deal, or the failure to read it, is kept for the file last seen.
 */
#include "sada/report_games.h"

#include "gamepage/page_html.h"
#include "os/ascii.h"
#include "os/file_io.h"
#include "sada/html_page.h"
#include "sada/layout_deal.h"

#include <stdexcept>

namespace tilvard::sada {
namespace {

// Far more than the page of the largest layout (about 26 KB).
constexpr std::size_t kMaxGamePageBytes = std::size_t{1} << 20;

} // namespace

bool isFreeGamePageName(const std::filesystem::path& picture) {
    // kHtmlPageName is compared as it stands, so it has to be lower case.
    return os::asciiLower(picture.stem().string()) + ".html" != kHtmlPageName;
}

bool isWrittenGamePage(const std::filesystem::path& file) {
    try {
        return gamepage::isGamePage(os::readFileBytes(file, kMaxGamePageBytes));
    } catch (const std::runtime_error&) {
        return false;
    }
}

ReportGame ReportGames::write(const std::filesystem::path& file, const SourceLayout& layout,
                              layout::Model& model, const std::filesystem::path& picture) {
    // Only one file is remembered: layouts coming from A, B, A read A twice. The path is set
    // before reading, so a failure is remembered too.
    if (file != storedFile_) {
        storedFile_ = file;
        storedFailure_.clear();
        try {
            stored_ = storedFacesOf(file);
        } catch (const std::runtime_error& failure) {
            stored_ = {};
            storedFailure_ = failure.what();
        }
    }
    if (!storedFailure_.empty()) {
        return {{}, storedFailure_};
    }
    const gamepage::DealOutcome outcome = dealLayout(layout, stored_, model, seed_);
    if (!outcome.deal) {
        return {{}, outcome.refusal};
    }
    std::filesystem::path page = picture;
    page.replace_extension(".html");
    // Only the picture's file name counts: "x/a.png" becomes "a.html" in folder_.
    os::replaceFile(folder_ / page.filename(), gamepage::gamePageHtml(*outcome.deal));
    return {page.filename().string(), {}};
}

} // namespace tilvard::sada
