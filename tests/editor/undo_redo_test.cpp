/*
 * Drives the editor form with scripted mouse events, keys and a file load, and checks that undo
 * and redo restore the model exactly. A state is captured with copyOf or describe before an edit
 * and compared as text afterwards, so tile order, ids and free lists count along with positions.
 * Clicks are followed by the double click timeout before the next gesture, since two clicks close
 * together would pair up. The last test keeps its own undo and redo stacks and holds the form to
 * them after each step.
 */
#include "board_reference.h"
#include "editor_fixture.h"
#include "layout/numbering.h"
#include "layout/ranges.h"
#include "layoutfile/layout_writer.h"
#include "mouse_script.h"
#include "saved_bytes.h"
#include "solver/find_solution.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::Event;
using testing::LayoutFixture;
using testing::MouseScript;
using testing::Place;

using testing::click;
using testing::doubleClickTimeout;
using testing::minus;
using testing::moveBy;
using testing::plus;
using testing::press;
using testing::release;
using testing::savedBytes;
using testing::select;
using testing::toCell;

// The form edits its model in place, so a snapshot needs tiles of its own; chain order, ids and
// free lists must survive the copy, as describe compares them.
std::unique_ptr<layout::Model> copyOf(const layout::Model& model) {
    auto copy = std::make_unique<layout::Model>();
    copy->copyTilesFrom(model);
    return copy;
}

// Everything of a model that reaches a saved file or the numbering: per layer the chain with
// positions and ids, the free list, the counts.
std::string describe(const layout::Model& model) {
    std::ostringstream text;
    text << "total " << int{model.totalTiles};
    for (const layout::TLayer& layer : layout::layers(model)) {
        text << " | L" << int{layer.number} << " n" << int{layer.tileCount} << ":";
        for (const layout::TTile& tile : layout::tiles(layer)) {
            text << " (" << int{tile.x} << "," << int{tile.y} << "#" << int{tile.id} << ")";
        }
        text << " free:";
        for (const Place& place : testing::freeListOf(layer)) {
            text << " (" << place.x << "," << place.y << ")";
        }
    }
    return text.str();
}

