/*
 * Keeps undo and redo as two stacks of model copies, each tagged with a state number. An edit runs
 * from begin, which captures the model, to commit, which pushes that copy onto the undo stack or
 * drops it if the tiles are the same. Both undo and redo go through travel, which trades the
 * present for a stack's newest entry. The caller's model is never written here: the caller has to
 * restore the returned step, since the present state number has already moved to it.
 */
#include "editor/edit_history.h"

#include "layout/ranges.h"

#include <algorithm>
#include <iterator>

namespace tilvard::editor {
namespace {

bool sameLayer(const layout::TLayer& a, const layout::TLayer& b) {
    if (a.tileCount != b.tileCount) {
        return false;
    }
    const auto samePlace = [](const layout::TTile& s, const layout::TTile& t) {
        return s.x == t.x && s.y == t.y;
    };
    const auto tilesA = layout::tiles(a);
    const auto tilesB = layout::tiles(b);
    const auto freeA = layout::freeTiles(a);
    const auto freeB = layout::freeTiles(b);
    // Positions are unique within a layer, so a free list is known by its positions.
    return std::equal(tilesA.begin(), tilesA.end(), tilesB.begin(), tilesB.end(), samePlace) &&
           std::equal(freeA.begin(), freeA.end(), freeB.begin(), freeB.end(), samePlace);
}

} // namespace

bool sameTiles(const layout::Model& a, const layout::Model& b) {
    if (a.totalTiles != b.totalTiles) {
        return false;
    }
    const auto layersA = layout::layers(a);
    const auto layersB = layout::layers(b);
    // Given both ends, std::equal also returns false when the numbers of layers differ.
    return std::equal(layersA.begin(), layersA.end(), layersB.begin(), layersB.end(), sameLayer);
}

EditHistory::Entry EditHistory::capture(const layout::Model& model, const HiddenLayers& hidden,
                                        std::uint64_t state) {
    Entry entry;
    entry.step.model = std::make_unique<layout::Model>();
    entry.step.model->copyTilesFrom(model);
    entry.step.hidden = hidden;
    entry.state = state;
    return entry;
}

void EditHistory::begin(const layout::Model& model, const HiddenLayers& hidden) {
    // A second begin must not replace the first copy, or an undo would stop in the middle of the
    // edit.
    if (pending()) {
        return;
    }
    pending_ = capture(model, hidden, presentState_);
    pendingHidden_ = hidden;
}

bool EditHistory::commit(const layout::Model& model, const HiddenLayers& hidden) {
    if (!pending()) {
        return false;
    }
    Entry before = std::move(pending_);
    // The move empties the model pointer but only copies the plain fields, so the whole entry is
    // reset.
    pending_ = {};
    if (sameTiles(*before.step.model, model)) {
        // This matters after reopenLast, which leaves presentState_ at the committed number. If
        // state 4 became 5, was reopened and its tiles were put back, the number returns to 4 and
        // a save made there is recognised.
        presentState_ = before.state;
        return false;
    }
    before.step.restoresHidden = pendingHidden_ != hidden;
    undo_.push_back(std::move(before));
    droppedRedo_ = std::move(redo_);
    redo_.clear();
    // Numbers are not reused: after an undo from 5 to 4 the next edit gets 6, so a save made at 5
    // is not mistaken for it.
    presentState_ = ++lastState_;
    return true;
}

void EditHistory::reopenLast() {
    if (undo_.empty() || pending()) {
        return;
    }
    pending_ = std::move(undo_.back());
    undo_.pop_back();
    pendingHidden_ = pending_.step.hidden;
    // As if the step had never been made: the redo steps it dropped come back.
    redo_ = std::move(droppedRedo_);
    droppedRedo_.clear();
}

std::optional<EditHistory::Step> EditHistory::travel(std::vector<Entry>& from,
                                                     std::vector<Entry>& to,
                                                     const layout::Model& model,
                                                     const HiddenLayers& hidden) {
    if (from.empty() || pending()) {
        return std::nullopt;
    }
    Entry target = std::move(from.back());
    from.pop_back();
    // Once the history has moved, the newest undo step is no longer the one that dropped these.
    droppedRedo_.clear();
    Entry present = capture(model, hidden, presentState_);
    // The way back crosses the same edit, so it must treat the hidden states alike.
    present.step.restoresHidden = target.step.restoresHidden;
    to.push_back(std::move(present));
    presentState_ = target.state;
    // The explicit move is needed because a Step owns its model through a unique_ptr and cannot be
    // copied.
    return std::move(target.step);
}

std::optional<EditHistory::Step> EditHistory::undo(const layout::Model& model,
                                                   const HiddenLayers& hidden) {
    return travel(undo_, redo_, model, hidden);
}

std::optional<EditHistory::Step> EditHistory::redo(const layout::Model& model,
                                                   const HiddenLayers& hidden) {
    return travel(redo_, undo_, model, hidden);
}

} // namespace tilvard::editor
