/*
 * Shows the newest jump of each simulator as a height-over-time curve above a table of the
 * recorded series, with a button row for dashed exact solutions, exports, opening a series file
 * and docking. Rows flow from the JumpRecorder into the table model through TakeNewRows.
 * RebuildChart then builds the series from each simulator's latest record and the selected row,
 * and ResampleCurves fills them downsampled to the plot width. While a run is in progress,
 * GrowLiveCurves appends in-flight samples to separate live series until the next rebuild replaces
 * them. chartStale_ and refreshQueued_ defer rebuilds while the window is hidden and merge bursts
 * of refresh requests into one.
 */
#include "DiagramWindow.h"

#include "Downsample.h"
#include "JumpTable.h"
#include "JumpTableModel.h"
#include "ViewSettings.h"
#include "physics/ExactJump.h"
#include "run/SeriesFile.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace velquor::ui {

using physics::SimulatorKind;

namespace {

// Okabe and Ito's palette, which readers with any common colour vision deficiency can
// tell apart; its yellow, too pale on white, is left out.
QColor curveColour(SimulatorKind kind) {
    // One colour per simulator, looked up by indexOf, so that index must stay below
    // SimulatorCount.
    static const std::array<QColor, physics::SimulatorCount> colours{
        QColor(0x00, 0x72, 0xb2), QColor(0xe6, 0x9f, 0x00), QColor(0x00, 0x9e, 0x73),
        QColor(0xd5, 0x5e, 0x00), QColor(0xcc, 0x79, 0xa7)};
    return colours[physics::indexOf(kind)];
}

// Sampled evenly from take-off to landing, inclusive at both ends, so each exact curve has
// ExactPoints + 1 points.
constexpr int ExactPoints = 400;       // a smooth function: enough for any plot width
constexpr double HeadroomFactor = 1.1; // room above the highest peak for its label

// Under the table once it has dropped its oldest rows.
QString droppedRowsText() {
    // Converted to qulonglong so that QLocale formats the count with the locale's digit grouping.
    const auto rows = static_cast<qulonglong>(run::JumpRecorder::MaxRecords);
    return DiagramWindow::tr("Ältere Sprünge wurden verworfen (höchstens %1 Zeilen).")
        .arg(QLocale().toString(rows));
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value` (> 0): an
// axis end that reads well while a live curve grows past the old one.
double niceCeiling(double value) {
    // The power of ten at or below the value; value must be above 0, since log10(0) is minus
    // infinity. For 3.7 the power is 1 and 5 is the first mantissa that reaches it; for 0.23 the
    // power is 0.1 and the result is 0.25.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (mantissa * power >= value)
            return mantissa * power;
    // Reached only when no comparison in the loop holds, as for a NaN value.
    return 10 * power;
}

// Peak markers are scatter series of their own; hiding their legend markers keeps the legend to
// one entry per curve.
void hideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

// The chart view takes ownership of chart_, and the chart takes ownership of both axes once they
// are added.
DiagramWindow::DiagramWindow(const run::JumpRecorder& recorder, QWidget* parent)
    : QWidget(parent, Qt::Window), recorder_(recorder), chart_(new QChart),
      timeAxis_(new QValueAxis), heightAxis_(new QValueAxis) {
    setObjectName(QStringLiteral("DiagramWindow"));
    setWindowTitle(tr("Diagramm"));

    // Axis labels use the locale's decimal separator, matching the table below.
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale());
    chart_->legend()->setAlignment(Qt::AlignTop);
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    timeAxis_->setTitleText(tr("Zeit in s"));
    heightAxis_->setTitleText(tr("Höhe in m"));
    timeAxis_->setLabelFormat(QStringLiteral("%.1f"));
    heightAxis_->setLabelFormat(QStringLiteral("%.2f"));
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(heightAxis_, Qt::AlignLeft);
    view_ = new QChartView(chart_);
    view_->setObjectName(QStringLiteral("DiagramChart"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(360, 240);
    // How many points each curve needs depends on the plot width, so a change of plot area
    // resamples. ResampleCurves returns at once when the pixel width is unchanged.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { ResampleCurves(); });

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(view_);
    splitter->addWidget(BuildTable());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({480, 200});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(BuildControls());
    // With 0, the minimum size is just the layout's size hint, so the button row is never squeezed
    // below what its buttons need.
    KeepControlsWhole(0);
    resize(960, 720);
}

DiagramWindow::~DiagramWindow() {
    // The chart and the table report changes of plot area and selection while they are
    // torn down, after this window's own members are gone: stop listening first.
    chart_->disconnect(this);
    table_->selectionModel()->disconnect(this);
}

// The table "Messreihe" under its heading, with the notes on dropped rows and on the
// selected jump below it.
QWidget* DiagramWindow::BuildTable() {
    // The model reads rows from recorder_ and is owned by this window.
    rows_ = new JumpTableModel(recorder_, this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("Messreihe"));
    table_->setAccessibleName(tr("Messreihe"));
    table_->setModel(rows_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height a little above the font's keeps the table from measuring each row as it
    // grows.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // Columns as wide as the rows in sight need: measuring every row would make each
    // landing cost more the longer the table grows.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setResizeContentsPrecision(0);
    // The selected row is drawn emphasised, or added as an extra curve, so any change of selection
    // rebuilds the chart.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RebuildChart(); });

    auto* tableBox = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(tr("Messreihe"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    tableLayout->addWidget(heading);
    tableLayout->addWidget(table_);
    // Hidden until TakeNewRows finds that the recorder has dropped records.
    droppedNote_ = new QLabel(droppedRowsText());
    droppedNote_->setObjectName(QStringLiteral("droppedRowsNote"));
    droppedNote_->hide();
    tableLayout->addWidget(droppedNote_);
    // RebuildChart gives this its text and shows it when the selected jump has lost its samples.
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("DiagramNote"));
    note_->hide();
    tableLayout->addWidget(note_);
    return tableBox;
}

QWidget* DiagramWindow::BuildControls() {
    auto* controls = new QWidget;
    auto* rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* exactRow = new QHBoxLayout;
    exactRow->addWidget(new QLabel(tr("Exakte Lösung (gestrichelt):")));
    for (SimulatorKind kind : physics::AllKinds) {
        // Called with speed and spring constant 1 only to learn whether the kind has a closed-form
        // solution. Kinds without one get no box, so their exactBoxes_ entry stays null, which
        // RebuildChart checks.
        if (!physics::ExactJump::For(kind, 1, 1))
            continue; // the rope's swing has none in closed form
        auto* box = new QCheckBox(SimulatorName(kind));
        box->setObjectName(QString::fromLatin1(ColumnOf(kind).id) + QStringLiteral("Exact"));
        box->setAccessibleName(tr("Exakte Lösung %1").arg(SimulatorName(kind)));
        connect(box, &QCheckBox::toggled, this, [this] { RebuildChart(); });
        exactBoxes_[physics::indexOf(kind)] = box;
        exactRow->addWidget(box);
    }
    exactRow->addStretch(1);
    rows->addLayout(exactRow);

    auto* buttons = new QHBoxLayout;
    // Makes a push button in the button row that runs `handler` when clicked, and returns it for
    // later changes.
    const auto button = [&](const QString& text, auto handler) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    // A button that asks where to save, suggesting a name, then saves there.
    using Save = bool (DiagramWindow::*)(const QString&);
    // The suggested name is a callable evaluated at click time, so it reflects the selection then.
    // A cancelled dialog returns an empty path, and nothing is saved.
    const auto saveButton = [&](const QString& text, const QString& title, auto suggestedName,
                                const QString& filter, Save save) {
        return button(text, [=, this] {
            const QString path = AskPath(title, suggestedName(), filter);
            if (!path.isEmpty())
                (this->*save)(path);
        });
    };
    const QString csv = tr("CSV-Dateien (*.csv)");
    button(tr("Tabelle kopieren"), [this] { CopyTable(); });
    saveButton(
        tr("Tabelle als CSV…"), tr("Messreihe als CSV speichern"),
        [] { return tr("Messreihe.csv"); }, csv, &DiagramWindow::SaveTableCsv);
    // For jump number 3 the suggested name starts with "Sprung_3_". Without a selection the
    // suggestion is empty.
    jumpCsvButton_ = saveButton(
        tr("Sprung als CSV…"), tr("Messwerte des Sprungs speichern"),
        [this] {
            const run::JumpRecord* r = SelectedRecord();
            return r == nullptr ? QString()
                                : tr("Sprung_%1_%2.csv").arg(r->number).arg(SimulatorName(r->kind));
        },
        csv, &DiagramWindow::SaveSelectedJumpCsv);
    jumpCsvButton_->setToolTip(
        tr("Zeit und Höhe nach jedem Schritt des in der Messreihe gewählten Sprungs"));
    const QString series = tr("Messreihen (*.json)");
    saveButton(
        tr("Messreihe speichern…"), tr("Messreihe speichern"), [] { return tr("Messreihe.json"); },
        series, &DiagramWindow::SaveSeriesFile);
    // Opening asks through an open dialog, so it does not go through saveButton.
    button(tr("Messreihe öffnen…"), [this, series] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Messreihe öffnen"), QString(), series);
        if (!path.isEmpty())
            OpenSeriesFile(path);
    });
    // The stretch pushes the picture exports and the dock button to the right end of the row.
    buttons->addStretch(1);
    saveButton(
        tr("Diagramm als PNG…"), tr("Diagramm als PNG speichern"),
        [] { return tr("Diagramm.png"); }, tr("PNG-Bilder (*.png)"), &DiagramWindow::SavePng);
    saveButton(
        tr("Diagramm als SVG…"), tr("Diagramm als SVG speichern"),
        [] { return tr("Diagramm.svg"); }, tr("SVG-Grafiken (*.svg)"), &DiagramWindow::SaveSvg);
    // Does nothing until SetDockToggle supplies a callback.
    dockButton_ = button(QString(), [this] {
        if (toggleDock_)
            toggleDock_();
    });
    dockButton_->setObjectName(QStringLiteral("diagramDock"));
    // Sets the floating label and hides the button until a caller reports that docking is
    // possible. This must follow the assignment of dockButton_.
    ShowDocked(false, false);
    rows->addLayout(buttons);
    return controls;
}

void DiagramWindow::SetDockToggle(std::function<void()> toggle) {
    toggleDock_ = std::move(toggle);
}

// The button stays visible while docked, so the user can undock, and otherwise only where docking
// is possible.
void DiagramWindow::ShowDocked(bool docked, bool canDock) {
    dockButton_->setText(docked ? tr("Lösen") : tr("Andocken"));
    dockButton_->setToolTip(docked ? tr("Das Diagramm in einem eigenen Fenster zeigen")
                                   : tr("Das Diagramm rechts neben der Simulation zeigen"));
    dockButton_->setVisible(docked || canDock);
}

// Example: with a size hint 420 wide and leastWidth 500, the minimum becomes 500 wide and as tall
// as the hint.
void DiagramWindow::KeepControlsWhole(int leastWidth) {
    const QSize needed = minimumSizeHint();
    setMinimumSize(std::max(needed.width(), leastWidth), needed.height());
}

// Escape closes the diagram where it has a window of its own, as it closes a dialog.
void DiagramWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape counts, and only while the diagram is its own top-level window. When
    // docked, the key goes on to the base class and its parents.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isWindow()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DiagramWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    KeepPlace();
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepPlace();
}

// Where its own window stands is the user's choice, kept for the next time it floats.
void DiagramWindow::KeepPlace() {
    // Only the floating, visible window is recorded, so docked layout changes and moves of a
    // hidden window never overwrite the place kept for the next time it floats.
    if (isWindow() && isVisible())
        SaveDiagramGeometry(saveGeometry());
}

void DiagramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on the rebuild that Refresh or RefreshLater skipped while the window was hidden.
    if (chartStale_)
        Refresh();
}

// The table and the dropped-rows note are updated even while hidden; only the chart waits.
void DiagramWindow::TakeNewRows() {
    rows_->Update();
    droppedNote_->setVisible(recorder_.DroppedRecords() > 0);
}

void DiagramWindow::Refresh() {
    TakeNewRows();
    // Marked stale first, so a hidden window rebuilds in showEvent; a visible one clears the flag
    // and rebuilds at once.
    chartStale_ = true;
    if (!isVisible())
        return;
    chartStale_ = false;
    RebuildChart();
}

void DiagramWindow::RefreshLater() {
    TakeNewRows();
    chartStale_ = true;
    // Any number of calls within one turn of the event loop queue a single Refresh. A hidden
    // window queues nothing, since the stale flag already makes showEvent rebuild.
    if (!isVisible() || refreshQueued_)
        return;
    refreshQueued_ = true;
    // With this as context, the queued call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        Refresh();
    });
}

const run::JumpRecord* DiagramWindow::SelectedRecord() const {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // Single selection, so the first selected row is the only one; null when no row is selected.
    return selected.isEmpty() ? nullptr : rows_->RecordAt(selected.first().row());
}

void DiagramWindow::TakeRowsDuringRun() {
    TakeNewRows();
    // Leaves the chart as it is during a run: GrowLiveCurves draws the flights, and the next
    // Refresh or showEvent rebuilds.
    chartStale_ = true;
}

void DiagramWindow::GrowLiveCurves() {
    if (!isVisible())
        return;
    // At least 1 pixel, so the spacing below never divides by zero.
    const double plotWidth = std::max(1.0, chart_->plotArea().width());
    for (SimulatorKind kind : physics::AllKinds) {
        const run::JumpSamples* samples = recorder_.InFlight(kind);
        if (samples == nullptr || samples->empty())
            continue;
        LiveCurve& live = live_[physics::indexOf(kind)];
        // A live curve is started, or cleared, when there is none yet or when the recorder holds
        // fewer samples than were already taken, which means a new flight began.
        if (live.series == nullptr || samples->size() < live.taken) {
            if (live.series == nullptr) {
                live.series = new QLineSeries;
                live.series->setName(SimulatorName(kind));
                live.series->setPen(QPen(curveColour(kind), 2));
                chart_->addSeries(live.series);
                live.series->attachAxis(timeAxis_);
                live.series->attachAxis(heightAxis_);
            } else {
                live.series->clear(); // a new jump of the same column took off
            }
            live.taken = 0;
            live.lastTime = -1;
        }
        // The time one pixel spans. A sample is kept only if it lies at least that far after the
        // last kept one; over 0–2 s across 400 px that is 0.005 s. The newest sample is always
        // kept, so the curve reaches the current point.
        const double spacing = (timeAxis_->max() - timeAxis_->min()) / plotWidth;
        QList<QPointF> points;
        // Starts from the height the axis already allows for, so the axis only ever grows.
        double highest = heightAxis_->max() / HeadroomFactor;
        for (std::size_t k = live.taken; k < samples->size(); ++k) {
            const run::JumpSample& s = (*samples)[k];
            highest = std::max(highest, s.height);
            if (s.time - live.lastTime >= spacing || k + 1 == samples->size()) {
                points.append(QPointF(s.time, s.height));
                live.lastTime = s.time;
            }
        }
        live.taken = samples->size();
        live.series->append(points);
        // Room for the curve as it grows, with headroom so that the axes change seldom.
        if (live.lastTime > timeAxis_->max())
            timeAxis_->setRange(0, niceCeiling(live.lastTime * 1.2));
        if (highest * HeadroomFactor > heightAxis_->max())
            heightAxis_->setRange(0, niceCeiling(highest * HeadroomFactor));
    }
}

void DiagramWindow::RebuildChart() {
    // Removing every series also drops the live curves, so live_ is reset and GrowLiveCurves
    // starts fresh series on its next call.
    chart_->removeAllSeries();
    curves_.clear();
    live_ = {};
    const run::JumpRecord* selected = SelectedRecord();
    double lastTime = 0, highest = 0;
    // The time axis must reach both the recorded flight time and the last sample, whichever is
    // later.
    const auto extend = [&](const run::JumpRecord& r) {
        lastTime = std::max(lastTime, r.flightTime);
        highest = std::max(highest, r.height);
        if (r.samples && !r.samples->empty())
            lastTime = std::max(lastTime, r.samples->back().time);
    };
    for (SimulatorKind kind : physics::AllKinds) {
        const run::JumpRecord* latest = recorder_.Latest(kind);
        if (latest == nullptr)
            continue;
        extend(*latest);
        AddJumpCurve(*latest, latest == selected, SimulatorName(kind));
        const QCheckBox* box = exactBoxes_[physics::indexOf(kind)];
        if (box != nullptr && box->isChecked()) {
            AddExactCurve(*latest);
            if (const auto exact = physics::ExactJump::For(kind, latest->settings.launchSpeed,
                                                           latest->settings.springConstant))
                lastTime = std::max(lastTime, exact->FlightTime());
        }
    }
    note_->hide();
    // Saving a jump's samples needs a selected record that still holds samples.
    jumpCsvButton_->setEnabled(selected != nullptr && selected->samples != nullptr);
    // A selected record that is also its simulator's latest is already drawn emphasised above;
    // only older ones are added, named with their row number.
    if (selected != nullptr && selected != recorder_.Latest(selected->kind)) {
        if (selected->samples) {
            extend(*selected);
            AddJumpCurve(
                *selected, true,
                tr("%1 (Nr. %2)").arg(SimulatorName(selected->kind)).arg(selected->number));
        } else {
            note_->setText(tr("Die Messwerte von Sprung Nr. %1 sind nicht mehr "
                              "gespeichert, nur seine Ergebnisse.")
                               .arg(selected->number));
            note_->show();
        }
    }
    // With no curves the axes fall back to 0–1.
    timeAxis_->setRange(0, lastTime > 0 ? lastTime : 1);
    heightAxis_->setRange(0, highest > 0 ? highest * HeadroomFactor : 1);
    // Nice numbers change the tick count; start from the same one each time, so the
    // same curves always get the same axes.
    timeAxis_->setTickCount(6);
    heightAxis_->setTickCount(5);
    timeAxis_->applyNiceNumbers();
    heightAxis_->applyNiceNumbers();
    sampledColumns_ = 0; // adding series may have resampled before all curves were there
    ResampleCurves();
}

void DiagramWindow::AddJumpCurve(const run::JumpRecord& record, bool emphasised,
                                 const QString& name) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(curveColour(record.kind), emphasised ? 3.5 : 2);
    series->setPen(pen);
    chart_->addSeries(series);
    series->attachAxis(timeAxis_);
    series->attachAxis(heightAxis_);
    // The series starts empty; ResampleCurves fills it from the samples kept in curves_. A record
    // without samples still gets its empty series and a legend entry.
    curves_.push_back({series, record.samples});
    if (!record.samples || record.samples->empty())
        return;

    // The peak: the highest sample, labelled with the height the field showed.
    const auto top = std::max_element(
        record.samples->begin(), record.samples->end(),
        [](const run::JumpSample& a, const run::JumpSample& b) { return a.height < b.height; });
    auto* peak = new QScatterSeries;
    peak->setMarkerSize(9);
    peak->setColor(curveColour(record.kind));
    peak->setBorderColor(Qt::black);
    peak->append(top->time, top->height);
    // The label is fixed text, not a point-value placeholder, so it repeats the height exactly as
    // the field showed it.
    peak->setPointLabelsFormat(record.heightText + QStringLiteral(" m"));
    peak->setPointLabelsVisible(true);
    peak->setPointLabelsColor(curveColour(record.kind).darker(140)); // which curve it belongs to
    // Without clipping, a label near the top of the plot is not cut off at the plot edge.
    peak->setPointLabelsClipping(false);
    chart_->addSeries(peak);
    peak->attachAxis(timeAxis_);
    peak->attachAxis(heightAxis_);
    hideFromLegend(chart_, peak);
}

void DiagramWindow::AddExactCurve(const run::JumpRecord& record) {
    const auto exact = physics::ExactJump::For(record.kind, record.settings.launchSpeed,
                                               record.settings.springConstant);
    if (!exact)
        return;
    auto* series = new QLineSeries;
    series->setName(tr("%1, exakt").arg(SimulatorName(record.kind)));
    // Drawn over the recorded curve, which it follows within millimetres at small steps:
    // a darker shade keeps it visible there.
    QPen pen(curveColour(record.kind).darker(200), 1.5, Qt::DashLine);
    series->setPen(pen);
    QList<QPointF> points;
    for (int i = 0; i <= ExactPoints; ++i) {
        // Time runs from 0 to FlightTime in ExactPoints equal steps. These series are not in
        // curves_, so ResampleCurves never touches them.
        const double t = exact->FlightTime() * i / ExactPoints;
        points.append({t, exact->HeightAt(t)});
    }
    series->replace(points);
    chart_->addSeries(series);
    series->attachAxis(timeAxis_);
    series->attachAxis(heightAxis_);
}

// Draws each curve with two points per pixel column of the plot at most (or every sample
// when `full`, for a vector export).
void DiagramWindow::ResampleCurves(bool full) {
    // Columns in device pixels: a plot 500 pixels wide at a pixel ratio of 2 gives 1000 columns.
    const int columns =
        full ? 0 : qMax(1, qRound(chart_->plotArea().width() * devicePixelRatioF()));
    if (!full && columns == sampledColumns_)
        return;
    // After a full pass the value -1 never equals a width, so the next ordinary call always
    // resamples back down.
    sampledColumns_ = full ? -1 : columns;
    for (const Curve& curve : curves_) {
        if (!curve.samples)
            continue;
        const std::vector<QPointF> points =
            DownsampleMinMax(*curve.samples, timeAxis_->min(), timeAxis_->max(), columns);
        curve.series->replace(QList<QPointF>(points.begin(), points.end()));
    }
}

// ---- Export ----------------------------------------------------------------------------

QString DiagramWindow::AskPath(const QString& title, const QString& name, const QString& filter) {
    // Returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(this, title, name, filter);
}

// SaveAtomically fills `why` on failure; the warning shows the path and that reason, and false is
// returned.
bool DiagramWindow::SaveReporting(const QString& path, const QByteArray& data) {
    QString why;
    if (SaveAtomically(path, data, &why))
        return true;
    QMessageBox::warning(this, tr("Speichern fehlgeschlagen"),
                         tr("„%1“ wurde nicht gespeichert.\n%2").arg(path, why));
    return false;
}

bool DiagramWindow::SaveSeriesFile(const QString& path) {
    return SaveReporting(path, run::SeriesJson(recorder_.Records()));
}

bool DiagramWindow::OpenSeriesFile(const QString& path) {
    // A file that fails to load is reported and changes nothing. Loaded records go to the opener,
    // and the result is false when no opener is set.
    run::SeriesLoad loaded = run::ReadSeries(path);
    if (!loaded.Loaded()) {
        QMessageBox::warning(this, tr("Öffnen fehlgeschlagen"),
                             tr("„%1“ wurde nicht geöffnet.\n%2").arg(path, loaded.error));
        return false;
    }
    return openSeries_ && openSeries_(std::move(loaded.records));
}

void DiagramWindow::SetSeriesOpener(std::function<bool(run::JumpRecords)> open) {
    openSeries_ = std::move(open);
}

void DiagramWindow::CopyTable() {
    // Tab-separated text pastes into spreadsheet cells, with numbers formatted for the current
    // locale.
    QGuiApplication::clipboard()->setText(
        TabSeparated(JumpTableText(recorder_.Records(), QLocale())));
}

namespace {
// A byte-order mark, so that spreadsheet programs read the umlauts as UTF-8.
QByteArray utf8WithMark(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
} // namespace

bool DiagramWindow::SaveTableCsv(const QString& path) {
    return SaveReporting(path, utf8WithMark(TableCsv(recorder_.Records(), QLocale())));
}

bool DiagramWindow::SaveSelectedJumpCsv(const QString& path) {
    const run::JumpRecord* r = SelectedRecord();
    // Returns false without a message when nothing is selected or its samples are gone; the button
    // is disabled in those cases anyway.
    if (r == nullptr || !r->samples)
        return false;
    return SaveReporting(path, utf8WithMark(SamplesCsv(*r->samples, QLocale())));
}

bool DiagramWindow::SavePng(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The grab is a picture of the view on screen, so it shows the downsampled curves at screen
    // resolution.
    view_->grab().save(&buffer, "PNG");
    return SaveReporting(path, bytes);
}

// A vector picture carries every sample, not the downsampled curve.
bool DiagramWindow::SaveSvg(const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The size and view box match the view, so SVG coordinates are the widget's pixels.
    generator.setSize(view_->size());
    generator.setViewBox(QRect(QPoint(0, 0), view_->size()));
    generator.setTitle(tr("Diagramm"));
    // The view is rendered with every sample, then the curves are resampled back to the plot
    // width.
    ResampleCurves(true);
    {
        // The painter ends when this block closes, which finishes the SVG before its bytes are
        // saved.
        QPainter painter(&generator);
        view_->render(&painter);
    }
    ResampleCurves();
    return SaveReporting(path, bytes);
}

} // namespace velquor::ui
