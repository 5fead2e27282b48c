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

// The main window and layout editor. It owns the layout model, the editor's view and mouse
// state and every control; the jobs that open it (editor, info) show it through a view, and
// the generator job uses it without ever showing it.
//
// All handlers run on one thread, one at a time, in the order the window delivers events.
class TForm1 : public ui::Form {
public:
    // Builds the static components and runs FormCreate. Argument 1 "generator" and argument 2
    // "lokal" change how loading and saving work; the program directory is where saves must
    // go.
    TForm1(os::CommandLine commandLine, std::filesystem::path programDirectory);
    ~TForm1() override;

    // Window events. FormClose releases the layout model; it returns false, releasing
    // nothing, when the window is to stay open.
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

    // Mouse editing.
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

    os::CommandLine commandLine_;
    std::filesystem::path programDirectory_;
};

} // namespace tilvard::editor
