#include "layout/model.h"

#include <unordered_map>

namespace tilvard::layout {
namespace {

std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

bool inPositionRange(int value) {
    return value >= kMinPosition && value <= kMaxPosition;
}

// Slot of a neighbour lying (dx, dy) away in the same layer: 1 + 2*[dx = +2] + [dy = +1].
int sideSlot(int dx, int dy) {
    return 1 + 2 * (dx == 2 ? 1 : 0) + (dy == 1 ? 1 : 0);
}

// Slot of a neighbour lying (dx, dy) away in an adjacent layer, from the first slot of its side.
int verticalSlot(int firstSlot, int dx, int dy) {
    return firstSlot + 2 * (dx == 1 ? 1 : 0) + (dy == 1 ? 1 : 0);
}

// The layer whose free list holds the neighbour in the given slot: slots 1..4 lie in the
// tile's own layer, slots 5..8 in the layer below.
TLayer* layerOfSlot(TLayer* layer, int slot) {
    return slot <= kLastSideSlot ? layer : layer->lower;
}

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
    for (int slot = kFirstAboveSlot; slot <= kSlotCount; ++slot) {
        if (tile.neighbour(slot) != nullptr) {
            return false;
        }
    }
    const bool leftOpen = tile.neighbour(1) == nullptr && tile.neighbour(2) == nullptr;
    const bool rightOpen = tile.neighbour(3) == nullptr && tile.neighbour(4) == nullptr;
    return leftOpen || rightOpen;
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
    for (TLayer* layer = firstLayer; layer != nullptr; layer = layer->upper) {
        if (layer->number == number) {
            return layer;
        }
    }
    return nullptr;
}

TTile* Model::addTile(TLayer* layer, int x, int y) {
    if (!inPositionRange(x) || !inPositionRange(y) || layer->tileCount >= kMaxTileCount ||
        totalTiles >= kMaxTileCount) {
        return nullptr;
    }
    TTile* last = nullptr;
    for (TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
        if (overlaps(x, y, tile->x, tile->y)) {
            return nullptr;
        }
        last = tile;
    }

    auto* added = new TTile;
    added->x = static_cast<std::int8_t>(x);
    added->y = static_cast<std::int8_t>(y);
    added->layer = layer;
    (last != nullptr ? last->next : layer->tiles) = added;
    ++totalTiles;
    ++layer->tileCount;
    added->id = layer->tileCount;

    for (TTile* other = layer->tiles; other != nullptr; other = other->next) {
        const int dx = other->x - x;
        const int dy = other->y - y;
        if (other != added && (dx == 2 || dx == -2) && dy >= -1 && dy <= 1) {
            added->neighbours[slotIndex(sideSlot(dx, dy))] = other;
            other->neighbours[slotIndex(sideSlot(-dx, -dy))] = added;
        }
    }
    if (layer->lower != nullptr) {
        for (TTile* below = layer->lower->tiles; below != nullptr; below = below->next) {
            const int dx = below->x - x;
            const int dy = below->y - y;
            if (overlaps(below->x, below->y, x, y)) {
                added->neighbours[slotIndex(verticalSlot(kFirstBelowSlot, dx, dy))] = below;
                below->neighbours[slotIndex(verticalSlot(kFirstAboveSlot, -dx, -dy))] = added;
            }
        }
    }
    if (layer->upper != nullptr) {
        for (TTile* above = layer->upper->tiles; above != nullptr; above = above->next) {
            const int dx = above->x - x;
            const int dy = above->y - y;
            if (overlaps(above->x, above->y, x, y)) {
                added->neighbours[slotIndex(verticalSlot(kFirstAboveSlot, dx, dy))] = above;
                above->neighbours[slotIndex(verticalSlot(kFirstBelowSlot, -dx, -dy))] = added;
            }
        }
    }
    updateFreeMembership(added, layer, true);
    return added;
}

void Model::updateFreeMembership(TTile* tile, TLayer* layer, bool recheck) {
    if (isFree(*tile)) {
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
    for (int slot = 1; slot < kFirstAboveSlot; ++slot) {
        TTile* const neighbour = tile->neighbour(slot);
        if (neighbour != nullptr && !isFree(*neighbour)) {
            updateFreeMembership(neighbour, layerOfSlot(layer, slot), false);
        }
    }
}

void Model::dropFromFreeList(TLayer* layer, TTile* tile) {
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
    const std::array<TTile*, kSlotCount> formerNeighbours = removed->neighbours;
    for (TTile* neighbour : formerNeighbours) {
        if (neighbour != nullptr) {
            unlinkFrom(neighbour, removed);
        }
    }
    *link = removed->next;
    --totalTiles;
    --layer->tileCount;
    dropFromFreeList(layer, removed);
    delete removed;
    for (int slot = 1; slot < kFirstAboveSlot; ++slot) {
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
    for (TLayer* layer = firstLayer; layer != nullptr; layer = layer->upper) {
        releaseLayerStorage(layer);
        layer->tiles = nullptr;
        layer->tileCount = 0;
        layer->freeList = nullptr;
    }
}

TTile* Model::detachTiles(TLayer* layer) {
    TTile* const chain = layer->tiles;
    totalTiles = static_cast<std::uint8_t>(totalTiles - layer->tileCount);
    layer->tiles = nullptr;
    destroyFreeList(layer->freeList);
    layer->tileCount = 0;
    layer->freeList = nullptr;

    for (TTile* tile = chain; tile != nullptr; tile = tile->next) {
        for (int slot = kFirstBelowSlot; slot <= kSlotCount; ++slot) {
            TTile* const neighbour = tile->neighbour(slot);
            if (neighbour == nullptr) {
                continue;
            }
            unlinkFrom(neighbour, tile);
            if (slot < kFirstAboveSlot) {
                updateFreeMembership(neighbour, layer->lower, false);
            }
        }
    }
    return chain;
}

bool Model::shiftLayer(TLayer* layer, int dx, int dy) {
    for (const TTile* tile = layer->tiles; tile != nullptr; tile = tile->next) {
        if (!inPositionRange(tile->x + dx) || !inPositionRange(tile->y + dy)) {
            return false;
        }
    }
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
    std::unordered_map<const TTile*, TTile*> copyOf;
    TLayer* target = firstLayer;
    for (const TLayer* source = other.firstLayer; source != nullptr && target != nullptr;
         source = source->upper, target = target->upper) {
        TTile** tail = &target->tiles;
        for (const TTile* tile = source->tiles; tile != nullptr; tile = tile->next) {
            auto* copy = new TTile(*tile);
            copy->next = nullptr;
            copy->layer = target;
            *tail = copy;
            tail = &copy->next;
            copyOf.emplace(tile, copy);
        }
        target->tileCount = source->tileCount;
        if (other.currentLayer == source) {
            currentLayer = target;
        }
    }
    target = firstLayer;
    for (const TLayer* source = other.firstLayer; source != nullptr && target != nullptr;
         source = source->upper, target = target->upper) {
        for (TTile* tile = target->tiles; tile != nullptr; tile = tile->next) {
            for (TTile*& neighbour : tile->neighbours) {
                neighbour = neighbour != nullptr ? copyOf.at(neighbour) : nullptr;
            }
        }
        TFreeEntry** tail = &target->freeList;
        for (const TFreeEntry* entry = source->freeList; entry != nullptr; entry = entry->next) {
            *tail = new TFreeEntry{nullptr, copyOf.at(entry->tile)};
            tail = &(*tail)->next;
        }
    }
    totalTiles = other.totalTiles;
    for (std::size_t i = 0; i < solutionOrder.size(); ++i) {
        const TTile* const tile = other.solutionOrder[i];
        const auto found = tile != nullptr ? copyOf.find(tile) : copyOf.end();
        solutionOrder[i] = found != copyOf.end() ? found->second : nullptr;
    }
}

} // namespace tilvard::layout
