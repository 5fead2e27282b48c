#pragma once

#include "ui/file_dialog.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

// The editor window's static components, apart from its handlers.
namespace tilvard::editor {

// The status line's height below the board, in pixels.
inline constexpr int kStatusLineHeight = 18;
// Each further line of a wrapped outcome line adds the window font's line spacing.
inline constexpr int kOutcomeLineStep = 13;
// The outcome line grows to at most this many lines; a longer text is cut.
inline constexpr int kMaxOutcomeLines = 8;
// The width of the button at the status line's right end that plays the layout.
inline constexpr int kPlayButtonWidth = 34;

// The static components, in creation order. The form registers them (Form::add) when it
// builds them; the per-layer controls are made at run time and reached through the layers.
struct EditorControls {
    ui::Image plocha{"plocha"};
    ui::SpeedButton uberKostku{"uberKostku"};
    ui::SpeedButton ulozit{"ulozit"};
    ui::SpeedButton pridejKostku{"pridejKostku"};
    ui::SpeedButton nacist{"nacist"};
    ui::Timer casovani{"casovani"};
    ui::OpenDialog otevrit{"otevrit"};
    ui::SaveDialog zapsat{"zapsat"};
    ui::Timer dvojklik{"dvojklik"};
    // The dialog of "Export" (Ctrl+E), filtered to the peer formats that can be written.
    ui::SaveDialog exportovat{"exportovat"};
    // The status line below the board, made after the layer controls, and the outcome line
    // below it.
    ui::Label stav{"stav"};
    ui::Label vysledek{"vysledek"};
    // "Hrat" (F5), beside the status line: the layout's game page in the web browser.
    ui::SpeedButton hrat{"hrat"};

    // Add mode while "+" is disabled, remove mode while "-" is.
    bool inAddMode() const { return !pridejKostku.enabled; }
};

} // namespace tilvard::editor
