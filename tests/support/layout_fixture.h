#pragma once

#include "layout/model.h"

#include <string>
#include <vector>

namespace tilvard::testing {

// A tile position in a test layout: grid point (x, y) in layer 1..7.
struct Place {
    int x;
    int y;
    int layer;
    friend bool operator==(const Place&, const Place&) = default;
};

// A model with seven empty layers, ready for addTile.
class LayoutFixture {
public:
    LayoutFixture() { model.createLayers(); }
    explicit LayoutFixture(const std::vector<Place>& places) : LayoutFixture() { add(places); }

    // Adds the tiles in the given order; throws when the model refuses one.
    void add(const std::vector<Place>& places);
    layout::TTile* tileAt(const Place& place) const;

    layout::Model model;
};

Place placeOf(const layout::TTile& tile);
// The tiles of a layer's free list, in list order.
std::vector<Place> freeListOf(const layout::TLayer& layer);
// The tiles of a layer's chain, in chain order.
std::vector<Place> chainOf(const layout::TLayer& layer);
// The places as "{x,y,layer}" in order, for failure messages.
std::string describe(const std::vector<Place>& places);

// Describes every way in which the model breaks its invariants, recomputed from the tiles'
// geometry alone: no overlap within a layer, every pair of touching tiles linked both ways in
// the slots the geometry gives and no other links, each free list exactly the free tiles once
// each, tile counts, layer links and tile-to-layer references. Empty when all hold.
std::string invariantViolations(const layout::Model& model);

// Checks a clearing order independently of the neighbour slots: positions 1..totalTiles hold
// every tile once, and both tiles of every pair are free, by geometry, once the tiles before
// them are gone. Empty when the order is valid, otherwise what is wrong.
std::string clearingOrderViolations(const layout::Model& model);

} // namespace tilvard::testing
