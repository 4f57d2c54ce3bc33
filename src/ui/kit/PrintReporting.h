#pragma once
// Printing with a message where it fails. Printed into a file ("In Datei drucken"), the pages
// go to a temporary file first, which takes the file's place only once it is complete, as a
// save does (run::WriteFileAtomically): a full disk leaves no cut-off PDF and is named as the
// reason.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace velquor::ui {

// Runs `print` on `printer` (false: the printer could not be started). Where the printer
// writes a file, the pages go through a temporary file. False, with *why where the file
// could not be written, when nothing was printed.
bool PrintCompletely(QPrinter& printer, const std::function<bool(QPrinter&)>& print, QString* why);
// The same, telling the user in a message box over `parent` why nothing was printed.
bool PrintReporting(QWidget* parent, QPrinter& printer,
                    const std::function<bool(QPrinter&)>& print);

} // namespace velquor::ui
