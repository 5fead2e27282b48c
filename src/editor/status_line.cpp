/*
 * Composes the two text lines below the board from plain facts, with no access to the form. The
 * live check's verdict is built in two lengths, checkText and checkReasonText, and outcomeLineText
 * picks one through showsReason. The two differ only when a "no" comes with an explanation, and
 * that difference is what showsReason tests.
 */
#include "editor/status_line.h"

#include "solver/random_play.h"

namespace tilvard::editor {
namespace {

// The rate of successes out of kStatisticsPlays as a percentage with one decimal.
std::string rateText(int successes) {
    // Integer arithmetic in tenths of a percent; adding half the number of plays rounds to the
    // nearest tenth instead of down. A result of 492 tenths prints as "49.2 %".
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
    // Reached only for a finished check, as the other two states return inside the switch.
    return check.result.clearable ? "lze vyresit " + rateText(check.result.successes)
                                  : "nelze vyresit";
}

std::string checkReasonText(const LiveCheckState& check) {
    if (check.status == LiveCheckStatus::done && !check.result.clearable &&
        check.result.explanation) {
        return "nelze vyresit: " + check.result.explanation->sentence;
    }
    return checkText(check);
}

std::string statusLineText(const StatusFacts& facts) {
    std::string text = "Kostek " + std::to_string(facts.totalTiles) + ", vrstva " +
                       std::to_string(facts.currentLayer) + ": " +
                       std::to_string(facts.currentLayerTiles);
    if (facts.totalTiles % 2 != 0) {
        text += ", lichy pocet";
    }
    text += facts.addMode ? " | pridavani" : " | odebirani";
    if (facts.selectedTiles > 0) {
        text += " | vyber " + std::to_string(facts.selectedTiles);
    }
    // Zero free tiles is worth showing, so only a negative count leaves this part out.
    if (facts.freeTiles >= 0) {
        text += " | volne " + std::to_string(facts.freeTiles);
    }
    static constexpr const char* kSymmetry[] = {"", " | osa svisla", " | osa vodorovna",
                                                " | osy obe"};
    // Keeps the index inside kSymmetry; mode 0 or an unknown value adds nothing.
    if (facts.symmetry > 0 && facts.symmetry < 4) {
        text += kSymmetry[facts.symmetry];
    }
    // The cell and the offset come last: the board shows both, and a narrow window cuts them.
    text += " | " + std::to_string(facts.cursorX) + "," + std::to_string(facts.cursorY);
    text += " | posun " + std::to_string(facts.viewX) + "," + std::to_string(facts.viewY);
    return text;
}

// The reason gives way only to an outcome that is both present and newer than the check.
bool showsReason(const OutcomeFacts& facts) {
    return (!facts.outcomeNewerThanCheck || facts.outcome.empty()) &&
           checkReasonText(facts.check) != checkText(facts.check);
}

std::string outcomeLineText(const OutcomeFacts& facts) {
    const bool reasonShown = showsReason(facts);
    std::string text = reasonShown ? checkReasonText(facts.check) : checkText(facts.check);
    // Without a verdict the line starts directly with the file name, with no separator before it.
    if (!text.empty()) {
        text += " | ";
    }
    text += facts.fileName.empty() ? "bez souboru" : facts.fileName;
    text += facts.changed ? ", neulozene zmeny" : ", bez zmen";
    // An outcome left out here is older than the check, so it describes a layout from before the
    // verdict shown.
    if (!facts.outcome.empty() && !reasonShown) {
        text += " | " + facts.outcome;
    }
    return text;
}

} // namespace tilvard::editor
