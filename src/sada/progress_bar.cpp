/*
 * Draws the bar from its own thread while workers only raise an atomic counter. One mutex guards
 * the terminal line and shown_; the thread gives it up while it waits, which is when pause can
 * take it. LinesBeside prints an item's collected text under that lock.
 */
#include "sada/progress_bar.h"

#include <unistd.h>

#include <algorithm>

namespace tilvard::sada {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

} // namespace

ProgressBar::ProgressBar(std::ostream& out, std::string label, int total, bool enabled,
                         std::chrono::milliseconds delay)
    : out_(out), label_(std::move(label)), total_(std::max(total, 1)), delay_(delay) {
    if (enabled) {
        ticker_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }
}

ProgressBar::~ProgressBar() {
    // The thread is joined before the wipe, so no redraw can follow it.
    if (ticker_.joinable()) {
        ticker_.request_stop();
        ticker_.join();
    }
    const std::lock_guard lock(mutex_);
    if (shown_) {
        // Of the 20 extra columns, 4 cover the brackets and spaces, leaving 16 for the counts.
        out_ << '\r' << std::string(label_.size() + kBarWidth + 20, ' ') << '\r' << std::flush;
    }
}

std::unique_lock<std::mutex> ProgressBar::pause() {
    std::unique_lock lock(mutex_);
    if (shown_) {
        out_ << '\r' << std::string(label_.size() + kBarWidth + 20, ' ') << '\r' << std::flush;
        shown_ = false;
    }
    return lock;
}

LinesBeside::~LinesBeside() {
    bar_.advance();
    // Held until both texts are out, so items finishing on different threads do not mix.
    const auto paused = bar_.pause();
    realOut_ << out.str() << std::flush;
    realErr_ << err.str() << std::flush;
}

bool ProgressBar::standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void ProgressBar::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Nothing to wait for but the time or the stop: both end the waits.
    wake_.wait_for(lock, stop, delay_, [] { return false; });
    // A stop during the delay skips the loop, so short work shows no bar.
    while (!stop.stop_requested()) {
        draw();
        wake_.wait_for(lock, stop, kRedrawInterval, [] { return false; });
    }
}

void ProgressBar::draw() {
    const int done = std::min(done_.load(std::memory_order_relaxed), total_);
    // With 7 of 20 done, 7 * 30 / 20 gives 10 filled cells.
    const int filled = done * kBarWidth / total_;
    out_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << done << '/'
         << total_ << std::flush;
    shown_ = true;
}

} // namespace tilvard::sada
