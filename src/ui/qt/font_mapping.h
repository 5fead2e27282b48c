#pragma once

#include "ui/font.h"

#include <QColor>
#include <QFont>

namespace tilvard::ui::qt {

// The family shown for "MS Sans Serif", which Linux systems lack: DejaVu Sans from Debian's
// fonts-dejavu-core, a sans serif with every glyph the window needs.
inline constexpr const char* kSansSerifReplacement = "DejaVu Sans";

// The Qt font for a window font. Heights are pixels at 96 dots per inch, which are Qt's logical
// pixels: a negative height is the character height without internal leading, the em size that
// QFont::setPixelSize takes, so -11 shows an 11-pixel font at any screen scale.
QFont toQFont(const Font& font);

// The em size in logical pixels for a window font height (see Font::height).
int pixelSizeFor(int height);

inline QColor toQColor(Colour colour) {
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

} // namespace tilvard::ui::qt
