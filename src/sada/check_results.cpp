/*
 * Turns checked files into the text that users and programs read. printTable collects every row
 * before it prints one, because the column widths depend on all of them, and then adds the notes
 * and the summary. jsonLine builds one object per file, with layoutJson supplying the part for
 * each layout. Both take the clear rate from rateHundredths, so the table and the JSON agree on
 * its rounding.
 */
#include "sada/check_results.h"

#include "sada/shown_text.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace tilvard::sada {
namespace {

using nlohmann::json;

std::string boxText(const LayoutFigures& figures) {
    if (!figures.box) {
        return "-";
    }
    const CellBox& box = *figures.box;
    return "x " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

json layoutJson(const CheckedLayout& layout) {
    const LayoutFigures& figures = layout.figures;
    // Stays null for a layout without a box, so the key is present in every object.
    json box = nullptr;
    if (figures.box) {
        box = {{"vlevo", figures.box->left},    {"nahore", figures.box->top},
               {"vpravo", figures.box->right},  {"dole", figures.box->bottom},
               {"sirka", figures.box->width()}, {"vyska", figures.box->height()}};
    }
    // Each inner pair begins with a string, which makes the library build an object and not an
    // array. Without plays the rate is null, as a 0 would read like a measured rate; 4920
    // hundredths become 49.2.
    return {
        {"jmeno", shownText(layout.source.name)},
        {"kostek", figures.tiles},
        {"vrstev", figures.layersUsed},
        {"vrstvy", figures.perLayer},
        {"rozsah", box},
        {"lze_vycistit", figures.clearable},
        {"duvod", figures.clearable ? json(nullptr) : json(figures.reason)},
        {"hry", figures.plays},
        {"vycistenych_her", figures.clearedPlays},
        {"uspesnost", figures.plays == 0 ? json(nullptr) : json(rateHundredths(figures) / 100.0)},
        {"bez_her", figures.noPlays.empty() ? json(nullptr) : json(figures.noPlays)},
        {"lze_zapsat_mjo", figures.mjoRefusal.empty()},
        {"varovani", layout.warnings}};
}

// A text column padded to its width in characters.
void printRow(std::ostream& out, const std::vector<std::string>& cells,
              const std::vector<std::size_t>& widths) {
    // Each width must be at least the shown width of its cell, or the unsigned subtraction would
    // wrap. A cell 4 wide in a column of 9 gets 9 - 4 + 2 = 7 spaces; the last cell gets none, so
    // lines have no padding at the end.
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += cells[i];
        if (i + 1 < cells.size()) {
            line += std::string(widths[i] - shownWidth(cells[i]) + 2, ' ');
        }
    }
    out << line << '\n';
}

std::string cellText(const std::string& text) {
    return shownText(text);
}

// The layout's name is added in brackets only when the file holds several, where the path alone
// would be ambiguous.
std::string layoutLabel(const CheckedFile& file, const CheckedLayout& layout) {
    return file.layouts.size() > 1
               ? cellText(file.file.string()) + " [" + cellText(layout.source.name) + "]"
               : cellText(file.file.string());
}

} // namespace

std::string perLayerText(const LayoutFigures& figures) {
    std::string text;
    for (const int count : figures.perLayer) {
        text += (text.empty() ? "" : ",") + std::to_string(count);
    }
    return text;
}

// A skipped file adds to none of the counts: it has neither an error nor layouts.
std::string summaryText(const std::vector<CheckedFile>& files) {
    int layouts = 0;
    int clearable = 0;
    int unread = 0;
    for (const CheckedFile& file : files) {
        unread += file.error.empty() ? 0 : 1;
        for (const CheckedLayout& layout : file.layouts) {
            ++layouts;
            clearable += layout.figures.clearable ? 1 : 0;
        }
    }
    return "Rozlozeni: " + std::to_string(layouts) +
           ", lze vycistit: " + std::to_string(clearable) +
           ", nelze vycistit: " + std::to_string(layouts - clearable) +
           ", necitelnych souboru: " + std::to_string(unread);
}

// Adding half the divisor before the integer division rounds half up: 2 of 3 gives (40000 + 3) / 6
// = 6667, that is 66.67 %. The product is formed in long long because an int would overflow past
// 107374 cleared plays.
int rateHundredths(const LayoutFigures& figures) {
    if (figures.plays == 0) {
        return 0;
    }
    const long long scaled = 2LL * 10000 * figures.clearedPlays + figures.plays;
    return static_cast<int>(scaled / (2LL * figures.plays));
}

// The fraction needs its leading zero: 2 of 49 gives 408 hundredths, split into 4 and 8 and
// written as 4.08.
std::string rateText(const LayoutFigures& figures) {
    if (figures.plays == 0) {
        return "-";
    }
    const int hundredths = rateHundredths(figures);
    const int fraction = hundredths % 100;
    return std::to_string(figures.clearedPlays) + "/" + std::to_string(figures.plays) + " (" +
           std::to_string(hundredths / 100) + "." + (fraction < 10 ? "0" : "") +
           std::to_string(fraction) + " %)";
}

std::string jsonLine(const CheckedFile& file) {
    // Stays an empty array for a file that was skipped or could not be read.
    json layouts = json::array();
    for (const CheckedLayout& layout : file.layouts) {
        layouts.push_back(layoutJson(layout));
    }
    // The library's default object sorts its keys, so the order written here is not the order in
    // the output.
    const json object = {
        {"soubor", shownText(file.file.string())},
        {"chyba", file.error.empty() ? json(nullptr) : json(shownText(file.error))},
        {"preskocen", file.skipped.empty() ? json(nullptr) : json(shownText(file.skipped))},
        {"seminko", file.seed},
        {"rozlozeni", layouts}};
    // Every text is valid UTF-8 by now: names went through shownText, messages are ASCII.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

void printTable(const std::vector<CheckedFile>& files, std::ostream& out) {
    // The headings are a row like the others, so they count towards the widths. Every row must
    // have as many cells as this one, because `widths` is sized from it.
    std::vector<std::vector<std::string>> rows{
        {"Soubor", "Rozlozeni", "Kostek", "Ve vrstvach 1-7", "Rozsah", "Lze vycistit", "Hry"}};
    for (const CheckedFile& file : files) {
        for (const CheckedLayout& layout : file.layouts) {
            const LayoutFigures& figures = layout.figures;
            rows.push_back({cellText(file.file.string()), cellText(layout.source.name),
                            std::to_string(figures.tiles), perLayerText(figures), boxText(figures),
                            figures.clearable ? "ano" : "ne", rateText(figures)});
        }
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], shownWidth(row[i]));
        }
    }
    for (const auto& row : rows) {
        printRow(out, row, widths);
    }
    // The notes follow the whole table, file by file: the reason first, then why no plays were
    // made, then the warnings.
    for (const CheckedFile& file : files) {
        for (const CheckedLayout& layout : file.layouts) {
            if (!layout.figures.clearable) {
                out << layoutLabel(file, layout) << ": nelze vycistit: " << layout.figures.reason
                    << '\n';
            }
            if (!layout.figures.noPlays.empty()) {
                out << layoutLabel(file, layout) << ": bez her: " << layout.figures.noPlays << '\n';
            }
            for (const std::string& warning : layout.warnings) {
                out << layoutLabel(file, layout) << ": varovani: " << warning << '\n';
            }
        }
    }
    out << summaryText(files) << '\n';
}

} // namespace tilvard::sada
