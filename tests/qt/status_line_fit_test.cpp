#include "editor/editor_fixture.h"
#include "editor/status_line.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <string>

namespace tilvard::testing {
namespace {

using editor::LiveCheckState;
using editor::LiveCheckStatus;
using editor::OutcomeFacts;
using editor::StatusFacts;

// The editor at its start size with the live check's blink stopped.
struct StartWindow {
    StartWindow() : shown(*editor.form) {
        editor.form->casovani.enabled = false;
        shown.window().refresh();
    }
    QLabel& label(const ui::Label& control) {
        return dynamic_cast<QLabel&>(shown.widgetOf(control));
    }
    // Shows the text on the label (outside an event, which would put the editor's own back) and
    // returns how many of the label's
    // pixels `part` (a beginning of the text) takes in the label's own font.
    int shownWidth(ui::Label& control, const std::string& text, const std::string& part) {
        control.text = text;
        shown.window().refresh();
        QLabel& widget = label(control);
        EXPECT_EQ(widget.text().toStdString(), text);
        EXPECT_EQ(text.rfind(part, 0), 0u) << text;
        return QFontMetrics(widget.font()).horizontalAdvance(QString::fromStdString(part));
    }

    EditorFixture editor;
    ShownWindow shown;
};

// What the status line must show at the start width: everything before the cursor cell
// (counts, mode, tools), which come last with the view offset and may be cut.
std::string neededPart(const std::string& text, const StatusFacts& facts) {
    return text.substr(
        0, text.rfind(" | " + std::to_string(facts.cursorX) + "," + std::to_string(facts.cursorY)));
}

// At the window's start width, in the window's font, the status line shows the counts, the
// mode and every tool in use, and the outcome line the check's verdict with the file's name and
// its changes mark, and a short reason whole: the facts a designer needs never hide in a hint.
TEST(EditorStatusLine, TheNeededFactsFitTheStartWidthInTheWindowsFont) {
    StartWindow window;
    editor::TForm1& form = *window.editor.form;
    const int statusWidth = window.label(form.stav).contentsRect().width();
    ASSERT_EQ(statusWidth, 425 - editor::kPlayButtonWidth);

    struct StatusCase {
        const char* what;
        StatusFacts facts;
    };
    const StatusCase statusCases[] = {
        {"the empty layout", {}},
        {"144 tiles, all selected, removing", {144, 7, 127, 30, 18, false, 0, 0, {}, -1, 144, 0}},
        {"an odd count with the horizontal axis", {143, 7, 127, 1, 1, false, 0, 0, {}, -1, 0, 2}},
        {"an odd count with a selection", {143, 7, 127, 1, 1, false, 0, 0, {}, -1, 144, 0}},
        {"an odd count with the free highlight", {143, 7, 127, 1, 1, false, 0, 0, {}, 144, 0, 0}},
        {"both axes", {144, 3, 52, 18, 9, true, 0, 0, {}, -1, 0, 3}},
        {"selection, free highlight and both axes together",
         {144, 3, 52, 18, 9, false, 0, 0, {}, 144, 144, 3}},
        {"a view panned far", {144, 3, 52, -100, 18, true, -127, 126, {}, 35, 0, 1}},
    };
    for (const StatusCase& c : statusCases) {
        SCOPED_TRACE(c.what);
        const std::string text = editor::statusLineText(c.facts);
        const std::string needed = neededPart(text, c.facts);
        EXPECT_LE(window.shownWidth(form.stav, text, needed), statusWidth) << needed;
    }
    // Without a tool the cursor cell and the offset fit as well.
    const StatusFacts plain{144, 3, 52, 18, 9, true, 0, 0, {}, -1, 0, 0};
    const std::string plainText = editor::statusLineText(plain);
    EXPECT_LE(window.shownWidth(form.stav, plainText, plainText), statusWidth) << plainText;

    const int outcomeWidth = window.label(form.vysledek).contentsRect().width();
    ASSERT_EQ(outcomeWidth, 425);
    const LiveCheckState yes{LiveCheckStatus::done, {true, 123, {}}};
    const LiveCheckState shortNo{
        LiveCheckStatus::done,
        {false, 0,
         solver::FailureExplanation{solver::FailureKind::oddCount,
                                    "Lichy pocet kostek (143): posledni kostka nema par.",
                                    {}}}};
    const LiveCheckState longNo{
        LiveCheckStatus::done,
        {false, 0,
         solver::FailureExplanation{solver::FailureKind::oddCount, std::string(400, 'x'), {}}}};
    struct OutcomeCase {
        const char* what;
        OutcomeFacts facts;
        std::string needed;
    };
    const std::string file = "zelva-s-dlouhym-jmenem.mjo";
    const OutcomeCase outcomeCases[] = {
        {"the check running",
         {file, true, "Ulozeno.", {LiveCheckStatus::running, {}}, true},
         "pocitam... | " + file + ", neulozene zmeny"},
        {"a yes",
         {file, true, "", yes, false},
         "lze vyresit 49.2 % | " + file + ", neulozene zmeny"},
        {"a no older than the outcome",
         {file, true, "Nove.", longNo, true},
         "nelze vyresit | " + file + ", neulozene zmeny"},
        {"a short reason, whole",
         {file, true, "", shortNo, false},
         "nelze vyresit: Lichy pocet kostek (143): posledni kostka nema par."},
    };
    for (const OutcomeCase& c : outcomeCases) {
        SCOPED_TRACE(c.what);
        const std::string text = editor::outcomeLineText(c.facts);
        EXPECT_LE(window.shownWidth(form.vysledek, text, c.needed), outcomeWidth) << text;
    }
}

} // namespace
} // namespace tilvard::testing
