#include "ui/diagram/DiagramWindow.h"

#include "ui/kit/Accessibility.h"

#include "physics/ExactJump.h"
#include "run/SeriesFile.h"
#include "ui/diagram/DiagramExport.h"
#include "ui/diagram/DiagramLegend.h"
#include "ui/diagram/DiagramView.h"
#include "ui/diagram/Downsample.h"
#include "ui/diagram/JumpTableModel.h"
#include "ui/kit/JumpTable.h"
#include "ui/kit/PrintReporting.h"
#include "ui/kit/ViewSettings.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquor::ui {

using physics::SimulatorKind;

namespace {

// The caption of what `window` shows now: CaptionFor its chart and the jumps it draws, in
// the program's locale.
ExportCaption CaptionOf(const DiagramWindow& window, const run::JumpRecorder& recorder) {
    return CaptionFor(*window.chart(), JumpsDrawn(recorder, window.curves()), QLocale());
}

constexpr int ExactPoints = 400;       // a smooth function: enough for any plot width
constexpr double HeadroomFactor = 1.1; // room above the highest peak for its label
constexpr double CurveWidth = 2;       // a recorded curve; a selected one is wider
constexpr double SelectedWidth = 3.5;
constexpr double BandWidth = 9;    // an exact solution: a pale band behind the curve
constexpr double BandShade = 0.35; // of the curve's colour, the rest white
constexpr double MarkerSize = 9;
constexpr double LeastDiagramTickPixels[] = {70, 36}; // time axis, value axis
// The chart's size at which fonts and lines have their base size; larger charts scale
// them up, to twice at most, in quarter steps (a resize redraws only at a new step).
constexpr QSizeF BaseChartSize(760, 400);
constexpr double LargestScale = 2;

// The line styles that tell the jumps of one simulator apart.
constexpr Qt::PenStyle CurveStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine};

// The font `scale` times as large, whether it was given in points or in pixels.
QFont ScaledFont(QFont font, double scale) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}

