/*
 * Turns a key press into the method or button click behind it. keyDown decides in stages: first
 * the states in which keys do nothing, then the Ctrl combinations, then the layer digits, then the
 * single keys. A stage that applies returns before the next, so one key can mean different things
 * with and without Ctrl: X cuts or mirrors, plus zooms or clicks pridejKostku. Keys for ulozit,
 * the layer buttons and the two mode buttons go through clickIfEnabled, which drops the press
 * while the button is disabled.
 */
#include "Unit1.h"

#include <algorithm>

// The keyboard: every key does what a button, a click or a gesture does, or moves the view.
namespace tilvard::editor {
namespace {

// Returns 0 for a key that picks no layer. digit0 lands there too; it has a meaning only with
// Ctrl.
int layerNumberOf(ui::Key key) {
    switch (key) {
    case ui::Key::digit1:
        return 1;
    case ui::Key::digit2:
        return 2;
    case ui::Key::digit3:
        return 3;
    case ui::Key::digit4:
        return 4;
    case ui::Key::digit5:
        return 5;
    case ui::Key::digit6:
        return 6;
    case ui::Key::digit7:
        return 7;
    default:
        return 0;
    }
}

// A click as the user makes it: it reaches only an enabled button.
void clickIfEnabled(ui::SpeedButton& button) {
    if (button.enabled) {
        button.click();
    }
}

} // namespace

void TForm1::keyDown(const ui::KeyPress& key) {
    // While buttonHeld is set, the form is disabled or there are no layers yet, keys do nothing;
    // the layer keys below count on the layers being there.
    if (buttonHeld || !enabled || model.firstLayer == nullptr) {
        return;
    }
    using ui::Key;
    if (key.control) {
        switch (key.key) {
        case Key::letterO:
            nacist.click();
            break;
        case Key::letterS:
            clickIfEnabled(ulozit);
            break;
        case Key::letterZ:
            key.shift ? redo() : undo();
            break;
        case Key::letterY:
            redo();
            break;
        case Key::plus:
            changeZoom(zoom + 1);
            break;
        case Key::minus:
            changeZoom(zoom - 1);
            break;
        case Key::digit0:
            changeZoom(1);
            break;
        case Key::letterN:
            newLayout();
            break;
        case Key::letterR:
            openRecentFile();
            break;
        case Key::letterE:
            exportClick();
            break;
        case Key::letterA:
            selectAll();
            break;
        case Key::letterC:
            copySelection();
            break;
        case Key::letterX:
            cutSelection();
            break;
        case Key::letterV:
            startPaste();
            break;
        default:
            break;
        }
        // Leaves for unlisted Ctrl combinations too, so that Ctrl+1 picks no layer and Ctrl with
        // an arrow moves nothing.
        return;
    }
    // model.layer is asked only for numbers 1 to 7, since 0 fails the condition.
    if (const int number = layerNumberOf(key.key); number != 0) {
        clickIfEnabled(*model.layer(number)->selectButton);
        return;
    }
    // With a selection the arrows move it a cell a step; without one they pan the view.
    const bool moves = !selection().empty();
    switch (key.key) {
    case Key::plus:
        clickIfEnabled(pridejKostku);
        break;
    case Key::minus:
        clickIfEnabled(uberKostku);
        break;
    case Key::left:
        // The arguments are the horizontal step, then the vertical one, which grows downwards: up
        // is (0, -1), down is (0, 1).
        moves ? moveSelection(-1, 0) : panView(-1, 0);
        break;
    case Key::right:
        moves ? moveSelection(1, 0) : panView(1, 0);
        break;
    case Key::up:
        moves ? moveSelection(0, -1) : panView(0, -1);
        break;
    case Key::down:
        moves ? moveSelection(0, 1) : panView(0, 1);
        break;
    case Key::deleteKey:
        deleteSelection();
        break;
    case Key::escape:
        dropSelection();
        break;
    case Key::letterX:
        mirrorSelection(MirrorAxis::leftRight);
        break;
    case Key::letterY:
        mirrorSelection(MirrorAxis::topBottom);
        break;
    case Key::letterM:
        key.shift ? setAxesAtCursor() : cycleSymmetry();
        break;
    case Key::home:
        resetView();
        break;
    case Key::f1:
        inform(kHelpTitle, kHelpText);
        break;
    case Key::f2:
        toggleFilledView();
        break;
    case Key::f3:
        toggleFreeHighlight();
        break;
    case Key::f4:
        fitLayout();
        break;
    case Key::f5:
        playInBrowser();
        break;
    default:
        break;
    }
}

} // namespace tilvard::editor
