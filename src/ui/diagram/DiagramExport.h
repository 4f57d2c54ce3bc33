#pragma once
// The diagram as a teacher takes it out of the program: a PNG or SVG picture, or a print,
// each under a caption that names the quantity drawn and the settings of the jumps drawn,
// so that a picture on a worksheet still says what it shows.
//
// Everything here works on what the diagram window shows (its chart view, the jumps whose
// curves it draws, the rows of its table) and leaves the window as it was.

#include "run/JumpRecorder.h"
#include "ui/diagram/DiagramCurve.h"
#include "ui/kit/JumpTable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QSize>
#include <QString>

#include <vector>

class QChart;
class QChartView;
class QPrinter;
class QWidget;

namespace velquor::ui {

// Two lines above the chart: "Velquor – Höhe über der Zeit" and the settings of the jumps
// drawn ("Absprung-Geschwindigkeit 2,4 m/s · Zeitschritt 1,25 ms"); the second is empty
// when no jump is drawn.
struct ExportCaption {
    QString title;
    QString settings;
};

// The jumps whose recorded curves `curves` draw, found by the samples they share, newest
// first, each once. A column's last jump counts even where its row was dropped.
std::vector<const run::JumpRecord*> JumpsDrawn(const run::JumpRecorder& recorder,
                                               const std::vector<DiagramCurve>& curves);

// The quantity a vertical axis title names: "Höhe in m" -> "Höhe", "Geschwindigkeit (m/s)"
// -> "Geschwindigkeit"; a title without a unit as it is.
QString QuantityOfAxisTitle(const QString& axisTitle);

// The caption of `chart` drawing `jumps`: the quantity from the chart's vertical axis title,
// and each setting with the values it had in the jumps (several, ascending, where they
// differ), with the locale's decimal separator. The spring constant is given only where a
// spring jump is drawn and the rope length only where a rope jump is: the other simulators
// do not use them.
ExportCaption CaptionFor(const QChart& chart, const std::vector<const run::JumpRecord*>& jumps,
                         const QLocale& locale);

// One jump's samples as a CSV file (SamplesCsv) under a line that names the jump, the
// simulator, the start and the settings it used, so that the file still says what it holds:
// "Sprung Nr. 5: Schraubenfeder, gemeinsamer Start – Absprung-Geschwindigkeit 2,4 m/s · …".
QString JumpCsv(const run::JumpRecord& jump, const QLocale& locale);

// ---- Pictures ----------------------------------------------------------------------------

// The sizes a PNG can be saved in, as a factor of the chart's size on screen.
inline constexpr double DefaultPngScale = 2;   // crisp on a projector or a printed page
inline constexpr int PrintSizePngWidth = 3000; // pixels, for a poster or a full page
// Asks which of the sizes the PNG gets: the chart's size on screen, twice it (preselected)
// or 3000 px wide. Returns the factor, or 0 when the user cancelled.
double AskPngScale(QWidget* parent, QChartView& view, const ExportCaption& caption);

// The size in pixels of the chart with its caption, at `scale` pixels per pixel on screen.
QSize PictureSize(QChartView& view, const ExportCaption& caption, double scale);

// The chart as `view` shows it, with the caption above it, as a PNG drawn afresh at `scale`
// pixels per pixel on screen (PictureImage: with the resolution at which it prints as large as
// it looked on screen).
QByteArray ChartPng(QChartView& view, const ExportCaption& caption, double scale);

// The chart with its caption as SVG, in the size `view` has on screen (PictureSvg: every
// font named by the family that laid the text out).
QByteArray ChartSvg(QChartView& view, const ExportCaption& caption, const QString& title);

// ---- Printing ----------------------------------------------------------------------------

// Prints (PrintPages) the caption and the chart on the first page, the table of runs below it and
// on as many further pages as it needs, each under the table's header; the table is made smaller
// where it is wider than the page. Prints only the pages in the printer's page range, where
// one is set. False when the printer could not be started.
bool PrintDiagram(QPrinter& printer, QChartView& view, const ExportCaption& caption,
                  const TableText& table);

} // namespace velquor::ui