// Opaque, not translucent: a translucent line darkens where its pieces overlap.
QPen bandPen(const QColor& colour, double width) {
    const auto pale = [](int c) { return qRound(BandShade * c + (1 - BandShade) * 255); };
    QPen pen(QColor(pale(colour.red()), pale(colour.green()), pale(colour.blue())), width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Under the table once it has dropped its oldest rows.
QString droppedRowsText() {
    const auto rows = static_cast<qulonglong>(run::JumpRecorder::MaxRecords);
    return DiagramWindow::tr("Ältere Sprünge wurden verworfen (höchstens %1 Zeilen).")
        .arg(QLocale().toString(rows));
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least `value` (> 0): an
// axis end that reads well while a live curve grows past the old one.
double niceCeiling(double value) {
    if (!(value > 0))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (mantissa * power >= value)
            return mantissa * power;
    return 10 * power;
}

} // namespace

DiagramWindow::DiagramWindow(const run::JumpRecorder& recorder, QWidget* parent)
    : QWidget(parent, Qt::Window), recorder_(recorder), chart_(new QChart),
      timeAxis_(new QValueAxis), heightAxis_(new QValueAxis) {
    setObjectName(QStringLiteral("DiagramWindow"));
    setWindowTitle(tr("Diagramm"));

    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale());
    // Qt's legend cuts long names short; ours wraps them into rows instead.
    chart_->legend()->hide();
    legend_ = new DiagramLegend(chart_);
    timeAxis_->setTitleText(tr("Zeit in s"));
    heightAxis_->setTitleText(AxisTitle(quantity_));
    for (QValueAxis* axis : {timeAxis_, heightAxis_}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        connect(axis, &QValueAxis::rangeChanged, this, [this, axis] { AxisRangeChanged(*axis); });
    }
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(heightAxis_, Qt::AlignLeft);
    view_ = new DiagramView(chart_);
    view_->setObjectName(QStringLiteral("DiagramChart"));
    view_->setAccessibleName(tr("Diagramm"));
    // Not a tooltip: it would cover the read-out that the pointer brings up.
    view_->SetHint(tr("Werte ablesen: Mauszeiger oder Pfeiltasten; zoomen: Rahmen ziehen, "
                      "Mausrad oder Plus und Minus; alles zeigen: Doppelklick oder 0"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(360, 240);
    view_->SetReadOut([this](double t) { return ReadOutAt(t); });
    view_->SetZoomReset([this] { ResetZoom(); });
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        ApplyScale();
        ApplyTicks();
        ResampleCurves();
        PlacePeakLabels();
        RetakeStillPictures();
    });
    connect(chart_, &QGraphicsWidget::geometryChanged, this, [this] { LayOutLegend(); });

    auto* chartBox = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(BuildViewRow());
    chartLayout->addWidget(view_, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(chartBox);
    splitter->addWidget(BuildTable());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({480, 200});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(BuildControls());
    SetKeyboardOrder();
    ApplyScale();
    KeepControlsWhole(0);
    resize(960, 720);
    ShowAsCompanionWindow(*this);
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
    rows_ = new JumpTableModel(recorder_, this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("Messreihe"));
    table_->setAccessibleName(tr("Messreihe"));
    table_->setModel(rows_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ctrl and Shift select several rows, whose curves are laid over each other.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the next control; the arrow keys move within it.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // Columns as wide as the rows in sight need: measuring every row would make each
    // landing cost more the longer the table grows.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setResizeContentsPrecision(0);
    // The header measures the rows when it is laid out, not when rows arrive: opened before
    // the first jump, its columns would keep the headings' widths and cut the rows short.
    connect(rows_, &QAbstractItemModel::rowsInserted, this,
            [this] { table_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents); });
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
    droppedNote_ = new QLabel(droppedRowsText());
    droppedNote_->setObjectName(QStringLiteral("droppedRowsNote"));
    droppedNote_->hide();
    tableLayout->addWidget(droppedNote_);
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
    exactRow->addWidget(new QLabel(tr("Exakte Lösung als helles Band:")));
    for (SimulatorKind kind : physics::AllKinds) {
        // The rope's swing has none in closed form; the Moon's is the reference anyway.
        if (kind == SimulatorKind::Moon || !physics::ExactJump::For(kind, 1, 1))
            continue;
        auto* box = new QCheckBox(SimulatorName(kind));
        box->setObjectName(QString::fromLatin1(ColumnOf(kind).id) + QStringLiteral("Exact"));
        box->setAccessibleName(tr("Exakte Lösung %1").arg(SimulatorName(kind)));
        connect(box, &QCheckBox::toggled, this, [this] { RebuildChart(); });
        exactBoxes_[physics::indexOf(kind)] = box;
        exactRow->addWidget(box);
    }
    exactRow->addStretch(1);
    rows->addLayout(exactRow);

    // The table's and the series' buttons, then the picture's: one row in a window of its
    // own, two rows docked, where the width beside the layout has no room for one.
    buttonRows_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& text, auto handler) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    // A button that asks where to save, suggesting a name, then saves there.
    using Save = bool (DiagramWindow::*)(const QString&);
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
    button(tr("Messreihe speichern…"), [this] { AskAndSaveSeries(); });
    button(tr("Messreihe öffnen…"), [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Messreihe öffnen"), QString(), SeriesFilter());
        if (!path.isEmpty())
            OpenSeriesFile(path);
    });
    buttons->addStretch(1);
    buttonRows_->addLayout(buttons);
    buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttonRows_->addLayout(buttons);
    button(tr("Diagramm als PNG…"), [this] {
        const QString path =
            AskPath(tr("Diagramm als PNG speichern"), tr("Diagramm.png"), tr("PNG-Bilder (*.png)"));
        const double scale =
            path.isEmpty() ? 0 : AskPngScale(this, *view_, CaptionOf(*this, recorder_));
        if (scale > 0)
            SavePng(path, scale);
    });
    saveButton(
        tr("Diagramm als SVG…"), tr("Diagramm als SVG speichern"),
        [] { return tr("Diagramm.svg"); }, tr("SVG-Grafiken (*.svg)"), &DiagramWindow::SaveSvg);
    button(tr("Drucken…"), [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(tr("Diagramm und Messreihe drucken"));
        if (dialog.exec() == QDialog::Accepted)
            Print(printer);
    });
    dockButton_ = button(QString(), [this] { emit dockToggleRequested(); });
    dockButton_->setObjectName(QStringLiteral("diagramDock"));
    rows->addLayout(buttonRows_);
    ShowDocked(false, false);
    return controls;
}

// Above the chart: which quantity it shows, the Moon's reference, and the way back from
// a zoom.
QWidget* DiagramWindow::BuildViewRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("&Zeigen:"));
    quantityChoice_ = new QComboBox;
    quantityChoice_->setObjectName(QStringLiteral("diagramQuantity"));
    for (Quantity quantity : AllQuantities)
        quantityChoice_->addItem(QuantityName(quantity));
    label->setBuddy(quantityChoice_);
    connect(quantityChoice_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowQuantity(static_cast<Quantity>(index)); });
    moonReference_ = new QCheckBox(tr("Mond exakt als Bezug"));
    moonReference_->setObjectName(QStringLiteral("moonReference"));
    moonReference_->setToolTip(tr("Der Sprung auf dem Mond mit derselben "
                                  "Absprung-Geschwindigkeit, exakt berechnet, als graues Band"));
    moonReference_->setChecked(true);
    connect(moonReference_, &QCheckBox::toggled, this, [this] { RebuildChart(); });
    zoomReset_ = new QPushButton(tr("Ganze Kurven"));
    zoomReset_->setObjectName(QStringLiteral("diagramZoomReset"));
    zoomReset_->setToolTip(tr("Nach dem Zoomen wieder alle Kurven ganz zeigen (Doppelklick, 0)"));
    zoomReset_->setEnabled(false);
    connect(zoomReset_, &QPushButton::clicked, this, [this] { ResetZoom(); });
    layout->addWidget(label);
    layout->addWidget(quantityChoice_);
    layout->addWidget(moonReference_);
    layout->addStretch(1);
    layout->addWidget(zoomReset_);
    return row;
}

