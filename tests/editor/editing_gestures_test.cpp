/*
 * Plays scripts of mouse and key events to an editor window and checks the tiles, selection,
 * messages and undo history they leave. Most tests hold a table of cases and build a new window
 * for each, so no selection, clipboard or history passes from one case to the next. A start layout
 * goes in through EditorWith, or through the gestures themselves where the history matters, then
 * MouseScript runs the events and tilesOf reads the layout back. For successful edits
 * checkEditAndUndo also walks the whole history back and forth and compares the result with a
 * model built without the editor.
 */
#include "board_reference.h"
#include "editor/edit_history.h"
#include "editor/tile_clipboard.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"
#include "saved_bytes.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::click;
using testing::doubleClickTimeout;
using testing::EditorFixture;
using testing::Event;
using testing::keyPress;
using testing::minus;
using testing::MouseScript;
using testing::Place;
using testing::press;
using testing::pressHolding;
using testing::release;
using testing::savedBytes;
using testing::select;
using testing::toCell;
using ui::Key;

// pressHolding takes Ctrl first and Shift second; the three helpers here differ only in those two
// flags.
Event shiftPress() {
    return pressHolding(false, true);
}
Event ctrlShiftPress() {
    return pressHolding(true, true);
}
Event ctrlPress() {
    return pressHolding(true, false);
}
// The second argument of keyPress is Ctrl and the third is Shift, so Shift+M is written
// keyPress(Key::letterM, false, true).
Event ctrl(Key key) {
    return keyPress(key, true);
}

// A row of three on layer 1 with a tile on layer 2 over the first two.
const TileList kStart = {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {2, 4, 3}};

// Used only for failure messages. Each tile reads layer, x, y, the same order as the lists in the
// cases, so a printed result can be compared with them directly.
std::string describe(const TileList& tiles) {
    std::string text;
    for (const TileAt& tile : tiles) {
        text += "{" + std::to_string(tile.layer) + "," + std::to_string(tile.x) + "," +
                std::to_string(tile.y) + "}";
    }
    return text;
}

// What the window's two lines below the board say.
std::string shown(const TForm1& form) {
    // Both lines are joined because a case may expect its text in either one, the outcome of an
    // operation or the standing status. The separator keeps a search from matching across the end
    // of one and the start of the other.
    return form.statusText() + " || " + form.outcomeText();
}

// A model built from the places alone, each added in turn, without the editor.
std::unique_ptr<testing::LayoutFixture> builtDirectly(const TileList& tiles) {
    std::vector<Place> places;
    for (const TileAt& tile : tiles) {
        // The field order changes here: TileAt puts the layer first, Place puts it last. The tiles
        // keep the order of the list, because the order in which they are added can show in the
        // model that results.
        places.push_back({tile.x, tile.y, tile.layer});
    }
    return std::make_unique<testing::LayoutFixture>(places);
}

// An editor holding the tiles, layer 1 current, with nothing to undo.
struct EditorWith : EditorFixture {
    // The base class is built first, so the form already exists here. The tiles go into the model
    // directly and not by gestures, which is why the history stays empty and a case can count its
    // own undo steps from zero.
    explicit EditorWith(const TileList& tiles) {
        buildTiles(form->model, tiles);
        form->model.currentLayer->selectButton->click();
    }
};

// One script with everything it should leave behind, as checkEditAndUndo reads it.
struct ScriptCase {
    const char* what;
    TileList start;
    std::vector<Event> script;
    // Compared in order, not as a set: layers from the bottom up, and within a layer the older
    // tiles before the newer. A moved tile keeps its place in the list, so mirroring the row 3, 5,
    // 7 is expected as 7, 5, 3.
    TileList expected;
    // Steps needed to empty the history after the script. Selecting and copying add none, each
    // arrow press adds one, and cutting and then pasting makes two.
    std::size_t undoSteps;
    const char* statusHas = "";
};

