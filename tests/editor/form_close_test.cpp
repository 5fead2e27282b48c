/*
 * Drives the editor window with scripted mouse events to pin down when it counts its layout as
 * changed and what closing it does then. The first test checks layoutChanged after edits, refused
 * edits and plain clicks; the close tests build on that flag, mostly with form.askYesNo replaced
 * by a callback that gives a set answer. FormClose returns whether the window may close. After a
 * close that goes through, the model is expected to have no layers left, so tiles are compared
 * before it or after a refusal.
 */
#include "editor_fixture.h"
#include "mouse_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::Event;
using testing::MouseScript;

using testing::click;
using testing::doubleClickTimeout;
using testing::hide;
using testing::minus;
using testing::moveBy;
using testing::plus;
using testing::press;
using testing::release;
using testing::select;
using testing::toCell;

// Records the questions a window is asked and answers them as scripted.
struct Questions {
    // The callback captures this, so the object must stay alive and in place for as long as the
    // form may ask. The answer is captured by value and stays fixed.
    explicit Questions(TForm1& form, bool answer) {
        form.askYesNo = [this, answer](const std::string& question) {
            asked.push_back(question);
            return answer;
        };
    }
    std::vector<std::string> asked;
};

TEST(LayoutChanged, IsSetByEveryEditThatChangesTiles) {
    struct Case {
        const char* name;
        std::vector<testing::Place> layout;
        std::vector<Event> events;
        bool changed;
    };
    // Places read x, y, layer. With cells of 13 pixels, moveBy(13, 0) drags one cell to the right.
    // The refused drag asks for two cells from x 126, which would end at 128. The last two cases
    // click and press again with no timeout between, and the upward drag then moves contents
    // between layers.
    const Case cases[] = {
        {"nothing done", {}, {}, false},
        {"hover, select, hide and mode buttons",
         {{5, 5, 1}},
         {toCell(9, 9), select(3), hide(2), hide(2), minus(), toCell(5, 5), plus(), select(1)},
         false},
        {"a tile added", {}, {toCell(3, 3), click()}, true},
        {"a refused add", {{3, 3, 1}}, {select(2), toCell(3, 3), select(1), click()}, false},
        {"a tile removed", {{5, 5, 1}}, {minus(), toCell(5, 5), click()}, true},
        {"a remove-mode click beside a tile", {{5, 5, 1}}, {minus(), toCell(6, 6), click()}, false},
        {"a layer dragged", {{5, 5, 1}}, {toCell(9, 9), press(), moveBy(13, 0), release()}, true},
        {"a refused drag", {{126, 5, 1}}, {toCell(9, 9), press(), moveBy(26, 0), release()}, false},
        {"an empty layer dragged",
         {{5, 5, 2}},
         {toCell(9, 9), press(), moveBy(13, 0), release()},
         false},
        {"contents moved up the stack",
         {{5, 5, 1}},
         {minus(), toCell(9, 9), click(), press(), moveBy(0, -13), release()},
         true},
        {"empty layers swapped",
         {{5, 5, 1}},
         {select(2), minus(), toCell(9, 9), click(), press(), moveBy(0, -13), release()},
         false},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so a flag set by one case can't carry over into the next.
        EditorFixture editor;
        TForm1& form = *editor.form;
        for (const testing::Place& place : c.layout) {
            // The starting tiles go straight into the model, which leaves layoutChanged to the
            // events. A null result means a refused place, and the test stops there instead of
            // checking the wrong layout.
            ASSERT_NE(form.model.addTile(&editor.layer(place.layer), place.x, place.y), nullptr);
        }
        MouseScript(form).run(c.events);
        EXPECT_EQ(form.layoutChanged, c.changed) << c.name;
    }
}

