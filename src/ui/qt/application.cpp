/*
 * Starts Qt under a message handler that queues messages while the QApplication is being
 * constructed. A fatal message in that time ends the process through endForFailedStart; otherwise
 * the constructor replays the queue to the previous handler, and later messages go straight there.
 * The handler is a plain function, so it shares its state with the constructor through namespace
 * variables.
 */
#include "ui/qt/application.h"

#include "ui/qt/font_mapping.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tilvard::ui::qt {
namespace {

// While the platform starts, Qt's messages are held back: a failed start then ends with one
// line of our own, a successful one passes them on as they came.
bool startingUp = false;
std::vector<std::pair<QtMsgType, QString>> heldBack;
QtMessageHandler qtHandler = nullptr;

bool environmentEmpty(const char* name) {
    return qEnvironmentVariableIsEmpty(name);
}

[[noreturn]] void endForFailedStart(const QString& fatal) {
    // The earliest held message is preferred; the fatal text serves only when nothing was held.
    // Just the first line is kept.
    QString detail = heldBack.empty() ? fatal : heldBack.front().second;
    detail = detail.section(u'\n', 0, 0).trimmed();
    const bool noDisplay = environmentEmpty("DISPLAY") && environmentEmpty("WAYLAND_DISPLAY") &&
                           environmentEmpty("QT_QPA_PLATFORM");
    const QString line =
        noDisplay
            ? QStringLiteral("tilvard: okno nelze otevrit: neni nastaven zadny displej "
                             "(promenna DISPLAY ani WAYLAND_DISPLAY)")
            : QStringLiteral("tilvard: okno nelze otevrit: grafickou platformu nelze spustit (") +
                  detail + u')';
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1); // nothing exists yet that could be lost
}

void startUpHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!startingUp) {
        qtHandler(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        endForFailedStart(message);
    }
    heldBack.emplace_back(type, message);
}

} // namespace

Application::Application(std::string programPath) : programPath_(std::move(programPath)) {
    // QApplication keeps using argc_ and argv_, so programPath_ must not change while it lives.
    argv_[0] = programPath_.data();
    // Qt accepts this policy only before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);

    // Set before the handler is installed: qtHandler stays null until the install returns, and a
    // queued message doesn't need it.
    startingUp = true;
    qtHandler = qInstallMessageHandler(startUpHandler);
    application_ = std::make_unique<QApplication>(argc_, argv_);
    startingUp = false;
    const QMessageLogContext unknown;
    for (const auto& [type, message] : heldBack) {
        qtHandler(type, unknown, message);
    }
    heldBack.clear();

    QApplication::setFont(toQFont(Font{}));
}

Application::~Application() {
    // Messages from Qt's shutdown still pass through startUpHandler, so the application goes
    // before the handler.
    application_.reset();
    qInstallMessageHandler(qtHandler);
}

int Application::exec() {
    return QApplication::exec();
}

} // namespace tilvard::ui::qt
