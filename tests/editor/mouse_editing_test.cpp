/*
 * Drives the editor window with scripted mouse, button and timer events and compares the resulting
 * model, cursor, controls and board picture with expectations. Most tests are tables of scenarios:
 * runScenario places the starting tiles straight in the model, lets MouseScript deliver the
 * events, then hands the form to check. The remaining tests keep one editor alive across several
 * scripts, so that state or pictures can be examined between events. Events within a script share
 * pointer, timer and button state, so their order matters: a plain click adds or removes on
 * release, while a second press at the same cell before dvojklik ticks counts as a double click.
 */
#include "board_reference.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::Event;
using testing::MouseScript;
using testing::Place;
using testing::tilesOf;

using testing::blink;
using testing::click;
using testing::doubleClickTimeout;
using testing::hide;
using testing::minus;
using testing::moveBy;
using testing::moveTo;
using testing::plus;
using testing::press;
using testing::release;
using testing::select;
using testing::toCell;

// What must hold after a scenario; unset fields are not checked.
struct Expected {
    // An empty list and an unset field differ: {{}} demands that no tile is left on any layer,
    // while omitting the field checks nothing.
    std::optional<std::vector<Place>> tiles = std::nullopt; // all layers, bottom first, chain order
    // Tile ids of the current layer in chain order, so a correct set of ids in the wrong order
    // still fails.
    std::optional<std::vector<int>> currentIds = std::nullopt;
    std::optional<int> current = std::nullopt;
    std::optional<std::pair<int, int>> cursor = std::nullopt;
    // Compared with both inAddMode() and the enabled state of uberKostku, which must agree: the
    // "-" button is enabled exactly while adding.
    std::optional<bool> addMode = std::nullopt;
    // Blink period in milliseconds: 127 in add mode, 63 in remove mode when the cursor has come
    // onto a removable tile, 255 otherwise in remove mode.
    std::optional<int> interval = std::nullopt;
    std::optional<bool> blinking = std::nullopt;
    std::optional<bool> saveEnabled = std::nullopt;
    // Numbers of the hidden layers, not a count: {{2}} means that layer 2 alone is hidden, and
    // {{}} that none is.
    std::optional<std::vector<int>> hidden = std::nullopt;
    // Tiles from Scenario::layout do not set this flag, so false can be expected even on a filled
    // board.
    std::optional<bool> changed = std::nullopt;
};

// One table row. Each row gets a fresh editor, so rows can be reordered, added or removed without
// affecting one another.
struct Scenario {
    std::string name;
    std::vector<Place> layout; // placed through the model before the events
    std::vector<Event> events;
    Expected expected;
};

std::vector<int> idsOf(const layout::TLayer& layer) {
    std::vector<int> ids;
    for (const layout::TTile& tile : layout::tiles(layer)) {
        ids.push_back(tile.id);
    }
    return ids;
}

std::vector<int> hiddenLayers(const TForm1& form) {
    std::vector<int> hidden;
    for (const layout::TLayer& layer : layout::layers(form.model)) {
        if (TForm1::isHidden(layer)) {
            hidden.push_back(layer.number);
        }
    }
    return hidden;
}

// Uses EXPECT rather than ASSERT, so one run reports every field that differs instead of stopping
// at the first.
void check(const TForm1& form, const Expected& expected) {
    const Expected& e = expected;
    if (e.tiles) {
        EXPECT_EQ(tilesOf(form.model), *e.tiles);
    }
    if (e.currentIds) {
        EXPECT_EQ(idsOf(*form.model.currentLayer), *e.currentIds);
    }
    if (e.current) {
        EXPECT_EQ(form.model.currentLayer->number, *e.current);
    }
    if (e.cursor) {
        // The braces widen the coordinates to int, so the pair has the same type as the expected
        // one, and they would not compile for a narrowing conversion.
        EXPECT_EQ(std::make_pair(int{form.cursorX}, int{form.cursorY}), *e.cursor);
    }
    if (e.addMode) {
        EXPECT_EQ(form.inAddMode(), *e.addMode);
        EXPECT_EQ(form.uberKostku.enabled, *e.addMode);
    }
    if (e.interval) {
        EXPECT_EQ(form.casovani.interval, *e.interval);
    }
    if (e.blinking) {
        EXPECT_EQ(form.casovani.enabled, *e.blinking);
    }
    if (e.saveEnabled) {
        EXPECT_EQ(form.ulozit.enabled, *e.saveEnabled);
    }
    if (e.hidden) {
        EXPECT_EQ(hiddenLayers(form), *e.hidden);
    }
    if (e.changed) {
        EXPECT_EQ(form.layoutChanged, *e.changed);
    }
}

