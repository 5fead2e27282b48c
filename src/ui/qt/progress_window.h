#pragma once

#include <QWidget>
#include <functional>
#include <stop_token>
#include <string>

namespace tilvard::ui::qt {

// Runs work on a worker thread while the calling thread's event loop keeps running (paints,
// timers; the window that calls it drops the form's events meanwhile). When the work is not
// done after delayMs, a small modal window ("prubeh") shows the text and a "Zrusit" button;
// "Zrusit", Escape or closing that window requests a stop through the token and waits, still
// showing the window, until the work returns. Returns false when the user cancelled, true
// when the work ran to its end. A failure the work raises is raised again on the calling
// thread once the worker has ended.
bool runWithProgressWindow(QWidget* parent, const std::string& text, int delayMs,
                           const std::function<void(std::stop_token)>& work);

} // namespace tilvard::ui::qt
