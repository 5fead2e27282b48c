/*
 * Keeps the tile chains, neighbour slots, counters and free lists of the layer stack in step while
 * tiles are added, removed, shifted, swapped or copied. addTile appends a record, writes each link
 * at both ends and then updates the free lists; removeTileAt unlinks first and rechecks the former
 * neighbours afterwards. shiftLayer and swapLayers detach whole chains and feed the old
 * coordinates back through addTile. Free status is worked out from the slots alone, so links must
 * be final before a recheck.
 */
#include "layout/model.h"

#include "layout/ranges.h"

#include <unordered_map>

namespace tilvard::layout {
namespace {

std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

bool inPositionRange(int value) {
    return value >= kMinPosition && value <= kMaxPosition;
}

// Slot of a neighbour lying (dx, dy) away in the same layer (dx = -2 or +2): the side's first
// slot for dy -1 or 0, its second for dy +1.
int sideSlot(int dx, int dy) {
    // dy -1 and 0 can share a slot: tiles at both offsets would overlap each other, and addTile
    // refuses that. Example: dx = -2, dy = +1 gives 1 + 1 = slot 2.
    return firstSlot(dx == 2 ? SlotRole::right : SlotRole::left) + (dy == 1 ? 1 : 0);
}

// Slot of a neighbour lying (dx, dy) away in the layer below or above: first slot of the role
// + 2*[dx = +1] + [dy = +1].
int verticalSlot(SlotRole role, int dx, int dy) {
    // Offsets -1 and 0 fall together on either axis, again without collisions, since two such
    // tiles of one layer would overlap. Example: above, dx = +1, dy = -1 gives 9 + 2 + 0 = slot
    // 11.
    return firstSlot(role) + 2 * (dx == 1 ? 1 : 0) + (dy == 1 ? 1 : 0);
}

// The layer whose free list holds the neighbour in the given side or lower slot.
TLayer* layerOfSlot(TLayer* layer, int slot) {
    // Valid for slots 1..8 only; a slot of the layer above would wrongly map to the lower layer.
    return isSideSlot(slot) ? layer : layer->lower;
}

// Whether every slot of the role is empty.
bool noneIn(const TTile& tile, SlotRole role) {
    for (int slot = firstSlot(role); slot <= lastSlot(role); ++slot) {
        if (tile.neighbour(slot) != nullptr) {
            return false;
        }
    }
    return true;
}

// The slots whose neighbours may stop being free when a tile arrives or goes: the sides and
// the layer below.
constexpr int kFirstCoveredSlot = firstSlot(SlotRole::left);
// Tiles above are left out because isFree does not look at the slots below a tile.
constexpr int kLastCoveredSlot = lastSlot(SlotRole::below);

// Stopping at the first match is enough: an offset maps to one slot, so a tile appears at most
// once among another's neighbours.
void unlinkFrom(TTile* neighbour, const TTile* tile) {
    for (TTile*& entry : neighbour->neighbours) {
        if (entry == tile) {
            entry = nullptr;
            return;
        }
    }
}

void destroyFreeList(TFreeEntry* entry) {
    while (entry != nullptr) {
        TFreeEntry* const next = entry->next;
        delete entry;
        entry = next;
    }
}

void destroyChain(TTile* chain) {
    while (chain != nullptr) {
        TTile* const next = chain->next;
        delete chain;
        chain = next;
    }
}

} // namespace

bool isFree(const TTile& tile) {
    return noneIn(tile, SlotRole::above) &&
           (noneIn(tile, SlotRole::left) || noneIn(tile, SlotRole::right));
}

Model::~Model() {
    destroyLayers();
}

void Model::createLayers() {
    TLayer* previous = nullptr;
    for (int number = 1; number <= kLayerCount; ++number) {
        auto* created = new TLayer;
        created->number = static_cast<std::uint8_t>(number);
        created->lower = previous;
        if (previous != nullptr) {
            previous->upper = created;
        } else {
            firstLayer = created;
        }
        previous = created;
    }
    currentLayer = firstLayer;
    totalTiles = 0;
}

void Model::destroyLayers() {
    TLayer* layer = firstLayer;
    while (layer != nullptr) {
        TLayer* const upper = layer->upper;
        releaseLayerStorage(layer);
        delete layer;
        layer = upper;
    }
    firstLayer = nullptr;
    currentLayer = nullptr;
    totalTiles = 0;
}

TLayer* Model::layer(int number) const {
    for (TLayer& layer : layers(*this)) {
        if (layer.number == number) {
            return &layer;
        }
    }
    return nullptr;
}

TTile* Model::addTile(TLayer* layer, int x, int y) {
    // Checked before anything is allocated or linked; a 256th tile would wrap the 8-bit counters
    // to 0.
    if (!inPositionRange(x) || !inPositionRange(y) || layer->tileCount >= kMaxTileCount ||
        totalTiles >= kMaxTileCount) {
        return nullptr;
    }
    // The overlap walk also leaves last at the end of the chain, so appending needs no second
    // walk.
    TTile* last = nullptr;
    for (TTile& tile : tiles(*layer)) {
        if (overlaps(x, y, tile.x, tile.y)) {
            return nullptr;
        }
        last = &tile;
    }

    auto* added = new TTile;
    added->x = static_cast<std::int8_t>(x);
    added->y = static_cast<std::int8_t>(y);
    added->layer = layer;
    (last != nullptr ? last->next : layer->tiles) = added;
    ++totalTiles;
    ++layer->tileCount;
    // Not unique after removals: with ids 1, 2, 3, removing the first tile and adding another
    // brings the count back to 3 and yields a second id 3.
    added->id = layer->tileCount;

    // Each link is written from both ends, the far end with negated offsets. Example: new tile at
    // (4, 4), other at (6, 3): dx = 2, dy = -1 fills slot 3 here, and (-2, +1) fills slot 2 there.
    for (TTile& other : tiles(*layer)) {
        const int dx = other.x - x;
        const int dy = other.y - y;
        if (&other != added && (dx == 2 || dx == -2) && dy >= -1 && dy <= 1) {
            added->neighbours[slotIndex(sideSlot(dx, dy))] = &other;
            other.neighbours[slotIndex(sideSlot(-dx, -dy))] = added;
        }
    }
    // Example: new tile at (4, 4), lower tile at (5, 4): dx = 1, dy = 0 fills slot 5 + 2 = 7 here,
    // and (-1, 0) fills slot 9 there.
    if (layer->lower != nullptr) {
        for (TTile& below : tiles(*layer->lower)) {
            const int dx = below.x - x;
            const int dy = below.y - y;
            if (overlaps(below.x, below.y, x, y)) {
                added->neighbours[slotIndex(verticalSlot(SlotRole::below, dx, dy))] = &below;
                below.neighbours[slotIndex(verticalSlot(SlotRole::above, -dx, -dy))] = added;
            }
        }
    }
    if (layer->upper != nullptr) {
        for (TTile& above : tiles(*layer->upper)) {
            const int dx = above.x - x;
            const int dy = above.y - y;
            if (overlaps(above.x, above.y, x, y)) {
                added->neighbours[slotIndex(verticalSlot(SlotRole::above, dx, dy))] = &above;
                above.neighbours[slotIndex(verticalSlot(SlotRole::below, -dx, -dy))] = added;
            }
        }
    }
    // Runs after all links are set. A new tile can only block or cover others, so the recheck
    // needs to drop neighbours but never to add them.
    updateFreeMembership(added, layer, true);
    return added;
}

void Model::updateFreeMembership(TTile* tile, TLayer* layer, bool recheck) {
    if (isFree(*tile)) {
        // Stops at the tile's own entry or at the null link ending the list. A tile already listed
        // thus keeps its place, and a newly free one goes to the end.
        TFreeEntry** link = &layer->freeList;
        while (*link != nullptr && (*link)->tile != tile) {
            link = &(*link)->next;
        }
        if (*link == nullptr) {
            *link = new TFreeEntry{nullptr, tile};
        }
    } else {
        dropFromFreeList(layer, tile);
    }
    if (!recheck) {
        return;
    }
    for (int slot = kFirstCoveredSlot; slot <= kLastCoveredSlot; ++slot) {
        TTile* const neighbour = tile->neighbour(slot);
        // Only neighbours that are not free are passed on, so this call can only drop them;
        // recheck = false keeps it from spreading further.
        if (neighbour != nullptr && !isFree(*neighbour)) {
            updateFreeMembership(neighbour, layerOfSlot(layer, slot), false);
        }
    }
}

void Model::dropFromFreeList(TLayer* layer, TTile* tile) {
    // Walking the links rather than the entries lets the head be unlinked like any other entry. A
    // tile that is not listed changes nothing.
    TFreeEntry** link = &layer->freeList;
    while (*link != nullptr) {
        TFreeEntry* const entry = *link;
        if (entry->tile == tile) {
            *link = entry->next;
            delete entry;
            return;
        }
        link = &entry->next;
    }
}

bool Model::removeTileAt(TLayer* layer, int x, int y) {
    TTile** link = &layer->tiles;
    while (*link != nullptr && ((*link)->x != x || (*link)->y != y)) {
        link = &(*link)->next;
    }
    TTile* const removed = *link;
    if (removed == nullptr) {
        return false;
    }
    // Copied because the record is destroyed before its former neighbours are rechecked.
    const std::array<TTile*, kSlotCount> formerNeighbours = removed->neighbours;
    for (TTile* neighbour : formerNeighbours) {
        if (neighbour != nullptr) {
            unlinkFrom(neighbour, removed);
        }
    }
    *link = removed->next;
    --totalTiles;
    --layer->tileCount;
    // Must precede the delete, or the free list would keep an entry for a destroyed tile.
    dropFromFreeList(layer, removed);
    delete removed;
    // Removal can only open sides or uncover tiles, so this adds the newly free ones, in slot
    // order, which fixes their order in the free lists.
    for (int slot = kFirstCoveredSlot; slot <= kLastCoveredSlot; ++slot) {
        TTile* const neighbour = formerNeighbours[slotIndex(slot)];
        if (neighbour != nullptr) {
            updateFreeMembership(neighbour, layerOfSlot(layer, slot), false);
        }
    }
    return true;
}

void Model::releaseLayerStorage(TLayer* layer) {
    destroyFreeList(layer->freeList);
    destroyChain(layer->tiles);
}

void Model::clearAllLayers() {
    totalTiles = 0;
    for (TLayer& layer : layers(*this)) {
        releaseLayerStorage(&layer);
        layer.tiles = nullptr;
        layer.tileCount = 0;
        layer.freeList = nullptr;
    }
}

TTile* Model::detachTiles(TLayer* layer) {
    TTile* const chain = layer->tiles;
    totalTiles = static_cast<std::uint8_t>(totalTiles - layer->tileCount);
    layer->tiles = nullptr;
    destroyFreeList(layer->freeList);
    layer->tileCount = 0;
    layer->freeList = nullptr;

    // Side slots are skipped because those neighbours leave with the same chain. Tiles above and
    // below stay in the model, so their links back must be cleared.
    for (TTile& tile : layout::chain(chain)) {
        for (int slot = firstSlot(SlotRole::below); slot <= lastSlot(SlotRole::above); ++slot) {
            TTile* const neighbour = tile.neighbour(slot);
            if (neighbour == nullptr) {
                continue;
            }
            unlinkFrom(neighbour, &tile);
            // A lower tile joins its free list only once the last tile covering it has been
            // unlinked, as isFree wants all four upper slots empty. Tiles above need no recheck.
            if (slotRole(slot) == SlotRole::below) {
                updateFreeMembership(neighbour, layer->lower, false);
            }
        }
    }
    return chain;
}

bool Model::shiftLayer(TLayer* layer, int dx, int dy) {
    // All tiles are checked before the first is detached, so a refusal leaves the layer whole. The
    // sums are ints: x = 126 with dx = 2 gives 128 and is refused, not wrapped.
    for (const TTile& tile : tiles(*layer)) {
        if (!inPositionRange(tile.x + dx) || !inPositionRange(tile.y + dy)) {
            return false;
        }
    }
    // addTile cannot refuse here: the range is checked, detaching has lowered the counts, and a
    // common offset creates no overlaps. The tiles become new records, so earlier pointers to them
    // do not survive and their search flags start false.
    TTile* record = detachTiles(layer);
    while (record != nullptr) {
        addTile(layer, record->x + dx, record->y + dy);
        TTile* const next = record->next;
        delete record;
        record = next;
    }
    return true;
}

void Model::swapLayers(TLayer* layer, TLayer* other) {
    // Both layers are emptied before either is refilled; otherwise incoming tiles would meet the
    // old ones and be refused where they overlap.
    TTile* fromLayer = detachTiles(layer);
    TTile* fromOther = detachTiles(other);
    const auto moveInto = [this](TLayer* target, TTile* record) {
        while (record != nullptr) {
            addTile(target, record->x, record->y);
            TTile* const next = record->next;
            delete record;
            record = next;
        }
    };
    moveInto(other, fromLayer);
    moveInto(layer, fromOther);
}

void Model::copyTilesFrom(const Model& other) {
    if (firstLayer == nullptr) {
        createLayers();
    }
    clearAllLayers();
    // Maps each source record to its copy, to translate pointers that still lead into the other
    // model.
    std::unordered_map<const TTile*, TTile*> copyOf;
    for (const TLayer& source : layers(other)) {
        TLayer* const target = layer(source.number);
        TTile** tail = &target->tiles;
        for (const TTile& tile : tiles(source)) {
            // Takes over position, id, flags and neighbour slots; the slots keep pointing at
            // source tiles until the second pass.
            auto* copy = new TTile(tile);
            copy->next = nullptr;
            copy->layer = target;
            *tail = copy;
            tail = &copy->next;
            copyOf.emplace(&tile, copy);
        }
        target->tileCount = source.tileCount;
        if (other.currentLayer == &source) {
            currentLayer = target;
        }
    }
    // Needs the complete map: a tile's upper slots refer to a layer that the first pass copies
    // only later.
    for (const TLayer& source : layers(other)) {
        TLayer* const target = layer(source.number);
        for (TTile& tile : tiles(*target)) {
            for (TTile*& neighbour : tile.neighbours) {
                neighbour = neighbour != nullptr ? copyOf.at(neighbour) : nullptr;
            }
        }
        // Rebuilt entry by entry, not through updateFreeMembership, which would lose the order in
        // which tiles became free.
        TFreeEntry** tail = &target->freeList;
        for (const TTile& tile : freeTiles(source)) {
            *tail = new TFreeEntry{nullptr, copyOf.at(&tile)};
            tail = &(*tail)->next;
        }
    }
    totalTiles = other.totalTiles;
    for (std::size_t i = 0; i < solutionOrder.size(); ++i) {
        // Looked up by address without being dereferenced; an entry that matches no tile in the
        // other model's chains becomes null.
        const TTile* const tile = other.solutionOrder[i];
        const auto found = tile != nullptr ? copyOf.find(tile) : copyOf.end();
        solutionOrder[i] = found != copyOf.end() ? found->second : nullptr;
    }
}

} // namespace tilvard::layout
