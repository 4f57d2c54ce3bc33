/*
 * Turns jump records into text: table cells and tooltips for the screen, tab-separated text, CSV
 * files of the records and of one jump's samples, and the sentence comparing a jump with the
 * Moon's exact one. It also holds helpers that ask for a save path and write a file, warning the
 * user in a message box when writing fails. Every record cell comes from JumpTableCell, keyed by
 * the Column enum, whose order matches JumpTableHeader; a column's header and its cells must
 * therefore be added or moved together. The screen table lists the newest record first and the CSV
 * lists the oldest first. The CSV separator and number locale follow the decimal point of the
 * locale passed in.
 */
#include "ui/kit/JumpTable.h"

#include "run/MoonShare.h"
#include "run/NumberText.h"
#include "run/SeriesFile.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace velquor::ui {

using physics::SimulatorKind;

namespace {

// A sample's time to the microsecond; height, velocity and acceleration to a tenth of a
// millimetre (per second, per second squared): far finer than the step rule's own error.
constexpr int SampleTimeDecimals = 6;
constexpr int ValueDecimals = 4;

// A cell is quoted only when it must be: one holding the separator, a quote or a newline is
// wrapped in quotes with inner quotes doubled. With ';' as separator, 1;5 becomes "1;5", and a"b
// becomes "a""b".
QString csvField(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// With `quote` false (tab-separated text), cells go out exactly as they are. Every line ends with
// '\n'.
QString joined(const QStringList& cells, QChar separator, bool quote) {
    QStringList out;
    for (const QString& cell : cells)
        out << (quote ? csvField(cell, separator) : cell);
    return out.join(separator) + u'\n';
}

// The order must match JumpTableHeader entry for entry, because JumpTableText asks for one cell
// per header entry by its index.
enum Column {
    Number,
    Simulator,
    Start,
    TakeOffSpeed,
    TimeStep,
    Spring,
    Rope,
    Time,
    Height,
    MoonTime, // the Moon's exact jump at the same take-off speed, and this one's share of it
    TimeShare,
    MoonHeight,
    HeightShare
};

// On screen a share in whole percent, in a file to a tenth; blank where the Moon's jump is
// nothing to compare with.
QString percent(const std::optional<double>& share, int decimals, const QLocale& locale) {
    // When there is no share, the cell is empty rather than showing 0.
    return share ? run::RoundedText(*share, decimals, locale) : QString();
}

} // namespace

// The list has thirteen entries, one per Column, in the enum's order.
QStringList JumpTableHeader() {
    return {QCoreApplication::translate("JumpTable", "Nr."),
            QCoreApplication::translate("JumpTable", "Simulator"),
            QCoreApplication::translate("JumpTable", "Start"),
            QCoreApplication::translate("JumpTable", "Absprung-Geschwindigkeit (m/s)"),
            QCoreApplication::translate("JumpTable", "Zeitschritt (s)"),
            QCoreApplication::translate("JumpTable", "Federkonstante (N/m)"),
            QCoreApplication::translate("JumpTable", "Seillänge (m)"),
            QCoreApplication::translate("JumpTable", "Flugzeit (s)"),
            QCoreApplication::translate("JumpTable", "Sprunghöhe (m)"),
            QCoreApplication::translate("JumpTable", "Mond: Flugzeit (s)"),
            QCoreApplication::translate("JumpTable", "Flugzeit (% des Mondes)"),
            QCoreApplication::translate("JumpTable", "Mond: Sprunghöhe (m)"),
            QCoreApplication::translate("JumpTable", "Sprunghöhe (% des Mondes)")};
}

// A column number outside the enum gives an empty cell. Time and Height reuse the texts recorded
// with the jump, so they keep the decimals the result fields showed.
QString JumpTableCell(const run::JumpRecord& r, int column, const QLocale& locale) {
    switch (column) {
    case Number:
        return QString::number(r.number);
    case Simulator:
        return SimulatorName(r.kind);
    case Start:
        return r.joint ? QCoreApplication::translate("JumpTable", "gemeinsam")
                       : QCoreApplication::translate("JumpTable", "einzeln");
    case TakeOffSpeed:
        return run::RoundedText(r.settings.takeOffSpeed, 1, locale);
    case TimeStep:
        return run::ShortestText(r.settings.timeStep, locale);
    case Spring:
        // The spring constant and the rope length are filled only for the simulator that uses
        // them; every other row leaves them blank.
        return r.kind == SimulatorKind::Spring
                   ? run::RoundedText(r.settings.springConstant, 0, locale)
                   : QString();
    case Rope:
        return r.kind == SimulatorKind::Rope ? run::RoundedText(r.settings.ropeLength, 0, locale)
                                             : QString();
    case Time:
        return r.timeText;
    case Height:
        return r.heightText;
    case MoonTime:
        return run::RoundedText(run::MoonShareOf(r).moonFlightTime, 2, locale);
    case TimeShare:
        return percent(run::MoonShareOf(r).timePercent, 0, locale);
    case MoonHeight:
        return run::RoundedText(run::MoonShareOf(r).moonHeight, 2, locale);
    case HeightShare:
        return percent(run::MoonShareOf(r).heightPercent, 0, locale);
    default:
        return {};
    }
}

// The text gives the Moon's exact time or height at this take-off speed. Where a share exists, it
// adds this jump's share in whole percent. For the Moon's own jump it also appends the
// step-deviation note, since there the share measures only the step rule's error.
QString MoonShareText(const run::JumpRecord& r, run::ResultField field, const QLocale& locale) {
    const run::MoonShare share = run::MoonShareOf(r);
    const bool time = field == run::ResultField::Time;
    const QString moon =
        QCoreApplication::translate("JumpTable", "Mond bei %1 m/s: %2 %3")
            .arg(run::RoundedText(r.settings.takeOffSpeed, 1, locale),
                 run::RoundedText(time ? share.moonFlightTime : share.moonHeight, 2, locale),
                 time ? QStringLiteral("s") : QStringLiteral("m"));
    const std::optional<double>& part = time ? share.timePercent : share.heightPercent;
    // With no share, the Moon's value stands alone.
    if (!part)
        return moon;
    const QString text = QCoreApplication::translate("JumpTable", "%1 – dieser Sprung: %2 %")
                             .arg(moon, run::RoundedText(*part, 0, locale));
    return r.kind == SimulatorKind::Moon ? text + u' ' + StepDeviationNote() : text;
}

// The Moon's own jump differs from its exact one only by the step rule.
QString StepDeviationNote() {
    return QCoreApplication::translate("JumpTable", "(Abweichung durch den Zeitschritt)");
}

// Only the two share columns get a header tooltip.
QString JumpTableHeaderToolTip(int column) {
    if (column != TimeShare && column != HeightShare)
        return {};
    return QCoreApplication::translate(
        "JumpTable", "Anteil am exakt berechneten Mondsprung gleicher Absprung-Geschwindigkeit; "
                     "beim Mond selbst die Abweichung durch den Zeitschritt");
}

QString JumpTableCellToolTip(const run::JumpRecord& r, int column) {
    // A cell tooltip appears only on the share columns of Moon rows.
    if (r.kind != SimulatorKind::Moon || (column != TimeShare && column != HeightShare))
        return {};
    return QCoreApplication::translate("JumpTable", "Abweichung durch den Zeitschritt");
}

// Every column except Simulator and Start holds a number.
bool IsNumberColumn(int column) {
    return column != Simulator && column != Start;
}

TableText JumpTableText(const run::JumpRecords& records, const QLocale& locale) {
    TableText table;
    table.header = JumpTableHeader();
    const int columns = static_cast<int>(table.header.size());
    // The records are walked in reverse, so the newest jump comes first. The header's length
    // decides how many cells each row gets.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row << JumpTableCell(*it, column, locale);
        table.rows.push_back(row);
    }
    return table;
}

