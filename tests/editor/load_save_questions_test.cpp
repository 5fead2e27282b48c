/*
 * Clicks the editor's load and save buttons with the dialogs, the yes-or-no question and the
 * background runner replaced by lambdas, then compares captions, files and the board. The fixture
 * first places two tiles by mouse, which leaves the layout changed, and that flag decides whether
 * a load has to ask. A test sets the chooser and the answer before the click, because the load or
 * save has run to its end when the click returns.
 */
#include "board_reference.h"
#include "editor/status_line.h"
#include "editor_fixture.h"
#include "layoutfile/captions.h"
#include "mouse_script.h"
#include "random/random.h"
#include "solver/explain_failure.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the editor asks before a load or a save would lose something, and the save's search
// behind its progress window.
namespace tilvard::editor {
namespace {

using ::testing::StartsWith;

namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::MouseScript;
using testing::Place;

using testing::click;
using testing::doubleClickTimeout;
using testing::toCell;

// The path is captured by value, so the chooser outlives the temporary the caller passes.
// Returning true stands for a confirmed dialog.
std::function<bool(ui::FileDialog&)> choosing(const fs::path& name) {
    return [name](ui::FileDialog& dialog) {
        dialog.fileName = name.string();
        return true;
    };
}

// Gives the same answer to whatever the form asks and records the questions in order. The handler
// holds a pointer to this object, so the object must live through any click that may ask; a later
// Questions on the same form takes the handler over.
struct Questions {
    Questions(TForm1& form, bool answer) {
        form.askYesNo = [this, answer](const std::string& question) {
            asked.push_back(question);
            return answer;
        };
    }
    std::vector<std::string> asked;
};

// Starts with two tiles, at (3, 3) and (6, 3), put in by mouse events rather than straight into
// the model, so that the form itself has marked the layout as changed.
class Editing : public ::testing::Test {
protected:
    void SetUp() override {
        MouseScript(form()).run({toCell(3, 3), click(), doubleClickTimeout(), toCell(6, 3), click(),
                                 doubleClickTimeout()});
    }
    TForm1& form() { return *editor.form; }
    fs::path program() const { return editor.programDirectory.path(); }

