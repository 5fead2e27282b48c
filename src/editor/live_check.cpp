/*
 * Runs the solver on a private copy of a layout in a worker thread. start asks earlier workers to
 * stop, drops those that have ended, copies the model and launches checkLayout, whose answer goes
 * back through post. Each worker shares an atomic flag with its thread, which reapFinished reads
 * to tell ended workers from running ones without waiting for the latter.
 */
#include "editor/live_check.h"

#include "solver/find_solution.h"
#include "solver/random_play.h"

#include <algorithm>
#include <utility>

namespace tilvard::editor {

std::optional<LiveCheckResult> checkLayout(layout::Model& model, random::Generator& generator,
                                           std::stop_token stop) {
    LiveCheckResult result;
    const solver::SearchOutcome outcome =
        solver::findSolutionExplained(model, generator, stop, result.explanation);
    if (outcome == solver::SearchOutcome::cancelled || stop.stop_requested()) {
        return std::nullopt;
    }
    result.clearable = outcome == solver::SearchOutcome::cleared;
    if (result.clearable) {
        result.successes = solver::countClearingPlays(model, generator);
    }
    // countClearingPlays takes no stop token, so a request made while it runs is noticed only
    // here.
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    return result;
}

void LiveCheck::start(const layout::Model& model, std::uint32_t seed, Post post,
                      std::function<void(const LiveCheckResult&)> onResult) {
    cancel();
    reapFinished();
    auto snapshot = std::make_shared<layout::Model>();
    // Copied before the thread starts, so the caller may go on editing its model while the worker
    // searches the snapshot.
    snapshot->copyTilesFrom(model);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([snapshot, seed, post = std::move(post), onResult = std::move(onResult),
                         finished](std::stop_token stop) {
        random::Generator generator(seed);
        if (const std::optional<LiveCheckResult> result = checkLayout(*snapshot, generator, stop);
            result && !stop.stop_requested()) {
            post([onResult, answer = *result] { onResult(answer); });
        }
        // Set last: reapFinished destroys the jthread once it sees true, and the join in that
        // destructor then has next to nothing to wait for.
        finished->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(finished), std::move(thread)});
}

void LiveCheck::cancel() {
    for (Worker& worker : workers_) {
        worker.thread.request_stop();
    }
}

void LiveCheck::stop() {
    cancel();
    workers_.clear(); // each jthread joins as it goes
}

void LiveCheck::reapFinished() {
    std::erase_if(workers_, [](const Worker& worker) {
        return worker.finished->load(std::memory_order_acquire);
    });
}

std::size_t LiveCheck::runningWorkers() {
    reapFinished();
    return workers_.size();
}

} // namespace tilvard::editor
