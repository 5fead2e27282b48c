#pragma once

#include "layout/model.h"
#include "ui/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The editor's view and mouse state, apart from the window that holds it, so that code that
// draws or reads the board needs neither the controls nor the form.
namespace tilvard::editor {

// What the board drawing needs to know about the view.
struct BoardViewState {
    std::uint8_t tileSize = 0;
    std::uint8_t cellSize = 0;
    std::uint8_t layerShift = 0; // 2 x the number of the layer drawn, at rest the current one's
    std::int32_t cursorX = 0;
    std::int32_t cursorY = 0;
    bool cursorShown = false;
    std::array<ui::Colour, layout::kLayerCount> layerColours{}; // index = layer number - 1

    // The layer's colour, by its number 1..7.
    ui::Colour colourOf(const layout::TLayer& layer) const {
        return layerColours[static_cast<std::size_t>(layer.number - 1)];
    }
};

// The state of the present press on the board.
struct MouseState {
    bool buttonHeld = false;
    bool dragMoved = false;
    bool layerMoveMode = false;
};

} // namespace tilvard::editor
