#include "ui/qt/message_boxes.h"

#include <QInputDialog>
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

std::optional<std::size_t> chooseItem(QWidget* parent, const std::string& question,
                                      const std::vector<std::string>& items) {
    QStringList names;
    for (const std::string& item : items) {
        names << QString::fromStdString(item);
    }
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("vyber"));
    box.setWindowTitle(QStringLiteral("Tilvard"));
    box.setLabelText(QString::fromStdString(question));
    box.setComboBoxItems(names);
    box.setComboBoxEditable(false);
    box.setOkButtonText(QStringLiteral("Nacist"));
    box.setCancelButtonText(QStringLiteral("Zrusit"));
    if (box.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const qsizetype chosen = names.indexOf(box.textValue());
    return chosen < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(chosen));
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
