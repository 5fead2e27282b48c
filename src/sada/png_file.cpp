/*
 * Converts between bitmaps and PNG bytes, with a buffer of packed 8-bit RGB rows in between.
 * Encoding checks the scaled size, enlarges by repeating pixels and hands the rows to libpng;
 * decoding takes the same path backwards, without scaling. Writing to disk encodes in memory
 * first, so a failed encoding never reaches the target file.
 */
#include "sada/png_file.h"

#include "os/file_io.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tilvard::sada {
namespace {

constexpr std::size_t kChannels = 3;

// libpng's simplified API keeps its state in the image; this frees it on every path.
struct ImageGuard {
    // Zeroed, so that png_image_free finds no libpng state to release when no call has begun yet.
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
    ImageGuard(const ImageGuard&) = delete;
    ImageGuard& operator=(const ImageGuard&) = delete;
};

// Copies libpng's message into the exception, since the image is freed while the stack unwinds.
std::runtime_error pngFailure(const char* action, const png_image& image) {
    return std::runtime_error(std::string(action) + ": " + image.message);
}

} // namespace

bool pictureFits(const ui::Bitmap& bitmap, int scale) {
    // The product is taken in long long, as int would be too narrow for it. A 1000 x 1000 bitmap
    // at scale 8 gives 64,000,000 and fits under 67,108,864; at scale 9 it gives 81,000,000 and
    // does not.
    const long long factor = std::max(scale, 1);
    return static_cast<long long>(bitmap.width()) * factor * bitmap.height() * factor <=
           kMaxPicturePixels;
}

std::string encodePng(const ui::Bitmap& bitmap, int scale) {
    const auto factor = static_cast<std::size_t>(std::max(scale, 1));
    const std::size_t width = static_cast<std::size_t>(bitmap.width()) * factor;
    const std::size_t height = static_cast<std::size_t>(bitmap.height()) * factor;
    if (width == 0 || height == 0) {
        throw std::runtime_error("obrazek PNG nemuze byt prazdny");
    }
    // Must come before the buffer is allocated. The limit also bounds the stride below: a row
    // within it takes at most 67,108,864 * 3 = 201,326,592 bytes, which fits png_int_32.
    if (!pictureFits(bitmap, scale)) {
        throw std::runtime_error("obrazek by mel " + std::to_string(width) + " x " +
                                 std::to_string(height) + " bodu, vice nez " +
                                 std::to_string(kMaxPicturePixels >> 20) +
                                 " milionu; zmensete --meritko");
    }
    std::vector<png_byte> rgb(width * height * kChannels);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // Integer division repeats each source pixel: at factor 3, x 0 to 2 read column 0 and
            // x 3 to 5 read column 1.
            const ui::Colour colour =
                bitmap.pixel(static_cast<int>(x / factor), static_cast<int>(y / factor));
            png_byte* pixel = &rgb[(y * width + x) * kChannels];
            pixel[0] = ui::redOf(colour);
            pixel[1] = ui::greenOf(colour);
            pixel[2] = ui::blueOf(colour);
        }
    }
    ImageGuard guard;
    guard.image.width = static_cast<png_uint_32>(width);
    guard.image.height = static_cast<png_uint_32>(height);
    guard.image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    const auto stride = static_cast<png_int_32>(width * kChannels);
    // With no memory given, libpng only works out the size needed; the second call fills a buffer
    // of that size.
    if (!png_image_write_to_memory(&guard.image, nullptr, &size, 0, rgb.data(), stride, nullptr)) {
        throw pngFailure("kodovani PNG", guard.image);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&guard.image, bytes.data(), &size, 0, rgb.data(), stride,
                                   nullptr)) {
        throw pngFailure("kodovani PNG", guard.image);
    }
    // The second call sets size to the bytes it really wrote.
    bytes.resize(size);
    return bytes;
}

ui::Bitmap decodePng(std::string_view bytes) {
    ImageGuard guard;
    if (!png_image_begin_read_from_memory(&guard.image, bytes.data(), bytes.size())) {
        throw pngFailure("cteni PNG", guard.image);
    }
    // Asking for RGB makes libpng convert whatever the file holds. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer from the format.
    guard.image.format = PNG_FORMAT_RGB;
    const std::size_t width = guard.image.width;
    const std::size_t height = guard.image.height;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(guard.image));
    // A row stride of 0 means rows without padding, which the index below relies on.
    if (!png_image_finish_read(&guard.image, nullptr, rgb.data(), 0, nullptr)) {
        throw pngFailure("cteni PNG", guard.image);
    }
    ui::Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const png_byte* pixel = &rgb[(y * width + x) * kChannels];
            bitmap.pixel(static_cast<int>(x), static_cast<int>(y)) =
                ui::rgb(pixel[0], pixel[1], pixel[2]);
        }
    }
    return bitmap;
}

bool writePng(const std::filesystem::path& file, const ui::Bitmap& bitmap, int scale,
              bool overwrite) {
    std::string bytes;
    try {
        bytes = encodePng(bitmap, scale);
    } catch (const std::runtime_error& failure) {
        // encodePng knows no path, so the file's name is added here.
        throw std::runtime_error("Soubor " + file.string() + ": " + failure.what());
    }
    if (!overwrite) {
        return os::createNewFile(file, bytes);
    }
    os::replaceFile(file, bytes);
    return true;
}

} // namespace tilvard::sada