// Tab walks the diagram as it reads: the choices above the chart, the chart, the table,
// the boxes and buttons below.
void DiagramWindow::SetKeyboardOrder() {
    QList<QWidget*> order{quantityChoice_, moonReference_, zoomReset_, view_, table_};
    for (QCheckBox* box : exactBoxes_)
        if (box != nullptr)
            order << box;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != zoomReset_)
            order << button;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void DiagramWindow::ShowDocked(bool docked, bool canDock) {
    buttonRows_->setDirection(docked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The layouts around the rows keep what they needed before until told.
    buttonRows_->parentWidget()->layout()->invalidate();
    buttonRows_->parentWidget()->updateGeometry();
    dockButton_->setText(docked ? tr("Lösen") : tr("Andocken"));
    dockButton_->setToolTip(docked ? tr("Das Diagramm in einem eigenen Fenster zeigen")
                                   : tr("Das Diagramm rechts neben der Simulation zeigen"));
    dockButton_->setVisible(docked || canDock);
}

void DiagramWindow::KeepControlsWhole(int leastWidth) {
    const QSize needed = minimumSizeHint();
    setMinimumSize(std::max(needed.width(), leastWidth), needed.height());
}

// Escape closes the diagram where it has a window of its own, as it closes a dialog.
void DiagramWindow::keyPressEvent(QKeyEvent* event) {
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
    if (isWindow() && isVisible())
        SaveDiagramGeometry(saveGeometry());
}

void DiagramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (chartStale_)
        Refresh();
}

void DiagramWindow::TakeNewRows() {
    rows_->Update();
    droppedNote_->setVisible(recorder_.DroppedRecords() > 0);
}

void DiagramWindow::Refresh() {
    TakeNewRows();
    chartStale_ = true;
    if (!isVisible())
        return;
    chartStale_ = false;
    RebuildChart();
}

void DiagramWindow::RefreshLater() {
    TakeNewRows();
    chartStale_ = true;
    if (!isVisible() || refreshQueued_)
        return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        Refresh();
    });
}

const run::JumpRecord* DiagramWindow::SelectedRecord() const {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    return selected.isEmpty() ? nullptr : rows_->RecordAt(selected.first().row());
}

void DiagramWindow::TakeRowsDuringRun() {
    TakeNewRows();
    chartStale_ = true;
}

void DiagramWindow::GrowLiveCurvesWhenDue() {
    if (!isVisible())
        return;
    if (liveGrownAt_.isValid() &&
        liveGrownAt_.elapsed() < std::max<double>(LiveIntervalMs, LiveCostMs() / LiveShare))
        return;
    picturesTakenAtGrowth_ = false;
    liveGrownAt_.start();
    GrowLiveCurves();
    liveGrowMs_ = liveGrownAt_.nsecsElapsed() / 1e6;
    paintsAtGrowth_ = view_->PaintCount();
}

// The growth itself, and the chart's drawing since, unless that was the drawing of the
// still items into their pictures, once per new curve.
double DiagramWindow::LiveCostMs() const {
    double cost = liveGrowMs_;
    if (view_->PaintCount() != paintsAtGrowth_ && !picturesTakenAtGrowth_)
        cost += view_->LastPaintMs();
    return cost;
}

void DiagramWindow::GrowLiveCurves() {
    if (!isVisible())
        return;
    const double plotWidth = std::max(1.0, chart_->plotArea().width());
    const SampleMember value = MemberOf(quantity_);
    for (SimulatorKind kind : physics::AllKinds) {
        const run::JumpSamples* samples = recorder_.InFlight(kind);
        if (samples == nullptr || samples->empty())
            continue;
        LiveCurve& live = live_[physics::indexOf(kind)];
        if (live.series == nullptr || samples->size() < live.taken) {
            if (live.series == nullptr) {
                // Every model takes off at the take-off speed of the jump's settings.
                ShowMoonReferenceOfRun(samples->front().velocity);
                CacheStillItems();
                const QList<QGraphicsItem*> before = chart_->scene()->items();
                live.series = new QLineSeries;
                live.series->setName(SimulatorName(kind));
                live.series->setPen(QPen(CurveColour(kind), Scaled(CurveWidth)));
                chart_->addSeries(live.series);
                live.series->attachAxis(timeAxis_);
                live.series->attachAxis(heightAxis_);
                for (QGraphicsItem* item : chart_->scene()->items())
                    if (!before.contains(item))
                        liveItems_.insert(item);
                FillLegend();
            } else {
                live.series->clear(); // a new jump of the same column took off
            }
            live.points.clear();
            live.taken = 0;
            live.lastTime = -1;
        }
        const double spacing = (timeAxis_->max() - timeAxis_->min()) / plotWidth;
        QList<QPointF> points;
        // Only what the new samples reach: the axes' own ends, divided by the headroom and
        // multiplied again, could come out a rounding above themselves.
        double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
        for (std::size_t k = live.taken; k < samples->size(); ++k) {
            const run::JumpSample& s = (*samples)[k];
            lowest = std::min(lowest, s.*value);
            highest = std::max(highest, s.*value);
            if (s.time - live.lastTime >= spacing || k + 1 == samples->size()) {
                points.append(QPointF(s.time, s.*value));
                live.lastTime = s.time;
            }
        }
        live.taken = samples->size();
        // One replace of the whole curve: appending a list point by point makes the chart
        // lay the curve out again for every point, which costs its square.
        live.points.append(points);
        live.series->replace(live.points);
        if (zoomed_)
            continue; // the reader chose what to see
        // Room for the curve as it grows, with headroom so that the axes change seldom.
        const bool longer = live.lastTime > timeAxis_->max();
        const bool taller = highest > 0 && highest * HeadroomFactor > heightAxis_->max();
        const bool deeper = lowest < heightAxis_->min();
        if (longer || taller || deeper)
            SetRanges(0, longer ? niceCeiling(live.lastTime * 1.2) : timeAxis_->max(),
                      deeper ? -niceCeiling(-lowest * HeadroomFactor) : heightAxis_->min(),
                      taller ? niceCeiling(highest * HeadroomFactor) : heightAxis_->max());
    }
}

