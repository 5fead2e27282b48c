/*
 * Random walks of mouse, timer, button and key events go through a real editor form, and the
 * form's state is checked after each event. RandomUser picks an event from the script's pointer
 * position and from what the form has enabled, MouseScript carries it out, and checkState compares
 * the model, the picture, the buttons and the blink timer. The test itself tracks the tiles added
 * since the last full redraw, because the reference drawing takes them as well as the form; that
 * list must be brought up to date before checkState runs. A walk ends at its first failing event
 * and the next seed starts with a fresh editor.
 */
#include "board_reference.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::Event;
using testing::MouseScript;

// Random events as a user could produce them: moves stay on the board while no button is
// held and may go far beyond it while one is; buttons of the window are clicked only while no
// mouse button is down, and only when enabled; releases follow presses.
class RandomUser {
public:
    RandomUser(unsigned seed, TForm1& form) : rng_(seed), form_(form) {}

    Event next(const MouseScript& script) {
        using Kind = Event::Kind;
        // One roll falls through the thresholds, so a range's meaning depends on whether a button
        // is down. A roll of 45 clicks with none down, but with one down it reaches the press and
        // release branch; a roll of 60 releases a held button and otherwise becomes a blink.
        const int roll = pick(0, 99);
        if (roll < 40) {
            return nextMove(script);
        }
        if (roll < 50 && buttonsDown_ == 0) {
            return {Kind::Click};
        }
        if (roll < 52) {
            if (buttonsDown_ == 0 || pick(0, 9) == 0) {
                ++buttonsDown_; // now and then a second button while the first is down
                return {Kind::Press};
            }
            // Reached only with a button down, so the count cannot fall below zero.
            --buttonsDown_;
            return {Kind::Release};
        }
        if (roll < 64 && buttonsDown_ > 0) {
            --buttonsDown_;
            return {Kind::Release};
        }
        if (roll < 76) {
            return {Kind::Blink};
        }
        if (roll < 82) {
            return {Kind::DoubleClickTimeout};
        }
        // The events below need the mouse buttons up; a blink takes their place and keeps the step
        // count.
        if (buttonsDown_ > 0) {
            return {Kind::Blink};
        }
        // Cases 4 and 5 have no label and reach the default, so hiding a layer is as likely as
        // selecting one or pressing a key.
        switch (pick(0, 7)) {
        case 0:
            return form_.pridejKostku.enabled ? Event{Kind::Plus} : Event{Kind::Blink};
        case 1:
            return form_.uberKostku.enabled ? Event{Kind::Minus} : Event{Kind::Blink};
        case 2:
        case 3: {
            const int layer = pick(1, 7);
            return form_.model.layer(layer)->selectButton->enabled ? Event{Kind::Select, layer}
                                                                   : Event{Kind::Blink};
        }
        case 6:
        case 7: {
            // The view and the history: panning, undo and redo redraw the whole board.
            static constexpr ui::KeyPress kKeys[] = {
                {ui::Key::left, false, false},  {ui::Key::right, false, false},
                {ui::Key::up, false, false},    {ui::Key::down, false, false},
                {ui::Key::home, false, false},  {ui::Key::letterZ, true, false},
                {ui::Key::letterZ, true, true}, {ui::Key::letterY, true, false}};
            const ui::KeyPress& key = kKeys[pick(0, 7)];
            return testing::keyPress(key.key, key.control, key.shift);
        }
        default:
            return {Kind::Hide, pick(1, 7)};
        }
    }

    int buttonsDown() const { return buttonsDown_; }

private:
    // Both bounds are inclusive. The same seed repeats a walk only with the same standard library,
    // since the distribution's algorithm is not fixed by the standard.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    Event nextMove(const MouseScript& script) {
        int x = script.pointerX();
        int y = script.pointerY();
        if (buttonsDown_ > 0 && pick(0, 30) == 0) {
            x = pick(-3000, 3000);
            y = pick(-3000, 3000);
        } else if (pick(0, 5) == 0) {
            x = pick(0, 392);
            y = pick(0, 232);
        } else if (pick(0, 2) == 0) {
            x += pick(-3, 3); // often within the cell
            y += pick(-3, 3);
        } else {
            x += pick(-20, 20);
            y += pick(-20, 20);
        }
        // A release far outside leaves the pointer there, and the next free move brings it back:
        // from x = 2500 a step of 5 gives 2505, clamped to 392.
        if (buttonsDown_ == 0) {
            x = std::clamp(x, 0, 392);
            y = std::clamp(y, 0, 232);
        }
        return {Event::Kind::MoveTo, x, y};
    }

    std::mt19937 rng_;
    TForm1& form_;
    int buttonsDown_ = 0;
};

