/*
 * Turns a model into the text of one layout file. The clearing order is checked and copied first,
 * before any text is formed, and the per-tile lists are built from that one copy, so the k-th
 * entries of "&i=", "&p=", "&x=" and "&y=" describe the same tile. The small helpers append to a
 * shared string. The neighbour blocks also add to two link counters, so the closing number can
 * only be written after the last tile.
 */
#include "layoutfile/layout_writer.h"

#include "layout/limits.h"
#include "layout/ranges.h"
#include "layout/slots.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace tilvard::layoutfile {
namespace {

using layout::Model;
using layout::TLayer;
using layout::TTile;

void appendNumber(std::string& out, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No NUL is written; the end comes from result.ptr.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Ids and positions are written as signed 8-bit values.
int signedValue(std::uint8_t value) {
    // A stored 200 comes out as -56, while 127 stays 127.
    return static_cast<std::int8_t>(value);
}

// Writes "name" and the numbers separated by commas, without a comma after the last.
template <typename Numbers>
void appendList(std::string& out, const char* name, const Numbers& numbers) {
    out += name;
    bool first = true;
    for (const int number : numbers) {
        if (!first) {
            out += ',';
        }
        appendNumber(out, number);
        first = false;
    }
}

// The tiles at positions 1..totalTiles of the clearing order, checked to be every tile of the
// model once, so that the file describes the whole layout and nothing else.
std::vector<const TTile*> checkedClearingOrder(const Model& model) {
    const int total = model.totalTiles;
    if (total < layout::kMinLayoutTiles || total > layout::kMaxLayoutTiles) {
        throw std::logic_error("layout file: tile total outside 2..144");
    }
    // The range check above has to come first, because total bounds this copy.
    std::vector<const TTile*> order(model.solutionOrder.begin(),
                                    model.solutionOrder.begin() + total);
    std::array<int, layout::kLayerSlots> perLayer{};
    for (const TTile* tile : order) {
        // The null tests guard the dereferences after them. The layer is compared by address,
        // since a layer of another model can carry the same number.
        if (tile == nullptr || tile->layer == nullptr ||
            model.layer(tile->layer->number) != tile->layer) {
            throw std::logic_error("layout file: clearing order holds a foreign tile");
        }
        ++perLayer[tile->layer->number];
    }
    // Sorting puts equal pointers side by side. It works on a copy because order must keep the
    // clearing sequence.
    std::vector<const TTile*> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        throw std::logic_error("layout file: clearing order holds a tile twice");
    }
    // With foreign and repeated tiles ruled out, a count below the layer's own means a missing
    // tile: 4 counted of 5 throws.
    for (const TLayer& layer : layout::layers(model)) {
        if (perLayer[layer.number] != layer.tileCount) {
            throw std::logic_error("layout file: clearing order misses a tile");
        }
    }
    return order;
}

// "&k<layer><id>=" and the tile's slots from the lowest filled one to the highest: that slot
// less one, then the id in every slot of the range, 0 for an empty one. Counts the filled side
// slots (1..4) and vertical slots (5..12).
void appendNeighbours(std::string& out, const TTile& tile, int& sideLinks, int& verticalLinks) {
    out += "&k";
    appendNumber(out, tile.layer->number);
    appendNumber(out, signedValue(tile.id));
    out += '=';
    // Slots start at 1, so 0 can stand for "none filled yet".
    int lowest = 0;
    int highest = 0;
    for (int slot = 1; slot <= layout::kSlotCount; ++slot) {
        if (tile.neighbour(slot) != nullptr) {
            lowest = lowest == 0 ? slot : lowest;
            highest = slot;
            ++(layout::isSideSlot(slot) ? sideLinks : verticalLinks);
        }
    }
    // A tile without neighbours keeps its variable, with nothing after the "=".
    if (lowest == 0) {
        return;
    }
    // With slots 2 and 4 filled by ids 7 and 9, this gives "1,7,0,9".
    appendNumber(out, lowest - 1);
    for (int slot = lowest; slot <= highest; ++slot) {
        const TTile* const neighbour = tile.neighbour(slot);
        out += ',';
        appendNumber(out, neighbour != nullptr ? signedValue(neighbour->id) : 0);
    }
}

} // namespace

std::string formatLayoutFile(const Model& model, const FaceTable* faces) {
    const std::vector<const TTile*> order = checkedClearingOrder(model);
    std::vector<int> numbers;
    numbers.reserve(layout::kMaxLayoutTiles);
    // Each call refills the one shared vector and returns a reference to it, so a list must be
    // appended before the next is requested.
    const auto listOver = [&](auto valueOf) -> const std::vector<int>& {
        numbers.clear();
        for (const TTile* tile : order) {
            numbers.push_back(valueOf(*tile));
        }
        return numbers;
    };

    std::string out;
    out.reserve(8192);
    out += faces != nullptr ? "manual=0" : "manual=1";

    numbers.clear();
    for (const TLayer& layer : layout::layers(model)) {
        numbers.push_back(layer.tileCount);
    }
    appendList(out, "&v=", numbers);

    if (faces != nullptr) {
        numbers.clear();
        // Within a pair the second face goes first: faces (3, 5) are written as "5,3".
        for (std::size_t pair = 0; pair < order.size() / 2; ++pair) {
            numbers.push_back((*faces)[pair].second);
            numbers.push_back((*faces)[pair].first);
        }
        appendList(out, "&o=", numbers);
    }

    appendList(out, "&i=", listOver([](const TTile& tile) { return signedValue(tile.id); }));
    appendList(out, "&p=", listOver([](const TTile& tile) { return int{tile.layer->number}; }));
    appendList(out, "&x=", listOver([](const TTile& tile) { return int{tile.x}; }));
    appendList(out, "&y=", listOver([](const TTile& tile) { return int{tile.y}; }));

    // Both lists grow in step, so their k-th entries belong to the same tile. They follow the
    // layers, not the clearing order.
    std::vector<int> freeIds;
    std::vector<int> freeLayers;
    for (const TLayer& layer : layout::layers(model)) {
        for (const TTile& tile : layout::freeTiles(layer)) {
            freeIds.push_back(signedValue(tile.id));
            freeLayers.push_back(layer.number);
        }
    }
    appendList(out, "&l=", freeIds);
    appendList(out, "&e=", freeLayers);

    int sideLinks = 0;
    int verticalLinks = 0;
    for (const TTile* tile : order) {
        appendNeighbours(out, *tile, sideLinks, verticalLinks);
    }
    out += "&ok=1&slozit=";
    // Each quotient is rounded down separately: 7 side and 5 vertical links give 2 + 2 = 4.
    appendNumber(out, sideLinks / 3 + verticalLinks / 2);
    return out;
}

} // namespace tilvard::layoutfile
