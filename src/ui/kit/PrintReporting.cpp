/*
 * Prints through a caller's function. When the printer writes a file, the pages first go to a
 * temporary directory and a PDF is checked for its end marker. Only then are the bytes moved
 * atomically onto the target. PrintReporting turns a failure into a warning box.
 */
#include "ui/kit/PrintReporting.h"

#include "run/SeriesFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>

namespace velquor::ui {

namespace {

// Qt's PDF writer reports no failure of its own; a document that was cut off has no end.
bool IsCompletePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

} // namespace

bool PrintCompletely(QPrinter& printer, const std::function<bool(QPrinter&)>& print, QString* why) {
    const QString target = printer.outputFileName();
    // An empty output file name means the pages go straight to the printer, with nothing to stage.
    if (target.isEmpty())
        return print(printer);
    const QTemporaryDir scratch;
    const QString pages = scratch.filePath(QStringLiteral("seiten"));
    bool printed = false;
    QByteArray bytes;
    if (scratch.isValid()) {
        printer.setOutputFileName(pages);
        printed = print(printer);
        // The target is restored at once, so the printer and the failure message keep naming the
        // user's file.
        printer.setOutputFileName(target);
        QFile file(pages);
        if (printed && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // A scratch directory that could not be made also ends here, with `why` left empty.
    if (!printed)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !IsCompletePdf(bytes)) {
        if (why != nullptr)
            *why = QCoreApplication::translate(
                "DiagramWindow", "Die Seiten ließen sich nicht vollständig zwischenspeichern.");
        return false;
    }
    return run::WriteFileAtomically(target, bytes, why);
}

bool PrintReporting(QWidget* parent, QPrinter& printer,
                    const std::function<bool(QPrinter&)>& print) {
    QString why;
    if (PrintCompletely(printer, print, &why))
        return true;
    // An empty `why` stands for a printer that did not start; otherwise the message names the file
    // and the reason.
    const QString text =
        why.isEmpty()
            ? QCoreApplication::translate(
                  "DiagramWindow", "Der Drucker ließ sich nicht starten: es wurde nichts gedruckt.")
            : QCoreApplication::translate("DiagramWindow", "„%1“ wurde nicht gedruckt.\n%2")
                  .arg(printer.outputFileName(), why);
    QMessageBox::warning(
        parent, QCoreApplication::translate("DiagramWindow", "Drucken fehlgeschlagen"), text);
    return false;
}

} // namespace velquor::ui
