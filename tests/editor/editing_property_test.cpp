#include "editor/edit_history.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"
#include "saved_bytes.h"
#include "support/layout_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Random sessions of the operations on many tiles, mixed with plain clicks, layer changes,
// undo and redo: whatever the order, the model keeps its invariants, the selection names tiles
// that are there, a refusal changes nothing, and undoing everything gives back the start.
namespace tilvard::editor {
namespace {

using testing::Event;
using testing::MouseScript;
using ui::Key;

class RandomDesigner {
public:
    explicit RandomDesigner(unsigned seed) : rng_(seed) {}

    std::vector<Event> next() {
        const auto cell = [this] { return testing::toCell(pick(-2, 30), pick(-2, 18)); };
        switch (pick(0, 20)) {
        case 0:
            return {cell(), testing::pressHolding(pick(0, 1) == 1, true), cell(),
                    testing::release()};
        case 1:
            return {cell(), testing::pressHolding(true, false), cell(), testing::release()};
        case 2:
            return {cell(), testing::press(), cell(), cell(), testing::release()};
        case 3:
            return {cell(), testing::click(), testing::doubleClickTimeout()};
        case 4:
            return {cell(), testing::click(), testing::press(), testing::release()};
        case 5: {
            static constexpr Key kArrows[] = {Key::left, Key::right, Key::up, Key::down};
            return {testing::keyPress(kArrows[pick(0, 3)])};
        }
        case 6:
            return {testing::keyPress(pick(0, 1) == 1 ? Key::letterX : Key::letterY)};
        case 7: {
            static constexpr Key kClip[] = {Key::letterA, Key::letterC, Key::letterX, Key::letterV};
            return {testing::keyPress(kClip[pick(0, 3)], true)};
        }
        case 8:
            return {cell(), testing::click()}; // places a waiting paste, or adds
        case 9:
            return {testing::keyPress(Key::letterM, false, pick(0, 2) == 0)};
        case 10:
            return {testing::keyPress(pick(0, 1) == 1 ? Key::deleteKey : Key::escape)};
        case 11:
            return {testing::select(pick(1, 7))};
        case 12:
            return {testing::keyPress(Key::letterZ, true, pick(0, 1) == 1)};
        case 13:
            return {pick(0, 1) == 1 ? testing::plus() : testing::minus()};
        case 14:
            return {testing::hide(pick(1, 7))};
        case 15:
            return {cell(), testing::click(), testing::doubleClickTimeout(),
                    cell(), testing::click(), testing::doubleClickTimeout()};
        case 16: {
            // Keys while a button is held do nothing: an undo, Delete or a paste mid-drag.
            static constexpr Key kHeld[] = {Key::letterZ, Key::deleteKey, Key::letterV,
                                            Key::letterX, Key::right};
            return {cell(), pick(0, 1) == 1 ? testing::press() : testing::pressHolding(true, false),
                    cell(), testing::keyPress(kHeld[pick(0, 4)], pick(0, 1) == 1),
                    cell(), testing::release()};
        }
        case 17:
            // The window resized in the middle of a drag, or a selection's move.
            return {cell(), testing::press(),
                    cell(), testing::resize(425 + 13 * pick(0, 20), 269 + 13 * pick(0, 12)),
                    cell(), testing::release()};
        case 18: {
            static constexpr Key kViews[] = {Key::f2, Key::f3, Key::f4, Key::home};
            return {testing::keyPress(kViews[pick(0, 3)])};
        }
        case 19:
            // A Shift click, or a Ctrl+Shift one, after moving with the key held.
            return {testing::hold(false, true), cell(),
                    testing::pressHolding(pick(0, 1) == 1, true), testing::release(),
                    testing::hold(false, false)};
        default:
            // A double click whose second press drags up or down the stack.
            return {cell(), testing::click(), testing::press(),
                    testing::moveBy(0, 13 * pick(-2, 2)), testing::release()};
        }
    }

