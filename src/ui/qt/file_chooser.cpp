/*
 * Runs a modal Qt file dialog on behalf of a ui::FileDialog. chooseFile() turns the filter string
 * into Qt's entries, works out the starting folder and file, widens the list's columns and, once
 * the user accepts, writes the chosen path and filter back. File names cross between the form's
 * byte strings and QString through QFile's encoding in both directions, while the filter text is
 * read as UTF-8.
 */
#include "ui/qt/file_chooser.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

namespace tilvard::ui::qt {
namespace {

QString fromNative(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Qt's file list starts with narrow columns that cut names, sizes and dates. Each column gets
// the width of a typical long entry in the list's own font (a .mjo file is plain text to the
// type column), and the dialog the room for them.
void widenFileList(QFileDialog& box) {
    // The list is found by the object name it has inside Qt's own dialog; when there is none, the
    // dialog keeps its default sizes.
    auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr) {
        return;
    }
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    // Room for the icon and three spaces, added to every sampled column.
    const int margin = 3 * metrics.horizontalAdvance(u' ') + list->iconSize().width();
    const QString date =
        QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), QLocale::ShortFormat);
    const QString samples[] = {QStringLiteral("rozlozeni-velka-pyramida-se-zdmi.mjo"),
                               QStringLiteral("1 023,99 KiB"),
                               QStringLiteral("plain text document"), date + QStringLiteral("  ")};
    int total = 0;
    // The limit of 4 is the length of samples; a header with fewer columns ends the loop earlier.
    // Columns only ever grow here.
    for (int column = 0; column < header->count() && column < 4; ++column) {
        const int width = std::max(header->sectionSize(column),
                                   metrics.horizontalAdvance(samples[column]) + margin);
        header->resizeSection(column, width);
        total += width;
    }
    header->setStretchLastSection(true);
    box.resize(std::max(box.width(), total + 220), std::max(box.height(), 420));
}

} // namespace

QStringList toQtFilters(std::string_view filter) {
    const QStringList fields =
        QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
    QStringList result;
    // Splitting an empty string still gives one empty field, which would otherwise become a "(*)"
    // entry.
    if (filter.empty()) {
        return result;
    }
    // Fields go in pairs, so "Maps|*.mjo;*.bak" gives the single entry "Maps (*.mjo *.bak)". A
    // last description without a pattern gets "*".
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        const QString description = fields[i].trimmed();
        QString patterns = i + 1 < fields.size() ? fields[i + 1].trimmed() : QString();
        patterns.replace(u';', u' ');
        if (patterns.isEmpty()) {
            patterns = QStringLiteral("*");
        }
        // A description that already ends with the same parentheses is kept as it is, so the
        // patterns don't appear twice.
        const QString ending = u'(' + patterns + u')';
        // Qt takes the patterns from the last parentheses of an entry.
        result
            << (description.endsWith(ending) ? description : description + u' ' + ending).trimmed();
    }
    return result;
}

// The dialog object is changed only after the user accepts a file; on false its fileName and
// filterIndex are as before.
bool chooseFile(QWidget* parent, FileDialog& dialog, FileChoice choice,
                const std::filesystem::path& startDirectory) {
    const bool save = choice == FileChoice::Save;
    QFileDialog box(parent);
    box.setObjectName(QString::fromStdString(dialog.name()));
    box.setWindowTitle(save ? QStringLiteral("Ulozit rozlozeni")
                            : QStringLiteral("Nacist rozlozeni"));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's own dialog everywhere: the Czech labels below and the file list's widths apply to it,
    // and the form, not the dialog, asks before a file is replaced.
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setLabelText(QFileDialog::LookIn, QStringLiteral("Hledat v:"));
    box.setLabelText(QFileDialog::FileName, QStringLiteral("Jmeno souboru:"));
    box.setLabelText(QFileDialog::FileType, QStringLiteral("Typ souboru:"));
    box.setLabelText(QFileDialog::Accept,
                     save ? QStringLiteral("Ulozit") : QStringLiteral("Otevrit"));
    box.setLabelText(QFileDialog::Reject, QStringLiteral("Zrusit"));
    const QStringList filters = toQtFilters(dialog.filter);
    box.setNameFilters(filters);
    // filterIndex counts from 1 and the list from 0; an index out of range leaves the dialog's own
    // preselection.
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filters.size()) {
        box.selectNameFilter(filters[dialog.filterIndex - 1]);
    }

    // The dialog's own initialDirectory takes precedence over startDirectory, which is only the
    // fallback.
    const QString startFolder = QFile::decodeName(QByteArray::fromStdString(
        dialog.initialDirectory.empty() ? startDirectory.string() : dialog.initialDirectory));
    const QString name = fromNative(dialog.fileName);
    const QFileInfo named(name);
    // A name with a folder part decides the folder itself, and a relative one is resolved against
    // startFolder: "old/a.mjo" with "/maps" opens "/maps/old" and selects "a.mjo". A bare name is
    // selected in startFolder.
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

    // Has to follow DontUseNativeDialog, since the list being widened belongs to Qt's own dialog.
    widenFileList(box);
    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = box.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return false;
    }
    // Encoding is the counterpart of fromNative(), so the stored path can be preselected on the
    // next run.
    dialog.fileName = QFile::encodeName(chosen.front()).toStdString();
    // The position in filters becomes the 1-based index again, the second entry giving 2. If the
    // selected text isn't in the list, filterIndex stays unchanged; of two identical entries the
    // first is reported.
    if (const qsizetype chosenFilter = filters.indexOf(box.selectedNameFilter());
        chosenFilter >= 0) {
        dialog.filterIndex = static_cast<int>(chosenFilter) + 1;
    }
    return true;
}

} // namespace tilvard::ui::qt
