#pragma once

#include "editor/Unit1.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tilvard::bench {

// An editor holding 144 tiles as a stepped pile: layer n holds a block of columns x rows,
// each tile touching its neighbours side by side, each block inset on the one below. Layer 1,
// the largest, is current.
inline std::unique_ptr<editor::TForm1> editorWithPile() {
    struct Block {
        int layer, columns, rows;
    };
    constexpr Block kPile[] = {{1, 10, 6}, {2, 8, 4}, {3, 6, 3}, {4, 5, 2},
                               {5, 4, 2},  {6, 3, 2}, {7, 5, 2}};
    auto form = std::make_unique<editor::TForm1>(os::CommandLine({"tilvard", "editor"}),
                                                 std::filesystem::temp_directory_path());
    for (const Block& block : kPile) {
        layout::TLayer* layer = form->model.layer(block.layer);
        const int inset = block.layer - 1;
        for (int row = 0; row < block.rows; ++row) {
            for (int column = 0; column < block.columns; ++column) {
                if (form->model.addTile(layer, 1 + inset + 2 * column, 1 + inset + 2 * row) ==
                    nullptr) {
                    throw std::logic_error("the pile does not fit");
                }
            }
        }
    }
    if (form->model.totalTiles != layout::kMaxLayoutTiles) {
        throw std::logic_error("the pile does not hold 144 tiles");
    }
    form->model.layer(1)->selectButton->click();
    return form;
}

// What every edit that changes the layout costs: the current layer's select button of the
// pile clicked, which redraws all 144 tiles.
inline void Redraw144Tiles(benchmark::State& state) {
    const auto form = editorWithPile();
    ui::SpeedButton& select = *form->model.currentLayer->selectButton;
    for (auto _ : state) {
        select.click();
        benchmark::DoNotOptimize(form->plocha.picture().pixels().data());
    }
}

} // namespace tilvard::bench
