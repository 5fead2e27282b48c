#pragma once

#include "sada/check_results.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tilvard::sada {

inline constexpr const char* kHtmlPageName = "kontrola.html";

// Text with the characters HTML gives a meaning (&, <, >, ", ') written as references.
std::string escapeHtml(const std::string& text);

// Writes the page kHtmlPageName and a PNG picture of every layout into the folder (created
// when missing; a page and pictures of an earlier run are replaced): every file with each of
// its layouts' picture beside its figures, and the files that could not be read with the
// reason. Throws std::runtime_error naming the file and the reason when something cannot be
// written.
void writeHtmlPage(const std::vector<CheckedFile>& files, const std::filesystem::path& folder,
                   int scale);

} // namespace tilvard::sada
