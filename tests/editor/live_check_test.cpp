#include "board_reference.h"
#include "editor/board_picture.h"
#include "editor_fixture.h"
#include "layoutfile/captions.h"
#include "mouse_script.h"
#include "random/random.h"
#include "solver/explain_failure.h"
#include "solver/random_play.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tilvard::editor {
namespace {

using ::testing::StartsWith;

using testing::EditorFixture;
using testing::Event;
using testing::MouseScript;
using testing::Place;

using testing::click;
using testing::doubleClickTimeout;
using testing::toCell;

// The window's event loop as far as the live check needs it: functions posted from any
// thread wait in a queue until the test runs them on its own thread. It goes only after the
// form's workers, which post into it.
class FakeEventLoop {
public:
    explicit FakeEventLoop(TForm1& form) : form_(form) {
        form.postToEventLoop = [this](std::function<void()> function) {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(function));
            posted_.notify_all();
        };
    }
    FakeEventLoop(const FakeEventLoop&) = delete;
    FakeEventLoop& operator=(const FakeEventLoop&) = delete;
    ~FakeEventLoop() {
        form_.stopBackgroundWork();
        form_.postToEventLoop = nullptr;
    }

    // Runs what comes until the form's live check has delivered the result for its present
    // layout (results of checks that a later edit outdated arrive too, and are ignored).
    bool runUntilChecked() {
        for (int round = 0; round < 100; ++round) {
            if (form_.liveCheck().status == LiveCheckStatus::done) {
                return true;
            }
            if (!runAfter(1)) {
                return false;
            }
        }
        return form_.liveCheck().status == LiveCheckStatus::done;
    }

    // Waits until at least `count` functions have been posted since the last run, then runs
    // every queued one. False when they did not come within a generous time.
    bool runAfter(std::size_t count) {
        std::deque<std::function<void()>> due;
        {
            std::unique_lock lock(mutex_);
            if (!posted_.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return queue_.size() >= count; })) {
                return false;
            }
            due.swap(queue_);
        }
        for (const auto& function : due) {
            function();
        }
        return true;
    }

private:
    TForm1& form_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

std::vector<Event> adding(const std::vector<Place>& places) {
    std::vector<Event> events;
    for (const Place& place : places) {
        events.push_back(testing::select(place.layer));
        events.push_back(toCell(place.x, place.y));
        events.push_back(click());
        events.push_back(doubleClickTimeout());
    }
    return events;
}

TEST(LiveCheck, RunsOffTheEventLoopAndDeliversThroughPost) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    FakeEventLoop loop(form);
    MouseScript script(form);
    script.run(adding({{3, 3, 1}, {6, 3, 1}}));
    EXPECT_THAT(form.outcomeText(), StartsWith("pocitam... | "));
    EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::running);
    ASSERT_TRUE(loop.runUntilChecked());
    EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::done);
    EXPECT_TRUE(form.liveCheck().result.clearable);
    EXPECT_EQ(form.liveCheck().result.successes, solver::kStatisticsPlays);
    EXPECT_THAT(form.outcomeText(), StartsWith("lze vyresit 100.0 % | "));
}

TEST(LiveCheck, ANewerEditSupersedesTheCheckRunning) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    FakeEventLoop loop(form);
    MouseScript script(form);
    // Several edits in a row; every check but the last is outdated when its result arrives.
    script.run(adding({{3, 3, 1}, {6, 3, 1}, {9, 3, 1}, {12, 3, 1}, {15, 3, 1}}));
    form.stopBackgroundWork(); // waits for the workers: all results that come are queued
    loop.runAfter(0);
    EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::running)
        << "no outdated result was taken for the present layout";
    script.run(adding({{18, 3, 1}}));
    ASSERT_TRUE(loop.runUntilChecked());
    EXPECT_TRUE(form.liveCheck().result.clearable) << "six tiles side by side apart";
}

// A result that arrives in the middle of a drag waits for the drag's end: it is shown when the
// drag changed nothing, and a changed layout is checked anew.
TEST(LiveCheck, AResultDuringADragWaitsForItsEnd) {
    for (const int cells : {2, 1}) {
        SCOPED_TRACE(cells == 2 ? "a refused drag" : "a drag by a cell");
        EditorFixture editor;
        TForm1& form = *editor.form;
        FakeEventLoop loop(form);
        ASSERT_NE(form.model.addTile(&editor.layer(1), 126, 5), nullptr);
        MouseScript script(form);
        script.run(adding({{3, 5, 1}}));
        script.run({toCell(9, 9), testing::press(), testing::moveBy(13 * cells, 0)});
        ASSERT_TRUE(loop.runAfter(1));
        EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::running);
        script.run({testing::release()});
        if (cells == 2) {
            EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::done);
        } else {
            EXPECT_EQ(form.liveCheck().status, LiveCheckStatus::running);
            ASSERT_TRUE(loop.runUntilChecked());
            EXPECT_EQ(testing::tilesOf(form.model).front(), (Place{127, 5, 1}));
        }
        EXPECT_TRUE(form.liveCheck().result.clearable);
    }
}

