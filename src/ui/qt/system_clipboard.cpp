/*
 * Installs two handlers on a Clipboard that carry its content to and from Qt's clipboard. Neither
 * captures anything: a call asks QGuiApplication for the clipboard afresh, so a read sees what is
 * there at that moment.
 */
#include "ui/qt/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tilvard::ui::qt {

void connectSystemClipboard(Clipboard& clipboard) {
    clipboard.onWrite = [](const ClipboardContent& content) {
        auto* data = new QMimeData; // the clipboard takes it over
        data->setData(QString::fromStdString(content.mimeType),
                      QByteArray::fromStdString(content.data));
        data->setText(QString::fromStdString(content.text));
        QGuiApplication::clipboard()->setMimeData(data);
    };
    clipboard.onRead = [](const std::string& mimeType) -> std::optional<std::string> {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data == nullptr) {
            return std::nullopt;
        }
        const QString type = QString::fromStdString(mimeType);
        if (data->hasFormat(type)) {
            return data->data(type).toStdString();
        }
        // Without the asked type, plain text is returned in its place, and the result does not
        // tell the caller which it got.
        if (data->hasText()) {
            return data->text().toStdString();
        }
        return std::nullopt;
    };
}

} // namespace tilvard::ui::qt
