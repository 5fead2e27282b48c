/*
 * Builds and runs the window's modal boxes, each made on the stack, given an object name and run
 * by exec, which returns once the user has answered. Answers come back as plain values: an index
 * into the caller's list, or a bool. The information box alone reworks Qt's layout first, widening
 * the label and, for a long text, moving it into a scroll area.
 */
#include "ui/qt/message_boxes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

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
    // With Qt's default format, a text that looks like markup would be rendered as rich text and
    // lose its line breaks.
    box.setTextFormat(Qt::PlainText);
    // The box wraps any text wider than half the screen, which breaks lines the text has
    // already laid out (the help's). It keeps its lines while the screen has room for them,
    // and a text taller than the screen scrolls, so the box and its button stay on it.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // The label's name and the grid are details of how Qt builds a message box; if either is not
    // found, the box is shown in Qt's own layout.
    if (label != nullptr && grid != nullptr && screen != nullptr) {
        const QRect available = screen->availableGeometry();
        const QFontMetrics metrics(label->font());
        const QStringList lines = box.text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        // One average character is added as slack beside the widest line. On a screen 1920 wide
        // the limit is 1440, so a widest line of 600 with an average character of 7 gives 607.
        const int width = std::min(widest + metrics.averageCharWidth(), available.width() * 3 / 4);
        label->setMinimumWidth(width);
        // Room for the title bar, the margins and the button row beside the text.
        const int height = available.height() - 8 * metrics.height();
        // Counts the lines of the text itself: 40 lines at a spacing of 20 take 800, which scrolls
        // when the height left is 750.
        if (static_cast<int>(lines.size()) * metrics.lineSpacing() > height) {
            label->setMinimumHeight(label->sizeHint().height()); // the whole text, scrolled
            auto* scroll = new QScrollArea;
            scroll->setObjectName(QStringLiteral("informace-posuv"));
            scroll->setFrameShape(QFrame::NoFrame);
            // The label is stretched to the viewport but not below its minimum height set above,
            // and that is what makes the area scroll.
            scroll->setWidgetResizable(true);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The layout item that held the label is handed back to the caller, so it is deleted
            // here. The label itself lives on, and the scroll area takes ownership of it next.
            delete grid->replaceWidget(label, scroll);
            scroll->setWidget(label);
            // The bar's width is added so that it takes none from the text; on a very low screen
            // four lines still stay in view.
            scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width(),
                                   std::max(height, 4 * metrics.lineSpacing()));
        }
    }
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
    // The dialog answers with a text, so its index is looked up among the names; -1, for a text
    // not found, becomes no choice.
    const qsizetype chosen = names.indexOf(box.textValue());
    return chosen < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(chosen));
}

bool askYesNo(QWidget* parent, const std::string& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tilvard"),
                    QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("otazka"));
    // Only the captions change: the buttons stay the standard Yes and No, so the result can be
    // compared with QMessageBox::Yes below.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace tilvard::ui::qt