QString TabSeparated(const TableText& table) {
    QString text = joined(table.header, u'\t', false);
    for (const QStringList& row : table.rows)
        text += joined(row, u'\t', false);
    return text;
}

QString CsvLine(const QStringList& cells, QChar separator) {
    return joined(cells, separator, true);
}

CsvStyle CsvStyleFor(const QLocale& locale) {
    // With a decimal comma, the separator is ';' and numbers keep the locale's comma. Otherwise
    // the separator is ',' and numbers use the C locale's '.'. In both cases the decimal mark
    // never equals the separator.
    if (locale.decimalPoint() == QStringLiteral(","))
        return {u';', locale};
    return {u',', QLocale::c()};
}

// Oldest first, as the jumps were made. As on screen, a setting the simulator does not use
// stays blank (a spring constant beside the Earth would read as if it had one), and the
// Moon's values have the decimals of the results they are compared with; only the shares
// get a decimal more than on screen.
QString TableCsv(const run::JumpRecords& records, const QLocale& locale) {
    const CsvStyle style = CsvStyleFor(locale);
    QLocale numbers = style.numbers;
    // Without group separators, 1234.5 cannot come out as "1,234.5" or "1.234,5", whose separators
    // would split or confuse the cell.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = joined(JumpTableHeader(), style.separator, true);
    for (const run::JumpRecord& r : records) {
        const run::MoonShare moon = run::MoonShareOf(r);
        const QStringList row{JumpTableCell(r, Number, numbers),
                              JumpTableCell(r, Simulator, numbers),
                              JumpTableCell(r, Start, numbers),
                              JumpTableCell(r, TakeOffSpeed, numbers),
                              run::ShortestFixedText(r.settings.timeStep, numbers),
                              JumpTableCell(r, Spring, numbers),
                              JumpTableCell(r, Rope, numbers),
                              JumpTableCell(r, Time, numbers),
                              JumpTableCell(r, Height, numbers),
                              JumpTableCell(r, MoonTime, numbers),
                              percent(moon.timePercent, 1, numbers),
                              JumpTableCell(r, MoonHeight, numbers),
                              percent(moon.heightPercent, 1, numbers)};
        text += joined(row, style.separator, true);
    }
    return text;
}

