#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tilvard::ui::qt {

// The window's modal boxes. Their texts are Czech without diacritics, the buttons included;
// each box carries an object name ("chyba", "otazka", "informace", "vyber") by which a test finds
// and answers it.

// Reports a failure raised by a handler; the message names the file and the reason.
void showFailure(QWidget* parent, const std::string& message);

// Shows a message with a title, such as the editor's help; the text keeps its line breaks.
void showInformation(QWidget* parent, const std::string& title, const std::string& text);

// Lets the user pick one of the items from a list ("vyber"); nothing when cancelled. The first
// item is selected at the start.
std::optional<std::size_t> chooseItem(QWidget* parent, const std::string& question,
                                      const std::vector<std::string>& items);

// Asks a yes/no question; "Ne" is the default and the answer to Escape or closing the box.
bool askYesNo(QWidget* parent, const std::string& question);

} // namespace tilvard::ui::qt
