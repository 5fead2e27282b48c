/*
 * Builds small layouts from lists of positions and checks a model against rules worked out a
 * second time from coordinates. The two checkers flatten the layers into one list of tiles and
 * recompute links or freeness by comparing tiles pairwise, so an error in the model's own
 * neighbour slots cannot hide itself. Both collect their findings as text, where an empty string
 * means that nothing was found. The work grows with the square of the tile count.
 */
#include "support/layout_fixture.h"

#include "layout/ranges.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tilvard::testing {

using layout::firstSlot;
using layout::SlotRole;
using layout::TLayer;
using layout::TTile;

// Stops at the first refusal; the tiles placed before it stay in the model.
void LayoutFixture::add(const std::vector<Place>& places) {
    for (const Place& place : places) {
        if (model.addTile(model.layer(place.layer), place.x, place.y) == nullptr) {
            throw std::logic_error("the model refused a tile of the fixture");
        }
    }
}

// Matches the exact grid point, so a point merely covered by a tile at (x - 1, y) gives null.
TTile* LayoutFixture::tileAt(const Place& place) const {
    for (TTile& tile : layout::tiles(*model.layer(place.layer))) {
        if (tile.x == place.x && tile.y == place.y) {
            return &tile;
        }
    }
    return nullptr;
}

Place placeOf(const TTile& tile) {
    return {tile.x, tile.y, tile.layer->number};
}

std::vector<Place> freeListOf(const TLayer& layer) {
    std::vector<Place> places;
    for (const TTile& tile : layout::freeTiles(layer)) {
        places.push_back(placeOf(tile));
    }
    return places;
}

std::vector<Place> chainOf(const TLayer& layer) {
    std::vector<Place> places;
    for (const TTile& tile : layout::tiles(layer)) {
        places.push_back(placeOf(tile));
    }
    return places;
}

std::string describe(const std::vector<Place>& places) {
    std::ostringstream text;
    for (const Place& place : places) {
        text << "{" << place.x << "," << place.y << "," << place.layer << "}";
    }
    return text.str();
}

namespace {

std::string describe(const TTile& tile) {
    std::ostringstream text;
    text << "(" << int{tile.x} << "," << int{tile.y} << ",L" << int{tile.layer->number} << ")";
    return text.str();
}

// The slot in which `tile` must hold `other`, from geometry; 0 when they are no neighbours.
int expectedSlot(const TTile& tile, int tileLayer, const TTile& other, int otherLayer) {
    const int dx = other.x - tile.x;
    const int dy = other.y - tile.y;
    if (otherLayer == tileLayer) {
        // Side neighbours sit exactly two columns away and at most one row off. Offsets dy -1 and
        // 0 share the first slot, since tiles at both would overlap; dy 1 takes the second. For a
        // tile at (4,4), a neighbour at (6,5) has dx 2 and dy 1 and gets the second right slot.
        if ((dx == 2 || dx == -2) && dy >= -1 && dy <= 1) {
            return firstSlot(dx == 2 ? SlotRole::right : SlotRole::left) + (dy == 1 ? 1 : 0);
        }
        return 0;
    }
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) {
        return 0;
    }
    // Four slots cover the quarters of the tile: dx 1 adds 2 and dy 1 adds 1, while -1 and 0 add
    // nothing. So dx 1, dy 0 gives the third slot and dx 1, dy 1 the fourth.
    if (otherLayer == tileLayer - 1) {
        return firstSlot(SlotRole::below) + (dx == 1 ? 2 : 0) + (dy == 1 ? 1 : 0);
    }
    if (otherLayer == tileLayer + 1) {
        return firstSlot(SlotRole::above) + (dx == 1 ? 2 : 0) + (dy == 1 ? 1 : 0);
    }
    return 0;
}

struct Located {
    const TTile* tile;
    int layer;
};

std::vector<Located> allTiles(const layout::Model& model) {
    std::vector<Located> tiles;
    for (const TLayer& layer : layout::layers(model)) {
        for (const TTile& tile : layout::tiles(layer)) {
            tiles.push_back({&tile, layer.number});
        }
    }
    return tiles;
}

// Free by geometry among the tiles still present.
bool freeByGeometry(const Located& candidate, const std::vector<Located>& present) {
    bool left = false;
    bool right = false;
    for (const Located& other : present) {
        if (other.tile == candidate.tile) {
            continue;
        }
        const int dx = other.tile->x - candidate.tile->x;
        const int dy = other.tile->y - candidate.tile->y;
        if (other.layer == candidate.layer + 1 && layout::overlaps(dx, dy, 0, 0)) {
            return false;
        }
        if (other.layer == candidate.layer && dy >= -1 && dy <= 1) {
            left = left || dx == -2;
            right = right || dx == 2;
        }
    }
    // One open side is enough: a tile with a left neighbour and none on the right is free.
    return !left || !right;
}

} // namespace

