#include "Unit1.h"
#include "random/random.h"

namespace tilvard::editor {
namespace {

constexpr int kLayerRowTop = 96;
constexpr int kLayerRowStep = 19;

void setFont(ui::SpeedButton& button, int height) {
    button.font.name = "MS Sans Serif";
    button.font.height = height;
}

} // namespace

TForm1::TForm1(os::CommandLine commandLine, std::filesystem::path programDirectory)
    : commandLine_(std::move(commandLine)), programDirectory_(std::move(programDirectory)) {
    createStaticComponents();
    FormCreate();
}

TForm1::~TForm1() = default;

bool TForm1::isHidden(const layout::TLayer& layer) {
    return layer.hideToggle != nullptr && layer.hideToggle->flat;
}

// The window's designed properties and its static components, in creation order.
void TForm1::createStaticComponents() {
    clientWidth = 425;
    clientHeight = 233;
    toolWindow = true;
    centredOnScreen = true;
    caption = kCreditLine;
    font = ui::Font{"MS Sans Serif", -11, ui::clWindowText};

    add(plocha).setBounds(32, 0, 393, 233);
    plocha.cursor = ui::Cursor::Cross;
    plocha.onMouseDown = [this](int, int) { plochaMouseDown(); };
    plocha.onMouseMove = [this](int x, int y) { plochaMouseMove(x, y); };
    plocha.onMouseUp = [this](int, int) { plochaMouseUp(); };

    add(uberKostku).setBounds(0, 64, 25, 25);
    uberKostku.caption = "-";
    setFont(uberKostku, -27);
    uberKostku.onClick = [this](ui::SpeedButton& sender) { uberKostkuClick(sender); };

    add(ulozit).setBounds(0, 0, 25, 17);
    ulozit.caption = "<<";
    ulozit.font = font;
    ulozit.enabled = false;
    ulozit.onClick = [this](ui::SpeedButton& sender) { ulozitClick(sender); };

    add(pridejKostku).setBounds(0, 40, 25, 25);
    pridejKostku.caption = "+";
    setFont(pridejKostku, -27);
    pridejKostku.enabled = false;
    pridejKostku.onClick = [this](ui::SpeedButton& sender) { pridejKostkuClick(sender); };

    add(nacist).setBounds(0, 16, 25, 17);
    nacist.caption = ">>";
    nacist.font = font;
    nacist.onClick = [this](ui::SpeedButton& sender) { nacistClick(sender); };

    add(casovani);
    casovani.interval = 255;
    casovani.enabled = true;
    casovani.onTimer = [this] { casovaniTimer(); };

    add(otevrit).filter = kLayoutFilter;
    add(zapsat).filter = kLayoutFilter;

    add(dvojklik);
    dvojklik.interval = 511;
    dvojklik.enabled = false;
    dvojklik.onTimer = [this] { dvojklikTimer(); };
}

// One row of controls for a layer: its numbered select button, its colour swatch and, under
// the swatch, its hide toggle. `swatchBitmap` is the picture every swatch starts from.
void TForm1::createLayerControls(layout::TLayer& layer) {
    const int number = layer.number;
    const int top = kLayerRowTop + kLayerRowStep * (number - 1);
    const ui::Colour colour = colourOf(layer);

    auto& select = create<ui::SpeedButton>("vrstva" + std::to_string(number));
    select.setBounds(0, top, 19, 17);
    select.caption = std::to_string(number);
    select.font = font;
    select.font.height = ui::Font::heightForPoints(10);
    select.font.colour = colour;
    select.tag = number;
    select.enabled = number != 1; // no layer record exists yet when layer 1's button is made
    select.onClick = [this](ui::SpeedButton& sender) { selectButtonClick(sender); };

    auto& swatch = create<ui::Image>("barva" + std::to_string(number));
    swatch.setBounds(19, top, 6, 11);
    swatch.setPicture(ui::Bitmap(6, 11));
    ui::Canvas& canvas = swatch.canvas();
    canvas.pen.style = ui::PenStyle::Clear;
    canvas.brush = {ui::BrushStyle::Solid, colour};
    canvas.fillRectangle(0, 0, 7, 12);

    auto& hide = create<ui::SpeedButton>("skryt" + std::to_string(number));
    hide.setBounds(19, top + 11, 6, 6);
    hide.flat = false;
    hide.onClick = [this](ui::SpeedButton& sender) { hideToggleClick(sender); };

    layer.selectButton = &select;
    layer.swatch = &swatch;
    layer.hideToggle = &hide;
}

void TForm1::FormCreate() {
    layerColours = {ui::clYellow, ui::clAqua, ui::clBlue,   ui::clRed,
                    ui::clSilver, ui::clLime, ui::clFuchsia};

    model.createLayers();
    for (layout::TLayer* layer = model.firstLayer; layer != nullptr; layer = layer->upper) {
        createLayerControls(*layer);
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
    model.destroyLayers();
    layoutChanged = false; // nothing is left to lose
    return true;
}

} // namespace tilvard::editor
