#pragma once

#include "editor/live_check.h"

#include <string>

// The text of the editor's status line, one line in Czech without diacritics, for example
// "Kostek 24, ve vrstve 3: 8, sudy pocet | 5,7 | pridavani | posun 0,0 | lze vyresit, hrac 49.2 %".
namespace tilvard::editor {

struct StatusFacts {
    int totalTiles = 0;
    int currentLayer = 1;
    int currentLayerTiles = 0;
    int cursorX = 1;
    int cursorY = 1;
    bool addMode = true;
    int viewX = 0;
    int viewY = 0;
    LiveCheckState check;
    // The tiles free in the whole layout, while the board highlights them; -1 otherwise.
    int freeTiles = -1;
    // The operations on many tiles: the selection's size and the symmetric drawing's mode (0
    // off, 1 vertical axis, 2 horizontal, 3 both).
    int selectedTiles = 0;
    int symmetry = 0;
};

// The live check's part: empty while no check belongs to the layout (an empty layout),
// "pocitam..." while it runs, then "lze vyresit, hrac R %" (the random player's rate with one
// decimal) or "nelze vyresit: " and the reason's sentence.
std::string checkText(const LiveCheckState& check);

std::string statusLineText(const StatusFacts& facts);

// The outcome line: the file's name (or that the layout has none yet), whether it has unsaved
// changes, and the last outcome's sentence, for example
// "zelva.mjo, neulozene zmeny | Nacteno z "/hry/zelva.mjo": 144 kostek.".
struct OutcomeFacts {
    std::string fileName; // empty: not loaded from or saved to a file
    bool changed = false;
    std::string outcome;
};
std::string outcomeLineText(const OutcomeFacts& facts);

} // namespace tilvard::editor
