#include "Unit1.h"
#include "editor/outcome_sentences.h"
#include "editor/status_line.h"
#include "layout/ranges.h"

// What follows every event: the edit it made becomes an undo step, the layout is checked
// again, and the status line is brought up to date.
namespace tilvard::editor {

void TForm1::deliver(const std::function<void()>& handler) {
    // The outermost handler's follow-up runs while the depth still counts it, so that the
    // redraws it fires do not start another.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++eventDepth_};
    try {
        handler();
    } catch (...) {
        if (eventDepth_ == 1) {
            afterEvent();
        }
        throw;
    }
    if (eventDepth_ == 1) {
        afterEvent();
    }
}

std::array<bool, layout::kLayerSlots> TForm1::hiddenLayers() const {
    std::array<bool, layout::kLayerSlots> hidden{};
    for (const layout::TLayer& layer : layout::layers(model)) {
        hidden[layer.number] = isHidden(layer);
    }
    return hidden;
}

void TForm1::beginEdit() {
    // Only the operations on the selection keep it; any other edit may take its tiles away.
    if (!keepSelection_) {
        editing_.selection.clear();
    }
    if (ready_) {
        history_.begin(model, hiddenLayers());
    }
}

void TForm1::afterEvent() {
    if (!ready_ || model.firstLayer == nullptr) {
        return;
    }
    // A drag or a layer move is one edit from the press to the release.
    if (!buttonHeld && history_.pending()) {
        if (history_.commit(model, hiddenLayers())) {
            // An edit that does not count as a change (a failed load of a saved layout) leaves
            // nothing to lose either.
            if (!layoutChanged) {
                history_.markSaved();
            }
            lastEditWasClickAdd_ = addingByClick_;
            deferredCheck_.reset();
            layoutEdited();
        } else {
            layoutChanged = !history_.atSavedState();
            // The layout is the one the check ran on after all.
            if (deferredCheck_) {
                showCheckResult(*deferredCheck_);
                deferredCheck_.reset();
            }
        }
        addingByClick_ = false;
        keepSelection_ = false;
    }
    updateStatusLine();
}

void TForm1::layoutEdited() {
    if (!keepSelection_) {
        // The selection's places may no longer hold the tiles it named.
        editing_.selection.clear();
        editing_.outcome.clear();
    }
    if (!marks_.empty()) {
        marks_.clear();
        redrawBoard();
    }
    startLiveCheck();
}

bool TForm1::undo() {
    bool done = false;
    deliver([this, &done] {
        if (buttonHeld || model.firstLayer == nullptr) {
            return;
        }
        if (std::optional<EditHistory::Step> step = history_.undo(model, hiddenLayers())) {
            restore(std::move(*step), true);
            done = true;
        }
    });
    return done;
}

bool TForm1::redo() {
    bool done = false;
    deliver([this, &done] {
        if (buttonHeld || model.firstLayer == nullptr) {
            return;
        }
        if (std::optional<EditHistory::Step> step = history_.redo(model, hiddenLayers())) {
            restore(std::move(*step), false);
            done = true;
        }
    });
    return done;
}

void TForm1::restore(EditHistory::Step step, bool undone) {
    layout::TLayer* const wasCurrent = model.currentLayer;
    model.copyTilesFrom(*step.model);
    if (step.restoresHidden) {
        for (layout::TLayer& layer : layout::layers(model)) {
            layer.hideToggle->flat = step.hidden[layer.number];
        }
    }
    wasCurrent->selectButton->enabled = true;
    wasCurrent->selectButton->flat = false;
    lastEditWasClickAdd_ = false;
    layoutChanged = !history_.atSavedState();
    marks_.clear();
    editing_.selection.clear();
    editing_.pendingPaste.reset();
    editing_.outcome.clear();
    redrawBoard();
    updateSaveButton();
    startLiveCheck();
    // The title's last caption told of a load or a save that this step may have taken back.
    caption = kCreditLine;
    setOutcome(std::string(undone ? "Vraceno zpet" : "Znovu provedeno") + ": " +
               tileCountText(model.totalTiles) +
               (layoutChanged ? ", jinak nez pri poslednim nacteni nebo ulozeni."
                              : ", jako pri poslednim nacteni nebo ulozeni."));
}

void TForm1::updateSaveButton() {
    ulozit.enabled = model.totalTiles >= layout::kMinLayoutTiles && model.totalTiles % 2 == 0;
}

void TForm1::startLiveCheck() {
    liveChecker_.cancel();
    deferredCheck_.reset();
    const std::uint64_t generation = ++checkGeneration_;
    checkEvent_ = eventsShown_;
    if (!liveCheckEnabled || model.totalTiles == 0) {
        check_ = {};
        return;
    }
    check_ = {LiveCheckStatus::running, {}};
    // Any fixed sequence serves: it only has to be apart from the process's generator.
    const auto seed = static_cast<std::uint32_t>(generation * 0x9E3779B9u + 0x6D2B79F5u);
    if (!postToEventLoop) {
        layout::Model snapshot;
        snapshot.copyTilesFrom(model);
        random::Generator generator(seed);
        if (const std::optional<LiveCheckResult> result =
                checkLayout(snapshot, generator, std::stop_token{})) {
            showCheckResult(*result);
        }
        return;
    }
    liveChecker_.start(model, seed, postToEventLoop,
                       [this, generation](const LiveCheckResult& result) {
                           deliver([this, generation, &result] {
                               if (generation != checkGeneration_) {
                                   return;
                               }
                               // In the middle of a drag the layout is not the one checked;
                               // the result waits for the edit's end.
                               if (history_.pending()) {
                                   deferredCheck_ = result;
                               } else {
                                   showCheckResult(result);
                               }
                           });
                       });
}

void TForm1::showCheckResult(const LiveCheckResult& result) {
    check_ = {LiveCheckStatus::done, result};
    markTiles(result.explanation ? result.explanation->tiles : std::vector<solver::TilePlace>{});
}

void TForm1::markTiles(std::vector<solver::TilePlace> tiles) {
    if (tiles.empty() && marks_.empty()) {
        return;
    }
    marks_ = std::move(tiles);
    if (model.firstLayer != nullptr) {
        redrawBoard();
    }
}

void TForm1::stopBackgroundWork() {
    ++checkGeneration_;
    liveChecker_.stop();
}

void TForm1::updateStatusLine() {
    StatusFacts facts;
    facts.totalTiles = model.totalTiles;
    facts.currentLayer = model.currentLayer->number;
    facts.currentLayerTiles = model.currentLayer->tileCount;
    facts.cursorX = cursorX;
    facts.cursorY = cursorY;
    facts.addMode = inAddMode();
    facts.viewX = viewX_;
    facts.viewY = viewY_;
    facts.selectedTiles = static_cast<int>(editing_.selection.size());
    facts.symmetry = static_cast<int>(editing_.axes.symmetry);
    facts.check = check_;
    if (highlightFree_) {
        facts.freeTiles = freeTileCount();
    }
    stav.text = statusLineText(facts);
    // The label cuts a long line at its right edge; its hint shows the whole of it.
    stav.hint = stav.text;
    const OutcomeFacts outcome{lastFile_.filename().string(), layoutChanged, outcome_, check_,
                               outcomeEvent_ >= checkEvent_};
    vysledek.text = outcomeLineText(outcome);
    // A reason wraps to be read whole; other outcomes keep one line, cut, with the hint.
    vysledek.wordWrap = showsReason(outcome);
    ++eventsShown_;
    vysledek.hint = vysledek.text;
    fitOutcomeLine();
}

void TForm1::setOutcome(std::string sentence) {
    outcome_ = std::move(sentence);
    outcomeEvent_ = eventsShown_;
}

} // namespace tilvard::editor