// Runs one case in three stages that depend on each other: the script and its result, undo to the
// very start, then redo to the very end. The start and the result are each copied into a separate
// model, because the form's own model changes under the undo and redo loops.
void checkEditAndUndo(const ScriptCase& c) {
    SCOPED_TRACE(c.what);
    EditorWith editor(c.start);
    TForm1& form = *editor.form;
    layout::Model before;
    before.copyTilesFrom(form.model);
    MouseScript(form).run(c.script);

    EXPECT_EQ(tilesOf(form.model), c.expected) << describe(tilesOf(form.model));
    EXPECT_EQ(testing::invariantViolations(form.model), "");
    // Equal tile lists do not make equal models, since a layer also keeps a free list whose order
    // depends on how the tiles came. Comparing with a model built place by place catches an edit
    // that gets the tiles right but leaves such inner state different.
    const auto direct = builtDirectly(c.expected);
    EXPECT_TRUE(sameTiles(form.model, direct->model)) << "the model is the one built directly";
    EXPECT_EQ(savedBytes(form.model), savedBytes(direct->model));
    EXPECT_NE(shown(form).find(c.statusHas), std::string::npos) << shown(form);

    // This copy has to be taken before the undo loop, which leaves the form at its start layout.
    layout::Model after;
    after.copyTilesFrom(form.model);
    std::size_t steps = 0;
    // undo returns false once nothing is left to take back, which ends the loop and makes the
    // count the full length of the history.
    while (form.undo()) {
        ++steps;
    }
    EXPECT_EQ(steps, c.undoSteps);
    EXPECT_TRUE(sameTiles(form.model, before)) << "undo gives back the start exactly";
    EXPECT_EQ(savedBytes(form.model), savedBytes(before));
    // The body is empty because the condition does the work. It relies on the loop above having
    // undone every step, so that redo has the whole edit to bring back.
    while (form.redo()) {
    }
    EXPECT_TRUE(sameTiles(form.model, after)) << "redo gives back the edit exactly";
}

// The double click case is the one with no undo step: its second press comes with no timeout after
// the first click, so the tile and its image are taken back and the history ends up empty. Where a
// script has doubleClickTimeout, the click stands as a single one.
TEST(EditingGestures, EachOperationIsItsUndoStepsAndLeavesTheModelBuiltDirectly) {
    // Mirroring takes the selection's smallest plus largest coordinate and subtracts: for x from 3
    // to 7, x becomes 10 - x, so 4 goes to 6. The drawing axis works alike, so a click at 9 also
    // adds a tile at 1. A paste puts the selection's top left position at the cursor and its
    // lowest layer on the current one. The fill steps by 2 from the pressed cell: x = 9, 7, 5, 3
    // and y = 2, 4 are 8 places, of which 6 would overlap.
    const ScriptCase cases[] = {
        {"Shift and drag selects on the current layer, Delete removes",
         kStart,
         {toCell(5, 1), shiftPress(), toCell(8, 4), release(), keyPress(Key::deleteKey)},
         {{1, 3, 3}, {2, 4, 3}},
         1,
         "Smazano: 2 kostky"},
        {"Ctrl+Shift and drag selects on every layer, a drag on the selection moves it",
         kStart,
         {toCell(1, 1), ctrlShiftPress(), toCell(6, 4), release(), toCell(3, 3), press(),
          toCell(3, 8), toCell(5, 9), release()},
         {{1, 5, 9}, {1, 7, 9}, {1, 7, 3}, {2, 6, 9}},
         1,
         "vyber 3"},
        {"Ctrl+A and the arrows: a step each",
         kStart,
         {ctrl(Key::letterA), keyPress(Key::right), keyPress(Key::right), keyPress(Key::down)},
         {{1, 5, 4}, {1, 7, 4}, {1, 9, 4}, {2, 6, 4}},
         3,
         "vyber 4"},
        {"X mirrors left-right about the selection's centre",
         kStart,
         {ctrl(Key::letterA), keyPress(Key::letterX)},
         {{1, 7, 3}, {1, 5, 3}, {1, 3, 3}, {2, 6, 3}},
         1,
         "Zrcadleno zleva doprava"},
        {"Y mirrors top-bottom",
         {{1, 3, 3}, {1, 3, 5}, {1, 5, 8}},
         {ctrl(Key::letterA), keyPress(Key::letterY)},
         {{1, 3, 8}, {1, 3, 6}, {1, 5, 3}},
         1,
         "Zrcadleno shora dolu"},
        {"Ctrl+C, then Ctrl+V and a click places a copy at the cursor",
         kStart,
         {ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), toCell(3, 8),
          ctrl(Key::letterV), toCell(4, 9), toCell(3, 8), click()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 3, 8}, {1, 5, 8}, {1, 7, 8}, {2, 4, 3}, {2, 4, 8}},
         1,
         "Vlozeno: 4 kostky"},
        {"Ctrl+X then Ctrl+V: two steps",
         kStart,
         {ctrl(Key::letterA), ctrl(Key::letterX), toCell(10, 10), ctrl(Key::letterV), click()},
         {{1, 10, 10}, {1, 12, 10}, {1, 14, 10}, {2, 11, 10}},
         2},
        {"a paste onto a higher layer keeps the clip's layers apart",
         kStart,
         {ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), select(3), toCell(3, 10),
          ctrl(Key::letterV), click()},
         {{1, 3, 3},
          {1, 5, 3},
          {1, 7, 3},
          {2, 4, 3},
          {3, 3, 10},
          {3, 5, 10},
          {3, 7, 10},
          {4, 4, 10}},
         1},
        {"Ctrl and drag fills a rectangle, leaving out what would overlap",
         kStart,
         {toCell(9, 2), ctrlPress(), toCell(2, 5), release()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 9, 2}, {1, 9, 4}, {2, 4, 3}},
         1,
         "Vyplneno: 2 kostky, vynechano 6 mist"},
        {"symmetric drawing across a vertical axis at the layout's centre",
         kStart,
         {keyPress(Key::letterM), toCell(9, 6), click(), doubleClickTimeout()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 9, 6}, {1, 1, 6}, {2, 4, 3}},
         1,
         "osa svisla"},
        {"symmetric drawing across both axes",
         kStart,
         {keyPress(Key::letterM), keyPress(Key::letterM), keyPress(Key::letterM), toCell(9, 6),
          click(), doubleClickTimeout()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 9, 6}, {1, 1, 6}, {1, 9, 0}, {1, 1, 0}, {2, 4, 3}},
         1,
         "osy obe"},
        {"symmetric removal takes the images too",
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 1, 6}, {1, 9, 6}},
         {keyPress(Key::letterM), minus(), toCell(9, 6), click()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}},
         1},
        {"a symmetric double click takes back every image",
         kStart,
         {keyPress(Key::letterM), toCell(9, 6), click(), press(), release()},
         kStart,
         0},
        {"Shift+M puts the axes through the cursor's tile",
         kStart,
         {toCell(12, 1), keyPress(Key::letterM, false, true), toCell(14, 6), click()},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 14, 6}, {1, 10, 6}, {2, 4, 3}},
         1},
    };
    for (const ScriptCase& c : cases) {
        checkEditAndUndo(c);
    }
}

