#include "Unit1.h"

namespace tilvard::editor {

// Loading and saving layout files are still to come; until then ">>" and "<<" do nothing.
void TForm1::nacistClick(ui::SpeedButton&) {}
void TForm1::ulozitClick(ui::SpeedButton&) {}
bool TForm1::chooseSaveFile() {
    return false;
}

} // namespace tilvard::editor
