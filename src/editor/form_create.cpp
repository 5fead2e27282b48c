#include "Unit1.h"
#include "editor/board_picture.h"
#include "editor/import_export.h"
#include "layout/ranges.h"
#include "random/random.h"

namespace tilvard::editor {
namespace {

constexpr int kLayerRowTop = 96;
constexpr int kLayerRowStep = 19;

void setFont(ui::SpeedButton& button, int height) {
    button.font.name = "MS Sans Serif";
    button.font.height = height;
}

bool inGeneratorJob(const os::CommandLine& commandLine) {
    return commandLine.argument(1) == "generator";
}

} // namespace

TForm1::TForm1(os::CommandLine commandLine, std::filesystem::path programDirectory)
    : commandLine_(std::move(commandLine)), programDirectory_(std::move(programDirectory)) {
    createStaticComponents();
    FormCreate();
    // The status line and the outcome line lie below the area the board and the buttons fill,
    // which stays as it was; the window grows by their height.
    add(stav).setBounds(0, clientHeight, clientWidth - kPlayButtonWidth, kStatusLineHeight);
    stav.font = font;
    add(vysledek).setBounds(0, clientHeight + kStatusLineHeight, clientWidth, kStatusLineHeight);
    vysledek.font = font;
    add(hrat).setBounds(clientWidth - kPlayButtonWidth, clientHeight, kPlayButtonWidth,
                        kStatusLineHeight);
    hrat.caption = "Hrat";
    hrat.hint = "Zahrat si rozlozeni v prohlizeci (F5): rozda ho jako ulozeni lokal a otevre "
                "stranku hry z docasneho adresare";
    hrat.font = font;
    hrat.onClick = [this](ui::SpeedButton&) { deliver([this] { playInBrowser(); }); };
    clientHeight += 2 * kStatusLineHeight;
    // The window may grow, the board with it in whole cells; never below this start size.
    resizable = true;
    minClientWidth = clientWidth;
    minClientHeight = clientHeight;
    sizeStep = cellSize;
    onResize = [this](int width, int height) {
        deliver([this, width, height] { FormResize(width, height); });
    };
    // The export dialog came with the peer formats, after everything the window had before.
    add(exportovat).filter = exportDialogFilter();
    liveCheckEnabled = !inGeneratorJob(commandLine_);
    onKeyDown = [this](const ui::KeyPress& key) { deliver([this, key] { keyDown(key); }); };
    // The wheel pans the view a cell per notch, as the arrow keys do.
    onWheel = [this](int dx, int dy) { panView(dx, dy); };
    ready_ = true;
    updateStatusLine();
}

TForm1::~TForm1() {
    stopBackgroundWork();
}

bool TForm1::isHidden(const layout::TLayer& layer) {
    return layer.hideToggle != nullptr && layer.hideToggle->flat;
}

// The window's designed properties and its static components, in creation order. Every
// handler runs through deliver, as the window delivers events.
void TForm1::createStaticComponents() {
    clientWidth = 425;
    clientHeight = 233;
    toolWindow = true;
    centredOnScreen = true;
    caption = kCreditLine;
    font = ui::Font{"MS Sans Serif", -11, ui::clWindowText};

    add(plocha).setBounds(32, 0, 393, 233);
    plocha.cursor = ui::Cursor::Cross;
    plocha.onMouseDown = [this](int x, int y) {
        deliver([this, x, y] {
            // A selection or a fill starts where the pointer is pressed, also on a tile the
            // cursor did not enter before Shift or Ctrl went down.
            if (plocha.modifiers.shift || plocha.modifiers.control) {
                plochaMouseMove(x, y);
            }
            plochaMouseDown();
        });
    };
    plocha.onMouseMove = [this](int x, int y) { deliver([this, x, y] { plochaMouseMove(x, y); }); };
    plocha.onMouseUp = [this](int, int) { deliver([this] { plochaMouseUp(); }); };

    const auto handler = [this](void (TForm1::*method)(ui::SpeedButton&)) {
        return [this, method](ui::SpeedButton& sender) {
            deliver([this, method, &sender] { (this->*method)(sender); });
        };
    };

    add(uberKostku).setBounds(0, 64, 25, 25);
    uberKostku.caption = "-";
    uberKostku.hint = "Odebirat kostky (klavesa -)";
    setFont(uberKostku, -27);
    uberKostku.onClick = handler(&TForm1::uberKostkuClick);

    add(ulozit).setBounds(0, 0, 25, 17);
    ulozit.caption = "<<";
    ulozit.hint = "Ulozit rozlozeni do souboru (Ctrl+S)";
    ulozit.font = font;
    ulozit.enabled = false;
    ulozit.onClick = handler(&TForm1::ulozitClick);

    add(pridejKostku).setBounds(0, 40, 25, 25);
    pridejKostku.caption = "+";
    pridejKostku.hint = "Pridavat kostky (klavesa +)";
    setFont(pridejKostku, -27);
    pridejKostku.enabled = false;
    pridejKostku.onClick = handler(&TForm1::pridejKostkuClick);

    add(nacist).setBounds(0, 16, 25, 17);
    nacist.caption = ">>";
    nacist.hint = "Nacist rozlozeni ze souboru (Ctrl+O)";
    nacist.font = font;
    nacist.onClick = handler(&TForm1::nacistClick);

    add(casovani);
    casovani.interval = 255;
    casovani.enabled = true;
    casovani.onTimer = [this] { deliver([this] { casovaniTimer(); }); };

    add(otevrit).filter = openDialogFilter();
    add(zapsat).filter = kLayoutFilter;

    add(dvojklik);
    dvojklik.interval = 511;
    dvojklik.enabled = false;
    dvojklik.onTimer = [this] { deliver([this] { dvojklikTimer(); }); };
}

// One row of controls for a layer: its numbered select button, its colour swatch and, under
// the swatch, its hide toggle. Every swatch gets its own 6 x 11 bitmap filled with the colour.
void TForm1::createLayerControls(layout::TLayer& layer) {
    const int number = layer.number;
    const int top = kLayerRowTop + kLayerRowStep * (number - 1);
    const ui::Colour colour = colourOf(layer);

    auto& select = create<ui::SpeedButton>("vrstva" + std::to_string(number));
    select.setBounds(0, top, 19, 17);
    select.caption = std::to_string(number);
    select.hint = "Vrstva " + std::to_string(number) + " (klavesa " + std::to_string(number) + ")";
    select.font = font;
    select.font.height = ui::Font::heightForPoints(10);
    select.font.colour = colour;
    select.tag = number;
    select.enabled = number != 1; // no layer record exists yet when layer 1's button is made
    select.onClick = [this](ui::SpeedButton& sender) {
        deliver([this, &sender] {
            // A change of layer ends the double-click window, as a cursor move does: a press on
            // the new layer is a first press.
            if (model.currentLayer != nullptr && sender.tag != model.currentLayer->number) {
                dvojklik.enabled = false;
            }
            selectButtonClick(sender);
        });
    };

    auto& swatch = create<ui::Image>("barva" + std::to_string(number));
    swatch.setBounds(19, top, 6, 11);
    swatch.hint = "Barva vrstvy " + std::to_string(number);
    swatch.setPicture(ui::Bitmap(6, 11));
    ui::Canvas& canvas = swatch.canvas();
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.brush = {ui::BrushStyle::Solid, colour};
    canvas.fillRectangle(0, 0, 7, 12);

    auto& hide = create<ui::SpeedButton>("skryt" + std::to_string(number));
    hide.setBounds(19, top + 11, 6, 6);
    hide.hint = "Skryt nebo ukazat vrstvu " + std::to_string(number);
    hide.flat = false;
    hide.onClick = [this](ui::SpeedButton& sender) {
        deliver([this, &sender] { hideToggleClick(sender); });
    };

    layer.selectButton = &select;
    layer.swatch = &swatch;
    layer.hideToggle = &hide;
}

void TForm1::FormCreate() {
    for (int number = 1; number <= layout::kLayerCount; ++number) {
        layerColours[static_cast<std::size_t>(number - 1)] = layerColour(number);
    }

    model.createLayers();
    for (layout::TLayer& layer : layout::layers(model)) {
        createLayerControls(layer);
    }
    model.currentLayer = model.firstLayer;

    tileSize = 26;
    cellSize = static_cast<std::uint8_t>(tileSize / 2);
    plocha.setPicture(ui::Bitmap(16 * tileSize, 10 * tileSize));
    cursorX = 1;
    cursorY = 1;

    model.firstLayer->selectButton->click(); // black board, layer 1 current
    pridejKostku.click();                    // add mode
    // The part of the cursor frame at cell (1, 1) of layer 1 that lies on the bitmap.
    plocha.canvas().fillRectangle(2, 0, 28, 24);

    model.totalTiles = 0;
    random::seedRandom();
    cursorShown = true;
    dragMoved = false;
    buttonHeld = false;
    layerMoveMode = false;
}

bool TForm1::FormClose() {
    if (layoutChanged && !ask(kUnsavedQuestion)) {
        return false;
    }
    stopBackgroundWork();
    model.destroyLayers();
    layoutChanged = false; // nothing is left to lose
    return true;
}

} // namespace tilvard::editor