// The rows selected in the table, oldest first.
std::vector<const run::JumpRecord*> DiagramWindow::SelectedRecords() const {
    std::vector<const run::JumpRecord*> selected;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        if (const run::JumpRecord* r = rows_->RecordAt(index.row()))
            selected.push_back(r);
    std::sort(
        selected.begin(), selected.end(),
        [](const run::JumpRecord* a, const run::JumpRecord* b) { return a->number < b->number; });
    return selected;
}

// Two or more rows selected: those jumps, to be compared. Otherwise each column's last
// jump, and a selected older one beside its column's. Jumps whose samples were dropped
// cannot be drawn: `missingSamples` says whether a selected one was among them.
std::vector<const run::JumpRecord*> DiagramWindow::ShownRecords(bool* missingSamples) const {
    std::vector<const run::JumpRecord*> shown;
    const std::vector<const run::JumpRecord*> selected = SelectedRecords();
    *missingSamples = false;
    if (selected.size() < 2) {
        for (SimulatorKind kind : physics::AllKinds)
            if (const run::JumpRecord* latest = recorder_.Latest(kind))
                shown.push_back(latest);
    }
    for (const run::JumpRecord* r : selected) {
        if (std::find(shown.begin(), shown.end(), r) != shown.end())
            continue;
        if (r->samples)
            shown.push_back(r);
        else
            *missingSamples = true;
    }
    return shown;
}

