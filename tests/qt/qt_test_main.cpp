#include "support/temp_dir.h"
#include "ui/qt/application.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The widget tests share one Qt application, set up as the windowed jobs set it up. Without a
// platform chosen they run on Qt's offscreen platform, which needs no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    // The windows keep the recent files in the user's configuration: the tests' own, apart
    // from the user's.
    const tilvard::testing::TempDir configuration;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuration.path().string()));
    ::testing::InitGoogleTest(&argc, argv);
    tilvard::ui::qt::Application application(argv[0]);
    // The offscreen platform remarks on every dialog that it cannot size its frame.
    static QtMessageHandler shown = nullptr;
    shown = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                      const QString& message) {
        if (!message.startsWith(QLatin1String("This plugin does not support propagateSizeHints"))) {
            shown(type, context, message);
        }
    });
    return RUN_ALL_TESTS();
}
