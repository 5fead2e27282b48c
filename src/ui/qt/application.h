#pragma once

#include <memory>
#include <string>

class QApplication;

namespace tilvard::ui::qt {

// The Qt application of a windowed run; create exactly one, before any window, and only in
// the jobs that show one. It connects to the display: when no display can be used (none is
// set, or the platform plugin fails) the run ends at once with one Czech line on standard
// error and exit status 1, where Qt would abort.
//
// Qt sees only the program path, never the job's arguments, so no argument of a run can be
// taken as a Qt option. Screen scales are rounded to whole factors (1, 2, 3 ...), so a bitmap
// shown pixel for pixel stays sharp on HiDPI screens.
class Application {
public:
    explicit Application(std::string programPath);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Runs the event loop until the last window closes; returns the exit status it ends with.
    int exec();

private:
    std::string programPath_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
};

} // namespace tilvard::ui::qt
