#include "ui/qt/user_settings.h"

#include <QSettings>
#include <QStringList>

namespace tilvard::ui::qt {
namespace {

QSettings userSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tilvard"),
                     QStringLiteral("tilvard"));
}

} // namespace

// Each string is kept in hexadecimal, so that file names in any encoding come back byte for
// byte.
std::vector<std::string> readUserStringList(const std::string& key) {
    const QStringList stored = userSettings().value(QString::fromStdString(key)).toStringList();
    std::vector<std::string> list;
    for (const QString& item : stored) {
        list.push_back(QByteArray::fromHex(item.toLatin1()).toStdString());
    }
    return list;
}

void writeUserStringList(const std::string& key, const std::vector<std::string>& list) {
    QStringList stored;
    for (const std::string& item : list) {
        stored << QString::fromLatin1(QByteArray::fromStdString(item).toHex());
    }
    QSettings settings = userSettings();
    settings.setValue(QString::fromStdString(key), stored);
    settings.sync();
}

} // namespace tilvard::ui::qt
