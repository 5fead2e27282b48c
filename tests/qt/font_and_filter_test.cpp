#include "ui/qt/file_chooser.h"
#include "ui/qt/font_mapping.h"

#include <gtest/gtest.h>

#include <QFontInfo>

namespace tilvard::ui::qt {
namespace {

// The window's fonts come out in the replacement family, at the window font's pixel heights,
// whatever the screen scale: these sizes are logical pixels.
TEST(FontMapping, ShowsMsSansSerifInTheReplacementAtTheSamePixelHeights) {
    struct Case {
        int height;
        int pixels;
    };
    const Case cases[] = {
        {-11, 11},                       // the window's font
        {-27, 27},                       // "+" and "-"
        {Font::heightForPoints(10), 13}, // the layer numbers: 10 points at 96 dpi
        {13, 11},                        // a positive height counts the internal leading
        {0, 11},                         // no height: the window's default
    };
    for (const Case& c : cases) {
        const QFont font = toQFont(Font{"MS Sans Serif", c.height, clBlack});
        const QFontInfo shown(font);
        EXPECT_EQ(shown.family(), QString(kSansSerifReplacement)) << c.height;
        EXPECT_EQ(shown.pixelSize(), c.pixels) << c.height;
    }
}

TEST(FontMapping, KeepsOtherFamilies) {
    const QFont font = toQFont(Font{"DejaVu Serif", -15, clBlack});
    EXPECT_EQ(QFontInfo(font).family(), QString("DejaVu Serif"));
    EXPECT_EQ(QFontInfo(font).pixelSize(), 15);
}

TEST(FileFilter, TakesDescriptionPatternPairsToQtsForm) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Mah Jongg (*.mjo)|*.mjo", {"Mah Jongg (*.mjo)"}},
        {"Mah Jongg|*.mjo", {"Mah Jongg (*.mjo)"}},
        {"Rozlozeni (*.mjo)|*.mjo|Vse|*.*", {"Rozlozeni (*.mjo)", "Vse (*.*)"}},
        {"Obrazky|*.png;*.bmp", {"Obrazky (*.png *.bmp)"}},
        // Qt reads the patterns from the last parentheses: other ones must not be taken.
        {"Text (stary)|*.txt", {"Text (stary) (*.txt)"}},
        {"Bez vzoru", {"Bez vzoru (*)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQtFilters(c.filter), c.expected) << c.filter;
    }
}

} // namespace
} // namespace tilvard::ui::qt