// Writes one line per sample with four columns. Numbers are appended without quoting, since
// neither the decimal mark nor any group separator can match the separator.
QString SamplesCsv(const run::JumpSamples& samples, const QLocale& locale) {
    const CsvStyle style = CsvStyleFor(locale);
    QLocale numbers = style.numbers;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const QStringList header{QCoreApplication::translate("JumpTable", "Zeit (s)"),
                             QCoreApplication::translate("JumpTable", "Höhe (m)"),
                             QCoreApplication::translate("JumpTable", "Geschwindigkeit (m/s)"),
                             QCoreApplication::translate("JumpTable", "Beschleunigung (m/s²)")};
    QString text = joined(header, style.separator, true);
    // The reserve estimates 40 characters per line: 1000 samples reserve 40,000 characters plus
    // the header.
    text.reserve(static_cast<qsizetype>(samples.size()) * 40 + text.size());
    for (const run::JumpSample& s : samples) {
        text += run::RoundedText(s.time, SampleTimeDecimals, numbers);
        text += style.separator;
        text += run::RoundedText(s.height, ValueDecimals, numbers);
        text += style.separator;
        text += run::RoundedText(s.velocity, ValueDecimals, numbers);
        text += style.separator;
        text += run::RoundedText(s.acceleration, ValueDecimals, numbers);
        text += u'\n';
    }
    return text;
}

bool SaveAtomically(const QString& path, const QByteArray& data, QString* why) {
    // On failure, `why` receives the reason from run::WriteFileAtomically, as SaveReporting uses
    // it.
    return run::WriteFileAtomically(path, data, why);
}

// Returns true only when the file was written. Otherwise it shows a warning naming the path and
// the reason.
bool SaveReporting(QWidget* parent, const QString& path, const QByteArray& data) {
    QString why;
    if (SaveAtomically(path, data, &why))
        return true;
    QMessageBox::warning(
        parent, QCoreApplication::translate("DiagramWindow", "Speichern fehlgeschlagen"),
        QCoreApplication::translate("DiagramWindow", "„%1“ wurde nicht gespeichert.\n%2")
            .arg(path, why));
    return false;
}

// Takes the first "*.ext" in the filter: "CSV (*.csv)" gives "csv". A filter without one gives an
// empty suffix, so the dialog adds none.
QString DefaultSuffixOf(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"re(\*\.(\w+))re"));
    return pattern.match(filter).captured(1);
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& name,
                    const QString& filter) {
    QFileDialog dialog(parent, title, name, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultSuffixOf(filter));
    // A cancelled dialog gives an empty path, and so does an accepted one with no file selected
    // (value(0) on an empty list).
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QByteArray Utf8WithMark(const QString& text) {
    // The bytes EF BB BF are the UTF-8 byte order mark, which tells a program reading the file
    // that the text is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace velquor::ui
