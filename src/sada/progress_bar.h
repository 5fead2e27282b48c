#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace tilvard::sada {

// A one-line progress bar on a terminal: it appears only once the work has taken longer than
// the delay, is redrawn a few times a second from a thread of its own, and is wiped when the
// bar goes, so what the work prints afterwards starts on a clean line. Disabled, it does
// nothing at all (output to a file or a pipe stays free of control characters).
class ProgressBar {
public:
    ProgressBar(std::ostream& out, std::string label, int total, bool enabled,
                std::chrono::milliseconds delay = std::chrono::seconds(1));
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar();

    // One more item done; any thread may call it.
    void advance() { done_.fetch_add(1, std::memory_order_relaxed); }

    // Whether standard error is a terminal, where the bar is meant to be shown.
    static bool standardErrorIsTerminal();

private:
    void run(std::stop_token stop);
    void draw();

    std::ostream& out_;
    std::string label_;
    int total_;
    std::chrono::milliseconds delay_;
    std::atomic<int> done_{0};
    bool shown_ = false;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread ticker_;
};

} // namespace tilvard::sada
