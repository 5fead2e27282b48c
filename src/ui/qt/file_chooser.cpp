#include "ui/qt/file_chooser.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace tilvard::ui::qt {
namespace {

QString fromNative(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

QStringList toQtFilters(std::string_view filter) {
    const QStringList fields =
        QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
    QStringList result;
    if (filter.empty()) {
        return result;
    }
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        const QString description = fields[i].trimmed();
        QString patterns = i + 1 < fields.size() ? fields[i + 1].trimmed() : QString();
        patterns.replace(u';', u' ');
        if (patterns.isEmpty()) {
            patterns = QStringLiteral("*");
        }
        const QString ending = u'(' + patterns + u')';
        // Qt takes the patterns from the last parentheses of an entry.
        result
            << (description.endsWith(ending) ? description : description + u' ' + ending).trimmed();
    }
    return result;
}

bool chooseFile(QWidget* parent, FileDialog& dialog, FileChoice choice,
                const std::filesystem::path& startDirectory) {
    const bool save = choice == FileChoice::Save;
    QFileDialog box(parent);
    box.setObjectName(QString::fromStdString(dialog.name()));
    box.setWindowTitle(save ? QStringLiteral("Ulozit rozlozeni")
                            : QStringLiteral("Nacist rozlozeni"));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setLabelText(QFileDialog::LookIn, QStringLiteral("Hledat v:"));
    box.setLabelText(QFileDialog::FileName, QStringLiteral("Jmeno souboru:"));
    box.setLabelText(QFileDialog::FileType, QStringLiteral("Typ souboru:"));
    box.setLabelText(QFileDialog::Accept,
                     save ? QStringLiteral("Ulozit") : QStringLiteral("Otevrit"));
    box.setLabelText(QFileDialog::Reject, QStringLiteral("Zrusit"));
    box.setNameFilters(toQtFilters(dialog.filter));

    const QString startFolder =
        QFile::decodeName(QByteArray::fromStdString(startDirectory.string()));
    const QString name = fromNative(dialog.fileName);
    const QFileInfo named(name);
    if (!name.isEmpty() && (named.isAbsolute() || name.contains(u'/'))) {
        box.setDirectory(named.isAbsolute() ? named.absolutePath()
                                            : QFileInfo(startFolder + u'/' + name).absolutePath());
        box.selectFile(named.fileName());
    } else {
        box.setDirectory(startFolder);
        if (!name.isEmpty()) {
            box.selectFile(name);
        }
    }

    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = box.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return false;
    }
    dialog.fileName = QFile::encodeName(chosen.front()).toStdString();
    return true;
}

} // namespace tilvard::ui::qt