TEST(FormClose, AsksOnlyWhenChangesWouldBeLost) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        bool saved; // markLayoutSaved after the events
        bool answer;
        bool asks;
        bool closes;
    };
    const std::vector<Event> addATile = {toCell(3, 3), click()};
    // Where asks is false the answer is false too, so a close that consulted the answer would fail
    // the closes check.
    const Case cases[] = {
        {"untouched", {}, false, false, false, true},
        {"changed, answered yes", addATile, false, true, true, true},
        {"changed, answered no", addATile, false, false, true, false},
        {"changed, then saved", addATile, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture editor;
        TForm1& form = *editor.form;
        MouseScript(form).run(c.events);
        if (c.saved) {
            form.markLayoutSaved();
        }
        const int tiles = form.model.totalTiles;
        Questions questions(form, c.answer);
        EXPECT_EQ(form.FormClose(), c.closes);
        // Comparing the whole list also catches a question asked twice.
        EXPECT_EQ(questions.asked,
                  c.asks ? std::vector<std::string>{kUnsavedQuestion} : std::vector<std::string>{});
        if (c.closes) {
            EXPECT_EQ(form.model.firstLayer, nullptr);
            EXPECT_EQ(form.model.currentLayer, nullptr);
        } else {
            // ASSERT, because the checks after it need a model that still has its layers.
            ASSERT_NE(form.model.firstLayer, nullptr);
            EXPECT_EQ(form.model.totalTiles, tiles);
            EXPECT_EQ(testing::invariantViolations(form.model), "");
        }
    }
}

TEST(FormClose, AfterNoTheEditorGoesOnAndAsksAgain) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    script.run({toCell(3, 3), click()});
    bool answer = false;
    int asked = 0;
    // Captures by reference, so the same callback says no at first and yes once answer is changed
    // below.
    form.askYesNo = [&](const std::string&) {
        ++asked;
        return answer;
    };
    ASSERT_FALSE(form.FormClose());
    // The timeout ends the wait for a second click, so the next press starts a gesture of its own.
    script.run({toCell(6, 3), click(), doubleClickTimeout()});
    EXPECT_EQ(testing::tilesOf(form.model), (std::vector<testing::Place>{{3, 3, 1}, {6, 3, 1}}));
    EXPECT_TRUE(form.ulozit.enabled);

    answer = true;
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.model.firstLayer, nullptr);
    // Released once, nothing is left to lose: a second close neither asks nor fails.
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(asked, 2);
}

TEST(FormClose, WithNothingToAskClosesAsIfAnsweredYes) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript(form).run({toCell(3, 3), click()});
    // Without an unsaved change the close would go through anyway and the test would show nothing.
    ASSERT_TRUE(form.layoutChanged);
    EXPECT_TRUE(form.FormClose());
    EXPECT_EQ(form.model.firstLayer, nullptr);
}

TEST(FormClose, AfterClosingKeysWheelUndoAndRedoDoNothing) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript(form).run({toCell(3, 3), click(), doubleClickTimeout()});
    form.askYesNo = [](const std::string&) { return true; };
    ASSERT_TRUE(form.FormClose());
    EXPECT_FALSE(form.undo());
    EXPECT_FALSE(form.redo());
    form.onWheel(1, 1);
    // The members are key, Ctrl, Shift, so this is Ctrl+Z, and the next line is a plain arrow key.
    form.onKeyDown({ui::Key::letterZ, true, false});
    form.onKeyDown({ui::Key::right, false, false});
    form.casovani.tick();
    EXPECT_EQ(form.model.firstLayer, nullptr);
    EXPECT_EQ(form.viewX(), 0);
}

TEST(FormClose, TheQuestionIsPlainAscii) {
    const std::string question = kUnsavedQuestion;
    ASSERT_FALSE(question.empty());
    // Accepts 0x20 to 0x7E. The cast matters because char may be signed: a byte such as 0xE1 is
    // compared as 225 and fails the upper bound.
    for (char letter : question) {
        EXPECT_GE(static_cast<unsigned char>(letter), 0x20);
        EXPECT_LT(static_cast<unsigned char>(letter), 0x7F);
    }
}

} // namespace
} // namespace tilvard::editor