// A refusal is all or nothing: when one tile of a group cannot go where it should, the whole
// operation is dropped, no undo step is made, and the message names the tile or the limit in the
// way.
TEST(EditingGestures, EveryRefusalChangesNothingAndSaysWhichRule) {
    TileList full = kStart; // 144 tiles, most of them far up and left of the view
    // Adds 140 tiles in 10 rows of 14, two positions apart so that they touch without overlapping,
    // from -100,-100 to -74,-82. With the four of kStart that makes exactly 144, the most a layout
    // may hold.
    for (int i = 0; static_cast<int>(full.size()) < 144; ++i) {
        full.push_back({1, -100 + 2 * (i % 14), -100 + 2 * (i / 14)});
    }
    // 127 is the last position allowed, so one step to the right takes this tile to 128 and stops
    // the whole selection from moving.
    TileList atTheEdge = kStart;
    atTheEdge.push_back({1, 127, 3});
    struct Case {
        const char* what;
        TileList start;
        std::vector<Event> script;
        const char* status;
    };
    // The overlaps follow from the start tiles. In the mirror case 1,1 and 4,3 are selected and
    // 2,4 is not; y becomes 4 - y, so 1,1 would land on 1,3 and touch 2,4. In the symmetric add
    // the layout spans x from 3 to 12, so the image of 2 is 15 - 2 = 13, which overlaps the tile
    // at 12. Copying all 144 tiles and pasting them would give 288, and a fill of two gives 146.
    const Case cases[] = {
        {"a selection dragged onto a tile",
         kStart,
         {toCell(7, 1), shiftPress(), toCell(8, 4), release(), toCell(7, 3), press(), toCell(6, 3),
          release()},
         "Posun nelze: kostka ve vrstve 1 na 6,3 by se prekryvala s jinou kostkou."},
        {"an arrow past the last position",
         atTheEdge,
         {ctrl(Key::letterA), keyPress(Key::right)},
         "Posun nelze: kostka ve vrstve 1 na 128,3 by lezela mimo pozice -128 az 127."},
        {"a mirror onto a tile left out of the selection",
         {{1, 1, 1}, {1, 4, 3}, {1, 2, 4}},
         {minus(), toCell(1, 1), shiftPress(), toCell(4, 3), release(), keyPress(Key::letterY)},
         "Zrcadleni nelze: kostka ve vrstve 1 na 1,3 by se prekryvala s jinou kostkou."},
        {"a paste onto a tile",
         kStart,
         {ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), ctrl(Key::letterV),
          toCell(4, 4), click()},
         "Vlozeni nelze: kostka ve vrstve 1 na 4,4 by se prekryvala s jinou kostkou."},
        {"a paste past the top layer",
         kStart,
         {ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), select(7),
          ctrl(Key::letterV), toCell(4, 10), click()},
         "Vlozeni nelze: vkladane vrstvy by sahaly nad vrstvu 7."},
        {"a paste past 144 tiles",
         full,
         {ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), toCell(3, 10),
          ctrl(Key::letterV), click()},
         "Vlozeni nelze: rozlozeni by melo 288 kostek, nejvyse lze 144."},
        {"a fill past 144 tiles",
         full,
         {toCell(3, 8), ctrlPress(), toCell(5, 8), release()},
         "Vyplneni nelze: rozlozeni by melo 146 kostek, nejvyse lze 144."},
        {"a symmetric add whose image overlaps",
         {{1, 3, 3}, {1, 12, 6}},
         {keyPress(Key::letterM), toCell(2, 6), click()},
         "Soumerne pridani nelze: kostka ve vrstve 1 na 13,6 by se prekryvala s jinou kostkou."},
        {"Delete with nothing selected",
         kStart,
         {keyPress(Key::deleteKey)},
         "Smazani nelze: neni vybrana zadna kostka."},
        {"X with nothing selected",
         kStart,
         {keyPress(Key::letterX)},
         "Zrcadleni nelze: neni vybrana"},
        {"Ctrl+C with nothing selected", kStart, {ctrl(Key::letterC)}, "Kopirovani nelze: neni"},
        {"Ctrl+V with an empty clipboard",
         kStart,
         {ctrl(Key::letterV)},
         "Vlozeni nelze: schranka neobsahuje kostky."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWith editor(c.start);
        TForm1& form = *editor.form;
        layout::Model before;
        before.copyTilesFrom(form.model);
        MouseScript(form).run(c.script);
        EXPECT_TRUE(sameTiles(form.model, before)) << describe(tilesOf(form.model));
        // Stronger than equal tiles: a refused operation must not leave even an empty step, or the
        // next undo would seem to do nothing.
        EXPECT_FALSE(form.canUndo());
        EXPECT_NE(shown(form).find(c.status), std::string::npos) << shown(form);
    }
}

