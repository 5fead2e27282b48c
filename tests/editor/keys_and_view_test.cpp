/*
 * Checks what keys, the wheel and panning do to the editor, and the two text lines that report its
 * state. Keys enter through onKeyDown, with the file dialogs replaced by counters where a test
 * needs to know whether one opened. The view tests compare the visible pixels of the board with
 * testing::referenceBoard after a move. The text lines are tested first as plain functions on
 * hand-made facts and then on a form whose mouse events change those facts.
 */
#include "board_reference.h"
#include "editor/status_line.h"
#include "editor_fixture.h"
#include "mouse_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tilvard::editor {
namespace {

using testing::EditorFixture;
using testing::MouseScript;
using testing::Place;

using testing::click;
using testing::doubleClickTimeout;
using testing::moveTo;
using testing::press;
using testing::toCell;

// The argument order is that of ui::KeyPress: the key, then Ctrl, then Shift.
ui::KeyPress key(ui::Key which, bool control = false, bool shift = false) {
    return {which, control, shift};
}

TEST(Keys, EachKeyDoesWhatItsButtonOrGestureDoes) {
    struct Case {
        const char* name;
        std::vector<ui::KeyPress> keys;
        // Runs after the listed keys, with the number of times the load and save dialogs were
        // opened.
        std::function<void(TForm1&, int opened, int saved)> check;
    };
    // Each case starts from an empty editor in add mode on layer 1, with saving disabled. The zoom
    // cases press on past the limit: five times up must stop at 4, and two up followed by three
    // down must stop at 1.
    const Case cases[] = {
        {"Ctrl+O opens the load dialog",
         {key(ui::Key::letterO, true)},
         [](TForm1&, int opened, int) { EXPECT_EQ(opened, 1); }},
        {"O alone does nothing",
         {key(ui::Key::letterO)},
         [](TForm1&, int opened, int) { EXPECT_EQ(opened, 0); }},
        {"Ctrl+S while << is disabled does nothing",
         {key(ui::Key::letterS, true)},
         [](TForm1&, int, int saved) { EXPECT_EQ(saved, 0); }},
        {"3 selects layer 3",
         {key(ui::Key::digit3)},
         [](TForm1& form, int, int) {
             EXPECT_EQ(form.model.currentLayer->number, 3);
             // Choosing a layer by key must update the buttons as a click would: the new layer's
             // button goes flat, and that of layer 1, disabled while it was current, is enabled
             // again.
             EXPECT_TRUE(form.model.layer(3)->selectButton->flat);
             EXPECT_TRUE(form.model.layer(1)->selectButton->enabled);
         }},
        {"8 is no layer",
         {key(ui::Key::digit8)},
         [](TForm1& form, int, int) { EXPECT_EQ(form.model.currentLayer->number, 1); }},
        {"- then + switch the modes",
         {key(ui::Key::minus)},
         [](TForm1& form, int, int) {
             EXPECT_FALSE(form.inAddMode());
             EXPECT_EQ(form.casovani.interval, 255);
             // The second key is sent here and not listed above, so that remove mode can be
             // checked before it is left.
             form.onKeyDown(key(ui::Key::plus));
             EXPECT_TRUE(form.inAddMode());
             EXPECT_EQ(form.casovani.interval, 127);
         }},
        {"Ctrl+Plus zooms up to 4",
         {key(ui::Key::plus, true), key(ui::Key::plus, true), key(ui::Key::plus, true),
          key(ui::Key::plus, true), key(ui::Key::plus, true)},
         [](TForm1& form, int, int) { EXPECT_EQ(form.zoom, 4); }},
        {"Ctrl+Minus down to 1",
         {key(ui::Key::plus, true), key(ui::Key::plus, true), key(ui::Key::minus, true),
          key(ui::Key::minus, true), key(ui::Key::minus, true)},
         [](TForm1& form, int, int) {
             EXPECT_EQ(form.zoom, 1);
             EXPECT_TRUE(form.inAddMode()) << "Ctrl+Minus is no mode key";
         }},
        {"Ctrl+0 back to 1",
         {key(ui::Key::plus, true), key(ui::Key::plus, true), key(ui::Key::digit0, true)},
         [](TForm1& form, int, int) { EXPECT_EQ(form.zoom, 1); }},
        {"Ctrl+E is left to the export",
         {key(ui::Key::letterE, true)},
         [](TForm1& form, int opened, int saved) {
             // Neither counter can be negative, so a sum of zero means that no load or save dialog
             // was opened.
             EXPECT_EQ(opened + saved, 0);
             EXPECT_EQ(form.caption, kCreditLine);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture editor;
        TForm1& form = *editor.form;
        int opened = 0;
        int saved = 0;
        // Counts the call and cancels, so no file is touched and the rest of the load does not
        // run.
        form.otevrit.chooser = [&](ui::FileDialog&) {
            ++opened;
            return false;
        };
        form.zapsat.chooser = [&](ui::FileDialog&) {
            ++saved;
            return false;
        };
        for (const ui::KeyPress& press : c.keys) {
            form.onKeyDown(press);
        }
        c.check(form, opened, saved);
    }
}

TEST(Keys, CtrlSSavesOnceTheCountAllowsAndKeysWaitWhileAButtonIsHeld) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    int saved = 0;
    form.zapsat.chooser = [&](ui::FileDialog&) {
        ++saved;
        return false;
    };
    MouseScript script(form);
    // Two tiles enable saving. The timeouts keep the two clicks from being taken as one double
    // click.
    script.run(
        {toCell(3, 3), click(), doubleClickTimeout(), toCell(6, 3), click(), doubleClickTimeout()});
    form.onKeyDown(key(ui::Key::letterS, true));
    EXPECT_EQ(saved, 1);
    // The button stays down from here to the end of the test, as no release follows.
    script.run({toCell(9, 9), press()});
    // Each of these keys would leave a mark if it were obeyed: undo would change the tile count,
    // the digit the current layer and the arrow the view. The three checks below cover them in
    // that order.
    form.onKeyDown(key(ui::Key::letterZ, true));
    form.onKeyDown(key(ui::Key::digit2));
    form.onKeyDown(key(ui::Key::right));
    EXPECT_EQ(form.model.totalTiles, 2);
    EXPECT_EQ(form.model.currentLayer->number, 1);
    EXPECT_EQ(form.viewX(), 0);
}

TEST(Keys, F1ShowsTheHelpWithTheGesturesAndTheKeys) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    std::vector<std::pair<std::string, std::string>> shown;
    form.showInformation = [&](const std::string& title, const std::string& text) {
        shown.emplace_back(title, text);
    };
    form.onKeyDown(key(ui::Key::f1));
    // Asserted before shown[0] is read, since an index into an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, kHelpTitle);
    for (const char* topic :
         {"dvojklik", "tazeni", "vys nebo niz", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Y", "1 az 7",
          "sipky", "Home", "Ctrl+0", "F1", "F2", "F3", "F4", "Ctrl+N", "Ctrl+R"}) {
        EXPECT_NE(shown[0].second.find(topic), std::string::npos) << topic;
    }
    for (const char letter : shown[0].second) {
        // Line breaks are allowed here, unlike in the hints. A byte outside ASCII fails whether
        // char is signed or not: it is either below 0x20 as a negative number or at least 0x80.
        EXPECT_TRUE(letter == '\n' || (letter >= 0x20 && letter < 0x7F));
    }
}

TEST(Hints, EveryButtonExplainsItselfInPlainAscii) {
    EditorFixture editor;
    for (const ui::Component* component : editor.form->components()) {
        // Goes through the form's components and skips timers, dialogs and images, so a button
        // added later is checked without a change here.
        const auto* button = dynamic_cast<const ui::SpeedButton*>(component);
        if (button == nullptr) {
            continue;
        }
        EXPECT_FALSE(button->hint.empty()) << button->name();
        for (const char letter : button->hint) {
            EXPECT_TRUE(letter >= 0x20 && letter < 0x7F) << button->name();
        }
    }
    EXPECT_NE(editor.form->ulozit.hint.find("Ctrl+S"), std::string::npos);
    EXPECT_NE(editor.form->nacist.hint.find("Ctrl+O"), std::string::npos);
}

TEST(View, ArrowsPanByWholeCellsAndHomeReturnsToTheStartView) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    // The tiles lie on several layers and in different parts of the board, so a wrong offset shows
    // up in the picture comparison.
    for (const Place& place : std::vector<Place>{{3, 3, 1}, {5, 4, 2}, {30, 18, 3}, {1, 1, 7}}) {
        ASSERT_NE(form.model.addTile(&editor.layer(place.layer), place.x, place.y), nullptr);
    }
    form.model.layer(1)->selectButton->click();
    // A copy, because the form draws over its picture with each step and the start view is needed
    // again at the end.
    const ui::Bitmap startView = form.plocha.picture();
    struct Step {
        ui::Key key;
        int viewX;
        int viewY;
    };
    // The steps add up: each row gives the offset after its key. Going up from 0 leads to -1, so
    // negative offsets are valid, and Home returns to 0, 0 from there.
    const Step steps[] = {{ui::Key::right, 1, 0}, {ui::Key::right, 2, 0}, {ui::Key::down, 2, 1},
                          {ui::Key::left, 1, 1},  {ui::Key::up, 1, 0},    {ui::Key::up, 1, -1},
                          {ui::Key::home, 0, 0}};
    for (const Step& step : steps) {
        form.onKeyDown(key(step.key));
        EXPECT_EQ(form.viewX(), step.viewX);
        EXPECT_EQ(form.viewY(), step.viewY);
        EXPECT_NE(form.statusText().find("posun " + std::to_string(step.viewX) + "," +
                                         std::to_string(step.viewY)),
                  std::string::npos)
            << form.statusText();
        // The offsets alone would not show a board that was left undrawn, so the pixels are
        // compared after each key too.
        EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form))
            << "view " << step.viewX << "," << step.viewY;
    }
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::visiblePart(startView))
        << "the start view is drawn as before";
    // The wheel pans a cell per notch; the view stays within the grid's positions.
    form.onWheel(2, -1);
    EXPECT_EQ(form.viewX(), 2);
    EXPECT_EQ(form.viewY(), -1);
    // Panned to the far bottom-left the first column shown is the first position and the last
    // whole row shown the last row a tile at the last position covers (233 / 13 = 17 rows).
    form.panView(-1000, 1000);
    // The first column shown is viewX + 1, here kMinPosition. The last of the 17 whole rows is
    // viewY + 17, here kMaxPosition + 1, because a tile at the last position covers that row as
    // well.
    EXPECT_EQ(form.viewX(), layout::kMinPosition - 1);
    EXPECT_EQ(form.viewY(), layout::kMaxPosition + 1 - 233 / 13);
}

