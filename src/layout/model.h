#pragma once

#include "layout/limits.h"
#include "layout/slots.h"

#include <array>
#include <cstdint>

namespace tilvard::ui {
class SpeedButton;
class Image;
} // namespace tilvard::ui

// The layout model: seven stacked layers of tiles on a grid of square cells, the neighbour
// links between tiles and each layer's list of free tiles.
//
// Orders matter here: a layer's tile chain keeps insertion order and its free list keeps the
// order in which tiles last became free. Both reach the numbering, the searches and the saved
// files, so every operation below appends, unlinks and rechecks in one fixed order.
namespace tilvard::layout {

struct TTile;
struct TLayer;

// One entry of a layer's free list; refers to its tile without owning it.
struct TFreeEntry {
    TFreeEntry* next = nullptr;
    TTile* tile = nullptr;
};

// One placed tile. It covers the 2 x 2 cells from (x, y) to (x + 1, y + 1).
struct TTile {
    std::int8_t x = 0;
    std::int8_t y = 0;
    // Number within the layer: provisional after addTile, renumbered by numberTiles.
    std::uint8_t id = 0;
    std::array<TTile*, kSlotCount> neighbours{};
    TTile* next = nullptr;
    // Working flags of the searches; false at creation.
    bool removed = false;
    bool available = false;
    TLayer* layer = nullptr;

    TTile* neighbour(int slot) const { return neighbours[static_cast<std::size_t>(slot - 1)]; }
};

struct TLayer {
    TLayer* upper = nullptr;
    TLayer* lower = nullptr;
    TTile* tiles = nullptr; // chain by TTile::next, in insertion order
    std::uint8_t tileCount = 0;
    std::uint8_t number = 0; // 1 (bottom) .. 7 (top)
    // The editor's controls for this layer; the model never reads them.
    ui::SpeedButton* selectButton = nullptr;
    ui::SpeedButton* hideToggle = nullptr; // flat while the layer is hidden
    ui::Image* swatch = nullptr;
    TFreeEntry* freeList = nullptr;
};

// A tile is free when nothing lies on it (slots 9..12 empty) and one of its sides is open
// (slots 1 and 2 empty, or slots 3 and 4 empty).
bool isFree(const TTile& tile);

// Whether two tiles of one layer would share a cell.
inline bool overlaps(int x1, int y1, int x2, int y2) {
    const int dx = x1 - x2;
    const int dy = y1 - y2;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

// The model's state and operations. Records are created and destroyed explicitly by these
// operations; the destructor releases whatever is left.
class Model {
public:
    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model();

    TLayer* firstLayer = nullptr;
    TLayer* currentLayer = nullptr;
    std::uint8_t totalTiles = 0;
    // A clearing order, pair k at positions 2k - 1 and 2k; position p is index p - 1.
    std::array<TTile*, kMaxLayoutTiles> solutionOrder{};

    // Builds seven empty layers numbered 1..7 bottom-up; layer 1 becomes firstLayer and
    // currentLayer. Precondition: no layers exist.
    void createLayers();
    // Destroys every layer with its tiles and free entries.
    void destroyLayers();

    // The layer with the given number (1..7), or nullptr.
    TLayer* layer(int number) const;

    // Places a tile at (x, y) of the layer, links it to its neighbours and keeps the free lists
    // current. Refused (nullptr, nothing changes) when it would overlap a tile of the layer,
    // when x or y lies outside the signed 8-bit range, or when the layer or the whole layout
    // already holds kMaxTileCount tiles.
    TTile* addTile(TLayer* layer, int x, int y);

    // Removes the first tile of the layer whose position is exactly (x, y); false when none.
    bool removeTileAt(TLayer* layer, int x, int y);

    // Puts the tile into its layer's free list or takes it out, by isFree. With recheck, also
    // drops its side and lower neighbours (slots 1..8) that are no longer free.
    void updateFreeMembership(TTile* tile, TLayer* layer, bool recheck);
    // Unlinks and destroys the first free entry of the layer that refers to the tile.
    void dropFromFreeList(TLayer* layer, TTile* tile);
    // Destroys the layer's free entries and tiles without touching its fields.
    void releaseLayerStorage(TLayer* layer);
    // Empties every layer; the layer records stay.
    void clearAllLayers();
    // Takes the layer's tiles out of the model and returns their former chain, whose records
    // keep x, y and next (their slots are stale). The caller destroys the records.
    TTile* detachTiles(TLayer* layer);

    // Moves every tile of the layer by (dx, dy); ids become 1, 2, 3... in chain order. Refused
    // as a whole (false, nothing changes) when a tile would leave the signed 8-bit range.
    bool shiftLayer(TLayer* layer, int dx, int dy);
    // Exchanges the contents of two adjacent layers.
    void swapLayers(TLayer* layer, TLayer* other);

    // Makes this model's tiles an exact copy of the other's: every layer's chain in its order
    // with positions, ids and search flags, the neighbour slots, the free lists in their order,
    // the tile counts, the current layer (by number) and solutionOrder. This model's layer
    // records stay, with their editor controls. Creates the layers first when there are none.
    // Precondition: the other model has its seven layers.
    void copyTilesFrom(const Model& other);
};

} // namespace tilvard::layout
