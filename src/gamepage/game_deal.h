#pragma once

#include "layout/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The deal a game page plays: every tile with its place and face, and one order in which the
// dealt layout can be cleared pair by pair.
namespace tilvard::gamepage {

// A tile as its file lists it.
struct FileTile {
    int layer = 0; // 1..7
    int x = 0;
    int y = 0;
    friend bool operator==(const FileTile&, const FileTile&) = default;
};

struct DealtTile {
    // The tile's index in its file's tile list, from 1.
    int number = 0;
    int layer = 0;
    int x = 0;
    int y = 0;
    int face = 0; // 1..42
    friend bool operator==(const DealtTile&, const DealtTile&) = default;
};

struct GameDeal {
    // The layout's own name (the page's title), not a file name made of it.
    std::string name;
    // In the order of the file's tile list.
    std::vector<DealtTile> tiles;
    // Tile numbers; pair k (from 1) at indexes 2k - 2 and 2k - 1. Each pair is free and
    // matching once the pairs before it are gone.
    std::vector<int> clearingOrder;
    // The generator state the search and the face deal started from; none for a deal that
    // its file holds.
    std::optional<std::uint32_t> seed;
    // Where the deal came from, for the page's footer when it is neither a file's nor a
    // seed's (the editor's); empty otherwise.
    std::string origin;
};

// A deal, or why the layout gets none: one Czech sentence in the words `kontrola` uses.
struct DealOutcome {
    std::optional<GameDeal> deal;
    std::string refusal;
};

// Deals the model as the generator job does: a clearing order found by the search, then the
// face deal along it, both drawing from the process's generator (the caller seeds it). The
// model holds the file's tiles, added in the order of `fileTiles`; a tile the model refused
// is not dealt. Refused, in kontrola's words, when the layout holds fewer than 2 or more than
// 144 tiles or cannot be cleared. Changes the model's search flags and solutionOrder.
DealOutcome dealBySearch(layout::Model& model, const std::vector<FileTile>& fileTiles,
                         const std::string& name);

// The deal a generated file holds: tile k of the file's list (its clearing order) shows
// faces[k]. Refused when the counts differ or the file's order does not clear the layout
// with those faces.
DealOutcome dealFromFile(const std::vector<FileTile>& fileTiles, const std::vector<int>& faces,
                         const std::string& name);

// What keeps a deal from being played to the end along its clearing order under the free
// rule of the layout model (a tile is free when nothing lies on it and one side is open), or
// nothing when every pair is free and matching in its turn and the order takes every tile
// once. Builds a model of its own.
std::optional<std::string> dealFault(const GameDeal& deal);

// "Nepovoleny pocet kostek (N; povoleno 2 az 144)." for a count outside 2..144, else nothing.
std::optional<std::string> tileCountRefusal(int tiles);

} // namespace tilvard::gamepage
