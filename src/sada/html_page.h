#pragma once

#include "gamepage/html_text.h"
#include "sada/check_results.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tilvard::sada {

inline constexpr const char* kHtmlPageName = "kontrola.html";

using gamepage::escapeHtml;

struct HtmlOptions {
    int scale = 1;
    // The generator state the figures were measured from, shown on the page.
    std::uint32_t seed = 0;
    // Whether an earlier report in the folder is replaced.
    bool overwrite = false;
};

// kept: an earlier report stands and was not to be replaced; notAFolder: a file or a link
// stands at the folder's place, which no report replaces.
enum class HtmlOutcome { written, replaced, kept, notAFolder };

// Whether the folder is an earlier report: it holds the report's page as this tool writes it,
// and nothing else but PNG pictures and game pages.
bool isReportFolder(const std::filesystem::path& folder);

// Writes the report folder as a whole: the page kHtmlPageName (the seed, a summary, and every
// file with each of its layouts' picture beside its figures, or the reason it could not be
// read) and a PNG picture of every layout. The folder is filled beside its place and then put
// there with one rename, so a reader sees the old report or the new one. A missing or empty
// folder becomes the report; an earlier report is kept (`kept`, nothing written) unless
// overwrite is set, when it is replaced with its pictures. Throws std::runtime_error naming the
// folder and the reason when something cannot be written, or when overwrite would replace a
// folder that holds more than a report.
HtmlOutcome writeHtmlPage(const std::vector<CheckedFile>& files,
                          const std::filesystem::path& folder, const HtmlOptions& options);

} // namespace tilvard::sada
