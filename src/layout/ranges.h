#pragma once

#include "layout/model.h"

#include <cstddef>
#include <iterator>

// Range-for views over the model's chains, so that code walks layers, tiles and free lists
// in their defined orders without spelling out the links:
//
//   for (TLayer& layer : layers(model))        bottom (1) to top (7)
//   for (TTile& tile : tiles(layer))            insertion order
//   for (TTile& tile : freeTiles(layer))        the order in which the tiles last became free
//
// The views do not own anything. Unlinking the element a loop stands on invalidates the loop;
// code that removes while walking keeps the next link itself.
namespace tilvard::layout {

namespace detail {

// A forward iterator over a singly linked chain of Node, yielding Value& through Project.
template <typename Node, typename Value, Node* (*Next)(const Node&), Value& (*Project)(Node&)>
class ChainIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    ChainIterator() = default;
    explicit ChainIterator(Node* node) : node_(node) {}

    reference operator*() const { return Project(*node_); }
    pointer operator->() const { return &Project(*node_); }
    ChainIterator& operator++() {
        node_ = Next(*node_);
        return *this;
    }
    ChainIterator operator++(int) {
        ChainIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const ChainIterator& a, const ChainIterator& b) {
        return a.node_ == b.node_;
    }

private:
    Node* node_ = nullptr;
};

template <typename Iterator>
class ChainRange {
public:
    explicit ChainRange(Iterator first) : first_(first) {}
    Iterator begin() const { return first_; }
    Iterator end() const { return Iterator(); }
    bool empty() const { return first_ == Iterator(); }

private:
    Iterator first_;
};

inline TLayer* upperOf(const TLayer& layer) {
    return layer.upper;
}
inline TTile* nextOf(const TTile& tile) {
    return tile.next;
}
inline TFreeEntry* nextOf(const TFreeEntry& entry) {
    return entry.next;
}
inline TLayer& itself(TLayer& layer) {
    return layer;
}
inline TTile& itself(TTile& tile) {
    return tile;
}
inline TFreeEntry& itself(TFreeEntry& entry) {
    return entry;
}
inline TTile& tileOf(TFreeEntry& entry) {
    return *entry.tile;
}

} // namespace detail

using LayerIterator = detail::ChainIterator<TLayer, TLayer, detail::upperOf, detail::itself>;
using TileIterator = detail::ChainIterator<TTile, TTile, detail::nextOf, detail::itself>;
using FreeEntryIterator =
    detail::ChainIterator<TFreeEntry, TFreeEntry, detail::nextOf, detail::itself>;
using FreeTileIterator = detail::ChainIterator<TFreeEntry, TTile, detail::nextOf, detail::tileOf>;

// The model's layers, bottom (layer 1) to top.
inline detail::ChainRange<LayerIterator> layers(const Model& model) {
    return detail::ChainRange<LayerIterator>(LayerIterator(model.firstLayer));
}

// The layers from the given one up to the top.
inline detail::ChainRange<LayerIterator> layersFrom(TLayer* layer) {
    return detail::ChainRange<LayerIterator>(LayerIterator(layer));
}

// A layer's tiles in insertion order.
inline detail::ChainRange<TileIterator> tiles(const TLayer& layer) {
    return detail::ChainRange<TileIterator>(TileIterator(layer.tiles));
}

// A detached chain of tiles (see Model::detachTiles), in its order.
inline detail::ChainRange<TileIterator> chain(TTile* first) {
    return detail::ChainRange<TileIterator>(TileIterator(first));
}

// A layer's free list entries, and the tiles they refer to, in free-list order.
inline detail::ChainRange<FreeEntryIterator> freeEntries(const TLayer& layer) {
    return detail::ChainRange<FreeEntryIterator>(FreeEntryIterator(layer.freeList));
}
inline detail::ChainRange<FreeTileIterator> freeTiles(const TLayer& layer) {
    return detail::ChainRange<FreeTileIterator>(FreeTileIterator(layer.freeList));
}

} // namespace tilvard::layout
