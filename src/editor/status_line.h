#pragma once

#include "editor/live_check.h"

#include <string>

// The texts of the editor's two lines below the board, in Czech without diacritics. Both are
// one line in the window's font; what a designer needs comes first, so that it shows at the
// window's start width, and what may be cut at a narrow window comes last (the hints show all).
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

// The live check's verdict: empty while no check belongs to the layout (an empty layout),
// "pocitam..." while it runs, then "lze vyresit R %" (the random player's clear rate with one
// decimal) or "nelze vyresit".
std::string checkText(const LiveCheckState& check);
// The verdict with the reason's sentence of a "no" that has one ("nelze vyresit: " and the
// sentence); otherwise checkText.
std::string checkReasonText(const LiveCheckState& check);

// The status line: the counts, the mode and the tools in use, then the cursor cell and the
// view offset, for example
// "Kostek 24, vrstva 3: 8 | pridavani | vybrano 6 | osy obe | 5,7 | posun 0,0".
// An odd total is named (", lichy pocet"), an even one is the norm and is not.
std::string statusLineText(const StatusFacts& facts);

// The outcome line: the live check's verdict, the file's name (or that the layout has none
// yet), whether it has unsaved changes, and the last outcome's sentence, for example
// "lze vyresit 49.2 % | zelva.mjo, neulozene zmeny | Nacteno z "/hry/zelva.mjo": 144 kostek.".
// A "no" for a layout made after the last outcome (or with none) puts its reason in the
// outcome's place, first on the line: "nelze vyresit: <sentence> | zelva.mjo, neulozene zmeny".
struct OutcomeFacts {
    std::string fileName; // empty: not loaded from or saved to a file
    bool changed = false;
    std::string outcome;
    LiveCheckState check;
    // Whether the outcome tells of the layout the check ran on or of something after it.
    bool outcomeNewerThanCheck = false;
};
std::string outcomeLineText(const OutcomeFacts& facts);
// Whether the outcome line puts a "no"'s reason in the outcome's place.
bool showsReason(const OutcomeFacts& facts);

} // namespace tilvard::editor
