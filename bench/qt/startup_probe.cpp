// The editor job as the tool runs it (Qt application, TForm1, the window shown), ending as
// soon as the first frame has been painted and flushed. It prints the milliseconds from main
// to that frame on standard output; hyperfine around it gives the time from process start.
#include "editor/Unit1.h"
#include "os/program_directory.h"
#include "ui/qt/application.h"
#include "ui/qt/form_window.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    using namespace tilvard;

    ui::qt::Application application(argv[0]);
    editor::TForm1 form(os::CommandLine(argc, argv), os::programDirectory());
    ui::qt::FormWindow window(form,
                              {form.programDirectory(), [&form] { return form.FormClose(); }});
    double firstFrame = -1;
    window.onFirstFrame = [&] {
        firstFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        QApplication::quit();
    };
    window.show();
    const int status = application.exec();
    std::printf("first frame %.1f ms after main\n", firstFrame);
    return firstFrame < 0 ? 1 : status;
}
