#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <sstream>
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

    // Wipes the bar's line and keeps it away while the lock is held, so that lines written to
    // the same terminal meanwhile start clean; the bar comes back at its next redraw.
    [[nodiscard]] std::unique_lock<std::mutex> pause();

    // Whether standard error is a terminal, where the bar is meant to be shown.
    static bool standardErrorIsTerminal();

private:
    friend class LinesBeside;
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

// What one item of the work prints, held until the item is done and then written at once
// beside the bar (which steps aside for it), so that a long item lets the bar move on.
class LinesBeside {
public:
    LinesBeside(ProgressBar& bar, std::ostream& out, std::ostream& err)
        : bar_(bar), realOut_(out), realErr_(err) {}
    LinesBeside(const LinesBeside&) = delete;
    LinesBeside& operator=(const LinesBeside&) = delete;
    ~LinesBeside();

    std::ostringstream out;
    std::ostringstream err;

private:
    ProgressBar& bar_;
    std::ostream& realOut_;
    std::ostream& realErr_;
};

} // namespace tilvard::sada
