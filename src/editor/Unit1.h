#pragma once

#include "layout/model.h"
#include "os/command_line.h"
#include "ui/colour.h"
#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace tilvard::editor {

// The caption the editor shows until a status message replaces it.
inline constexpr const char* kCreditLine = "Tilvard - editor rozlozeni kostek Mah Jongg";
inline constexpr const char* kLayoutFilter = "Mah Jongg (*.mjo)|*.mjo";
// The question FormClose asks before unsaved changes would be lost; "yes" closes the window.
inline constexpr const char* kUnsavedQuestion =
    "Rozlozeni bylo od posledniho ulozeni zmeneno. Zavrit editor a zmeny zahodit?";

// The main window and layout editor. It owns the layout model, the editor's view and mouse
// state and every control; the jobs that open it (editor, info) show it through a view, and
// the generator job uses it without ever showing it.
//
// All handlers run on one thread, one at a time, in the order the window delivers events.
//
// What a view must do to show it: deliver the board's pointer events through plocha's
// mouseDown, mouseMove and mouseUp (moves also while a button is held outside the board, with
// the pointer captured), clicks of enabled buttons through click(), and tick each timer once
// per `interval` while it is `enabled`. The handlers change both (the blink interval encodes
// the editing mode, a press opens the double-click window), so the view re-reads them after
// every event it delivers; a timer that becomes enabled or gets a new interval starts counting
// afresh. It backs askYesNo with a yes/no message box and, on closing, keeps the window open
// when FormClose returns false; once FormClose has returned true it delivers no further board
// events.
class TForm1 : public ui::Form {
public:
    // Builds the static components and runs FormCreate. Argument 1 "generator" and argument 2
    // "lokal" change how loading and saving work; the program directory is where saves must
    // go.
    TForm1(os::CommandLine commandLine, std::filesystem::path programDirectory);
    ~TForm1() override;

    // Window events. FormClose releases the layout model and returns true: the window may
    // close. When the layout changed since the last successful load or save it first asks
    // kUnsavedQuestion through ask(); after "no" it returns false, releases nothing, and the
    // window stays open and usable.
    void FormCreate();
    bool FormClose();

    // Loading and saving (">>" and "<<").
    void nacistClick(ui::SpeedButton& sender);
    void ulozitClick(ui::SpeedButton& sender);
    // Runs the save dialog and checks the chosen name; true when the file may be written.
    bool chooseSaveFile();

    // Board drawing.
    void drawTileOutline(int x, int y, ui::Colour colour, bool currentLook);
    void invertCursorFrame(int x, int y);
    void selectButtonClick(ui::SpeedButton& sender);
    void hideToggleClick(ui::SpeedButton& sender);
    void casovaniTimer();

    // Mouse editing. The board's events in its own pixels; a press and a release act on the
    // cursor cell of the last move, whatever the button.
    void plochaMouseMove(int x, int y);
    void plochaMouseDown();
    void plochaMouseUp();
    void dvojklikTimer();
    void pridejKostkuClick(ui::SpeedButton& sender);
    void uberKostkuClick(ui::SpeedButton& sender);

    // Static components, in creation order.
    ui::Image plocha{"plocha"};
    ui::SpeedButton uberKostku{"uberKostku"};
    ui::SpeedButton ulozit{"ulozit"};
    ui::SpeedButton pridejKostku{"pridejKostku"};
    ui::SpeedButton nacist{"nacist"};
    ui::Timer casovani{"casovani"};
    ui::OpenDialog otevrit{"otevrit"};
    ui::SaveDialog zapsat{"zapsat"};
    ui::Timer dvojklik{"dvojklik"};

    // The layout model: firstLayer, currentLayer, totalTiles and solutionOrder.
    layout::Model model;

    // View state.
    std::uint8_t tileSize = 0;
    std::uint8_t cellSize = 0;
    std::uint8_t layerShift = 0; // 2 x the number of the layer drawn, at rest the current one's
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    bool cursorShown = false;
    std::array<ui::Colour, layout::kLayerCount> layerColours{}; // index = layer number - 1

    // Mouse state.
    bool buttonHeld = false;
    bool dragMoved = false;
    bool layerMoveMode = false;

    // Whether the layout differs from what the last successful load or save left: set by every
    // edit that changes tiles (a tile added or removed, a layer dragged, a layer's contents
    // moved up or down the stack). A successful load or save clears it (markLayoutSaved); a
    // failed one leaves it as it is. FormClose reads it.
    bool layoutChanged = false;
    void markLayoutSaved() { layoutChanged = false; }

    // Add mode while "+" is disabled, remove mode while "-" is.
    bool inAddMode() const { return !pridejKostku.enabled; }

    const os::CommandLine& commandLine() const { return commandLine_; }
    const std::filesystem::path& programDirectory() const { return programDirectory_; }

    // The layer's colour, by its number 1..7.
    ui::Colour colourOf(const layout::TLayer& layer) const {
        return layerColours[static_cast<std::size_t>(layer.number - 1)];
    }
    // A layer is hidden while its hide toggle is shown flat.
    static bool isHidden(const layout::TLayer& layer);

private:
    void createStaticComponents();
    void createLayerControls(layout::TLayer& layer);

    // Removal as the editor does it: the tile whose position is the cursor cell goes, the
    // board is redrawn and remove mode (255 ms) is set; nothing happens without such a tile.
    void removeTileAtCursor();
    // Whether a tile of the current layer stops the cursor at its cell (add mode: a tile
    // added there would overlap; remove mode: a tile lies exactly there).
    bool cursorMeetsTile() const;
    void dragCurrentLayer(int dx, int dy);
    // Moves the current layer's contents one layer down (rowGrew) or up the stack.
    void moveLayerContents(bool rowGrew);

    os::CommandLine commandLine_;
    std::filesystem::path programDirectory_;
};

} // namespace tilvard::editor