// The fatal ASSERT below returns from this function only, so a scenario whose layout cannot be
// placed is abandoned while the caller's loop goes on to the next one. SCOPED_TRACE puts the
// scenario's name into each failure message, which is what tells the table rows apart.
void runScenario(const Scenario& scenario) {
    SCOPED_TRACE(scenario.name);
    EditorFixture editor;
    TForm1& form = *editor.form;
    for (const Place& place : scenario.layout) {
        ASSERT_NE(form.model.addTile(&editor.layer(place.layer), place.x, place.y), nullptr);
    }
    MouseScript script(form);
    script.run(scenario.events);
    check(form, scenario.expected);
    EXPECT_EQ(testing::invariantViolations(form.model), "");
    // Checked after every scenario, whatever it expects: the events must leave no press, drag or
    // layer move in progress, so a list that presses has to release as well.
    EXPECT_FALSE(form.buttonHeld || form.dragMoved || form.layerMoveMode);
}

TEST(PlochaMouseMove, TakesTheCursorCellFromPixelsCorrectedByTheLayerShift) {
    struct Case {
        int layer;
        int x, y;
        int cellX, cellY;
    };
    // A cell is 13 pixels and the board of layer n is shifted right by 2n. For layer 1, pixel x 15
    // gives (15 - 2) / 13 = 1, hence column 2, while x 14 gives 12 / 13 = 0, hence column 1. For
    // layer 7 the shift is 14, so x 27 is the first pixel of column 2. Positions left of or above
    // the first cell count as cell 1, as with (-40, -7).
    const Case cases[] = {
        {1, 15, 13, 2, 2},  {1, 1, 5, 1, 1},    {7, 27, 0, 2, 1},   {1, 14, 12, 1, 1},
        {4, 20, 12, 1, 1},  {4, 21, 13, 2, 2},  {1, -40, -7, 1, 1}, {3, 392, 232, 30, 18},
        {1, 392, 0, 31, 1}, {7, 13, 100, 1, 8},
    };
    for (const Case& c : cases) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        editor.layer(c.layer).selectButton->click();
        // Several cases expect (1, 1), where the cursor already starts; without this move they
        // would pass even if the second move were ignored.
        form.plocha.mouseMove(200, 200); // away from (1, 1) first
        form.plocha.mouseMove(c.x, c.y);
        EXPECT_EQ(std::make_pair(int{form.cursorX}, int{form.cursorY}),
                  std::make_pair(c.cellX, c.cellY))
            << "layer " << c.layer << " pixel " << c.x << "," << c.y;
        EXPECT_EQ(form.layerShift, 2 * c.layer);
    }
}

TEST(PlochaMouseMove, WithinOneCellChangesNothing) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    // The pointer lands at pixel (47, 45): 3 * 13 + 2 + 6 and 3 * 13 + 6. Cell (4, 4) spans x 41
    // to 53 and y 39 to 51, so the later moves to (52, 51) and (42, 40) go close to its corners
    // without leaving it.
    script.run({toCell(4, 4), press()});
    ASSERT_TRUE(form.dvojklik.enabled);
    const ui::Bitmap before = form.plocha.picture();
    script.run({moveBy(5, 6), moveBy(-10, -11)});
    EXPECT_EQ(form.plocha.picture(), before);
    EXPECT_TRUE(form.dvojklik.enabled); // still the first press of a possible double click
    EXPECT_FALSE(form.dragMoved);
    // The tile appears on release, not on press, and only because the small moves did not turn the
    // press into a drag.
    script.run(release());
    EXPECT_EQ(tilesOf(form.model), (std::vector<Place>{{4, 4, 1}}));
}

TEST(PlochaMouseMove, MovesAShownCursorFrameWithTheCursor) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    ASSERT_NE(form.model.addTile(&editor.layer(1), 6, 2), nullptr);
    MouseScript script(form);
    script.run({select(1), blink()}); // redrawn, then the frame is shown at (1, 1)
    ASSERT_TRUE(form.cursorShown);
    script.run({toCell(3, 5), toCell(7, 5)});
    // The reference is built from the form's present state, so the same comparison serves with the
    // frame shown, as here, and with it hidden, as below.
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
    script.run(blink()); // off at (7, 5): nothing of the frame is left anywhere
    ASSERT_FALSE(form.cursorShown);
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
}