// One window goes through the whole sequence, so each stage starts from the tiles, clipboard and
// selection the stage before it left.
TEST(EditingGestures, TheSelectionFollowsItsTilesAndGoesWithOtherEdits) {
    EditorWith editor(kStart);
    TForm1& form = *editor.form;
    MouseScript script(form);
    script.run({select(2), select(1), testing::hide(2), ctrl(Key::letterA)});
    EXPECT_EQ(form.selection(), (TileList{{1, 3, 3}, {1, 5, 3}, {1, 7, 3}}))
        << "a hidden layer's tiles are not selected";
    script.run({keyPress(Key::down)});
    // The selection is kept as positions, so a move has to carry them along; otherwise the next
    // arrow press would look for tiles where none are any more.
    EXPECT_EQ(form.selection(), (TileList{{1, 3, 4}, {1, 5, 4}, {1, 7, 4}}));
    // A plain click elsewhere adds a tile as ever, and the selection goes.
    script.run({toCell(12, 12), click(), doubleClickTimeout()});
    // The click at 12,12 hits no selected tile, so it is an ordinary add and not the start of a
    // drag.
    EXPECT_TRUE(form.selection().empty());
    EXPECT_TRUE(contains(tilesOf(form.model), {1, 12, 12}));
    // Escape drops a waiting paste; the click after it adds one tile.
    script.run({ctrl(Key::letterA), ctrl(Key::letterC), keyPress(Key::escape), ctrl(Key::letterV),
                keyPress(Key::escape), toCell(20, 12), click(), doubleClickTimeout()});
    EXPECT_TRUE(contains(tilesOf(form.model), {1, 20, 12}));
    // Four tiles at the start, one at 12,12 and one at 20,12. A paste that had survived Escape
    // would have added its whole clip instead of a single tile.
    EXPECT_EQ(form.model.totalTiles, 6);
    // An undo drops the selection with the edit.
    script.run({ctrl(Key::letterA), keyPress(Key::right)});
    // Checked before the undo, so that the empty selection afterwards is known to come from the
    // undo and not from the move.
    EXPECT_FALSE(form.selection().empty());
    EXPECT_TRUE(form.undo());
    EXPECT_TRUE(form.selection().empty());
}

