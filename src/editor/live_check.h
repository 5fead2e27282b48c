#pragma once

#include "layout/model.h"
#include "random/random.h"
#include "solver/explain_failure.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

// The editor's live check of the layout after an edit: whether a clearing order exists, how
// many of the random player's plays clear it, and when none exists, why. It draws only from a
// generator of its own, never from the process's, so saves deal exactly as without it.
namespace tilvard::editor {

struct LiveCheckResult {
    bool clearable = false;
    int successes = 0; // plays out of solver::kStatisticsPlays that cleared the layout
    std::optional<solver::FailureExplanation> explanation; // when not clearable
};

enum class LiveCheckStatus { none, running, done };

struct LiveCheckState {
    LiveCheckStatus status = LiveCheckStatus::none;
    LiveCheckResult result;
};

// Checks the model, which the caller owns and nothing else touches meanwhile (its search flags
// and solutionOrder change). Nothing when the stop was requested before the answer was known.
std::optional<LiveCheckResult> checkLayout(layout::Model& model, random::Generator& generator,
                                           std::stop_token stop);

// Live checks on worker threads, each on its own copy of the model; a new one supersedes the
// one running, which is asked to stop and finishes on its own without delaying the caller.
class LiveCheck {
public:
    using Post = std::function<void(std::function<void()>)>;

    LiveCheck() = default;
    LiveCheck(const LiveCheck&) = delete;
    LiveCheck& operator=(const LiveCheck&) = delete;
    ~LiveCheck() { stop(); }

    // Copies the model (on the calling thread) and checks the copy on a new worker with a
    // generator seeded by seed. When the answer is known and no stop was requested, the worker
    // calls post with a function that hands the result to onResult; post must bring it to the
    // thread that owns what onResult touches. The workers started before are asked to stop.
    void start(const layout::Model& model, std::uint32_t seed, Post post,
               std::function<void(const LiveCheckResult&)> onResult);
    // Asks every worker to stop, without waiting.
    void cancel();
    // Asks every worker to stop and waits until all have ended: nothing posts afterwards.
    void stop();
    // Workers not yet ended (for tests).
    std::size_t runningWorkers();

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    void reapFinished();

    std::vector<Worker> workers_;
};

} // namespace tilvard::editor