void DiagramWindow::CacheStillItems() {
    picturesTakenAtGrowth_ = true;
    stillItemsCached_ = true;
    for (QGraphicsItem* item : chart_->scene()->items())
        if (!liveItems_.contains(item))
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

// New ranges, ticks or a new plot area move the axes' labels, ticks and titles, and some
// of them are new items that Qt does not draw into the old pictures: those would show the
// chart as it was (labels missing or stale). Dropping the pictures makes the next drawing
// take every still item as it is now, once, for as long as the axes stay.
void DiagramWindow::RetakeStillPictures() {
    if (!stillItemsCached_)
        return;
    for (QGraphicsItem* item : chart_->scene()->items())
        if (!liveItems_.contains(item))
            item->setCacheMode(QGraphicsItem::NoCache);
    CacheStillItems();
}

// Exports and prints draw every item itself, at the device's resolution.
void DiagramWindow::DrawAllItemsAnew() {
    for (QGraphicsItem* item : chart_->scene()->items())
        item->setCacheMode(QGraphicsItem::NoCache);
    liveItems_.clear();
    stillItemsCached_ = false;
}

void DiagramWindow::RebuildChart() {
    // Series attached to the axes move them; that is no zoom, and the axes are set once
    // all curves are there.
    settingRange_ = true;
    chart_->removeAllSeries();
    DrawAllItemsAnew();
    curves_.clear();
    moonReferenceSpeeds_.clear();
    for (Peak& peak : peaks_)
        delete peak.label;
    peaks_.clear();
    live_ = {};
    bool missingSamples = false;
    const std::vector<const run::JumpRecord*> shown = ShownRecords(&missingSamples);
    const std::vector<const run::JumpRecord*> selected = SelectedRecords();
    const QStringList names = CurveNames(shown, QLocale());
    const SampleMember value = MemberOf(quantity_);

    // Behind everything the exact motions: the Moon's as the reference, then those asked
    // for; each once for the settings it depends on.
    if (moonReference_->isChecked())
        AddMoonReferences(shown);
    std::vector<std::tuple<SimulatorKind, double, int>> exactDrawn;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const run::JumpRecord& r = *shown[i];
        const QCheckBox* box = exactBoxes_[physics::indexOf(r.kind)];
        if (box == nullptr || !box->isChecked())
            continue;
        const auto key =
            std::make_tuple(r.kind, r.settings.takeOffSpeed,
                            r.kind == SimulatorKind::Spring ? r.settings.springConstant : 0);
        if (std::find(exactDrawn.begin(), exactDrawn.end(), key) != exactDrawn.end())
            continue;
        exactDrawn.push_back(key);
        if (const auto exact =
                physics::ExactJump::For(r.kind, r.settings.takeOffSpeed, r.settings.springConstant))
            AddExactCurve(*exact, bandPen(CurveColour(r.kind), Scaled(BandWidth)),
                          tr("%1, exakt").arg(names[static_cast<qsizetype>(i)]));
    }

    // The recorded curves over them, the jumps of one simulator in different line styles.
    std::array<int, physics::SimulatorCount> ofKind{};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const run::JumpRecord& r = *shown[i];
        const bool emphasised = std::find(selected.begin(), selected.end(), &r) != selected.end();
        const int nth = ofKind[physics::indexOf(r.kind)]++;
        AddJumpCurve(r, emphasised, names[static_cast<qsizetype>(i)],
                     CurveStyles[nth % std::size(CurveStyles)]);
    }

    note_->setVisible(missingSamples);
    if (missingSamples)
        note_->setText(tr("Die Messwerte mancher gewählter Sprünge sind nicht mehr "
                          "gespeichert, nur ihre Ergebnisse."));
    if (missingSamples && selected.size() == 1)
        note_->setText(tr("Die Messwerte von Sprung Nr. %1 sind nicht mehr "
                          "gespeichert, nur seine Ergebnisse.")
                           .arg(selected.front()->number));
    jumpCsvButton_->setEnabled(selected.size() == 1 && selected.front()->samples != nullptr);

    double lastTime = 0, lowest = 0, highest = 0;
    for (const Curve& curve : curves_) {
        if (curve.samples) {
            for (const run::JumpSample& s : *curve.samples) {
                lowest = std::min(lowest, s.*value);
                highest = std::max(highest, s.*value);
            }
            if (!curve.samples->empty())
                lastTime = std::max(lastTime, curve.samples->back().time);
        } else if (curve.exact) {
            lastTime = std::max(lastTime, curve.exact->FlightTime());
            for (const QPointF& p : curve.series->points()) {
                lowest = std::min(lowest, p.y());
                highest = std::max(highest, p.y());
            }
        }
    }
    for (const run::JumpRecord* r : shown)
        lastTime = std::max(lastTime, r->flightTime);
    sampledColumns_ = 0; // the new curves are not sampled yet, even where the axes stay
    settingRange_ = false;
    SetFullRange(lastTime, lowest, highest);
    FillLegend();
}

void DiagramWindow::AddMoonReferences(const std::vector<const run::JumpRecord*>& shown) {
    for (const run::JumpRecord* r : shown)
        AddMoonReference(r->settings.takeOffSpeed);
}

// The Moon's exact jump at `speed`, once for each speed.
void DiagramWindow::AddMoonReference(double speed) {
    if (std::find(moonReferenceSpeeds_.begin(), moonReferenceSpeeds_.end(), speed) !=
        moonReferenceSpeeds_.end())
        return;
    moonReferenceSpeeds_.push_back(speed);
    if (const auto moon = physics::ExactJump::For(SimulatorKind::Moon, speed, 0))
        AddExactCurve(*moon, bandPen(ReferenceColour(), Scaled(BandWidth)),
                      MoonReferenceName(speed, QLocale()));
}

// A run's Moon reference is there from the take-off, so that the class sees the growing
// curves against the whole of the Moon's jump, and the axes hold it from the start.
void DiagramWindow::ShowMoonReferenceOfRun(double speed) {
    if (!moonReference_->isChecked())
        return;
    const std::size_t before = curves_.size();
    AddMoonReference(speed);
    if (curves_.size() == before || zoomed_)
        return;
    double lowest = 0, highest = 0;
    for (const QPointF& p : curves_.back().series->points()) {
        lowest = std::min(lowest, p.y());
        highest = std::max(highest, p.y());
    }
    SetRanges(0, std::max(timeAxis_->max(), niceCeiling(curves_.back().exact->FlightTime())),
              lowest < heightAxis_->min() ? -niceCeiling(-lowest * HeadroomFactor)
                                          : heightAxis_->min(),
              std::max(heightAxis_->max(), niceCeiling(highest * HeadroomFactor)));
}

// The axes show the whole of every curve, with room above the highest point for the
// peak labels and as much below the lowest (velocity and acceleration go negative).
void DiagramWindow::SetFullRange(double lastTime, double lowest, double highest) {
    const double span = highest - lowest;
    fullRange_.timeTo = lastTime > 0 ? lastTime : 1;
    fullRange_.valueTo = span > 0 ? highest + (HeadroomFactor - 1) * std::max(span, highest) : 1;
    fullRange_.valueFrom = lowest < 0 ? lowest - (HeadroomFactor - 1) * span : 0;
    ResetZoom();
}