TEST(MouseEditing, AddsAndStopsTheCursorInAddMode) {
    // A tile covers two by two cells from its position. One at (5, 5) takes columns 5 and 6, so
    // the cursor may stand at (7, 5) but not at (6, 5); from (3, 3) the step to (4, 4) is refused
    // because that tile would cover (5, 5). Only a visible current layer stops the cursor. Where a
    // script clicks twice in one cell, doubleClickTimeout() keeps the pair from becoming a double
    // click.
    const Scenario scenarios[] = {
        {"a click adds a tile at the cursor and draws it",
         {},
         {toCell(4, 3), click()},
         {.tiles = {{{4, 3, 1}}}, .addMode = true, .interval = 127, .changed = true}},
        {"a click on a layer that already holds the place adds nothing",
         {},
         {toCell(4, 3), click(), doubleClickTimeout(), click()},
         {.tiles = {{{4, 3, 1}}}}},
        {"the cursor does not enter a cell where a new tile would overlap",
         {{5, 5, 1}},
         {toCell(7, 5), toCell(6, 5)},
         {.cursor = {{7, 5}}}},
        {"so the click after it adds beside the tile",
         {{5, 5, 1}},
         {toCell(7, 5), toCell(6, 5), click()},
         {.tiles = {{{5, 5, 1}, {7, 5, 1}}}}},
        {"the cursor may overlap tiles of other layers",
         {{5, 5, 2}},
         {toCell(7, 5), toCell(6, 5), click()},
         {.tiles = {{{6, 5, 1}, {5, 5, 2}}}, .cursor = {{6, 5}}}},
        {"a hidden current layer does not stop the cursor",
         {{5, 5, 1}},
         {hide(1), toCell(7, 5), toCell(6, 5)},
         {.cursor = {{6, 5}}}},
        {"a diagonal step onto a tile is stopped too",
         {{5, 5, 1}},
         {toCell(3, 3), toCell(4, 4)},
         {.cursor = {{3, 3}}}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

TEST(MouseEditing, RemovesOnlyWhenTheCursorCameOntoATilesPosition) {
    // Removal is armed by the cursor's arrival at a tile's position in remove mode, and the 63 ms
    // blink shows it. Being there already when "-" is pressed is not enough: after adding at (3,
    // 3), the script must go to (6, 6) and back before a click removes the tile. Covered cells do
    // not arm it either, so from (5, 5) to (6, 6) the interval returns to 255.
    const Scenario scenarios[] = {
        {"onto a tile's position the blink quickens to 63 ms",
         {{5, 5, 1}},
         {minus(), toCell(5, 5)},
         {.addMode = false, .interval = 63}},
        {"a click then removes the tile and the blink falls back to 255 ms",
         {{5, 5, 1}, {8, 5, 1}},
         {minus(), toCell(5, 5), click()},
         {.tiles = {{{8, 5, 1}}}, .addMode = false, .interval = 255, .changed = true}},
        {"a cell that the tile covers is not its position",
         {{5, 5, 1}},
         {minus(), toCell(5, 5), toCell(6, 6), click()},
         {.tiles = {{{5, 5, 1}}}, .interval = 255, .changed = false}},
        {"leaving the tile's position falls back to 255 ms",
         {{5, 5, 1}},
         {minus(), toCell(5, 5), toCell(9, 9)},
         {.interval = 255}},
        {"tiles of other layers do not count",
         {{5, 5, 2}},
         {minus(), toCell(5, 5), click()},
         {.tiles = {{{5, 5, 2}}}, .interval = 255}},
        {"'-' pressed on a tile's position leaves 255 ms and the click removes nothing",
         {},
         {toCell(3, 3), click(), doubleClickTimeout(), minus(), click()},
         {.tiles = {{{3, 3, 1}}}, .interval = 255}},
        {"after leaving the cell and coming back the tile can be removed",
         {},
         {toCell(3, 3), click(), doubleClickTimeout(), minus(), toCell(6, 6), toCell(3, 3),
          click()},
         {.tiles = {{}}, .interval = 255}},
        {"'+' returns to add mode and 127 ms",
         {{5, 5, 1}},
         {minus(), toCell(5, 5), plus()},
         {.addMode = true, .interval = 127}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

TEST(MouseEditing, DragsTheCurrentLayer) {
    // Each 13 pixels of movement while pressed shift the whole layer by one cell. In the second
    // row (4, 4) goes to (5, 4), (5, 6) and finally (2, 5). Tile coordinates must fit -128 to 127:
    // ten cells right would take 120 to 130, so no tile moves, whereas 1 + 100 = 101 is accepted.
    // The cursor has no such limit and reaches column 203. A release that ends a drag adds no
    // tile, even when the move was refused or the layer was empty.
    const Scenario scenarios[] = {
        {"one cell right moves every tile and renumbers them in their old order",
         {{1, 1, 1}, {3, 4, 1}, {8, 2, 1}, {10, 6, 1}, {5, 6, 2}},
         {minus(), toCell(3, 4), click(), plus(), toCell(12, 8), press(), moveBy(13, 0), release()},
         {.tiles = {{{2, 1, 1}, {9, 2, 1}, {11, 6, 1}, {5, 6, 2}}},
          .currentIds = {{1, 2, 3}},
          .cursor = {{13, 8}},
          .addMode = true,
          .saveEnabled = true, // four tiles in all
          .changed = true}},
        {"each move takes the movement since the one before",
         {{4, 4, 1}},
         {toCell(8, 8), press(), moveBy(13, 0), moveBy(0, 26), moveBy(-39, -13), release()},
         {.tiles = {{{2, 5, 1}}}, .cursor = {{6, 9}}}},
        {"two cells left takes column 1 to column -1",
         {{1, 3, 1}, {4, 6, 1}},
         {toCell(6, 3), press(), moveBy(-13, 0), moveBy(-13, 0), release()},
         {.tiles = {{{-1, 3, 1}, {2, 6, 1}}}}},
        {"a drag of another layer leaves layer 1 alone",
         {{1, 1, 1}, {5, 5, 2}},
         {select(2), toCell(9, 9), press(), moveBy(0, 13), release()},
         {.tiles = {{{1, 1, 1}, {5, 6, 2}}}, .current = 2}},
        {"a move out of the signed 8-bit range is refused as a whole",
         {{120, 1, 1}, {1, 1, 1}},
         {toCell(3, 5), press(), moveBy(13 * 10, 0), release()},
         {.tiles = {{{120, 1, 1}, {1, 1, 1}}}, .currentIds = {{1, 2}}, .changed = false}},
        {"a far jump of the pointer is taken at its full length",
         {{1, 1, 1}},
         {toCell(3, 5), press(), moveBy(13 * 100, 0), release()},
         {.tiles = {{{101, 1, 1}}}}},
        {"and refused when the full length leaves the range",
         {{1, 1, 1}},
         {toCell(3, 5), press(), moveBy(13 * 200, 0), release()},
         {.tiles = {{{1, 1, 1}}}, .cursor = {{203, 5}}}},
        {"a press after a drag starts no double click",
         {},
         {toCell(8, 8), press(), moveBy(13, 0), release(), click()},
         {.tiles = {{{9, 8, 1}}}, .cursor = {{9, 8}}}},
        {"a drag of an empty layer changes nothing",
         {{1, 1, 2}},
         {toCell(5, 5), press(), moveBy(13, 13), release()},
         {.tiles = {{{1, 1, 2}}}, .changed = false}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

TEST(MouseEditing, DoubleClicks) {
    // The second press does the work, not the second release. In the second row the cursor reaches
    // (4, 4) through layer 2, since layer 1 would have stopped it in add mode; back on layer 1 the
    // first click cannot add there, and the second press removes the existing tile. Expecting
    // blinking to be true confirms that the release restarts the blink which the double click had
    // stopped.
    const Scenario scenarios[] = {
        {"in add mode the second press takes back the tile of the first click",
         {},
         {toCell(4, 4), click(), press(), release()},
         {.tiles = {{}}, .addMode = true, .interval = 127, .blinking = true}},
        {"when the first click was refused, the tile at the cursor cell goes",
         {{4, 4, 1}},
         {select(2), toCell(4, 4), select(1), click(), press(), release()},
         {.tiles = {{}}, .cursor = {{4, 4}}, .addMode = true}},
        {"in remove mode the first click removes and the double click ends in add mode",
         {{4, 4, 1}},
         {minus(), toCell(4, 4), click(), press(), release()},
         {.tiles = {{}}, .addMode = true, .interval = 127, .blinking = true}},
        {"a tick of dvojklik between the clicks makes them two plain clicks",
         {},
         {toCell(4, 4), click(), doubleClickTimeout(), click()},
         {.tiles = {{{4, 4, 1}}}}},
        {"a cell change between the clicks makes them two plain clicks",
         {},
         {toCell(4, 4), click(), toCell(7, 4), click()},
         {.tiles = {{{4, 4, 1}, {7, 4, 1}}}}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

// The layer-move scenarios start with a double click at an empty cell of the current layer:
// its first click adds a tile there and its second press takes it back.
std::vector<Event> doubleClickAt(int layer, int x, int y) {
    // Selecting comes first because toCell aims with the shift of the layer that is current when
    // it runs. The list ends with the button still down, which keeps the layer move active;
    // callers must append their moves and a release().
    return {select(layer), toCell(x, y), click(), press()};
}

// Keeps the order of both lists, so a hide() given first takes effect before the double click
// begins. The first list is taken by value and extended as a local copy.
std::vector<Event> concat(std::vector<Event> first, const std::vector<Event>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(MouseEditing, MovesTheCurrentLayersContentsUpAndDownTheStack) {
    // During a layer move, each event that changes the row swaps the current layer with its
    // neighbour, up for a smaller y, and the current layer follows its contents. In the first row
    // layer 2 swaps with 3, then 3 with 4, so (1, 1) ends on 4 while the hidden state of 3 drops
    // to 2. The distance does not count: -26 pixels in one event is still one layer. The row with
    // two empty layers uses remove mode, where its first click adds nothing, so the layout can
    // stay unchanged.
    const Scenario scenarios[] = {
        {"two rows up, one at a time, from layer 2 to layer 4; the hidden state travels",
         {{1, 1, 2}, {5, 5, 3}, {9, 9, 4}},
         concat({hide(3)},
                concat(doubleClickAt(2, 12, 12), {moveBy(0, -13), moveBy(0, -13), release()})),
         {.tiles = {{{5, 5, 2}, {9, 9, 3}, {1, 1, 4}}},
          .current = 4,
          .addMode = true,
          .interval = 127,
          .blinking = true,
          .hidden = {{2}},
          .changed = true}},
        {"a hidden target lets its state go down the stack",
         {{1, 1, 3}, {5, 5, 2}},
         concat({hide(2)}, concat(doubleClickAt(3, 12, 12), {moveBy(0, 13), release()})),
         {.tiles = {{{1, 1, 2}, {5, 5, 3}}}, .current = 2, .hidden = {{3}}}},
        {"a move event that jumps two rows moves the contents by one layer",
         {{1, 1, 2}},
         concat(doubleClickAt(2, 12, 12), {moveBy(0, -26), release()}),
         {.tiles = {{{1, 1, 3}}}, .current = 3}},
        {"sideways movement only moves the cursor cell",
         {{1, 1, 2}},
         concat(doubleClickAt(2, 12, 12), {moveBy(13, 0), moveBy(26, 0), release()}),
         {.tiles = {{{1, 1, 2}}}, .current = 2, .cursor = {{15, 12}}}},
        {"down from layer 1 there is nowhere to go",
         {{1, 1, 1}},
         concat(doubleClickAt(1, 12, 8), {moveBy(0, 13), release()}),
         {.tiles = {{{1, 1, 1}}}, .current = 1, .cursor = {{12, 9}}, .addMode = true}},
        {"up from layer 7 there is nowhere to go",
         {{1, 1, 7}},
         concat(doubleClickAt(7, 12, 8), {moveBy(0, -13), release()}),
         {.tiles = {{{1, 1, 7}}}, .current = 7}},
        {"a layer's contents can go down and come back up",
         {{1, 1, 4}, {6, 6, 3}},
         concat(doubleClickAt(4, 12, 8), {moveBy(0, 13), moveBy(0, 13), moveBy(0, -13), release()}),
         {.tiles = {{{1, 1, 3}, {6, 6, 4}}}, .current = 3}},
        {"two empty layers swapped change nothing",
         {{1, 1, 1}},
         {select(3), minus(), toCell(12, 8), click(), press(), moveBy(0, -13), release()},
         {.current = 4, .changed = false}},
        {"in remove mode the double click moves the contents as well",
         {{1, 1, 2}, {4, 4, 2}},
         {select(2), minus(), toCell(12, 12), click(), press(), moveBy(0, -13), release()},
         {.tiles = {{{1, 1, 3}, {4, 4, 3}}}, .current = 3, .addMode = true}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

TEST(MouseEditing, AHiddenCurrentLayerIgnoresTheMouse) {
    // Hiding blocks edits but not the pointer: the cursor still changes cells, and can even enter
    // (5, 5) over a tile. A release still refreshes the save button from the total, which is why
    // two tiles placed through the model end with it enabled and a single one does not. hide() is
    // a toggle, so the second hide(1) in the last row shows the layer again.
    const Scenario scenarios[] = {
        {"no add, no drag, no double click; '<<' is still updated",
         {{1, 1, 1}, {5, 5, 1}},
         {hide(1), toCell(8, 8), click(), press(), moveBy(13, 0), release(), click(), click()},
         {.tiles = {{{1, 1, 1}, {5, 5, 1}}}, .saveEnabled = true, .changed = false}},
        {"no drag",
         {{1, 1, 1}, {5, 5, 1}},
         {hide(1), toCell(8, 8), press(), moveBy(13, 0), release()},
         {.tiles = {{{1, 1, 1}, {5, 5, 1}}}, .cursor = {{9, 8}}, .changed = false}},
        {"no double click taking a tile at the cursor cell",
         {{5, 5, 1}},
         {hide(1), toCell(5, 5), click(), press(), release()},
         {.tiles = {{{5, 5, 1}}}, .cursor = {{5, 5}}, .changed = false}},
        {"no removal",
         {{5, 5, 1}},
         {minus(), hide(1), toCell(5, 5), click()},
         {.tiles = {{{5, 5, 1}}}, .interval = 255, .saveEnabled = false}},
        {"a layer shown again takes edits again",
         {},
         {hide(1), toCell(4, 4), click(), hide(1), doubleClickTimeout(), click()},
         {.tiles = {{{4, 4, 1}}}, .hidden = {{}}}},
    };
    for (const Scenario& scenario : scenarios) {
        runScenario(scenario);
    }
}

TEST(PlochaMouseUp, EnablesSaveOnlyForAnEvenTotalOfAtLeastTwo) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    struct Step {
        std::vector<Event> events;
        int total;
        bool saveEnabled;
    };
    // The steps build on each other in a single editor, so each total depends on those before it.
    // Four adds reach 4, then "-" and two removals bring it back to 2; remove mode stays on, so
    // the last click, at an empty cell, neither adds nor removes. Moving to another cell each time
    // keeps successive clicks from pairing into double clicks.
    const Step steps[] = {
        {{toCell(1, 1), click()}, 1, false},          {{toCell(3, 1), click()}, 2, true},
        {{toCell(5, 1), click()}, 3, false},          {{toCell(7, 1), click()}, 4, true},
        {{minus(), toCell(1, 1), click()}, 3, false}, {{toCell(3, 1), click()}, 2, true},
        {{toCell(10, 10), click()}, 2, true}, // a release that changes nothing keeps it
    };
    for (const Step& step : steps) {
        script.run(step.events);
        EXPECT_EQ(form.model.totalTiles, step.total);
        EXPECT_EQ(form.ulozit.enabled, step.saveEnabled) << "with " << step.total << " tiles";
    }
}

TEST(PlochaMouseUp, DrawsTheAddedTileUnderTheCursorFrame) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    script.run({toCell(5, 3), blink(), blink()}); // the frame is shown at (5, 3)
    ASSERT_TRUE(form.cursorShown);
    // The frame is visible while the tile is drawn, so the picture is compared twice: now, with
    // the frame over the new tile, and after the next tick, when taking the frame away must leave
    // the tile intact.
    script.run(click());
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
    script.run(blink());
    ASSERT_FALSE(form.cursorShown);
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
}

// While a layer move holds the blink, a frame left on the board follows the cursor, so no
// inverted block stays behind when the blink resumes.
TEST(MouseEditing, LayerMoveLeavesNoCursorFrameBehind) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    // In remove mode the click at empty (6, 6) adds nothing, so no drawing of a tile can cover up
    // a leftover frame.
    script.run({minus(), toCell(6, 6), blink(), blink()});
    ASSERT_TRUE(form.cursorShown);
    script.run({click(), press()}); // remove mode: the double click redraws nothing
    ASSERT_FALSE(form.casovani.enabled);
    // One step sideways and one down exercise both kinds of move. The current layer is 1, with
    // nothing below it, so the contents stay put and only the cursor travels, to (7, 7). The
    // release lets the blink resume, and the tick then has to act on the frame at the new cell.
    script.run({moveBy(13, 0), moveBy(0, 13), release(), blink()});
    EXPECT_EQ(testing::visiblePart(form.plocha.picture()), testing::referenceBoard(form));
}

} // namespace
} // namespace tilvard::editor
