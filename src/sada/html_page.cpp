#include "sada/html_page.h"

#include "editor/board_picture.h"
#include "os/errors.h"
#include "os/file_io.h"
#include "sada/output_names.h"
#include "sada/picture_command.h"
#include "sada/png_file.h"

#include <system_error>

namespace tilvard::sada {
namespace {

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
.chyba { color: #b00; }
</style>
</head>
<body>
<h1>Kontrola rozlozeni</h1>
)";

std::string layoutCell(const CheckedLayout& layout) {
    const LayoutFigures& figures = layout.figures;
    std::string cell = "Kostek: " + std::to_string(figures.tiles) + "<br>\n";
    if (figures.clearable) {
        cell += "Lze vycistit: ano<br>\n";
    } else {
        cell +=
            "<span class=\"ne\">Lze vycistit: ne. " + escapeHtml(figures.reason) + "</span><br>\n";
    }
    cell += "Nahodny hrac: " + escapeHtml(rateText(figures)) + "\n";
    if (!layout.warnings.empty()) {
        cell += "<ul>\n";
        for (const std::string& warning : layout.warnings) {
            cell += "<li>" + escapeHtml(warning) + "</li>\n";
        }
        cell += "</ul>\n";
    }
    return cell;
}

} // namespace

std::string escapeHtml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void writeHtmlPage(const std::vector<CheckedFile>& files, const std::filesystem::path& folder,
                   int scale) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw os::IoError(folder, "nelze vytvorit adresar pro stranku");
    }
    OutputNames names(folder);
    std::string page = kPageHead;
    page += "<table>\n<tr><th>Obrazek</th><th>Soubor</th><th>Rozlozeni</th><th>Udaje</th></tr>\n";
    layout::Model model;
    for (const CheckedFile& file : files) {
        const std::string fileName = escapeHtml(file.file.string());
        if (!file.error.empty()) {
            page += "<tr><td></td><td>" + fileName + "</td><td></td><td class=\"chyba\">" +
                    escapeHtml(file.error) + "</td></tr>\n";
            continue;
        }
        const int count = static_cast<int>(file.layouts.size());
        for (int number = 1; number <= count; ++number) {
            const CheckedLayout& layout = file.layouts[static_cast<std::size_t>(number - 1)];
            const std::filesystem::path picture =
                names.next(file.file, layout.source.name, number, count, "png");
            buildSourceModel(layout.source, model);
            const ui::Bitmap bitmap = editor::layoutPicture(model, kPictureMargin);
            std::string pictureCell;
            if (pictureFits(bitmap, scale)) {
                writePng(picture, bitmap, scale);
                // The picture's name is made of letters, digits, ".", "-" and "_" only, so it
                // stands in the link as it is.
                const std::string link = picture.filename().string();
                pictureCell = "<a href=\"" + link + "\"><img src=\"" + link + "\" alt=\"" +
                              escapeHtml(layout.source.name) + "\"></a>";
            } else {
                pictureCell = "<span class=\"chyba\">obrazek by byl prilis velky</span>";
            }
            page += "<tr><td class=\"obrazek\">" + pictureCell + "</td><td>" + fileName +
                    "</td><td>" + escapeHtml(layout.source.name) + "</td><td>" +
                    layoutCell(layout) + "</td></tr>\n";
        }
    }
    page += "</table>\n</body>\n</html>\n";
    os::replaceFile(folder / kHtmlPageName, page);
}

} // namespace tilvard::sada
