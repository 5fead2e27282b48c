#pragma once

#include "ui/file_dialog.h"

#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <string_view>

namespace tilvard::ui::qt {

enum class FileChoice { Open, Save };

// Runs a QFileDialog for a ui::FileDialog: its filter in Qt's form with its filterIndex chosen,
// starting at the dialog's file name when it has a folder, else in its initialDirectory, else
// in `startDirectory`, with the name preselected. Sets fileName to the chosen path and
// filterIndex to the chosen filter and returns true, or returns false when cancelled. The
// save dialog does not ask before replacing a file: the form checks the name it gets. The
// QFileDialog carries the ui::FileDialog's name as its object name.
bool chooseFile(QWidget* parent, FileDialog& dialog, FileChoice choice,
                const std::filesystem::path& startDirectory);

// A filter of "Description|pattern" pairs (patterns separated by ";") in Qt's form, one entry
// per pair: "Description (pattern ...)". A description that already ends in its patterns in
// parentheses is kept as it is.
QStringList toQtFilters(std::string_view filter);

} // namespace tilvard::ui::qt