void DiagramWindow::ResetZoom() {
    zoomed_ = false;
    SetRanges(0, fullRange_.timeTo, fullRange_.valueFrom, fullRange_.valueTo);
    if (zoomReset_ != nullptr)
        zoomReset_->setEnabled(false);
}

void DiagramWindow::SetRanges(double timeFrom, double timeTo, double valueFrom, double valueTo) {
    {
        const QScopedValueRollback ours(settingRange_, true);
        SetAxisRange(*timeAxis_, timeFrom, timeTo);
        SetAxisRange(*heightAxis_, valueFrom, valueTo);
    }
    ResampleCurves();
    PlacePeakLabels();
    RetakeStillPictures();
}

// A change of the axes that this window did not make is a zoom: a box dragged, the
// wheel turned, or a key pressed in the chart. The zoom sets one axis after the other:
// each takes its ticks as it changes.
void DiagramWindow::AxisRangeChanged(QValueAxis& axis) {
    if (settingRange_)
        return; // SetRanges follows once both axes are set
    if (!zoomed_) {
        zoomed_ = true;
        zoomReset_->setEnabled(true);
    }
    {
        // A sliver too narrow to show is widened: no zoom of its own.
        const QScopedValueRollback ours(settingRange_, true);
        SetAxisRange(axis, axis.min(), axis.max());
    }
    ResampleCurves();
    PlacePeakLabels();
    RetakeStillPictures();
}

// Ticks at 1, 2 or 5 times a power of ten, as close as the plot's size allows.
void DiagramWindow::SetAxisRange(QValueAxis& axis, double from, double to) {
    const QRectF plot = chart_->plotArea();
    const bool horizontal = &axis == timeAxis_;
    ui::SetAxisRange(axis, from, to, horizontal ? plot.width() : plot.height(),
                     Scaled(LeastDiagramTickPixels[horizontal ? 0 : 1]));
}

void DiagramWindow::ApplyTicks() {
    const QScopedValueRollback ours(settingRange_, true);
    for (QValueAxis* axis : {timeAxis_, heightAxis_})
        SetAxisRange(*axis, axis->min(), axis->max());
}

// Fonts and lines a quarter larger for every quarter the chart is larger than its base
// size, up to twice: a chart filling a large screen reads from the back of the room.
void DiagramWindow::ApplyScale() {
    const QSizeF size = view_->size();
    const double grown =
        std::min(size.width() / BaseChartSize.width(), size.height() / BaseChartSize.height());
    const double scale = std::clamp(std::floor(grown * 4) / 4, 1.0, LargestScale);
    if (scale == scale_)
        return;
    scale_ = scale;
    const QFont font = ScaledFont(this->font(), scale_);
    QFont title = font;
    title.setBold(true);
    for (QValueAxis* axis : {timeAxis_, heightAxis_}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(title);
    }
    legend_->SetFont(font);
    RebuildChart(); // the curves' pens
}

void DiagramWindow::FillLegend() {
    // The recorded curves first, then the exact ones: what was measured before what it
    // is compared with.
    std::vector<DiagramLegend::Entry> entries;
    for (const bool recorded : {true, false})
        for (const Curve& curve : curves_)
            if ((curve.samples != nullptr) == recorded)
                entries.push_back({curve.series->pen(), curve.series->name()});
    // A jump in flight, unless its column's last jump already stands there by its name.
    for (const LiveCurve& live : live_)
        if (live.series != nullptr &&
            std::none_of(entries.begin(), entries.end(), [&](const DiagramLegend::Entry& e) {
                return e.name == live.series->name();
            }))
            entries.push_back({live.series->pen(), live.series->name()});
    legend_->SetEntries(std::move(entries));
    LayOutLegend();
}

// The legend above the plot, as wide as the chart; the plot gives it the height its rows
// take.
// The legend stands inside the chart's white frame, which Qt draws inset from the chart's
// rectangle by the layout's contents margins, and the margins above the plot make its room.
void DiagramWindow::LayOutLegend() {
    qreal frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
    chart_->layout()->getContentsMargins(&frameLeft, &frameTop, &frameRight, &frameBottom);
    const QRectF area = chart_->rect().adjusted(frameLeft, frameTop, -frameRight, -frameBottom);
    const double side = Scaled(10);
    const double height = legend_->LayOut(area.width() - 2 * side);
    legend_->setPos(area.left() + side, area.top() + Scaled(6));
    const QMargins margins(qRound(side), qRound(height + Scaled(12)), qRound(side), qRound(side));
    if (chart_->margins() != margins)
        chart_->setMargins(margins);
}