TEST(View, ClicksAndTheCursorMoveWithThePannedView) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    MouseScript script(form);
    form.panView(-3, -2);
    // The board's top-left cell is now (-2, -1): positions below 1 are within reach.
    script.run({moveTo(2 + 1, 1), click(), doubleClickTimeout()});
    // The click falls into the first cell of the board, which the pan turned from (1, 1) into (1 -
    // 3, 1 - 2).
    EXPECT_EQ(testing::tilesOf(form.model), (std::vector<Place>{{-2, -1, 1}}));
    script.run({toCell(6, 6), click(), doubleClickTimeout(), testing::blink()});
    // Board cell (6, 6) becomes (3, 4) in the grid: the view offset is added to the cell under the
    // mouse.
    EXPECT_EQ(testing::tilesOf(form.model).back(), (Place{6 - 3, 6 - 2, 1}));
    // The blink above has to leave the frame visible, so the comparison that follows includes the
    // cursor.
    EXPECT_TRUE(form.cursorShown);
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
    // The cursor keeps its cell while the view moves under it, and the frame moves along.
    form.panView(1, 0);
    script.run({testing::blink()});
    EXPECT_EQ(form.cursorX, 3);
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
}

// The status line: the counts (an odd total named), the mode, the tools in use, then the
// cursor cell and the view offset; the outcome line: the check's verdict, the file, the
// changes mark and the outcome, or a newer "no"'s reason in the outcome's place.
TEST(StatusLine, NamesTheCountsTheModeTheToolsTheCursorAndTheView) {
    struct Case {
        StatusFacts facts;
        const char* text;
    };
    // Facts in order: total, layer, tiles on it, cursor x and y, add mode, view x and y, a member
    // left empty here, then the numbers behind volne, vyber and osy. A volne value of -1 hides its
    // part while 0 is shown; a vyber of 0 is hidden. The axes add up: 1 is svisla, 2 vodorovna and
    // 3 both.
    const Case cases[] = {
        {{}, "Kostek 0, vrstva 1: 0 | pridavani | 1,1 | posun 0,0"},
        {{7, 3, 2, 12, -4, false, -5, 2, {}, -1, 0, 0},
         "Kostek 7, vrstva 3: 2, lichy pocet | odebirani | 12,-4 | posun -5,2"},
        {{144, 3, 52, 18, 9, true, 0, 0, {}, 35, 144, 3},
         "Kostek 144, vrstva 3: 52 | pridavani | vyber 144 | volne 35 | osy obe | 18,9 | "
         "posun 0,0"},
        {{8, 1, 8, 1, 1, true, 126, -4, {}, 0, 0, 1},
         "Kostek 8, vrstva 1: 8 | pridavani | volne 0 | osa svisla | 1,1 | posun 126,-4"},
        {{8, 1, 8, 1, 1, true, 0, 0, {}, -1, 0, 2},
         "Kostek 8, vrstva 1: 8 | pridavani | osa vodorovna | 1,1 | posun 0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusLineText(c.facts), c.text);
    }
}

TEST(StatusLine, TheOutcomeLineGivesTheVerdictAndANewerNosReason) {
    // A finished check with a negative verdict and a reason; bareNo below has the same verdict
    // without one, to test the fallback.
    const LiveCheckState no = {
        LiveCheckStatus::done,
        {false, 0, solver::FailureExplanation{solver::FailureKind::oddCount, "Proc.", {}}}};
    const LiveCheckState bareNo = {LiveCheckStatus::done, {false, 0, std::nullopt}};
    struct Case {
        OutcomeFacts facts;
        const char* text;
    };
    // Facts in order: file name, unsaved changes, outcome, check, and whether the outcome is newer
    // than the check. The count in a verdict is out of 250: 123 gives 49.2 %, 1 gives 0.4 % and
    // 250 gives 100.0 %. An empty outcome doesn't hold its place against a reason even when it is
    // marked as newer.
    const Case cases[] = {
        {{"", false, "", {}, false}, "bez souboru, bez zmen"},
        {{"a.mjo", true, "Ulozeno.", {}, true}, "a.mjo, neulozene zmeny | Ulozeno."},
        {{"", true, "", {LiveCheckStatus::running, {}}, false},
         "pocitam... | bez souboru, neulozene zmeny"},
        {{"", true, "", {LiveCheckStatus::done, {true, 123, {}}}, false},
         "lze vyresit 49.2 % | bez souboru, neulozene zmeny"},
        {{"", true, "Stare.", {LiveCheckStatus::done, {true, 250, {}}}, false},
         "lze vyresit 100.0 % | bez souboru, neulozene zmeny | Stare."},
        {{"", true, "", {LiveCheckStatus::done, {true, 1, {}}}, false},
         "lze vyresit 0.4 % | bez souboru, neulozene zmeny"},
        // A "no" newer than the outcome puts its reason first, in the outcome's place.
        {{"a.mjo", true, "Stare.", no, false}, "nelze vyresit: Proc. | a.mjo, neulozene zmeny"},
        {{"a.mjo", true, "", no, true}, "nelze vyresit: Proc. | a.mjo, neulozene zmeny"},
        // An outcome newer than the "no" keeps its place, the verdict stays short.
        {{"a.mjo", false, "Nove.", no, true}, "nelze vyresit | a.mjo, bez zmen | Nove."},
        {{"a.mjo", false, "Stare.", bareNo, false}, "nelze vyresit | a.mjo, bez zmen | Stare."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcomeLineText(c.facts), c.text);
    }
    // checkText gives the short verdict and checkReasonText adds the reason; without a reason both
    // give the same text.
    EXPECT_EQ(checkText(no), "nelze vyresit");
    EXPECT_EQ(checkReasonText(no), "nelze vyresit: Proc.");
    EXPECT_EQ(checkReasonText(bareNo), "nelze vyresit");
}

TEST(StatusLine, FollowsEveryEvent) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    EXPECT_EQ(form.statusText(), "Kostek 0, vrstva 1: 0 | pridavani | 1,1 | posun 0,0");
    EXPECT_EQ(form.outcomeText(), "bez souboru, bez zmen");
    MouseScript script(form);
    // Moving the mouse is enough to change the cursor cell in the line; no click is needed.
    script.run({toCell(4, 5)});
    EXPECT_EQ(form.statusText(), "Kostek 0, vrstva 1: 0 | pridavani | 4,5 | posun 0,0");
    script.run({click(), doubleClickTimeout()});
    EXPECT_EQ(form.statusText(),
              "Kostek 1, vrstva 1: 1, lichy pocet | pridavani | 4,5 | posun 0,0");
    // A single tile can't be paired, so the check says no. rfind with position 0 finds a match
    // just at the start of the text, which leaves the wording of the reason open.
    EXPECT_EQ(form.outcomeText().rfind("nelze vyresit: ", 0), 0u) << form.outcomeText();
    script.run({toCell(7, 5), click(), doubleClickTimeout(), testing::select(2)});
    // The total stays at 2 while the layer count is 0, because it belongs to the newly selected
    // layer 2.
    EXPECT_EQ(form.statusText(), "Kostek 2, vrstva 2: 0 | pridavani | 7,5 | posun 0,0");
    // The second tile makes a pair with both tiles in the open, so each trial succeeds. The new
    // verdict must replace the earlier no together with its reason.
    EXPECT_EQ(form.outcomeText(), "lze vyresit 100.0 % | bez souboru, neulozene zmeny");
    script.run({testing::minus()});
    EXPECT_NE(form.statusText().find("| odebirani |"), std::string::npos);
    // The label lies below the board, which keeps its specified place.
    EXPECT_EQ(form.stav.top, 233);
    // The two lines stack without a gap: stav starts at 233, vysledek right below it, and its
    // lower edge is the bottom of the window.
    EXPECT_EQ(form.vysledek.top, form.stav.top + form.stav.height);
    EXPECT_EQ(form.vysledek.top + form.vysledek.height, form.clientHeight);
    // The hint repeats the full text, so it must be renewed whenever the line changes.
    EXPECT_EQ(form.stav.hint, form.statusText());
}

} // namespace
} // namespace tilvard::editor
