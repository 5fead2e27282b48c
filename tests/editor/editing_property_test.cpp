#include "editor/edit_history.h"
#include "editor_fixture.h"
#include "layout/ranges.h"
#include "mouse_script.h"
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
        switch (pick(0, 15)) {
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
        default:
            return {cell(), testing::click(), testing::doubleClickTimeout(),
                    cell(), testing::click(), testing::doubleClickTimeout()};
        }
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

} // namespace
} // namespace tilvard::editor