TEST(LiveCheck, NamesTheReasonAndMarksTheTilesOfAnUnclearableLayout) {
    // Three tiles: odd. Two stacked tiles: only one is ever free at the start.
    const std::vector<std::vector<Place>> fixtures = {{{3, 3, 1}, {6, 3, 1}, {9, 3, 1}},
                                                      {{5, 5, 1}, {5, 5, 2}}};
    for (const auto& fixture : fixtures) {
        EditorFixture editor;
        TForm1& form = *editor.form;
        MouseScript script(form);
        script.run(adding(fixture));
        ASSERT_EQ(form.liveCheck().status, LiveCheckStatus::done);
        EXPECT_FALSE(form.liveCheck().result.clearable);
        const std::optional<solver::FailureExplanation> expected =
            solver::explainFailure(form.model);
        if (expected) {
            EXPECT_THAT(form.outcomeText(),
                        StartsWith("nelze vyresit: " + expected->sentence + " | "));
            EXPECT_EQ(form.markedTiles(), expected->tiles);
        } else {
            EXPECT_THAT(form.outcomeText(), StartsWith("nelze vyresit | "));
            EXPECT_TRUE(form.markedTiles().empty());
        }
        for (const solver::TilePlace& mark : form.markedTiles()) {
            EXPECT_TRUE(std::find(fixture.begin(), fixture.end(),
                                  Place{mark.x, mark.y, mark.layer}) != fixture.end());
        }
        EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
    }
    // The stacked pair names its one free tile, and the board frames it.
    EditorFixture editor;
    MouseScript(*editor.form).run(adding(fixtures[1]));
    EXPECT_EQ(editor.form->markedTiles(), (std::vector<solver::TilePlace>{{2, 5, 5}}));
    const ui::Bitmap board = testing::visiblePart(editor.form->plocha.picture());
    EXPECT_GT(std::count(board.pixels().begin(), board.pixels().end(), kMarkColour), 0);
}

TEST(Marks, FramesInTheMarkColourUntilTheNextEdit) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    script.run(adding({{3, 3, 1}, {6, 3, 1}, {6, 3, 2}}));
    const auto whitePixels = [&] {
        const ui::Bitmap board = testing::visiblePart(form.plocha.picture());
        return std::count(board.pixels().begin(), board.pixels().end(), kMarkColour);
    };
    EXPECT_EQ(whitePixels(), 0);
    form.markTiles({{1, 3, 3}, {2, 6, 3}});
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
    EXPECT_GT(whitePixels(), 2 * 100);
    // A hidden layer's marks are not drawn.
    script.run({testing::hide(2)});
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
    script.run({testing::hide(2), testing::blink(), testing::blink()});
    EXPECT_EQ(form.markedTiles().size(), 2u) << "neither a hide toggle nor a blink is an edit";
    // Four tiles that clear: the edit takes the frames away and the check puts none back.
    script.run(adding({{12, 3, 1}}));
    EXPECT_TRUE(form.markedTiles().empty());
    EXPECT_EQ(whitePixels(), 0);
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
}

// A save deals from the process's generator; the live checks before it must not have drawn
// from it, threaded or not.
TEST(LiveCheck, LeavesTheSavesOrderAndDealAsWithoutIt) {
    const std::vector<Place> layout = {{3, 3, 1}, {5, 3, 1}, {7, 3, 1},  {9, 3, 1}, {4, 3, 2},
                                       {6, 3, 2}, {8, 3, 2}, {5, 3, 3},  {3, 7, 1}, {5, 7, 1},
                                       {7, 7, 1}, {6, 7, 2}, {12, 3, 1}, {12, 7, 1}};
    enum class Check { off, atOnce, threaded };
    std::vector<std::string> saved;
    for (const Check check : {Check::off, Check::atOnce, Check::threaded}) {
        EditorFixture editor({"editor", "lokal"});
        TForm1& form = *editor.form;
        form.liveCheckEnabled = check != Check::off;
        std::optional<FakeEventLoop> loop;
        if (check == Check::threaded) {
            loop.emplace(form);
        }
        random::seedRandomWith(4242);
        MouseScript script(form);
        for (const Place& place : layout) {
            script.run(adding({place}));
            if (loop) {
                ASSERT_TRUE(loop->runUntilChecked());
            }
        }
        // Undo and redo start checks too.
        form.undo();
        form.redo();
        form.stopBackgroundWork();
        if (loop) {
            loop->runAfter(0);
        }
        ASSERT_TRUE(form.ulozit.enabled);
        const std::filesystem::path file = editor.programDirectory / "deal.mjo";
        form.zapsat.chooser = [&](ui::FileDialog& dialog) {
            dialog.fileName = file.string();
            return true;
        };
        form.ulozit.click();
        ASSERT_EQ(form.caption, layoutfile::kAllWell);
        saved.push_back(testing::readBytes(file));
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
}

} // namespace
} // namespace tilvard::editor