std::string invariantViolations(const layout::Model& model) {
    std::ostringstream problems;
    int layers = 0;
    int total = 0;
    const TLayer* previous = nullptr;
    for (const TLayer& layer : layout::layers(model)) {
        ++layers;
        // Layers are visited from the bottom up, so the running count must equal the number, and
        // `lower` must point at the layer just visited, or be null for the first.
        if (layer.number != layers || layer.lower != previous) {
            problems << "layer " << layers << " is numbered or linked wrongly; ";
        }
        int count = 0;
        for (const TTile& tile : layout::tiles(layer)) {
            ++count;
            if (tile.layer != &layer) {
                problems << describe(tile) << " refers to another layer; ";
            }
        }
        if (count != layer.tileCount) {
            problems << "layer " << layers << " counts " << int{layer.tileCount}
                     << " tiles but holds " << count << "; ";
        }
        total += count;
        previous = &layer;
    }
    if (layers != layout::kLayerCount) {
        problems << layers << " layers; ";
    }
    if (total != model.totalTiles) {
        problems << "totalTiles " << int{model.totalTiles} << " but " << total << " tiles; ";
    }

    const std::vector<Located> tiles = allTiles(model);
    for (const Located& a : tiles) {
        // Starts with every slot null, so a slot the geometry leaves unfilled must be null in the
        // model too; a stale link is reported like a missing one.
        std::array<const TTile*, layout::kSlotCount> expected{};
        for (const Located& b : tiles) {
            if (a.tile == b.tile) {
                continue;
            }
            if (a.layer == b.layer &&
                layout::overlaps(a.tile->x, a.tile->y, b.tile->x, b.tile->y)) {
                problems << describe(*a.tile) << " overlaps " << describe(*b.tile) << "; ";
            }
            if (const int slot = expectedSlot(*a.tile, a.layer, *b.tile, b.layer); slot != 0) {
                // Slots count from 1 and the array from 0, as slot 0 stands for no neighbour.
                expected[static_cast<std::size_t>(slot - 1)] = b.tile;
            }
        }
        for (int slot = 1; slot <= layout::kSlotCount; ++slot) {
            if (a.tile->neighbour(slot) != expected[static_cast<std::size_t>(slot - 1)]) {
                problems << describe(*a.tile) << " slot " << slot << " is wrong; ";
            }
        }
    }

    for (const TLayer& layer : layout::layers(model)) {
        std::set<const TTile*> listed;
        for (const TTile& tile : layout::freeTiles(layer)) {
            if (!listed.insert(&tile).second) {
                problems << describe(tile) << " is listed free twice; ";
            }
            if (tile.layer != &layer) {
                problems << describe(tile) << " is in a foreign free list; ";
            }
        }
        for (const TTile& tile : layout::tiles(layer)) {
            const bool free = freeByGeometry({&tile, layer.number}, tiles);
            if (free != (listed.count(&tile) == 1)) {
                problems << describe(tile)
                         << (free ? " is free but not listed; " : " is listed but not free; ");
            }
            // Tiles of this layer are struck off, so whatever is left afterwards came from the
            // free list but not from the chain.
            listed.erase(&tile);
        }
        if (!listed.empty()) {
            problems << "layer " << int{layer.number} << " lists tiles it does not hold; ";
        }
    }
    return problems.str();
}

std::string clearingOrderViolations(const layout::Model& model) {
    std::vector<Located> present = allTiles(model);
    const std::size_t total = present.size();
    // The loop below reads two entries a round, so an odd count would take it one entry past the
    // tiles.
    if (total != model.totalTiles || total % 2 != 0) {
        return "the layout has an odd or inconsistent tile count";
    }
    std::ostringstream problems;
    for (std::size_t position = 0; position < total; position += 2) {
        const TTile* pair[2] = {model.solutionOrder[position], model.solutionOrder[position + 1]};
        std::vector<Located> taken;
        for (const TTile* tile : pair) {
            // The lookup goes by address among the tiles still present, so a null entry or a tile
            // taken by an earlier pair ends the check here. A run through all pairs has therefore
            // used up every tile once.
            const auto found = std::find_if(present.begin(), present.end(),
                                            [tile](const Located& l) { return l.tile == tile; });
            if (found == present.end()) {
                problems << "position " << position + 1 << ": a tile that is not in play; ";
                return problems.str();
            }
            // Both tiles are tested before either is taken off, so a tile that only its own
            // partner would free counts as blocked.
            if (!freeByGeometry(*found, present)) {
                problems << "position " << position + 1 << ": " << describe(*tile)
                         << " is not free; ";
            }
            taken.push_back(*found);
        }
        // Both lookups succeed for a repeated tile; going on would search for it again after its
        // removal and erase the end iterator.
        if (pair[0] == pair[1]) {
            problems << "position " << position + 1 << ": the same tile twice; ";
            return problems.str();
        }
        for (const Located& gone : taken) {
            present.erase(std::find_if(present.begin(), present.end(),
                                       [&](const Located& l) { return l.tile == gone.tile; }));
        }
    }
    return problems.str();
}

} // namespace tilvard::testing
