#pragma once

#include "sada/layout_figures.h"
#include "sada/source_layouts.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// What `kontrola` found in each file, and the ways it shows it: a table for people, one JSON
// object per file for programs.
namespace tilvard::sada {

struct CheckedLayout {
    SourceLayout source;
    // The reader's report and the tiles the model refused, in that order.
    std::vector<std::string> warnings;
    LayoutFigures figures;
};

struct CheckedFile {
    std::filesystem::path file;
    // Why the file could not be read (names the file); empty when it was read.
    std::string error;
    // Why a file that is no layout was passed over (a layout's companion); empty otherwise.
    std::string skipped;
    std::vector<CheckedLayout> layouts;
    // The generator state every layout's search and plays started from.
    std::uint32_t seed = 0;
};

// "123/250 (49.20 %)": the cleared plays, the plays and the rate with two decimals, or
// "-" when no play was made.
std::string rateText(const LayoutFigures& figures);

// The clear rate in hundredths of a percent, rounded half up.
int rateHundredths(const LayoutFigures& figures);

// "Rozlozeni: 3, lze vycistit: 2, nelze vycistit: 1, necitelnych souboru: 0": the counts over
// every file, as the table's last line and the page's summary give them.
std::string summaryText(const std::vector<CheckedFile>& files);

// "2,2,0,0,0,0,0": the tiles in layers 1 to 7.
std::string perLayerText(const LayoutFigures& figures);

// One line of JSON (no line break inside) with every figure of every layout of the file.
std::string jsonLine(const CheckedFile& file);

// The table of every layout of every file that was read, then a line for every reason a
// layout cannot be cleared and for every warning, then a summary line.
void printTable(const std::vector<CheckedFile>& files, std::ostream& out);

} // namespace tilvard::sada
