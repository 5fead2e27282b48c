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

ui::KeyPress key(ui::Key which, bool control = false, bool shift = false) {
    return {which, control, shift};
}

TEST(Keys, EachKeyDoesWhatItsButtonOrGestureDoes) {
    struct Case {
        const char* name;
        std::vector<ui::KeyPress> keys;
        std::function<void(TForm1&, int opened, int saved)> check;
    };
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
    script.run(
        {toCell(3, 3), click(), doubleClickTimeout(), toCell(6, 3), click(), doubleClickTimeout()});
    form.onKeyDown(key(ui::Key::letterS, true));
    EXPECT_EQ(saved, 1);
    script.run({toCell(9, 9), press()});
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
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, kHelpTitle);
    for (const char* topic :
         {"dvojklik", "tazeni", "vys nebo niz", "Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Y", "1 az 7",
          "sipky", "Home", "Ctrl+0", "F1", "F2", "F3", "F4", "Ctrl+N", "Ctrl+R"}) {
        EXPECT_NE(shown[0].second.find(topic), std::string::npos) << topic;
    }
    for (const char letter : shown[0].second) {
        EXPECT_TRUE(letter == '\n' || (letter >= 0x20 && letter < 0x7F));
    }
}

TEST(Hints, EveryButtonExplainsItselfInPlainAscii) {
    EditorFixture editor;
    for (const ui::Component* component : editor.form->components()) {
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
    for (const Place& place : std::vector<Place>{{3, 3, 1}, {5, 4, 2}, {30, 18, 3}, {1, 1, 7}}) {
        ASSERT_NE(form.model.addTile(&editor.layer(place.layer), place.x, place.y), nullptr);
    }
    form.model.layer(1)->selectButton->click();
    const ui::Bitmap startView = form.plocha.picture();
    struct Step {
        ui::Key key;
        int viewX;
        int viewY;
    };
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
    EXPECT_EQ(testing::tilesOf(form.model), (std::vector<Place>{{-2, -1, 1}}));
    script.run({toCell(6, 6), click(), doubleClickTimeout(), testing::blink()});
    EXPECT_EQ(testing::tilesOf(form.model).back(), (Place{6 - 3, 6 - 2, 1}));
    EXPECT_TRUE(form.cursorShown);
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
    // The cursor keeps its cell while the view moves under it, and the frame moves along.
    form.panView(1, 0);
    script.run({testing::blink()});
    EXPECT_EQ(form.cursorX, 3);
    EXPECT_TRUE(testing::visiblePart(form.plocha.picture()) == testing::referenceBoard(form));
}

TEST(StatusLine, NamesTheCountsTheCursorTheModeTheViewAndTheCheck) {
    StatusFacts facts;
    EXPECT_EQ(statusLineText(facts), "Kostek 0, ve vrstve 1: 0, sudy pocet | 1,1 | pridavani | "
                                     "posun 0,0");
    facts = {7, 3, 2, 12, -4, false, -5, 2, {}, -1, 0, 0};
    facts.check.status = LiveCheckStatus::running;
    EXPECT_EQ(statusLineText(facts), "Kostek 7, ve vrstve 3: 2, lichy pocet | 12,-4 | odebirani "
                                     "| posun -5,2 | pocitam...");
    facts.check = {LiveCheckStatus::done, {true, 123, {}}};
    EXPECT_EQ(checkText(facts.check), "lze vyresit, hrac 49.2 %");
    facts.check = {LiveCheckStatus::done, {true, 250, {}}};
    EXPECT_EQ(checkText(facts.check), "lze vyresit, hrac 100.0 %");
    facts.check = {LiveCheckStatus::done, {true, 1, {}}};
    EXPECT_EQ(checkText(facts.check), "lze vyresit, hrac 0.4 %");
    facts.check = {
        LiveCheckStatus::done,
        {false, 0, solver::FailureExplanation{solver::FailureKind::oddCount, "Proc.", {}}}};
    EXPECT_EQ(checkText(facts.check), "nelze vyresit: Proc.");
    facts.check = {LiveCheckStatus::done, {false, 0, std::nullopt}};
    EXPECT_EQ(checkText(facts.check), "nelze vyresit");
}

TEST(StatusLine, FollowsEveryEvent) {
    EditorFixture editor;
    TForm1& form = *editor.form;
    EXPECT_EQ(form.statusText(), "Kostek 0, ve vrstve 1: 0, sudy pocet | 1,1 | pridavani | "
                                 "posun 0,0");
    MouseScript script(form);
    script.run({toCell(4, 5)});
    EXPECT_EQ(form.statusText(), "Kostek 0, ve vrstve 1: 0, sudy pocet | 4,5 | pridavani | "
                                 "posun 0,0");
    script.run({click(), doubleClickTimeout()});
    EXPECT_EQ(form.statusText().rfind("Kostek 1, ve vrstve 1: 1, lichy pocet | 4,5 | pridavani | "
                                      "posun 0,0 | nelze vyresit",
                                      0),
              0u)
        << form.statusText();
    script.run({toCell(7, 5), click(), doubleClickTimeout(), testing::select(2)});
    EXPECT_EQ(form.statusText(), "Kostek 2, ve vrstve 2: 0, sudy pocet | 7,5 | pridavani | "
                                 "posun 0,0 | lze vyresit, hrac 100.0 %");
    script.run({testing::minus()});
    EXPECT_NE(form.statusText().find("| odebirani |"), std::string::npos);
    // The label lies below the board, which keeps its specified place.
    EXPECT_EQ(form.stav.top, 233);
    EXPECT_EQ(form.vysledek.top, form.stav.top + form.stav.height);
    EXPECT_EQ(form.vysledek.top + form.vysledek.height, form.clientHeight);
    EXPECT_EQ(form.stav.hint, form.statusText());
}

} // namespace
} // namespace tilvard::editor
