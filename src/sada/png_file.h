#pragma once

#include "ui/bitmap.h"

#include <filesystem>
#include <string>
#include <string_view>

// PNG encoding and decoding of bitmaps, through libpng.
namespace tilvard::sada {

// The bitmap as an 8-bit RGB PNG, each bitmap pixel scale x scale pixels of the image.
// Throws std::runtime_error when libpng fails.
std::string encodePng(const ui::Bitmap& bitmap, int scale = 1);

// The image as a bitmap; throws std::runtime_error naming the reason when the bytes are no
// PNG libpng can read.
ui::Bitmap decodePng(std::string_view bytes);

// Writes the PNG of the bitmap to the file, replacing it crash-safely.
void writePng(const std::filesystem::path& file, const ui::Bitmap& bitmap, int scale = 1);

} // namespace tilvard::sada
