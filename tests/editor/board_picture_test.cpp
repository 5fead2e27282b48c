#include "board_reference.h"
#include "editor/board_picture.h"
#include "editor_fixture.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::LayoutFixture;
using testing::Place;

TEST(BoardPicture, LayerColoursAreTheEditorsAndNoneIsTheMarkColour) {
    const ui::Colour expected[] = {ui::clYellow, ui::clAqua, ui::clBlue,   ui::clRed,
                                   ui::clSilver, ui::clLime, ui::clFuchsia};
    EditorFixture editor;
    for (int number = 1; number <= layout::kLayerCount; ++number) {
        EXPECT_EQ(layerColour(number), expected[number - 1]) << number;
        EXPECT_EQ(editor.form->colourOf(editor.layer(number)), layerColour(number)) << number;
        EXPECT_NE(layerColour(number), kMarkColour) << number;
    }
}

// Another program draws a layout exactly as the editor's board shows it with every layer
// visible, in the current look for the layer it names.
TEST(BoardPicture, DrawsTheLayoutAsTheBoardDoes) {
    const std::vector<Place> pile = {{3, 3, 1}, {5, 3, 1},   {4, 3, 2},  {4, 4, 3},  {10, 8, 7},
                                     {1, 1, 1}, {20, 12, 4}, {-1, 5, 2}, {28, 16, 6}};
    for (const int current : {1, 4, 7}) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        for (const Place& place : pile) {
            ASSERT_NE(form.model.addTile(&editor.layer(place.layer), place.x, place.y), nullptr);
        }
        editor.layer(current).selectButton->click();
        ui::Bitmap picture(form.plocha.picture().width(), form.plocha.picture().height());
        ui::Canvas canvas(picture);
        drawLayoutPicture(canvas, form.model, 0, 0, current);
        EXPECT_TRUE(testing::visiblePart(picture) == testing::visiblePart(form.plocha.picture()))
            << "current layer " << current;
    }
}

TEST(BoardPicture, APictureOfTheWholeLayoutHoldsEveryOutlineWithItsMargin) {
    const LayoutFixture layout({{-5, -5, 1}, {40, 30, 1}, {10, 10, 7}});
    const int margin = 3;
    const ui::Bitmap picture = layoutPicture(layout.model, margin);
    // Layer 1's tile at (-5, -5) is the leftmost and topmost outline: from (-6*13 - 1 + 2,
    // -6*13 - 1 - 2); (40, 30) the rightmost and lowest: to (41*13 - 2 + 2, 31*13 - 2 - 2).
    EXPECT_EQ(picture.width(), (41 * 13) - (-6 * 13 + 1) + 1 + 2 * margin);
    EXPECT_EQ(picture.height(), (31 * 13 - 4) - (-6 * 13 - 3) + 1 + 2 * margin);
    const auto colourCount = [&](ui::Colour colour) {
        return std::count(picture.pixels().begin(), picture.pixels().end(), colour);
    };
    // Each thin outline is a 26 x 26 ring of 4 * 25 pixels, none of them cut off.
    EXPECT_EQ(colourCount(layerColour(1)), 2 * 4 * 25);
    EXPECT_EQ(colourCount(layerColour(7)), 4 * 25);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < margin; ++y) {
            ASSERT_EQ(picture.pixel(x, y), ui::clBlack) << "the margin is black";
            ASSERT_EQ(picture.pixel(x, picture.height() - 1 - y), ui::clBlack);
        }
    }
    EXPECT_EQ(layoutPicture(LayoutFixture().model, 2).width(), 4);
}

} // namespace
} // namespace tilvard::editor