std::string describe(const Event& event) {
    std::ostringstream text;
    text << "event kind " << static_cast<int>(event.kind) << " (" << event.a << ", " << event.b
         << ")";
    return text.str();
}

// What must hold between any two events, whatever came before.
void checkState(const TForm1& form, const std::vector<testing::Place>& addedSinceRedraw,
                bool afterRelease, int& failures) {
    // Failures are counted without leaving the function, so one event reports every check it
    // breaks before the walk stops.
    const auto fail = [&](const std::string& what) {
        ADD_FAILURE() << what;
        ++failures;
    };
    if (const std::string violations = testing::invariantViolations(form.model);
        !violations.empty()) {
        fail("model: " + violations);
    }
    if (testing::visiblePart(form.plocha.picture()) !=
        testing::referenceBoard(form, addedSinceRedraw)) {
        fail("the board differs from a drawing of the model");
    }
    for (const layout::TLayer& layer : layout::layers(form.model)) {
        const bool current = &layer == form.model.currentLayer;
        // The current layer's button must be disabled and flat, the others enabled and raised.
        if (layer.selectButton->enabled == current || layer.selectButton->flat != current) {
            fail("select button " + std::to_string(layer.number) + " does not match");
        }
    }
    if (form.layerShift != 2 * form.model.currentLayer->number) {
        fail("layerShift is not the current layer's");
    }
    // Equal flags would mean both modes offered or neither.
    if (form.pridejKostku.enabled == form.uberKostku.enabled) {
        fail("not exactly one mode");
    }
    const int interval = form.casovani.interval;
    if (form.inAddMode() ? interval != 127 : (interval != 255 && interval != 63)) {
        fail("blink interval " + std::to_string(interval) + " does not fit the mode");
    }
    if (form.casovani.enabled == form.layerMoveMode) {
        fail("the blink runs during a layer move or stops outside one");
    }
    // Checked only after an event that ends with a button going up. Totals of 2 and 4 must enable
    // the button, 1 and 3 must not, and neither must 0, although it is even.
    if (afterRelease &&
        form.ulozit.enabled != (form.model.totalTiles >= 2 && form.model.totalTiles % 2 == 0)) {
        fail("'<<' does not follow the tile total");
    }
}

TEST(EditorProperty, RandomMouseEventsKeepTheModelAndTheBoardConsistent) {
    // What the walks went through, so that a change to the generator cannot quietly leave
    // full boards, drags, layer moves or removals untested.
    bool dragged = false;
    bool movedContents = false;
    bool removed = false;
    int mostTiles = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        // Every redraw goes through a select button's click; count them.
        int redraws = 0;
        for (int n = 1; n <= layout::kLayerCount; ++n) {
            ui::SpeedButton& button = *editor.layer(n).selectButton;
            // The old handler is copied into the lambda before the assignment replaces it, so the
            // click still does its work after being counted.
            button.onClick = [&redraws, handler = button.onClick](ui::SpeedButton& sender) {
                ++redraws;
                handler(sender);
            };
        }
        std::vector<testing::Place> addedSinceRedraw;
        MouseScript script(form);
        RandomUser user(seed, form);
        int failures = 0;
        for (int step = 0; step < 300 && failures == 0; ++step) {
            const Event event = user.next(script);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + ", " +
                         describe(event));
            const int totalBefore = form.model.totalTiles;
            const int currentBefore = form.model.currentLayer->number;
            const int redrawsBefore = redraws;
            script.run(event);
            if (redraws != redrawsBefore) {
                addedSinceRedraw.clear();
            }
            // A redo may also raise the total by one, but it redraws the board, so the unchanged
            // redraw count keeps its tile out of the list.
            if (redraws == redrawsBefore && form.model.totalTiles == totalBefore + 1) {
                // Only a plain click adds, and the new tile ends its layer's chain.
                const layout::TTile* added = form.model.currentLayer->tiles;
                while (added->next != nullptr) {
                    added = added->next;
                }
                addedSinceRedraw.push_back(testing::placeOf(*added));
            }
            const bool released =
                event.kind == Event::Kind::Release || event.kind == Event::Kind::Click;
            checkState(form, addedSinceRedraw, released, failures);
            mostTiles = std::max(mostTiles, int{form.model.totalTiles});
            dragged = dragged || form.dragMoved;
            // Counts only when the current layer changed during this event and layer move mode is
            // on after it.
            movedContents = movedContents || (form.layerMoveMode &&
                                              form.model.currentLayer->number != currentBefore);
            removed = removed || form.model.totalTiles < totalBefore;
        }
    }
    // These hold over all the seeds together; a single walk need not meet each case.
    EXPECT_GE(mostTiles, 8);
    EXPECT_TRUE(dragged);
    EXPECT_TRUE(movedContents);
    EXPECT_TRUE(removed);
}

} // namespace
} // namespace tilvard::editor