void DiagramWindow::AddJumpCurve(const run::JumpRecord& record, bool emphasised,
                                 const QString& name, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(CurveColour(record.kind), Scaled(emphasised ? SelectedWidth : CurveWidth));
    pen.setStyle(style);
    series->setPen(pen);
    chart_->addSeries(series);
    series->attachAxis(timeAxis_);
    series->attachAxis(heightAxis_);
    curves_.push_back({series, record.samples, std::nullopt});
    if (!record.samples || record.samples->empty() || quantity_ != Quantity::Height)
        return;

    // The peak: the highest sample, labelled with the height the field showed.
    const auto top = std::max_element(
        record.samples->begin(), record.samples->end(),
        [](const run::JumpSample& a, const run::JumpSample& b) { return a.height < b.height; });
    auto* marker = new QScatterSeries;
    marker->setMarkerSize(Scaled(MarkerSize));
    marker->setColor(CurveColour(record.kind));
    marker->setBorderColor(Qt::black);
    marker->append(top->time, top->height);
    chart_->addSeries(marker);
    marker->attachAxis(timeAxis_);
    marker->attachAxis(heightAxis_);
    Peak peak;
    peak.marker = marker;
    peak.value = QPointF(top->time, top->height);
    peak.text = record.heightText + QStringLiteral(" m");
    peak.colour = CurveColour(record.kind).darker(140); // which curve it belongs to
    peaks_.push_back(peak);
}

void DiagramWindow::AddExactCurve(const physics::ExactJump& exact, const QPen& pen,
                                  const QString& name) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    QList<QPointF> points;
    for (int i = 0; i <= ExactPoints; ++i) {
        const double t = exact.FlightTime() * i / ExactPoints;
        points.append({t, ExactValueOf(exact, quantity_, t)});
    }
    series->replace(points);
    chart_->addSeries(series);
    series->attachAxis(timeAxis_);
    series->attachAxis(heightAxis_);
    curves_.push_back({series, nullptr, exact});
}

