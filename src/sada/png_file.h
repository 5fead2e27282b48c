#pragma once

#include "ui/bitmap.h"

#include <filesystem>
#include <string>
#include <string_view>

// PNG encoding and decoding of bitmaps, through libpng.
namespace tilvard::sada {

// The most pixels a picture may have once scaled: 64 million (192 MiB of RGB rows while it is
// encoded). The widest layout the model can hold pictures at about 3,330 x 3,330 pixels.
inline constexpr long long kMaxPicturePixels = 64LL << 20;

// Whether the bitmap, enlarged scale times, stays within kMaxPicturePixels.
bool pictureFits(const ui::Bitmap& bitmap, int scale);

// The bitmap as an 8-bit RGB PNG, each bitmap pixel scale x scale pixels of the image.
// Throws std::runtime_error when the picture would not fit (see pictureFits) or libpng fails.
std::string encodePng(const ui::Bitmap& bitmap, int scale = 1);

// The image as a bitmap; throws std::runtime_error naming the reason when the bytes are no
// PNG libpng can read.
ui::Bitmap decodePng(std::string_view bytes);

// Writes the PNG of the bitmap to the file, replacing it crash-safely, or, without overwrite,
// creating it without replacing anything (false when a file stood there: it is kept). Throws
// std::runtime_error naming the file and the reason.
bool writePng(const std::filesystem::path& file, const ui::Bitmap& bitmap, int scale = 1,
              bool overwrite = true);

} // namespace tilvard::sada
