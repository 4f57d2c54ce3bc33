#pragma once
// The table of runs ("Messreihe") as text: cell by cell for the table on screen, whole
// for the clipboard (tab-separated, as on screen) and CSV files, and the atomic write of
// such a file.

#include "physics/Simulation.h"
#include "run/JumpRecorder.h"
#include "run/RunStates.h"
#include "ui/kit/ColumnTable.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

class QPointF;
class QWidget;

namespace velquor::ui {

// The table's columns: their headings, and the text of one jump in each, with numbers in
// the user's locale and flight time and height exactly as the fields showed them.
QStringList JumpTableHeader();
QString JumpTableCell(const run::JumpRecord& record, int column, const QLocale& locale);
// What a result field says of its jump beside the number: the Moon's exact value at the
// same take-off speed and this jump's share of it ("Mond bei 2,4 m/s: 2,94 s – dieser
// Sprung: 49 %").
QString MoonShareText(const run::JumpRecord& record, run::ResultField field, const QLocale& locale);
// What MoonShareText adds for the Moon's own jump, whose only difference from the exact
// one is the step rule's: "(Abweichung durch den Zeitschritt)".
QString StepDeviationNote();
// The tooltips of the share columns' heading, and of a share cell of a Moon row, which
// name the time step as the cause of the Moon's own deviation; empty elsewhere.
QString JumpTableHeaderToolTip(int column);
QString JumpTableCellToolTip(const run::JumpRecord& record, int column);
// Whether a column holds numbers, which stand right-aligned, rather than words.
bool IsNumberColumn(int column);

struct TableText {
    QStringList header;
    std::vector<QStringList> rows; // newest jump first
};

TableText JumpTableText(const run::JumpRecords& records, const QLocale& locale);

// One line per row, cells separated by tabs: pastes into a spreadsheet.
QString TabSeparated(const TableText& table);

// Where the decimal separator is a comma (as in German) spreadsheets expect ';' between
// fields; elsewhere ',' with a decimal point.
struct CsvStyle {
    QChar separator;
    QLocale numbers;
};
CsvStyle CsvStyleFor(const QLocale& locale);
// One line of a CSV file: the cells joined by `separator`, each quoted where it holds the
// separator, a quote or a line break.
QString CsvLine(const QStringList& cells, QChar separator);

// The table as a file: oldest jump first, a setting only where the simulator uses it,
// numbers in fixed notation, flight time and height as the fields showed them and the
// Moon's values to as many decimals.
QString TableCsv(const run::JumpRecords& records, const QLocale& locale);
// Every sample of one jump, the take-off at time 0 first: time, height, velocity and
// acceleration. Times to the microsecond (6 decimals), the others to a tenth of a
// millimetre (4 decimals), in fixed notation and never as "-0".
QString SamplesCsv(const run::JumpSamples& samples, const QLocale& locale);

// Writes to a temporary file beside `path` and renames it into place, so a failed save
// leaves no partial file (and an existing file untouched). On failure `why` says why, in
// the program's language. The same as run::WriteFileAtomically, which a series file uses.
bool SaveAtomically(const QString& path, const QByteArray& data, QString* why);
// The same, telling the user in a message box over `parent` why a save failed.
bool SaveReporting(QWidget* parent, const QString& path, const QByteArray& data);
// The extension a save dialog's filter offers first: "json" for "Messreihen (*.json)".
QString DefaultSuffixOf(const QString& filter);
// Asks where to save, suggesting `name`; a typed name without an extension gets the
// filter's, so that the file is listed again by an open dialog with that filter (and the
// dialog asks before it overwrites the file of that name). Empty when cancelled.
QString AskSavePath(QWidget* parent, const QString& title, const QString& name,
                    const QString& filter);
// Text for a file that spreadsheet programs open: UTF-8 after a byte-order mark, so that
// they read the umlauts as such.
QByteArray Utf8WithMark(const QString& text);

} // namespace velquor::ui
