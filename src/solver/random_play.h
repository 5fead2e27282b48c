#pragma once

#include "layout/model.h"
#include "random/random.h"

#include <string>

namespace tilvard::solver {

inline constexpr int kStatisticsPlays = 250;

// The share of successful plays in hundredths of a percent, rounded half up: 123 of 250 gives
// 4920 (49.20%). Precondition: 0 <= successes <= plays, plays >= 1.
constexpr int rateInHundredthsOfPercent(int successes, int plays) {
    return (successes * 10000 * 2 + plays) / (2 * plays);
}

// One play of a random player from the current layout: it takes off two free tiles drawn at
// random until none or one is left, with one rescue rule (a step that would leave one free tile
// out of three is taken back and the other two are taken off instead). True when the layout
// was cleared. Changes neither the layout, the ids nor solutionOrder, only the search flags.
bool playOnce(layout::Model& model, random::Generator& generator = random::processGenerator());

// The number of kStatisticsPlays plays that cleared the layout.
int countClearingPlays(layout::Model& model,
                       random::Generator& generator = random::processGenerator());

// Runs kStatisticsPlays plays and returns the caption that reports them, for example
// "Spravne vyresenych 123/250 (49.20%). Ulozeno.".
std::string playStatistics(layout::Model& model,
                           random::Generator& generator = random::processGenerator());

// The caption for the given number of cleared plays out of kStatisticsPlays, with the rate
// written with two decimals and a point whatever the locale.
std::string statisticsMessage(int successes);

} // namespace tilvard::solver
