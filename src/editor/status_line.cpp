#include "editor/status_line.h"

#include "solver/random_play.h"

namespace tilvard::editor {
namespace {

// The rate of successes out of kStatisticsPlays as a percentage with one decimal.
std::string rateText(int successes) {
    const int tenths = (successes * 1000 + solver::kStatisticsPlays / 2) / solver::kStatisticsPlays;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " %";
}

} // namespace

std::string checkText(const LiveCheckState& check) {
    switch (check.status) {
    case LiveCheckStatus::none:
        return {};
    case LiveCheckStatus::running:
        return "pocitam...";
    case LiveCheckStatus::done:
        break;
    }
    if (check.result.clearable) {
        return "lze vyresit, hrac " + rateText(check.result.successes);
    }
    if (check.result.explanation) {
        return "nelze vyresit: " + check.result.explanation->sentence;
    }
    return "nelze vyresit";
}

std::string statusLineText(const StatusFacts& facts) {
    std::string text = "Kostek " + std::to_string(facts.totalTiles) + ", ve vrstve " +
                       std::to_string(facts.currentLayer) + ": " +
                       std::to_string(facts.currentLayerTiles) +
                       (facts.totalTiles % 2 == 0 ? ", sudy pocet" : ", lichy pocet");
    text += " | " + std::to_string(facts.cursorX) + "," + std::to_string(facts.cursorY);
    text += facts.addMode ? " | pridavani" : " | odebirani";
    if (facts.selectedTiles > 0) {
        text += " | vybrano " + std::to_string(facts.selectedTiles);
    }
    // Counts the user asked for come before the view offset, within what the start width shows.
    if (facts.freeTiles >= 0) {
        text += " | volnych " + std::to_string(facts.freeTiles);
    }
    static constexpr const char* kSymmetry[] = {
        "", " | soumerne: svisla osa", " | soumerne: vodorovna osa", " | soumerne: obe osy"};
    if (facts.symmetry > 0 && facts.symmetry < 4) {
        text += kSymmetry[facts.symmetry];
    }

    text += " | posun " + std::to_string(facts.viewX) + "," + std::to_string(facts.viewY);
    if (const std::string check = checkText(facts.check); !check.empty()) {
        text += " | " + check;
    }
    return text;
}

std::string outcomeLineText(const OutcomeFacts& facts) {
    std::string text = facts.fileName.empty() ? "bez souboru" : facts.fileName;
    text += facts.changed ? ", neulozene zmeny" : ", bez zmen";
    if (!facts.outcome.empty()) {
        text += " | " + facts.outcome;
    }
    return text;
}

} // namespace tilvard::editor
