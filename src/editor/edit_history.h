#pragma once

#include "layout/limits.h"
#include "layout/model.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The editor's undo and redo: exact copies of the model (Model::copyTilesFrom) from before each
// edit, so that an undo gives back the tile chains in their order, the neighbour links and the
// free lists in their order, and with them the numbering and the saved bytes. Unlimited for
// the session; one step costs one copy of the layout (a few kilobytes for 144 tiles).
namespace tilvard::editor {

// Whether the two models hold the same layout: in every layer the same tiles in the same chain
// order and the same free list in the same order. Ids, search flags, solutionOrder and the
// current layer do not count.
bool sameTiles(const layout::Model& a, const layout::Model& b);

class EditHistory {
public:
    using HiddenLayers = std::array<bool, layout::kLayerSlots>; // by layer number

    // A state to go back to: the model, the layers' hidden states and whether the edit that
    // left it moved them (a move of a layer's contents takes its hidden state along).
    struct Step {
        std::unique_ptr<layout::Model> model;
        HiddenLayers hidden{};
        bool restoresHidden = false;
    };

    // Remembers the state before an edit, unless an edit is pending already (a drag records
    // its start at the first move and ends at the release).
    void begin(const layout::Model& model, const HiddenLayers& hidden);
    bool pending() const { return pending_.step.model != nullptr; }
    // The model the pending edit began with; nullptr when none is pending.
    const layout::Model* pendingStart() const { return pending_.step.model.get(); }
    // Ends the pending edit. When the model differs from the state it began with, that state
    // becomes the newest undo step, the redo steps go and true is returned; otherwise the edit
    // is forgotten.
    bool commit(const layout::Model& model, const HiddenLayers& hidden);
    // Makes the newest undo step the pending edit again, as if it had not ended: what follows
    // becomes one step with it, and the redo steps it dropped are back. Nothing happens when
    // there is no step. Only right after the step's commit.
    void reopenLast();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The state to restore for an undo (or redo); the present state, given here, becomes the
    // redo (or undo) step. Nothing when there is none or an edit is pending.
    std::optional<Step> undo(const layout::Model& model, const HiddenLayers& hidden);
    std::optional<Step> redo(const layout::Model& model, const HiddenLayers& hidden);

    // The present state is what the last save or load left (or what nothing is lost with).
    void markSaved() { savedState_ = presentState_; }
    bool atSavedState() const { return presentState_ == savedState_; }

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }

private:
    struct Entry {
        Step step;
        std::uint64_t state = 0;
    };
    static Entry capture(const layout::Model& model, const HiddenLayers& hidden,
                         std::uint64_t state);
    std::optional<Step> travel(std::vector<Entry>& from, std::vector<Entry>& to,
                               const layout::Model& model, const HiddenLayers& hidden);

    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
    // The redo steps the newest undo step dropped, until anything else happens.
    std::vector<Entry> droppedRedo_;
    Entry pending_;
    HiddenLayers pendingHidden_{};
    // Every state the layout takes gets a number, so the saved one is recognised again.
    std::uint64_t presentState_ = 0;
    std::uint64_t savedState_ = 0;
    std::uint64_t lastState_ = 0;
};

} // namespace tilvard::editor