// Each peak label where it covers no other label, no marker and as few curves as can be.
void DiagramWindow::PlacePeakLabels() {
    if (peaks_.empty()) {
        view_->KeepClear({});
        return;
    }
    QFont font = ScaledFont(this->font(), scale_);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    std::vector<LabelWish> wishes;
    std::vector<QRectF> markers;
    const double radius = Scaled(MarkerSize) / 2 + 1;
    for (const Peak& peak : peaks_) {
        const QPointF at = chart_->mapToPosition(peak.value, peak.marker);
        wishes.push_back(
            {at, QSizeF(metrics.horizontalAdvance(peak.text) + 4, metrics.height()), radius + 2});
        markers.emplace_back(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    }
    std::vector<std::vector<QPointF>> lines;
    for (const Curve& curve : curves_) {
        std::vector<QPointF> line;
        const QList<QPointF> points = curve.series->points();
        line.reserve(static_cast<std::size_t>(points.size()));
        for (const QPointF& p : points)
            line.push_back(chart_->mapToPosition(p, curve.series));
        lines.push_back(std::move(line));
    }
    const std::vector<QRectF> places = PlaceLabels(wishes, markers, lines, chart_->plotArea());
    for (std::size_t i = 0; i < peaks_.size(); ++i) {
        Peak& peak = peaks_[i];
        if (peak.label == nullptr) {
            peak.label = new QGraphicsSimpleTextItem(peak.text, chart_);
            peak.label->setBrush(peak.colour);
            peak.label->setZValue(11);
        }
        peak.label->setFont(font);
        peak.labelRect = places[i];
        peak.label->setPos(places[i].topLeft() + QPointF(2, 0));
        // Outside the plot (zoomed away from its peak) a label has nothing to name.
        peak.label->setVisible(chart_->plotArea().contains(wishes[i].anchor));
    }
    std::vector<QRectF> inScene;
    for (const QRectF& label : PeakLabelRects())
        inScene.push_back(chart_->mapRectToScene(label));
    view_->KeepClear(std::move(inScene));
}

std::vector<QRectF> DiagramWindow::PeakLabelRects() const {
    std::vector<QRectF> rects;
    for (const Peak& peak : peaks_)
        if (peak.label != nullptr && peak.label->isVisible())
            rects.push_back(peak.labelRect);
    return rects;
}

QStringList DiagramWindow::PeakLabelTexts() const {
    QStringList texts;
    for (const Peak& peak : peaks_)
        texts << peak.text;
    return texts;
}

std::vector<QRectF> DiagramWindow::PeakMarkerRects() const {
    std::vector<QRectF> rects;
    const double radius = Scaled(MarkerSize) / 2;
    for (const Peak& peak : peaks_) {
        const QPointF at = chart_->mapToPosition(peak.value, peak.marker);
        rects.emplace_back(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius);
    }
    return rects;
}

// What the read-out says at time t: the time, then each curve's value there (a recorded
// curve's from the step at or before t), in the order of the legend.
QStringList DiagramWindow::ReadOutAt(double t) const {
    const QLocale locale;
    QStringList lines{tr("t = %1 s").arg(locale.toString(t, 'f', 3))};
    QStringList exactLines;
    for (const Curve& curve : curves_) {
        std::optional<double> value;
        if (curve.samples)
            value = RecordedValueAt(*curve.samples, quantity_, t);
        else if (curve.exact && t >= 0 && t <= curve.exact->FlightTime())
            value = ExactValueOf(*curve.exact, quantity_, t);
        if (!value)
            continue;
        (curve.samples ? lines : exactLines)
            << tr("%1: %2 %3")
                   .arg(curve.series->name(), locale.toString(*value, 'f', 3), UnitOf(quantity_));
    }
    return lines + exactLines;
}

void DiagramWindow::ShowQuantity(Quantity quantity) {
    if (quantityChoice_->currentIndex() != static_cast<int>(quantity)) {
        quantityChoice_->setCurrentIndex(static_cast<int>(quantity)); // comes back here
        return;
    }
    quantity_ = quantity;
    heightAxis_->setTitleText(AxisTitle(quantity));
    RebuildChart();
}

QChartView* DiagramWindow::chartView() const {
    return view_;
}

// Draws each curve with two points per pixel column of the plot at most (or every sample
// when `full`, for a vector export).
void DiagramWindow::ResampleCurves(bool full) {
    const int columns =
        full ? 0 : qMax(1, qRound(chart_->plotArea().width() * devicePixelRatioF()));
    const double from = timeAxis_->min(), to = timeAxis_->max();
    if (!full && columns == sampledColumns_ && from == sampledFrom_ && to == sampledTo_)
        return;
    sampledColumns_ = full ? -1 : columns;
    sampledFrom_ = from;
    sampledTo_ = to;
    const SampleMember value = MemberOf(quantity_);
    for (const Curve& curve : curves_) {
        if (!curve.samples)
            continue;
        const std::vector<QPointF> points =
            DownsampleMinMax(*curve.samples, from, to, columns, value);
        curve.series->replace(QList<QPointF>(points.begin(), points.end()));
    }
}

// ---- Export ----------------------------------------------------------------------------

QString DiagramWindow::AskPath(const QString& title, const QString& name, const QString& filter) {
    return AskSavePath(this, title, name, filter);
}

bool DiagramWindow::SaveReporting(const QString& path, const QByteArray& data) {
    return ui::SaveReporting(this, path, data);
}

bool DiagramWindow::SaveSeriesFile(const QString& path) {
    if (!SaveReporting(path, run::SeriesJson(recorder_.Records())))
        return false;
    emit seriesSaved();
    return true;
}

QString DiagramWindow::SeriesFilter() {
    return tr("Messreihen (*.json)");
}

bool DiagramWindow::AskAndSaveSeries() {
    const QString path = AskPath(tr("Messreihe speichern"), tr("Messreihe.json"), SeriesFilter());
    return !path.isEmpty() && SaveSeriesFile(path);
}

bool DiagramWindow::OpenSeriesFile(const QString& path) {
    run::SeriesLoad loaded = run::ReadSeries(path);
    if (!loaded.Loaded()) {
        QMessageBox::warning(this, tr("Öffnen fehlgeschlagen"),
                             tr("„%1“ wurde nicht geöffnet.\n%2").arg(path, loaded.error));
        return false;
    }
    return takeSeries_ && takeSeries_(std::move(loaded.records));
}

void DiagramWindow::SetSeriesTaker(SeriesTaker taker) {
    takeSeries_ = std::move(taker);
}

void DiagramWindow::CopyTable() {
    QGuiApplication::clipboard()->setText(
        TabSeparated(JumpTableText(recorder_.Records(), QLocale())));
}

bool DiagramWindow::SaveTableCsv(const QString& path) {
    return SaveReporting(path, Utf8WithMark(TableCsv(recorder_.Records(), QLocale())));
}

bool DiagramWindow::SaveSelectedJumpCsv(const QString& path) {
    const run::JumpRecord* r = SelectedRecord();
    if (r == nullptr || !r->samples)
        return false;
    return SaveReporting(path, Utf8WithMark(JumpCsv(*r, QLocale())));
}

// The chart drawn afresh at the picture's resolution, with the curves as the screen samples
// them: at two points per pixel column they stay smooth at three times the size.
bool DiagramWindow::SavePng(const QString& path, double scale) {
    return SaveReporting(path, ChartPng(*view_, CaptionOf(*this, recorder_), scale));
}

// A vector picture carries every sample, not the downsampled curve.
bool DiagramWindow::SaveSvg(const QString& path) {
    ResampleCurves(true);
    const QByteArray svg = ChartSvg(*view_, CaptionOf(*this, recorder_), tr("Diagramm"));
    ResampleCurves();
    return SaveReporting(path, svg);
}

// The chart as on screen (as the PNG), the caption and the whole table of runs.
bool DiagramWindow::Print(QPrinter& printer) {
    return PrintReporting(this, printer, [this](QPrinter& pages) {
        return PrintDiagram(pages, *view_, CaptionOf(*this, recorder_),
                            JumpTableText(recorder_.Records(), QLocale()));
    });
}

} // namespace velquor::ui