TEST(UndoRedo, EachKindOfEditIsOneStepBackToTheExactModel) {
    struct Case {
        const char* name;
        std::vector<Place> start; // added with the mouse, one click each, on layer 1
        std::vector<Event> edit;
    };
    // The layer drag adds up to three cells right and one down at 13 a cell, and the double click
    // variant moves up by 13 a layer. Their several mouse moves must still count as a single undo
    // step.
    const Case cases[] = {
        {"a tile added", {{3, 3, 1}}, {toCell(9, 3), click(), doubleClickTimeout()}},
        {"a tile removed",
         {{3, 3, 1}, {5, 3, 1}, {7, 3, 1}},
         {minus(), toCell(9, 9), toCell(5, 3), click(), doubleClickTimeout(), plus()}},
        {"a layer dragged three cells",
         {{3, 3, 1}, {5, 3, 1}, {4, 5, 1}},
         {toCell(12, 12), press(), moveBy(13, 0), moveBy(13, 13), moveBy(13, 0), release(),
          doubleClickTimeout()}},
        {"contents moved two layers up by a double click",
         {{3, 3, 1}, {5, 3, 1}},
         {toCell(12, 12), click(), press(), moveBy(0, -13), moveBy(0, -13), release(),
          doubleClickTimeout()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture editor;
        TForm1& form = *editor.form;
        MouseScript script(form);
        for (const Place& place : c.start) {
            script.run({toCell(place.x, place.y), click(), doubleClickTimeout()});
        }
        const auto before = copyOf(form.model);
        // The layout built directly, tile by tile, saves to the same bytes.
        const LayoutFixture direct(c.start);
        // For the single-tile start both sides are empty, because savedBytes needs two tiles; the
        // describe comparisons below still cover that case.
        ASSERT_EQ(savedBytes(direct.model), savedBytes(form.model));
        const auto stepsBefore = form.canUndo();
        script.run(c.edit);
        // An edit without effect would leave the undo below to take back a starting tile instead.
        ASSERT_NE(describe(form.model), describe(*before)) << "the edit changed nothing";
        const auto after = copyOf(form.model);

        ASSERT_TRUE(form.undo());
        EXPECT_EQ(describe(form.model), describe(*before));
        EXPECT_EQ(testing::invariantViolations(form.model), "");
        EXPECT_EQ(savedBytes(form.model), savedBytes(direct.model));
        // The starting tiles were clicked in and are steps of their own, so undo stays available
        // after the edit is taken back.
        EXPECT_EQ(form.canUndo(), stepsBefore);
        ASSERT_TRUE(form.redo());
        EXPECT_EQ(describe(form.model), describe(*after));
        EXPECT_FALSE(form.redo());
    }
}

TEST(UndoRedo, TheUnsavedMarkFollowsTheSavedState) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    const auto add = [&](int x, int y) {
        script.run({toCell(x, y), click(), doubleClickTimeout()});
    };
    add(3, 3);
    add(6, 3);
    EXPECT_TRUE(form.layoutChanged);
    // The saved state has two tiles. Of the states walked through below, those with one or three
    // tiles read as changed and the one with two as unchanged, whether reached by undo or by redo.
    form.markLayoutSaved();
    add(9, 3);
    EXPECT_TRUE(form.layoutChanged);
    ASSERT_TRUE(form.undo());
    EXPECT_FALSE(form.layoutChanged) << "back at the saved state";
    ASSERT_TRUE(form.undo());
    EXPECT_TRUE(form.layoutChanged);
    ASSERT_TRUE(form.redo());
    EXPECT_FALSE(form.layoutChanged);
    ASSERT_TRUE(form.redo());
    EXPECT_TRUE(form.layoutChanged);
    // A new edit after an undo drops the redo steps; the saved state is then out of reach
    // by redo, but undo still finds it.
    ASSERT_TRUE(form.undo());
    add(3, 9);
    EXPECT_FALSE(form.canRedo());
    EXPECT_TRUE(form.layoutChanged);
    ASSERT_TRUE(form.undo());
    EXPECT_FALSE(form.layoutChanged);
    // Back to the empty start, which has nothing to lose only before the first save.
    while (form.undo()) {
    }
    EXPECT_EQ(form.model.totalTiles, 0);
    EXPECT_TRUE(form.layoutChanged);
}

TEST(UndoRedo, KeysUndoAndRedoAndARedrawShowsTheRestoredLayout) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    script.run(
        {toCell(3, 3), click(), doubleClickTimeout(), toCell(6, 3), click(), doubleClickTimeout()});
    ASSERT_TRUE(form.ulozit.enabled);
    // Hides the mouse helper of the same name inside this test. Z undoes; Z with shift and Y both
    // redo.
    const auto press = [&](ui::Key key, bool shift = false) {
        form.onKeyDown(ui::KeyPress{key, true, shift});
    };
    press(ui::Key::letterZ);
    EXPECT_EQ(testing::tilesOf(form.model), (std::vector<Place>{{3, 3, 1}}));
    EXPECT_FALSE(form.ulozit.enabled) << "an odd count cannot be saved";
    press(ui::Key::letterZ, true);
    EXPECT_EQ(form.model.totalTiles, 2);
    EXPECT_TRUE(form.ulozit.enabled);
    press(ui::Key::letterZ);
    press(ui::Key::letterY);
    EXPECT_EQ(form.model.totalTiles, 2);
    // Comparing with == inside EXPECT_TRUE keeps both pictures out of the failure message.
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form))
        << "the redo redrew the board";
}

TEST(UndoRedo, ALoadIsUndoneLikeAnEdit) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript(form).run({toCell(3, 3), click(), doubleClickTimeout()});
    const auto before = copyOf(form.model);
    const std::filesystem::path file = editor.programDirectory / "in.mjo";
    testing::writeBytes(file, "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=5,7&y=4,4");
    form.otevrit.chooser = [&](ui::FileDialog& dialog) {
        dialog.fileName = file.string();
        return true;
    };
    // Answers yes to whatever the load asks about the unsaved tile.
    form.askYesNo = [](const std::string&) { return true; };
    form.nacist.click();
    ASSERT_EQ(form.model.totalTiles, 2);
    // A load makes the loaded layout the saved state, so undoing it must turn the mark on and
    // redoing it must clear it again.
    EXPECT_FALSE(form.layoutChanged);
    ASSERT_TRUE(form.undo());
    EXPECT_EQ(describe(form.model), describe(*before));
    EXPECT_TRUE(form.layoutChanged) << "the layout before the load was never saved";
    ASSERT_TRUE(form.redo());
    EXPECT_FALSE(form.layoutChanged);
}