// A Shift click puts the tile under the cursor into the selection or takes it out (with Ctrl,
// the highest shown layer's); with Shift held the cursor reaches a tile even without a
// selection. It never edits the layout.
TEST(EditingGestures, AShiftClickTogglesOneTile) {
    // Shift is held before the pointer moves, because only then can the cursor come onto a tile
    // while nothing is selected. The last event lets go of the keys again, so that joined clicks
    // and later key presses start without them.
    const auto shiftClick = [](int x, int y, bool allLayers = false) {
        return std::vector<Event>{testing::hold(allLayers, true), toCell(x, y),
                                  allLayers ? ctrlShiftPress() : shiftPress(), release(),
                                  testing::hold(false, false)};
    };
    // Strings several scripts into one. A single event is passed in its own braces, as a list of
    // one.
    const auto join = [](std::initializer_list<std::vector<Event>> parts) {
        std::vector<Event> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    struct Case {
        const char* what;
        std::vector<Event> script;
        TileList selected;
    };
    // A tile answers to two cells each way, its own position and the next: the one at 5,3 is hit
    // from 5 or 6 across and 3 or 4 down. So 6,4 picks 5,3 and 8,3 picks 7,3. Cell 4,3 belongs
    // both to 3,3 on layer 1 and to 4,3 on layer 2, and there the layer decides.
    const Case cases[] = {
        {"a tile without a selection", shiftClick(6, 4), {{1, 5, 3}}},
        {"two tiles, then the first out again",
         join({shiftClick(6, 4), shiftClick(8, 3), shiftClick(5, 3)}),
         {{1, 7, 3}}},
        {"an empty cell keeps the selection", join({{ctrl(Key::letterA)}, shiftClick(12, 12)}),
         kStart},
        {"a tile of a selection of all",
         join({{ctrl(Key::letterA)}, shiftClick(4, 4)}),
         {{1, 5, 3}, {1, 7, 3}, {2, 4, 3}}},
        {"the current layer's tile under another layer's", shiftClick(4, 3), {{1, 3, 3}}},
        {"with Ctrl, the highest shown layer's", shiftClick(4, 3, true), {{2, 4, 3}}},
        {"with Ctrl and that layer hidden, the one below",
         join({{testing::hide(2)}, shiftClick(4, 3, true)}),
         {{1, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWith editor(kStart);
        TForm1& form = *editor.form;
        MouseScript(form).run(c.script);
        EXPECT_EQ(form.selection(), c.selected) << describe(form.selection());
        EXPECT_NE(form.statusText().find("vyber " + std::to_string(c.selected.size())),
                  std::string::npos)
            << form.statusText();
        EXPECT_EQ(tilesOf(form.model), kStart);
        // undo returning false shows that the history is empty, so toggling recorded nothing.
        EXPECT_FALSE(form.undo()) << "a Shift click is no edit";
    }
    // What a Shift click picked, the operations act on.
    EditorWith editor(kStart);
    MouseScript script(*editor.form);
    // Cells 6,4 and 8,4 belong to the tiles at 5,3 and 7,3, which leaves the first tile of the row
    // and the one on layer 2.
    script.run(join({shiftClick(6, 4), shiftClick(8, 4), {keyPress(Key::deleteKey)}}));
    EXPECT_EQ(tilesOf(editor.form->model), (TileList{{1, 3, 3}, {2, 4, 3}}));
}

// A press with Shift or Ctrl starts its rectangle at the cell pressed, also where the cursor
// could not go before the key went down (a tile's cells, with no selection).
TEST(EditingGestures, ARectangleStartsWhereThePointerIsPressed) {
    struct Case {
        const char* what;
        Event press;
        TileList expected;
        TileList selected;
    };
    const TileList row = {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}};
    // Both rectangles run from 5,3 to 8,6. The fill tries x = 5, 7 and y = 3, 5; the two places at
    // y = 3 are taken, so it adds two tiles, and those become the selection. A rectangle starting
    // at the old cursor cell 12,12 would reach back only to 8,6 and touch no tile of the row.
    const Case cases[] = {
        {"a selection from a tile", shiftPress(), row, {{1, 5, 3}, {1, 7, 3}}},
        {"a fill from a tile",
         ctrlPress(),
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {1, 5, 5}, {1, 7, 5}},
         {{1, 5, 5}, {1, 7, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWith editor(row);
        TForm1& form = *editor.form;
        // The cursor stays at 12,12 when the pointer goes onto the tile at 5,3.
        MouseScript(form).run({toCell(12, 12), toCell(5, 3), c.press, toCell(8, 6), release()});
        EXPECT_EQ(tilesOf(form.model), c.expected) << describe(tilesOf(form.model));
        EXPECT_EQ(form.selection(), c.selected) << describe(form.selection());
    }
}

// Hiding a layer takes its tiles out of the selection: Delete, the arrows, X and the clipboard
// act on the shown tiles only, as a press on the board does.
TEST(EditingGestures, AHiddenLayerLeavesTheSelection) {
    struct Case {
        const char* what;
        std::vector<Event> script;
        TileList expected;
        const char* outcomeHas;
    };
    // Each script starts with all four tiles selected and layer 1 then hidden, so only 2,4,3 is
    // left to act on. X mirrors that one tile about its own centre, which leaves the layout as it
    // was. In the last case hiding layer 2 as well empties the selection, and Delete is refused.
    const Case cases[] = {
        {"Delete",
         {keyPress(Key::deleteKey)},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}},
         "Smazano: 1 kostka"},
        {"an arrow", {keyPress(Key::down)}, {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {2, 4, 4}}, ""},
        {"X", {keyPress(Key::letterX)}, kStart, "Zrcadleno zleva doprava"},
        {"Ctrl+X",
         {ctrl(Key::letterX)},
         {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}},
         "Vyjmuto do schranky: 1 kostka"},
        {"everything hidden, then Delete",
         {testing::hide(2), keyPress(Key::deleteKey)},
         kStart,
         "Smazani nelze: neni vybrana zadna kostka."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWith editor(kStart);
        TForm1& form = *editor.form;
        MouseScript script(form);
        script.run({ctrl(Key::letterA), testing::hide(1)});
        // Checked before the case's own script, since every expected result rests on the selection
        // having shrunk to this one tile.
        EXPECT_EQ(form.selection(), (TileList{{2, 4, 3}}));
        EXPECT_NE(form.statusText().find("vyber 1"), std::string::npos) << form.statusText();
        script.run(c.script);
        EXPECT_EQ(tilesOf(form.model), c.expected) << describe(tilesOf(form.model));
        EXPECT_NE(shown(form).find(c.outcomeHas), std::string::npos) << shown(form);
        // Shown again, the layer's tiles stay out until selected anew.
        script.run({testing::hide(1)});
        // After Delete or Ctrl+X the selection can be empty and otherwise it holds layer 2's tile,
        // so the loop asks only that nothing of layer 1 has come back.
        for (const TileAt& tile : form.selection()) {
            EXPECT_NE(tile.layer, 1);
        }
    }
}

// An operation that leaves every tile where it was changes nothing at all: the free lists keep
// their order (which a rebuild from the tile list would not), so there is no undo step, no
// unsaved change and the saved bytes stay.
TEST(EditingGestures, AnOperationThatMovesNothingLeavesTheModelAsItWas) {
    struct Case {
        const char* what;
        std::vector<Event> script;
        const char* outcomeHas;
    };
    // The layout at this point is 3,3 and 7,3 on layer 1. The fill has the single place 4,3, which
    // overlaps 3,3. A mirror of 7,3 alone gives 14 - 7 = 7, and a mirror of both gives 10 - 3 = 7
    // and 10 - 7 = 3, the same two positions again.
    const Case cases[] = {
        {"a fill whose every place is taken",
         {minus(), toCell(1, 1), toCell(4, 3), ctrlPress(), toCell(4, 4), release()},
         "Vyplneno: 0 kostek, vynechano 1 misto"},
        {"a mirror of one tile",
         {toCell(7, 1), shiftPress(), toCell(8, 4), release(), keyPress(Key::letterX)},
         "Zrcadleno zleva doprava."},
        {"a mirror of two tiles that swap places",
         {toCell(2, 2), shiftPress(), toCell(9, 5), release(), keyPress(Key::letterX)},
         "Zrcadleno zleva doprava."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty window and not EditorWith, since the steps of the setup must be in the history
        // for the undo at the end, and the free list must get its order from real edits.
        EditorFixture editor;
        TForm1& form = *editor.form;
        MouseScript script(form);
        // 3,3 is covered, 7,3 added, then 3,3 uncovered: layer 1's free list is 7,3 before 3,3,
        // the reverse of the order a model built from the tile list has.
        script.run({toCell(3, 3), click(), doubleClickTimeout(), select(2), toCell(3, 3), click(),
                    doubleClickTimeout(), select(1), toCell(7, 3), click(), doubleClickTimeout(),
                    select(2), minus(), toCell(1, 1), toCell(3, 3), click(), testing::plus(),
                    select(1)});
        // The cases prove nothing unless the free list differs from a rebuilt one, so a setup that
        // fails to bring that about ends the test here.
        ASSERT_EQ(testing::freeListOf(editor.layer(1)), (std::vector<Place>{{7, 3, 1}, {3, 3, 1}}));
        // The setup's edits count as unsaved changes. Marking the layout saved clears that, so
        // layoutChanged can later be set only by the script under test.
        form.markLayoutSaved();
        layout::Model before;
        before.copyTilesFrom(form.model);
        script.run(c.script);
        EXPECT_TRUE(sameTiles(form.model, before))
            << testing::describe(testing::freeListOf(editor.layer(1)));
        EXPECT_FALSE(form.layoutChanged);
        EXPECT_EQ(savedBytes(form.model), savedBytes(before));
        EXPECT_NE(shown(form).find(c.outcomeHas), std::string::npos) << shown(form);
        EXPECT_NE(shown(form).find("bez zmen"), std::string::npos) << shown(form);
        // The setup ended with two tiles after removing the one on layer 2. Getting back to three
        // with a single undo shows that the operation put no step of its own on top.
        ASSERT_TRUE(form.undo());
        EXPECT_EQ(form.model.totalTiles, 3)
            << "the undo takes back the last edit before, the removal";
    }
}

TEST(EditingGestures, APasteReachesAnotherWindowThroughTheClipboard) {
    // Two windows whose clipboards are one, as the system's is.
    std::optional<ui::ClipboardContent> shared;
    const auto share = [&shared](TForm1& form) {
        form.clipboard.onWrite = [&shared](const ui::ClipboardContent& content) {
            shared = content;
        };
        form.clipboard.onRead = [&shared](const std::string& type) -> std::optional<std::string> {
            if (!shared) {
                return std::nullopt;
            }
            // Asking for the type that was written gives the tile data, and asking for another
            // type gives the plain text, so a reader can fall back on the text.
            return shared->mimeType == type ? shared->data : shared->text;
        };
    };
    EditorWith from(kStart);
    EditorWith to({{1, 20, 1}});
    share(*from.form);
    share(*to.form);
    MouseScript(*from.form).run({ctrl(Key::letterA), ctrl(Key::letterC)});
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->mimeType, kTilesMimeType);
    // A heading line, then layer, x and y for each tile, counted from the selection's top left
    // position: 4,3 on layer 2 becomes 2 1 0 because the selection starts at 3,3.
    EXPECT_EQ(shared->text, "tilvard-kostky 1\n1 0 0\n1 2 0\n1 4 0\n2 1 0\n");
    MouseScript(*to.form).run({toCell(2, 5), ctrl(Key::letterV), click()});
    // The clip's offsets 0, 2, 4 and 1 are added to the cursor cell 2,5. The window's own tile
    // stays first in its layer, ahead of the pasted ones.
    EXPECT_EQ(tilesOf(to.form->model),
              (TileList{{1, 20, 1}, {1, 2, 5}, {1, 4, 5}, {1, 6, 5}, {2, 3, 5}}));
    // Text from elsewhere in the same form pastes as well; other text is refused.
    shared = ui::ClipboardContent{"text/plain", "", "tilvard-kostky 1\n1 0 0\n"};
    MouseScript(*to.form).run({toCell(2, 12), ctrl(Key::letterV), click()});
    EXPECT_TRUE(contains(tilesOf(to.form->model), {1, 2, 12}));
    // Without the heading line the text is not taken for tiles. The refusal comes at Ctrl+V
    // itself, so no click follows.
    shared = ui::ClipboardContent{"text/plain", "", "1 0 0"};
    MouseScript(*to.form).run({ctrl(Key::letterV)});
    EXPECT_NE(shown(*to.form).find("schranka neobsahuje kostky"), std::string::npos);
}

// A layer change inside the double-click window used to make the next press a double click,
// which took away the tile of the layer changed back to.
TEST(EditingGestures, ALayerChangeEndsTheDoubleClickWindow) {
    struct Case {
        const char* what;
        Event toLayer2;
        Event toLayer1;
    };
    const Case cases[] = {
        {"by key", keyPress(Key::digit2), keyPress(Key::digit1)},
        {"by select button", select(2), select(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFixture editor;
        MouseScript script(*editor.form);
        // No timeout may stand between these clicks, or the double-click window would run out by
        // itself and the test would pass without the layer change ending it. The last click falls
        // on the tile already placed on layer 2; taken as a double click, it would remove that
        // tile.
        script.run({c.toLayer2, toCell(8, 5), click(), c.toLayer1, toCell(8, 5), click(),
                    c.toLayer2, click()});
        EXPECT_EQ(tilesOf(editor.form->model), (TileList{{1, 8, 5}, {2, 8, 5}}));
        EXPECT_FALSE(editor.form->layerMoveMode);
        // The timer runs only while a first press waits for a second, so finding it on shows how
        // the last press was understood.
        EXPECT_TRUE(editor.form->dvojklik.enabled) << "the last press was a first press";
    }
}

// Panned to the far right the last column shown is the one a tile at the last position
// covers; a click past it says why nothing was added.
TEST(EditingGestures, PanStopsWhereThePositionsEndAndAnEdgeAddSaysWhy) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    form.panView(1000, 1000);
    // 393 / 13 is 30 whole columns and 233 / 13 is 17 whole rows, so the view stops at 98 and 111
    // however far it is asked to go.
    EXPECT_EQ(form.viewX(), 128 - 393 / 13);
    EXPECT_EQ(form.viewY(), 128 - 233 / 13);
    MouseScript script(form);
    script.run({testing::moveTo(392, 0), click(), doubleClickTimeout()});
    // Pixel 392 lies in the narrow rest to the right of the 30 whole columns: 392 / 13 = 30, and
    // 98 + 30 + 1 = 129, two past the last position.
    EXPECT_EQ(form.cursorX, 129);
    EXPECT_EQ(form.model.totalTiles, 0);
    EXPECT_NE(shown(form).find("Pridani kostky nelze: kostka ve vrstve 1 na 129," +
                               std::to_string(form.cursorY) +
                               " by lezela mimo pozice -128 az 127."),
              std::string::npos)
        << shown(form);
    // toCell counts cells within the window, so the view offset is taken off first: position 127
    // is cell 29 here, and row 1 stands for y = 112.
    script.run({toCell(127 - form.viewX(), 1), click()});
    EXPECT_EQ(tilesOf(form.model), (TileList{{1, 127, 1 + form.viewY()}}));
}

TEST(EditingGestures, TheOverlayShowsTheSelectionAndTheAxes) {
    EditorWith editor(kStart);
    TForm1& form = *editor.form;
    // A copy, which keeps the board as it was before the overlay. The reference taken below
    // follows the live picture instead.
    const ui::Bitmap plain = form.plocha.picture();
    MouseScript(form).run({ctrl(Key::letterA), keyPress(Key::letterM)});
    const ui::Bitmap& board = form.plocha.picture();
    // Tile 3,3 of layer 1 (shift 2): its outline from 28,24; the selection's frame 3 inside.
    EXPECT_EQ(board.pixel(28 + 3, 24 + 10), ui::rgb(255, 140, 0));
    // The same pixel was black before, so the colour comes from the selection frame and not from
    // the tile's outline.
    EXPECT_EQ(plain.pixel(28 + 3, 24 + 10), ui::clBlack);
    // The vertical axis at the layout's centre, s = 3 + 7: 10 * 13 / 2 + 2 pixels in.
    EXPECT_EQ(board.pixel(67, 100), ui::rgb(150, 150, 255));
    EXPECT_EQ(plain.pixel(67, 100), ui::clBlack);
    MouseScript(form).run({keyPress(Key::escape), keyPress(Key::letterM), keyPress(Key::letterM),
                           keyPress(Key::letterM)});
    // Escape drops the selection, and three more presses of M after the first bring the axis mode
    // round from vertical to off again. The whole bitmap is compared, so a stray pixel anywhere
    // fails the test.
    EXPECT_TRUE(form.plocha.picture() == plain) << "nothing is left over";
}

// F1 names every gesture and key the operations on many tiles answer to, and each one named
// there does what the help says.
TEST(EditingGestures, TheHelpListsEveryGestureAndKey) {
    // Each entry must occur letter for letter. One of them contains a line break with its indent,
    // so wrapping the help text differently fails this test even when the words stay the same.
    const std::string help = kHelpText;
    for (const char* named : {"Shift+tazeni",
                              "Ctrl+Shift+tazeni",
                              "tazeni z vybrane kostky",
                              "Ctrl+tazeni",
                              "Ctrl+A",
                              "Esc",
                              "Delete",
                              "Ctrl+C",
                              "Ctrl+X",
                              "Ctrl+V",
                              "X - zrcadlit",
                              "Y - shora",
                              "M - soumerne",
                              "Shift+M",
                              "s vyberem posun vyberu",
                              "kurzor\n    na ni musi",
                              "Shift+klik",
                              "Ctrl+Shift+klik",
                              "Ctrl+O",
                              "Ctrl+S",
                              "Ctrl+E",
                              "1 az 7",
                              "+ a -",
                              "Ctrl+Z",
                              "Ctrl+Shift+Z",
                              "Ctrl+Y",
                              "Home",
                              "Ctrl+Plus",
                              "Ctrl+=",
                              "Ctrl+Minus",
                              "Ctrl+0",
                              "F1",
                              "F2",
                              "F3",
                              "F4",
                              "F5",
                              "Ctrl+N",
                              "Ctrl+R",
                              "Shift+kolecko"}) {
        EXPECT_NE(help.find(named), std::string::npos) << named;
    }
    // What removal needs, as built: the cursor must have come onto the tile's position.
    EditorWith editor({{1, 5, 5}});
    MouseScript script(*editor.form);
    script.run({toCell(5, 5), minus(), click()});
    // The pointer went to 5,5 while adding was still on, when the cursor does not go onto a tile,
    // and switching to removal does not move it there. Leaving and coming back with removal on
    // does, so the second click works.
    EXPECT_EQ(editor.form->model.totalTiles, 1) << "a click before the cursor came onto it";
    script.run({toCell(9, 9), toCell(5, 5), click()});
    EXPECT_EQ(editor.form->model.totalTiles, 0);
}

} // namespace
} // namespace tilvard::editor
