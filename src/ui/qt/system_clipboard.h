#pragma once

#include "ui/clipboard.h"

namespace tilvard::ui::qt {

// Backs the form's clipboard with the system's (QClipboard): what one window writes, every
// program on the display reads, under the program's own type and as text. Needs the
// application object for as long as the clipboard is used.
void connectSystemClipboard(Clipboard& clipboard);

} // namespace tilvard::ui::qt
