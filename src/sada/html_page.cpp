/*
 * Builds the HTML report of a check: a folder with a page holding a table of the layouts, their
 * pictures and the game pages of those that can be cleared. writeHtmlPage first decides whether
 * the target may be written, then writeStagedHtmlPage puts everything together in a staged folder,
 * which takes the target's place only once the page is complete. An existing filled folder is
 * replaced only if isReportFolder recognises it as an earlier report. That test relies on
 * kPageHead, the same text the new page starts with, so writing and recognising have to change
 * together.
 */
#include "sada/html_page.h"

#include "editor/board_picture.h"
#include "os/errors.h"
#include "os/file_io.h"
#include "os/staged_folder.h"
#include "sada/filled_picture.h"
#include "sada/output_names.h"
#include "sada/picture_command.h"
#include "sada/png_file.h"
#include "sada/report_games.h"
#include "sada/shown_text.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace tilvard::sada {
namespace {

// isWrittenReportPage compares existing pages with this text. If the part before the styles or the
// heading changes, reports written earlier are no longer recognised and cannot be replaced. The
// styles may change, but the comparison reads only as many bytes as this text has, so a much
// shorter one could miss the heading of an older page.
constexpr const char* kPageHead = R"(<!DOCTYPE html>
<html lang="cs">
<head>
<meta charset="utf-8">
<title>Kontrola rozlozeni</title>
<style>
body { font-family: sans-serif; background: #f4f4f4; }
table { border-collapse: collapse; }
td, th { border: 1px solid #999; padding: 4px 8px; vertical-align: top; text-align: left; }
td.obrazek { background: #000; }
.ne { color: #b00; }
.souhrn { font-weight: bold; }
.chyba { color: #b00; }
</style>
</head>
<body>
<h1>Kontrola rozlozeni</h1>
)";

// `game` is the file name of the layout's game page, or why it has none, for a layout that can
// be cleared.
std::string layoutCell(const CheckedLayout& layout, const ReportGame& game) {
    const LayoutFigures& figures = layout.figures;
    std::string cell = "Kostek: " + std::to_string(figures.tiles) + "<br>\n";
    cell += "Ve vrstvach 1-7: " + perLayerText(figures) + "<br>\n";
    // The game is looked at only in this branch; for a layout that cannot be cleared the caller
    // passes an empty one.
    if (figures.clearable) {
        cell += "Lze vycistit: ano, " +
                (game.page.empty() ? "<span class=\"chyba\">bez hry: " +
                                         escapeHtml(shownText(game.refusal)) + "</span>"
                                   : "<a href=\"" + game.page + "\">hrat</a>") +
                "<br>\n";
    } else {
        cell +=
            "<span class=\"ne\">Lze vycistit: ne. " + escapeHtml(figures.reason) + "</span><br>\n";
    }
    // Shown for layouts that cannot be cleared too. A non-empty noPlays takes the place of the
    // rate and says why no games were played.
    cell +=
        "Nahodny hrac: " +
        escapeHtml(figures.noPlays.empty() ? rateText(figures) : "bez her, " + figures.noPlays) +
        "\n";
    if (!layout.warnings.empty()) {
        cell += "<ul>\n";
        for (const std::string& warning : layout.warnings) {
            cell += "<li>" + escapeHtml(warning) + "</li>\n";
        }
        cell += "</ul>\n";
    }
    return cell;
}

// Whether the file begins as this tool's report page does, up to its heading.
bool isWrittenReportPage(const std::filesystem::path& file) {
    const std::string_view head = kPageHead;
    std::ifstream page(file, std::ios::binary);
    std::string start(head.size(), '\0');
    page.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than the head ends the read early, and gcount tells how much of the buffer is
    // real. A file that cannot be opened gives 0 bytes and fails the comparison below.
    start.resize(static_cast<std::size_t>(page.gcount()));
    // Everything before the styles has to match exactly, while the heading may stand anywhere in
    // the bytes read, so a page with other styles still passes.
    return start.starts_with(head.substr(0, head.find("<style>"))) &&
           start.find("<h1>Kontrola rozlozeni</h1>") != std::string::npos;
}

} // namespace

// True only when each entry is a file a report could hold and the report page itself is among
// them. A report page with two pictures passes; add a text file or a subfolder and the answer is
// false. A missing or unreadable folder yields no entries and so gives false as well.
bool isReportFolder(const std::filesystem::path& folder) {
    std::error_code error;
    bool reportPage = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path name = entry.path().filename();
        // is_regular_file follows links, so a link to a file would pass it; the second test turns
        // links away.
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) {
            return false;
        }
        // Pictures pass by extension alone, and the report page by its name. The page's content is
        // tested below, where a foreign page leaves reportPage false.
        const bool reportFile = name == kHtmlPageName || name.extension() == ".png" ||
                                (name.extension() == ".html" && isWrittenGamePage(entry.path()));
        if (!reportFile) {
            return false;
        }
        reportPage = reportPage || (name == kHtmlPageName && isWrittenReportPage(entry.path()));
    }
    // A folder of pictures or game pages alone came from obrazek or hra, not from a report.
    return reportPage && !error;
}

namespace {

HtmlOutcome writeStagedHtmlPage(const std::vector<CheckedFile>& files, os::StagedFolder& staged,
                                const HtmlOptions& options);

} // namespace

// The refusals come before any work on the report. A missing or empty target goes ahead, a file
// gives notAFolder, a filled folder that is no report throws, and an earlier report gives kept
// unless overwrite is set.
HtmlOutcome writeHtmlPage(const std::vector<CheckedFile>& files,
                          const std::filesystem::path& target, const HtmlOptions& options) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a folder is not taken for a folder and
    // ends in notAFolder.
    const std::filesystem::file_status standing = std::filesystem::symlink_status(target, error);
    if (std::filesystem::exists(standing) && !std::filesystem::is_directory(standing)) {
        return HtmlOutcome::notAFolder;
    }
    const bool folderStands = std::filesystem::is_directory(standing);
    // If is_empty fails it returns false, so a folder that cannot be looked into counts as filled
    // and has to pass the report test.
    const bool filledFolder = folderStands && !std::filesystem::is_empty(target, error);
    // A folder that is no report is named as such, whether --prepsat was given or not: it
    // would not help.
    if (filledFolder && !isReportFolder(target)) {
        throw os::IoError(target, "nelze prepsat: adresar neni drivejsi zprava (ta ma stranku " +
                                      std::string(kHtmlPageName) +
                                      " a jinak jen obrazky .png a stranky her)");
    }
    if (filledFolder && !options.overwrite) {
        return HtmlOutcome::kept;
    }
    os::StagedFolder staged(target);
    try {
        return writeStagedHtmlPage(files, staged, options);
    } catch (const os::IoError& error) {
        // A file of the report that cannot be written is named where the user asked for it,
        // not in the hidden folder the report is put together in (which is removed).
        const std::filesystem::path inStaging = error.file().lexically_relative(staged.path());
        // A path outside the staged folder gives an empty result or one starting with "..", and
        // its error goes on unchanged. A picture a.png inside it gives "a.png" and is reported as
        // a.png in the target.
        if (inStaging.empty() || *inStaging.begin() == "..") {
            throw;
        }
        throw os::IoError(target / inStaging, error.reason());
    }
}

namespace {

HtmlOutcome writeStagedHtmlPage(const std::vector<CheckedFile>& files, os::StagedFolder& staged,
                                const HtmlOptions& options) {
    const std::filesystem::path& folder = staged.path();
    OutputNames names(folder);
    std::string page = kPageHead;
    page += "<p>Seminko: " + std::to_string(options.seed) + " (stejne vysledky da --seed " +
            std::to_string(options.seed) + ")</p>\n";
    page += "<p class=\"souhrn\">" + escapeHtml(summaryText(files)) + "</p>\n";
    page += "<table>\n<tr><th>Obrazek</th><th>Soubor</th><th>Rozlozeni</th><th>Udaje</th></tr>\n";
    layout::Model model;
    ReportGames games(folder, options.seed);
    for (const CheckedFile& file : files) {
        const std::string fileName = escapeHtml(shownText(file.file.string()));
        // Skipped files get no row at all, whereas files with an error get one with the message in
        // place of the figures.
        if (!file.skipped.empty()) {
            continue;
        }
        if (!file.error.empty()) {
            page += "<tr><td></td><td>" + fileName + "</td><td></td><td class=\"chyba\">" +
                    escapeHtml(shownText(file.error)) + "</td></tr>\n";
            continue;
        }
        const int count = static_cast<int>(file.layouts.size());
        for (int number = 1; number <= count; ++number) {
            const CheckedLayout& layout = file.layouts[static_cast<std::size_t>(number - 1)];
            std::filesystem::path picture =
                names.next(file.file, layout.source.name, number, count, "png");
            // The game page takes the picture's name: never the report's own.
            while (!isFreeGamePageName(picture)) {
                // The arguments are the same as before, so names.next has to hand out another name
                // on each call, or this loop would not end.
                picture = names.next(file.file, layout.source.name, number, count, "png");
            }
            buildSourceModel(layout.source, model);
            // Drawn before games.write receives the model, so the picture shows the layout as it
            // was built, whatever dealing does with the model.
            const ui::Bitmap bitmap = filledLayoutPicture(model, kPictureMargin);
            const ReportGame game = layout.figures.clearable
                                        ? games.write(file.file, layout.source, model, picture)
                                        : ReportGame{};
            std::string pictureCell;
            // A picture that is too large costs only the image. The row, its figures and the game
            // link in the last cell stay.
            if (pictureFits(bitmap, options.scale)) {
                writePng(picture, bitmap, options.scale);
                // The names are made of letters, digits, ".", "-" and "_" only, so they stand
                // in the links as they are. A layout that can be cleared links to its game.
                const std::string link = picture.filename().string();
                pictureCell = "<a href=\"" + (game.page.empty() ? link : game.page) +
                              "\"><img src=\"" + link + "\" alt=\"" +
                              escapeHtml(shownText(layout.source.name)) + "\"></a>";
            } else {
                pictureCell = "<span class=\"chyba\">obrazek by byl prilis velky</span>";
            }
            page += "<tr><td class=\"obrazek\">" + pictureCell + "</td><td>" + fileName +
                    "</td><td>" + escapeHtml(shownText(layout.source.name)) + "</td><td>" +
                    layoutCell(layout, game) + "</td></tr>\n";
        }
    }
    page += "</table>\n</body>\n</html>\n";
    // Written after the pictures and games it links to and before the folder is placed, so the
    // target does not appear without its page.
    os::replaceFile(folder / kHtmlPageName, page);
    // The target may have changed since writeHtmlPage looked at it, so the result follows what the
    // placement itself found and not the earlier checks.
    switch (staged.placeAt(options.overwrite)) {
    case os::FolderPlacement::created:
        return HtmlOutcome::written;
    case os::FolderPlacement::replaced:
        return HtmlOutcome::replaced;
    case os::FolderPlacement::notAFolder:
        return HtmlOutcome::notAFolder;
    case os::FolderPlacement::kept:
        break;
    }
    return HtmlOutcome::kept;
}

} // namespace

} // namespace tilvard::sada
