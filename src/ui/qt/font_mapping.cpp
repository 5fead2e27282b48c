#include "ui/qt/font_mapping.h"

#include <algorithm>

namespace tilvard::ui::qt {
namespace {

// DejaVu Sans's ascent plus descent (1901 + 483 font units) over its em (2048 units): a positive
// height counts the whole cell, internal leading included.
constexpr int kCellUnits = 2384;
constexpr int kEmUnits = 2048;

} // namespace

int pixelSizeFor(int height) {
    if (height < 0) {
        return -height;
    }
    if (height == 0) {
        return pixelSizeFor(Font{}.height); // the window's default size
    }
    return std::max(1, (height * kEmUnits + kCellUnits / 2) / kCellUnits);
}

QFont toQFont(const Font& font) {
    QFont result;
    if (font.name == "MS Sans Serif" || font.name.empty()) {
        result.setFamily(QString::fromLatin1(kSansSerifReplacement));
    } else {
        result.setFamily(QString::fromStdString(font.name));
    }
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(pixelSizeFor(font.height));
    return result;
}

} // namespace tilvard::ui::qt
