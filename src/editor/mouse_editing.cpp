#include "Unit1.h"

namespace tilvard::editor {

// The editing mode lives in the controls: in add mode "+" is disabled and "-" enabled, in
// remove mode the reverse, and the blink interval tells the modes apart as well (127 ms add,
// 255 ms remove, 63 ms remove with the cursor on a tile's position).

void TForm1::pridejKostkuClick(ui::SpeedButton&) {
    casovani.interval = 127;
    pridejKostku.enabled = false;
    uberKostku.enabled = true;
}

void TForm1::uberKostkuClick(ui::SpeedButton&) {
    casovani.interval = 255;
    pridejKostku.enabled = true;
    uberKostku.enabled = false;
}

void TForm1::dvojklikTimer() {
    dvojklik.enabled = false;
}

// Pointer handling on the board is still to come; until then the board takes no edits.
void TForm1::plochaMouseMove(int, int) {}
void TForm1::plochaMouseDown() {}
void TForm1::plochaMouseUp() {}

} // namespace tilvard::editor
