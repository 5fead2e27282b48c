#include "ui/qt/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace tilvard::ui::qt {

void showFailure(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Chyba"), QString::fromStdString(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("chyba"));
    box.exec();
}

void showInformation(QWidget* parent, const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("informace"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool askYesNo(QWidget* parent, const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tilvard"),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("otazka"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tilvard::ui::qt