    EditorFixture editor;
};

TEST_F(Editing, ALoadAsksBeforeItReplacesAChangedLayout) {
    testing::writeBytes(program() / "in.mjo", "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=5,7&y=9,9");
    testing::writeBytes(program() / "bad.mjo", "nothing");
    struct Case {
        const char* name;
        const char* file;
        bool changed;
        bool answer;
        std::vector<std::string> asked;
        int tilesAfter;
    };
    // The question needs both a changed layout and a readable file: a saved layout has nothing to
    // lose, and bad.mjo lacks the header, so it is turned down without asking.
    const Case cases[] = {
        {"changed, answered no", "in.mjo", true, false, {kUnsavedLoadQuestion}, 2},
        {"changed, answered yes", "in.mjo", true, true, {kUnsavedLoadQuestion}, 2},
        {"saved", "in.mjo", false, false, {}, 2},
        {"an unreadable file replaces nothing", "bad.mjo", true, false, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor per case, as a successful load would change the starting point of the next
        // one; the files stay in the program directory of the fixture's editor.
        EditorFixture fresh;
        TForm1& f = *fresh.form;
        MouseScript(f).run({toCell(3, 3), click(), doubleClickTimeout(), toCell(6, 3), click(),
                            doubleClickTimeout()});
        const std::vector<Place> before = testing::tilesOf(f.model);
        if (!c.changed) {
            f.markLayoutSaved();
        }
        // A recognisable name, to show below whether the load put the file's name in its place.
        f.zapsat.fileName = "proposed";
        f.otevrit.chooser = choosing(program() / c.file);
        Questions questions(f, c.answer);
        f.nacist.click();
        EXPECT_EQ(questions.asked, c.asked);
        // True for the second and third case: in.mjo is readable, and either the answer is yes or
        // none was needed.
        const bool replaced = std::string(c.file) == "in.mjo" && (c.answer || !c.changed);
        if (replaced) {
            EXPECT_EQ(testing::tilesOf(f.model), (std::vector<Place>{{5, 9, 1}, {7, 9, 1}}));
            EXPECT_FALSE(f.layoutChanged);
        } else {
            EXPECT_EQ(testing::tilesOf(f.model), before);
            EXPECT_EQ(f.layoutChanged, c.changed);
        }
        // The unreadable file is left out because a load that misses the header still takes over
        // the file's name for the next save.
        if (!c.answer && c.changed && std::string(c.file) == "in.mjo") {
            EXPECT_EQ(f.zapsat.fileName, "proposed") << "a refused load proposes nothing new";
        }
    }
}

TEST_F(Editing, AFailedLoadRedrawsTheEmptiedBoardWithTheCurrentLayerCurrent) {
    // A successful load ends on layer 1, so staying on layer 3 shows that the failed one leaves
    // the selection alone.
    editor.layer(3).selectButton->click();
    // The file stops after the x row. The load fails for want of y, yet the old layout is given
    // up, so the board has to be drawn again.
    testing::writeBytes(program() / "cut.mjo", "manual=1&v=2,0,0,0,0,0,0&p=1,1&x=1,3");
    form().otevrit.chooser = choosing(program() / "cut.mjo");
    Questions questions(form(), true);
    form().nacist.click();
    ASSERT_EQ(form().caption, layoutfile::kUnexpectedEnd);
    EXPECT_EQ(form().model.totalTiles, 0);
    EXPECT_EQ(form().model.currentLayer->number, 3);
    EXPECT_TRUE(editor.layer(3).selectButton->flat);
    EXPECT_FALSE(editor.layer(3).selectButton->enabled);
    EXPECT_TRUE(testing::visiblePart(form().plocha.picture()) == testing::referenceBoard(form()))
        << "the old tiles are gone from the board";
}

TEST_F(Editing, ASaveAsksBeforeReplacingAnotherExistingFile) {
    testing::writeBytes(program() / "other.mjo", "keep");
    {
        // A no must leave both the file's bytes and the changed flag as they were.
        Questions questions(form(), false);
        form().zapsat.chooser = choosing(program() / "other.mjo");
        form().ulozit.click();
        EXPECT_EQ(questions.asked, std::vector<std::string>{replaceQuestion("other.mjo")});
        EXPECT_EQ(testing::readBytes(program() / "other.mjo"), "keep");
        EXPECT_TRUE(form().layoutChanged);
    }
    {
        // The chooser of the first block still stands; only the answer is new.
        Questions questions(form(), true);
        form().ulozit.click();
        EXPECT_EQ(questions.asked.size(), 1u);
        // With start 0, rfind can match at the beginning alone, so this is a prefix test.
        EXPECT_EQ(testing::readBytes(program() / "other.mjo").rfind("manual=1&", 0), 0u);
        EXPECT_FALSE(form().layoutChanged);
    }
    {
        // Saving back to the file just saved, and to a new file, asks nothing.
        Questions questions(form(), false);
        form().ulozit.click();
        form().zapsat.chooser = choosing(program() / "new.mjo");
        form().ulozit.click();
        EXPECT_TRUE(questions.asked.empty());
        EXPECT_TRUE(fs::exists(program() / "new.mjo"));
    }
}

TEST_F(Editing, TheSavesSearchRunsBehindTheProgressWindowAndACancelWritesNothing) {
    struct Call {
        std::string text;
        int delayMs;
    };
    std::vector<Call> calls;
    bool cancel = true;
    // Runs the search at once on the calling thread and returns whether it was allowed to finish.
    // Since cancel is captured by reference, setting it later changes how this same runner
    // behaves.
    form().runInBackground = [&](const std::string& text, int delayMs,
                                 const std::function<void(std::stop_token)>& work) {
        calls.push_back({text, delayMs});
        std::stop_source source;
        if (cancel) {
            // The stop is requested before the work begins, so the result does not hang on timing.
            source.request_stop();
        }
        work(source.get_token());
        return !cancel;
    };
    form().zapsat.chooser = choosing(program() / "plan.mjo");
    form().ulozit.click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Hledam reseni...");
    EXPECT_EQ(calls[0].delayMs, 200);
    EXPECT_EQ(form().caption, kSaveCancelled);
    EXPECT_FALSE(fs::exists(program() / "plan.mjo"));
    EXPECT_TRUE(form().layoutChanged);

    // Not cancelled, the save writes what it writes without a progress window.
    cancel = false;
    // Both saves start from the same seed, so that their bytes can be compared even where the save
    // draws random numbers.
    random::seedRandomWith(99);
    form().ulozit.click();
    EXPECT_EQ(calls.size(), 2u);
    const std::string withWindow = testing::readBytes(program() / "plan.mjo");
    form().runInBackground = nullptr;
    random::seedRandomWith(99);
    form().ulozit.click();
    EXPECT_EQ(testing::readBytes(program() / "plan.mjo"), withWindow);
    EXPECT_EQ(form().caption.rfind("Spravne vyresenych ", 0), 0u);
}

TEST_F(Editing, ASaveThatFindsNoOrderNamesTheReason) {
    form().liveCheckEnabled = false; // only the save can give the reason here
    // A third tile makes the count odd, so removal in pairs cannot clear the layout. With the live
    // check off, this edit also drops the earlier result, hence the status none.
    MouseScript(form()).run({toCell(9, 3), click(), doubleClickTimeout()});
    ASSERT_EQ(form().liveCheck().status, LiveCheckStatus::none);
    form().zapsat.chooser = choosing(program() / "plan.mjo");
    form().ulozit.click(); // the click action runs even while "<<" is disabled
    EXPECT_EQ(form().caption, layoutfile::kNoSolution);
    EXPECT_FALSE(fs::exists(program() / "plan.mjo"));
    // Computed afresh from the model, so the expectations follow the solver's own wording and
    // tiles.
    const std::optional<solver::FailureExplanation> why = solver::explainFailure(form().model);
    ASSERT_TRUE(why.has_value());
    // The refusal, newer than the search's verdict, keeps the outcome line; the hint of the
    // board's marked tiles and the verdict stay.
    EXPECT_THAT(form().outcomeText(),
                StartsWith("nelze vyresit | bez souboru, neulozene zmeny | Nic nebylo ulozeno: "));
    EXPECT_EQ(checkReasonText(form().liveCheck()), "nelze vyresit: " + why->sentence);
    EXPECT_EQ(form().markedTiles(), why->tiles);
}

} // namespace
} // namespace tilvard::editor