// Random edits, undos and redos: after every undo the model is exactly the one before the
// edit undone, after every redo the one after it, and the unsaved mark is set exactly when
// the layout is not the state of the last save.
TEST(UndoRedo, RandomEditSequences) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // The seed fixes the engine's sequence, but the standard leaves the distribution's mapping
        // to the library and the evaluation order of two pick calls in one argument list to the
        // compiler, so a failing seed is sure to repeat just with the same toolchain.
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        EditorFixture editor;
        TForm1& form = *editor.form;
        form.liveCheckEnabled = (seed % 3) == 0; // the check must not disturb anything either
        MouseScript script(form);
        struct State {
            std::string model;
            // Tells states apart even when their texts are equal: adding a tile and taking it away
            // again makes a new state, which differs from the saved one.
            int id;
        };
        std::vector<State> undo;
        std::vector<State> redo;
        int nextId = 1;
        int present = 0;
        // Zero is the empty start, which counts as saved until the first markLayoutSaved moves the
        // mark.
        int saved = 0;
        for (int step = 0; step < 120; ++step) {
            const std::string now = describe(form.model);
            // Of 100 rolls 20 go to undo, 8 to redo, 3 to saving and the rest to gestures. Undo
            // and redo are tried on empty stacks too and must then return false.
            const int roll = pick(0, 99);
            if (roll < 20) {
                const bool done = form.undo();
                ASSERT_EQ(done, !undo.empty());
                if (done) {
                    redo.push_back({now, present});
                    ASSERT_EQ(describe(form.model), undo.back().model) << "step " << step;
                    present = undo.back().id;
                    undo.pop_back();
                }
            } else if (roll < 28) {
                const bool done = form.redo();
                ASSERT_EQ(done, !redo.empty());
                if (done) {
                    undo.push_back({now, present});
                    ASSERT_EQ(describe(form.model), redo.back().model) << "step " << step;
                    present = redo.back().id;
                    redo.pop_back();
                }
            } else if (roll < 31) {
                form.markLayoutSaved();
                saved = present;
            } else {
                std::vector<Event> gesture;
                // When this button is disabled, rolls up to 69 fall through to the minus gesture
                // and rolls from 80 on to selecting a layer.
                if (form.uberKostku.enabled && roll < 60) {
                    gesture = {toCell(pick(1, 14), pick(1, 8)), click()};
                } else if (roll < 70) {
                    gesture = {minus(), toCell(pick(1, 14), pick(1, 8)), click(), plus()};
                } else if (roll < 80) {
                    gesture = {toCell(pick(2, 14), pick(2, 8)), press(),
                               moveBy(13 * pick(-1, 1), 13 * pick(-1, 1)), release()};
                } else if (roll < 88 && form.uberKostku.enabled) {
                    gesture = {toCell(pick(2, 14), pick(2, 8)), click(), press(),
                               moveBy(0, 13 * (pick(0, 1) * 2 - 1)), release()};
                } else {
                    const int layer = pick(1, 4);
                    if (form.model.layer(layer)->selectButton->enabled) {
                        gesture = {select(layer)};
                    }
                }
                gesture.push_back(doubleClickTimeout());
                script.run(gesture);
                // Gestures can have no effect, such as a drag by 0,0 or a layer selection. They
                // add no step and must also leave the redo steps in place.
                if (describe(form.model) != now) {
                    undo.push_back({now, present});
                    redo.clear();
                    present = nextId++;
                }
            }
            ASSERT_EQ(testing::invariantViolations(form.model), "") << "step " << step;
            ASSERT_EQ(form.layoutChanged, present != saved) << "step " << step;
            ASSERT_EQ(form.canUndo(), !undo.empty()) << "step " << step;
            ASSERT_EQ(form.canRedo(), !redo.empty()) << "step " << step;
        }
    }
}

} // namespace
} // namespace tilvard::editor