    // Whether the events make up one gesture of the operations on many tiles, whose edit is
    // the model built from its tile list: a drag with a modifier (select, fill, move) or X, Y,
    // Delete. Keys typed while a button is held do nothing, so their gesture is not one.
    static bool isOperation(const std::vector<Event>& events) {
        for (const Event& event : events) {
            if (event.kind == Event::Kind::PressHolding) {
                return true;
            }
            if (event.kind == Event::Kind::Press) {
                return false;
            }
            if (event.kind == Event::Kind::Key) {
                const auto key = static_cast<Key>(event.a);
                if (key == Key::letterX || key == Key::letterY || key == Key::deleteKey) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::mt19937 rng_;
};

TEST(EditingProperty, RandomSessionsKeepTheModelAndUndoToTheStart) {
    int refusals = 0;
    int edits = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        testing::EditorFixture editor;
        TForm1& form = *editor.form;
        form.liveCheckEnabled = false;
        buildTiles(form.model, {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {2, 4, 3}, {1, 12, 8}});
        form.model.currentLayer->selectButton->click();
        layout::Model start;
        start.copyTilesFrom(form.model);
        MouseScript script(form);
        RandomDesigner designer(seed);
        bool failed = false;
        for (int step = 0; step < 120 && !failed; ++step) {
            for (const Event& event : designer.next()) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) +
                             " event " + std::to_string(static_cast<int>(event.kind)));
                const TileList before = tilesOf(form.model);
                const std::uint64_t refusalsBefore = form.editing().refusals;
                script.run(event);
                const TileList after = tilesOf(form.model);
                if (const std::string violations = testing::invariantViolations(form.model);
                    !violations.empty()) {
                    ADD_FAILURE() << violations;
                    failed = true;
                }
                for (const TileAt& tile : form.selection()) {
                    if (!contains(after, tile)) {
                        ADD_FAILURE() << "the selection names a tile that is not there";
                        failed = true;
                    }
                }
                if (form.editing().refusals != refusalsBefore) {
                    ++refusals;
                    if (after != before) {
                        ADD_FAILURE() << "a refusal changed the layout: " << form.editing().outcome;
                        failed = true;
                    }
                } else if (after != before) {
                    ++edits;
                }
            }
        }
        form.dropSelection();
        while (form.undo()) {
        }
        EXPECT_TRUE(sameTiles(form.model, start)) << "seed " << seed;
        EXPECT_EQ(testing::invariantViolations(form.model), "");
    }
    // The sessions must have met both outcomes, so that the checks above were exercised.
    EXPECT_GT(refusals, 20);
    EXPECT_GT(edits, 200);
}

// Every gesture is at most one step of undo: when it changed the layout, one undo gives back
// the model exactly as it was before the gesture (chains, links and free lists in their order)
// and one redo the model after it; an operation on many tiles leaves the model built directly
// from its tile list, with the same saved bytes.
TEST(EditingProperty, EveryGestureIsOneUndoStep) {
    int checkedSteps = 0;
    int checkedOperations = 0;
    for (unsigned seed = 101; seed <= 140; ++seed) {
        testing::EditorFixture editor;
        TForm1& form = *editor.form;
        form.liveCheckEnabled = false;
        buildTiles(form.model, {{1, 3, 3}, {1, 5, 3}, {1, 7, 3}, {2, 4, 3}, {1, 12, 8}});
        form.model.currentLayer->selectButton->click();
        MouseScript script(form);
        RandomDesigner designer(seed);
        std::vector<Event> pending;
        for (int step = 0; step < 150 && !::testing::Test::HasFailure(); ++step) {
            // A double-click timeout ends a gesture (two clicks in a row are two).
            if (pending.empty()) {
                pending = designer.next();
            }
            const auto end = std::find_if(pending.begin(), pending.end(), [](const Event& e) {
                return e.kind == Event::Kind::DoubleClickTimeout;
            });
            std::vector<Event> gesture(pending.begin(), end == pending.end() ? end : end + 1);
            pending.erase(pending.begin(), pending.begin() + static_cast<long>(gesture.size()));
            // An undo or redo, also one typed during a press on a hidden layer, which holds no
            // button, is a step back and not a gesture of its own.
            const bool isUndo = std::any_of(gesture.begin(), gesture.end(), [](const Event& e) {
                return e.kind == Event::Kind::Key && static_cast<Key>(e.a) == Key::letterZ &&
                       (e.b & 1) != 0;
            });
            // Each gesture starts afresh: a press right after the last one's click would make
            // the two one double click, and so one step.
            gesture.insert(gesture.begin(), testing::doubleClickTimeout());
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            // A click that places a waiting paste opens no double click: a press after it in
            // the same gesture starts a second one.
            const auto presses = std::count_if(gesture.begin(), gesture.end(), [](const Event& e) {
                return e.kind == Event::Kind::Click || e.kind == Event::Kind::Press;
            });
            // Nor does a click that removes a tile: only an add and the double click's press
            // are one step.
            const bool twoGestures =
                (form.editing().pendingPaste.has_value() || !form.inAddMode()) && presses > 1;
            layout::Model before;
            before.copyTilesFrom(form.model);
            script.run(gesture);
            if (isUndo || twoGestures || sameTiles(before, form.model)) {
                continue;
            }
            layout::Model after;
            after.copyTilesFrom(form.model);
            if (RandomDesigner::isOperation(gesture)) {
                layout::Model direct;
                direct.createLayers();
                buildTiles(direct, tilesOf(after));
                EXPECT_TRUE(sameTiles(after, direct)) << "an operation leaves the model built "
                                                         "directly from its tiles";
                EXPECT_EQ(testing::savedBytes(after), testing::savedBytes(direct));
                ++checkedOperations;
            }
            ASSERT_TRUE(form.undo()) << "a change without an undo step";
            EXPECT_TRUE(sameTiles(form.model, before)) << "one undo gives back the gesture's start";
            ASSERT_TRUE(form.redo());
            EXPECT_TRUE(sameTiles(form.model, after)) << "one redo gives back its end";
            EXPECT_EQ(testing::invariantViolations(form.model), "");
            ++checkedSteps;
        }
    }
    EXPECT_GT(checkedSteps, 300);
    EXPECT_GT(checkedOperations, 60);
}

} // namespace
} // namespace tilvard::editor
