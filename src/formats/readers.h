#pragma once

#include "formats/import_rules.h"

#include <string>
#include <string_view>
#include <vector>

// One reader per format: the layouts a file describes, in the file's own coordinates and
// reading order. Each throws FormatError naming the file, the place and the reason.
namespace tilvard::formats::detail {

FileLayout readMjo(std::string_view bytes, const std::string& fileName);
FileLayout readKmahjongg(std::string_view bytes, const std::string& fileName);
std::vector<FileLayout> readGnomeMap(std::string_view bytes, const std::string& fileName);
// Also reads KMahjongg and Kyodai files, by the first byte, as xmahjongg itself does.
FileLayout readXmahjongg(std::string_view bytes, const std::string& fileName);
FileLayout readKyodai(std::string_view bytes, const std::string& fileName);
std::vector<FileLayout> readMah(std::string_view bytes, const std::string& fileName);

} // namespace tilvard::formats::detail
