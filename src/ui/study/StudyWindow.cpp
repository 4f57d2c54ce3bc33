/*
 * Sweeps one setting of a chosen simulator across a range of its slider positions, computes one
 * jump per position on the thread pool, and shows flight time and height beside the exact moon
 * values in two charts and a table that can be saved as CSV or PNG. Changes to the controls or to
 * the shared slider settings go through the settingsRest_ timer, or straight to Compute, which
 * snapshots the controls into computingPlan_ and hands the positions to watcher_. When the future
 * finishes, Settle copies the results into points_ and shownPlan_ and redraws; a cancelled sweep
 * leaves both as they were. The settingControls_ flag marks changes the code makes itself, so that
 * they start no sweep.
 */
#include "ui/study/StudyWindow.h"

#include "run/NumberText.h"
#include "ui/kit/Accessibility.h"
#include "ui/kit/Chart.h"
#include "ui/kit/ChartPicture.h"
#include "ui/kit/ColumnTable.h"
#include "ui/kit/JumpTable.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>

namespace velquor::ui {

using physics::SimulatorKind;
using run::StudiedSetting;
using run::StudyPoint;

namespace {

// Number of points preselected in the spin box, and restored by each call of Study.
constexpr int DefaultPoints = 50;
constexpr int MostPoints = 500;  // more than any slider has positions
constexpr int SlowSweepMs = 500; // a sweep that takes longer shows its progress
// Debounce for the range and point spin boxes and for slider changes: each change restarts the
// single-shot timer, so a burst of changes computes once, this long after the last one.
constexpr int SettingsRestMs = 150;
// Least spacing between ticks handed to ui::SetAxisRange; SetAxisRange below picks index 0 for the
// x axis and 1 for the y axis.
constexpr double LeastStudyTickPixels[] = {60, 32}; // horizontal axis, vertical axis
constexpr int FlightTimeDecimals = 4;               // 0.1 ms
constexpr int HeightDecimals = 4;                   // 0.1 mm

// The studied setting's slider scale, which holds its positions, unit and field decimals.
const physics::SliderScale& ScaleOf(StudiedSetting setting) {
    return physics::ScaleOf(run::SliderOf(setting));
}

// The studied setting's slider position within the given set of positions.
int PositionOf(const physics::SliderPositions& positions, StudiedSetting setting) {
    return physics::PositionOf(positions, run::SliderOf(setting));
}

// A share of the moon value, rounded to one decimal, e.g. 0.5 of 2 gives 25; an empty cell when
// the reference is zero or negative, so no division by zero.
QString PercentOf(double value, double of, const QLocale& locale) {
    return of > 0 ? run::RoundedText(100 * value / of, 1, locale) : QString();
}

// A studied setting's value with the decimals of its slider's field.
QString SettingValueText(double value, StudiedSetting setting, const QLocale& locale) {
    // A negative field decimal count is shown with no decimals.
    return run::RoundedText(value, std::max(ScaleOf(setting).fieldDecimals, 0), locale);
}

// These four readers are passed as plain function pointers to ShowChart, so one routine fills both
// charts.
double FlightTimeOf(const StudyPoint& p) {
    return p.jump.flightTime;
}
double HeightOf(const StudyPoint& p) {
    return p.jump.height;
}
double MoonFlightTimeOf(const StudyPoint& p) {
    return p.moonFlightTime;
}
double MoonHeightOf(const StudyPoint& p) {
    return p.moonHeight;
}

} // namespace

// ---- Texts -------------------------------------------------------------------------------

QString SettingName(StudiedSetting setting) {
    // TakeOffSpeed leaves the switch and takes the name after it, which also covers any value
    // outside the listed cases.
    switch (setting) {
    case StudiedSetting::SpringConstant:
        return StudyText::tr("Federkonstante");
    case StudiedSetting::RopeLength:
        return StudyText::tr("Seillänge");
    case StudiedSetting::TakeOffSpeed:
        break;
    }
    return StudyText::tr("Absprung-Geschwindigkeit");
}

// The setting's name and its slider's unit, filled into one translatable "%1 in %2" text.
QString SettingAxisTitle(StudiedSetting setting) {
    return StudyText::tr("%1 in %2")
        .arg(SettingName(setting), QString::fromLatin1(ScaleOf(setting).unit));
}

// Seven columns in the order StudyTableRow fills them; the window's table and the CSV export share
// both.
QStringList StudyTableHeader(StudiedSetting setting) {
    return {SettingAxisTitle(setting),
            StudyText::tr("Flugzeit (s)"),
            StudyText::tr("Sprunghöhe (m)"),
            StudyText::tr("Mond exakt: Flugzeit (s)"),
            StudyText::tr("Mond exakt: Höhe (m)"),
            StudyText::tr("Flugzeit in % des Monds"),
            StudyText::tr("Höhe in % des Monds")};
}

// Cell texts use the rounding of the header's columns; the two percentage cells are empty where
// the moon value is not positive.
QStringList StudyTableRow(const StudyPoint& p, StudiedSetting setting, const QLocale& locale) {
    return {SettingValueText(p.value, setting, locale),
            run::RoundedText(p.jump.flightTime, FlightTimeDecimals, locale),
            run::RoundedText(p.jump.height, HeightDecimals, locale),
            run::RoundedText(p.moonFlightTime, FlightTimeDecimals, locale),
            run::RoundedText(p.moonHeight, HeightDecimals, locale),
            PercentOf(p.jump.flightTime, p.moonFlightTime, locale),
            PercentOf(p.jump.height, p.moonHeight, locale)};
}

namespace {

// The settings a study holds still, as a caption names them.
QString HeldSettings(const run::StudyPlan& plan, const QLocale& locale) {
    // Decodes the base slider positions into settings. The time step is always named, the take-off
    // speed unless it is the studied setting, the spring constant only for the spring simulator
    // and the rope length only for the rope one.
    const physics::Settings s = physics::SettingsAt(plan.base);
    QStringList parts;
    if (plan.setting != StudiedSetting::TakeOffSpeed)
        parts << StudyText::tr("Absprung-Geschwindigkeit %1 m/s")
                     .arg(run::RoundedText(s.takeOffSpeed, 1, locale));
    parts << StudyText::tr("Zeitschritt %1 ms").arg(run::SixDigitsText(s.timeStep * 1000, locale));
    if (plan.kind == SimulatorKind::Spring && plan.setting != StudiedSetting::SpringConstant)
        parts << StudyText::tr("Federkonstante %1 N/m")
                     .arg(run::SixDigitsText(s.springConstant, locale));
    if (plan.kind == SimulatorKind::Rope && plan.setting != StudiedSetting::RopeLength)
        parts << StudyText::tr("Seillänge %1 m").arg(run::SixDigitsText(s.ropeLength, locale));
    return parts.join(QStringLiteral(" · "));
}

// The studied simulator and setting followed by the settings held still, used as the CSV's first
// line and above the PNG.
QString Caption(const run::StudyPlan& plan, const QLocale& locale) {
    return StudyText::tr("Parameterstudie %1 über %2 – %3")
        .arg(SimulatorName(plan.kind), SettingName(plan.setting), HeldSettings(plan, locale));
}

} // namespace

// The CSV holds the caption, the header and one line per point, in that order; the separator and
// the number locale come from the style chosen for the locale, while the caption keeps the locale
// given.
QString StudyCsv(const run::StudyPlan& plan, const std::vector<StudyPoint>& points,
                 const QLocale& locale) {
    const CsvStyle style = CsvStyleFor(locale);
    QLocale numbers = style.numbers;
    // Without group separators a large value is written as one unbroken number in a cell.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = CsvLine({Caption(plan, locale)}, style.separator);
    text += CsvLine(StudyTableHeader(plan.setting), style.separator);
    for (const StudyPoint& p : points)
        text += CsvLine(StudyTableRow(p, plan.setting, numbers), style.separator);
    return text;
}

// ---- The window --------------------------------------------------------------------------

StudyWindow::StudyWindow(const run::CurrentSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    // Moving a slider elsewhere in the program feeds SettingsChanged, which recomputes only while
    // this window is visible.
    connect(&settings_, &run::CurrentSettings::positionChanged, this,
            &StudyWindow::SettingsChanged);
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(tr("Parameterstudie"));
    setAccessibleName(tr("Parameterstudie"));

    // Single-shot debounce timer; its timeout runs Compute.
    settingsRest_ = new QTimer(this);
    settingsRest_->setSingleShot(true);
    settingsRest_->setInterval(SettingsRestMs);
    connect(settingsRest_, &QTimer::timeout, this, &StudyWindow::Compute);
    // Started with each sweep and stopped by Settle, so the progress bar only appears when a sweep
    // is still running after SlowSweepMs and quick sweeps never flash it.
    slowSweep_ = new QTimer(this);
    slowSweep_->setSingleShot(true);
    slowSweep_->setInterval(SlowSweepMs);
    connect(slowSweep_, &QTimer::timeout, this, &StudyWindow::ShowProgressIfSlow);
    // The watcher reports the count of finished points, matching the 0..count range Compute sets
    // on the bar.
    connect(&watcher_, &QFutureWatcher<StudyPoint>::progressValueChanged, this,
            [this](int done) { progress_->setValue(done); });
    // The watcher finishes after a cancel as well; Settle tells the two cases apart.
    connect(&watcher_, &QFutureWatcher<StudyPoint>::finished, this, &StudyWindow::Settle);

    time_ = BuildChart(QStringLiteral("studyTimeChart"), tr("Flugzeit in s"));
    height_ = BuildChart(QStringLiteral("studyHeightChart"), tr("Sprunghöhe in m"));
    auto* charts = new QWidget;
    charts->setObjectName(QStringLiteral("studyCharts"));
    auto* chartRow = new QHBoxLayout(charts);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->addWidget(time_.view);
    chartRow->addWidget(height_.view);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("studyTable"));
    table_->setAccessibleName(tr("Punkte der Studie"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // Row height from the font plus 8 pixels; ScrollToCurrentRow also uses it to judge whether the
    // viewport has real height yet.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Resizes of the viewport retry a scroll to the sliders' row that was put off while the view
    // had no height.
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // Charts over table at a 3:2 share of the height, and neither pane can be dragged closed.
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(charts);
    splitter->addWidget(table_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildChoices());
    layout->addWidget(BuildProgress());
    layout->addWidget(splitter, 1);
    layout->addWidget(BuildButtons());
    // Runs after BuildButtons, because it finds the buttons by their object names.
    SetKeyboardOrder();
    // A new plot size changes how many ticks fit, so ticks are recomputed for the range each axis
    // already has.
    for (Chart* c : {&time_, &height_})
        connect(c->chart, &QChart::plotAreaChanged, this, [this, c] { ApplyTicks(*c); });

    // The spring's constant to begin with: the setting that shows most.
    settingControls_ = true;
    // With the guard set, neither the combo signals nor ChooseSimulator and UseWholeRange start a
    // sweep, so construction computes nothing. ChooseSimulator is called directly because setting
    // an index that is already current emits no signal.
    simulator_->setCurrentIndex(simulator_->findData(physics::indexOf(SimulatorKind::Spring)));
    ChooseSimulator();
    setting_->setCurrentIndex(setting_->findData(static_cast<int>(StudiedSetting::SpringConstant)));
    UseWholeRange();
    settingControls_ = false;
    resize(980, 700);
    ShowAsCompanionWindow(*this);
}

StudyWindow::~StudyWindow() {
    // The points still being computed read only their own copy of the plan; waiting for
    // them (each a few milliseconds at most) keeps the thread pool clear of them.
    watcher_.disconnect(this);
    Cancel();
    // Cancelling stops new points from starting; this wait blocks until those already running have
    // ended.
    watcher_.waitForFinished();
}

QWidget* StudyWindow::BuildChoices() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each label gets its control as buddy, so the & shortcut in the label moves focus to that
    // control.
    const auto label = [box](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, box);
        l->setBuddy(buddy);
        return l;
    };

    simulator_ = new QComboBox(box);
    simulator_->setObjectName(QStringLiteral("studySimulator"));
    // Each item holds the simulator's index as data; ChosenKind turns it back into a kind through
    // AllKinds.
    for (SimulatorKind kind : physics::AllKinds)
        simulator_->addItem(SimulatorName(kind), physics::indexOf(kind));
    setting_ = new QComboBox(box);
    setting_->setObjectName(QStringLiteral("studySetting"));
    from_ = new QDoubleSpinBox(box);
    from_->setObjectName(QStringLiteral("studyFrom"));
    to_ = new QDoubleSpinBox(box);
    to_->setObjectName(QStringLiteral("studyTo"));
    pointCount_ = new QSpinBox(box);
    pointCount_->setObjectName(QStringLiteral("studyPoints"));
    // At least two points, one at each end of the range.
    pointCount_->setRange(2, MostPoints);
    pointCount_->setValue(DefaultPoints);
    wholeRange_ = new QPushButton(tr("Ganzer Bereich"), box);
    wholeRange_->setObjectName(QStringLiteral("studyWholeRange"));
    wholeRange_->setToolTip(tr("Von der kleinsten bis zur größten Stellung des Schiebers"));

    grid->addWidget(label(tr("&Simulator:"), simulator_), 0, 0);
    grid->addWidget(simulator_, 0, 1);
    grid->addWidget(label(tr("&Einstellung:"), setting_), 0, 2);
    grid->addWidget(setting_, 0, 3);
    grid->addWidget(label(tr("&von"), from_), 0, 4);
    grid->addWidget(from_, 0, 5);
    grid->addWidget(label(tr("&bis"), to_), 0, 6);
    grid->addWidget(to_, 0, 7);
    grid->addWidget(label(tr("&Punkte:"), pointCount_), 0, 8);
    grid->addWidget(pointCount_, 0, 9);
    grid->addWidget(wholeRange_, 0, 10);
    grid->setColumnStretch(11, 1);

    connect(simulator_, &QComboBox::currentIndexChanged, this, &StudyWindow::ChooseSimulator);
    // Clearing the combo emits an index of -1; the check skips that, and also skips changes made
    // under the guard.
    connect(setting_, &QComboBox::currentIndexChanged, this, [this] {
        if (setting_->currentIndex() >= 0 && !settingControls_) {
            UseWholeRange();
            Compute();
        }
    });
    // Edits to the range only restart the debounce timer, so typing a number computes once at the
    // end.
    for (QDoubleSpinBox* spin : {from_, to_})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!settingControls_)
                settingsRest_->start();
        });
    connect(pointCount_, &QSpinBox::valueChanged, this, [this] {
        if (!settingControls_)
            settingsRest_->start();
    });
    // The button computes at once rather than waiting for the debounce timer.
    connect(wholeRange_, &QPushButton::clicked, this, [this] {
        UseWholeRange();
        Compute();
    });
    return box;
}

QWidget* StudyWindow::BuildProgress() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    status_ = new QLabel(box);
    status_->setObjectName(QStringLiteral("studyStatus"));
    status_->setWordWrap(true);
    // Selectable, so the counts and times in the status can be copied.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressRow_ = new QWidget(box);
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar(progressRow_);
    progress_->setObjectName(QStringLiteral("studyProgress"));
    progress_->setAccessibleName(tr("Fortschritt der Studie"));
    cancel_ = new QPushButton(tr("Abbrechen"), progressRow_);
    cancel_->setObjectName(QStringLiteral("studyCancel"));
    connect(cancel_, &QPushButton::clicked, this, &StudyWindow::Cancel);
    progressLayout->addWidget(progress_);
    progressLayout->addWidget(cancel_);
    // Hidden until ShowProgressIfSlow finds a sweep still running.
    progressRow_->hide();
    row->addWidget(status_, 1);
    row->addWidget(progressRow_);
    return box;
}

QWidget* StudyWindow::BuildButtons() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds each button to the row in call order and gives it the object name SetKeyboardOrder
    // looks up.
    const auto button = [this, box, row](const QString& text, const char* name) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    connect(button(tr("Tabelle als CSV…"), "studySaveCsv"), &QPushButton::clicked, this, [this] {
        const QString path = AskSavePath(this, tr("Parameterstudie als CSV speichern"),
                                         tr("Parameterstudie.csv"), tr("CSV-Dateien (*.csv)"));
        if (!path.isEmpty())
            SaveCsv(path);
    });
    connect(button(tr("Diagramm als PNG…"), "studySavePng"), &QPushButton::clicked, this, [this] {
        const QString path = AskSavePath(this, tr("Parameterstudie als PNG speichern"),
                                         tr("Parameterstudie.png"), tr("PNG-Bilder (*.png)"));
        if (!path.isEmpty())
            SavePng(path);
    });
    // The stretch pushes the close button to the right end of the row.
    row->addStretch(1);
    connect(button(tr("Schließen"), "studyClose"), &QPushButton::clicked, this, &QWidget::close);
    return box;
}

StudyWindow::Chart StudyWindow::BuildChart(const QString& name, const QString& axisTitle) {
    Chart c;
    c.chart = new QChart;
    // Axis numbers are written with the default locale's decimal mark.
    c.chart->setLocalizeNumbers(true);
    c.chart->setLocale(QLocale());
    c.chart->legend()->setAlignment(Qt::AlignBottom);
    c.x = new QValueAxis;
    c.y = new QValueAxis;
    c.y->setTitleText(axisTitle);
    for (QValueAxis* axis : {c.x, c.y}) {
        // Dynamic ticks anchored at 0 fall on whole multiples of the interval that
        // ui::SetAxisRange sets.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
    }
    c.chart->addAxis(c.x, Qt::AlignBottom);
    c.chart->addAxis(c.y, Qt::AlignLeft);

    c.jumps = new QLineSeries;
    c.moon = new QLineSeries;
    c.current = new QScatterSeries;
    // The exact moon values are drawn as a dashed reference line in the reference colour.
    QPen moonPen(ReferenceColour(), 2);
    moonPen.setStyle(Qt::DashLine);
    c.moon->setPen(moonPen);
    c.current->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
    c.current->setMarkerSize(15);
    c.current->setPen(QPen(Qt::black, 1.5));
    // All three series are attached to both axes of this chart.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(c.moon), static_cast<QAbstractSeries*>(c.jumps),
          static_cast<QAbstractSeries*>(c.current)}) {
        c.chart->addSeries(series);
        series->attachAxis(c.x);
        series->attachAxis(c.y);
    }
    c.view = new QChartView(c.chart);
    c.view->setObjectName(name);
    c.view->setAccessibleName(axisTitle);
    c.view->setRenderHint(QPainter::Antialiasing);
    c.view->setMinimumSize(300, 220);
    return c;
}

void StudyWindow::SetKeyboardOrder() {
    // The hidden cancel button sits in the chain too, so once shown it follows the choices.
    const QList<QWidget*> order{simulator_,
                                setting_,
                                from_,
                                to_,
                                pointCount_,
                                wholeRange_,
                                cancel_,
                                table_,
                                findChild<QPushButton*>(QStringLiteral("studySaveCsv")),
                                findChild<QPushButton*>(QStringLiteral("studySavePng")),
                                findChild<QPushButton*>(QStringLiteral("studyClose"))};
    // Chains each widget to the next, pair by pair, in the list's order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Choices -------------------------------------------------------------------------------

SimulatorKind StudyWindow::ChosenKind() const {
    // Reads the combo's index data back through AllKinds; this round trip holds where indexOf
    // gives the kind's place in AllKinds.
    return physics::AllKinds[simulator_->currentData().toInt()];
}

StudiedSetting StudyWindow::ChosenSetting() const {
    return static_cast<StudiedSetting>(setting_->currentData().toInt());
}

// The settings the chosen simulator depends on; the one chosen before stays where the new
// simulator has it too.
void StudyWindow::ChooseSimulator() {
    // Read before the list is cleared; on the first call the combo is still empty and nothing is
    // kept.
    const std::optional<StudiedSetting> before =
        setting_->count() > 0 ? std::optional(ChosenSetting()) : std::nullopt;
    // Restoring the caller's guard value lets this run inside Study or the constructor without
    // dropping their guard.
    const bool wasSetting = settingControls_;
    settingControls_ = true;
    setting_->clear();
    for (StudiedSetting s : run::StudiedSettingsOf(ChosenKind()))
        setting_->addItem(SettingName(s), static_cast<int>(s));
    const int kept = before ? setting_->findData(static_cast<int>(*before)) : -1;
    // A setting the new simulator does not offer gives -1, and the first entry is chosen instead;
    // e.g. rope length after switching to the spring.
    setting_->setCurrentIndex(std::max(kept, 0));
    settingControls_ = wasSetting;
    // Only a change made by the user resets the range and computes.
    if (!settingControls_) {
        UseWholeRange();
        Compute();
    }
}

// The spin boxes take the setting's unit, decimals and step; the range is the slider's.
void StudyWindow::ShowRangeOf(StudiedSetting setting) {
    // The spin boxes' step is the value gap between the first two slider positions, e.g. 10 and
    // 9.5 give a step of 0.5; min and max are used because the scale may run downward.
    const physics::SliderScale& scale = ScaleOf(setting);
    const double a = scale.valueAt(scale.minimum), b = scale.valueAt(scale.maximum);
    const double step = std::abs(scale.valueAt(scale.minimum + 1) - a);
    for (QDoubleSpinBox* spin : {from_, to_}) {
        spin->setDecimals(std::max(scale.fieldDecimals, 0));
        spin->setSingleStep(step);
        spin->setRange(std::min(a, b), std::max(a, b));
        spin->setSuffix(QStringLiteral(" ") + QString::fromLatin1(scale.unit));
        spin->setAccessibleDescription(SettingAxisTitle(setting));
    }
}

// Setting the values under the guard keeps the spin boxes from restarting the debounce timer.
void StudyWindow::UseWholeRange() {
    const bool wasSetting = settingControls_;
    settingControls_ = true;
    ShowRangeOf(ChosenSetting());
    from_->setValue(from_->minimum());
    to_->setValue(to_->maximum());
    settingControls_ = wasSetting;
}

// Sets every control under the guard, then computes exactly once. ChooseSimulator is called
// directly because choosing the simulator already shown emits no index change.
void StudyWindow::Study(SimulatorKind kind, StudiedSetting setting) {
    settingControls_ = true;
    simulator_->setCurrentIndex(simulator_->findData(physics::indexOf(kind)));
    ChooseSimulator();
    const int index = setting_->findData(static_cast<int>(setting));
    setting_->setCurrentIndex(std::max(index, 0));
    pointCount_->setValue(DefaultPoints);
    UseWholeRange();
    settingControls_ = false;
    Compute();
}

// The base positions are the sliders' positions at the time of the call, so a sweep keeps working
// from that snapshot.
run::StudyPlan StudyWindow::PlanFromControls() const {
    return {.kind = ChosenKind(),
            .setting = ChosenSetting(),
            .from = from_->value(),
            .to = to_->value(),
            .points = pointCount_->value(),
            .base = settings_.positions()};
}

// A hidden window does not recompute on slider changes.
void StudyWindow::SettingsChanged() {
    if (isVisible())
        settingsRest_->start();
}

// ---- Computing -------------------------------------------------------------------------

void StudyWindow::Compute() {
    // Computing now makes the pending debounce pointless, and cancelling the running sweep lets
    // its finish show as cancelled.
    settingsRest_->stop();
    Cancel();
    computingPlan_ = PlanFromControls();
    std::vector<int> positions = run::PositionsOf(computingPlan_);
    // The sliders' own point, where the range holds it and the points pass it by.
    const int current = PositionOf(computingPlan_.base, computingPlan_.setting);
    const double value = ScaleOf(computingPlan_.setting).valueAt(current);
    const double low = std::min(computingPlan_.from, computingPlan_.to);
    const double high = std::max(computingPlan_.from, computingPlan_.to);
    // When the sliders' value lies in the range but is not one of the positions, it is inserted
    // before the first position whose value is larger; e.g. values 1, 2, 3 with the slider at 2.5
    // become 1, 2, 2.5, 3.
    if (value >= low && value <= high &&
        std::find(positions.begin(), positions.end(), current) == positions.end()) {
        const auto at = std::find_if(positions.begin(), positions.end(), [&](int p) {
            return ScaleOf(computingPlan_.setting).valueAt(p) > value;
        });
        positions.insert(at, current);
    }
    computingCount_ = static_cast<int>(positions.size());
    // The lambda captures its own copy of the plan, so worker threads never read computingPlan_,
    // which the next Compute overwrites.
    const run::StudyPlan plan = computingPlan_;
    QList<int> sequence(positions.begin(), positions.end());
    // The mapped future returns results in the order of the positions, whatever order the threads
    // finish in.
    watcher_.setFuture(QtConcurrent::mapped(
        std::move(sequence), [plan](int position) { return run::ComputePoint(plan, position); }));
    // Timed from here until Settle, where the status reports the elapsed milliseconds.
    sweepClock_.start();
    progress_->setRange(0, computingCount_);
    progress_->setValue(0);
    status_->setText(computingCount_ == 1
                         ? tr("Ein Sprung wird berechnet …")
                         : tr("%1 Sprünge werden berechnet …").arg(computingCount_));
    slowSweep_->start();
}

void StudyWindow::Cancel() {
    // A cancelled future still ends in the finished signal, so Settle runs and reports the
    // cancellation.
    if (watcher_.isRunning())
        watcher_.cancel();
}

bool StudyWindow::IsComputing() const {
    return watcher_.isRunning();
}

// The timer can fire just after a sweep has ended; then nothing is shown.
void StudyWindow::ShowProgressIfSlow() {
    if (!watcher_.isRunning())
        return;
    progressRow_->show();
    // The keyboard's next stop is the way out of a long sweep.
    if (focusWidget() == nullptr || !focusWidget()->isVisible())
        cancel_->setFocus();
}

void StudyWindow::Settle() {
    slowSweep_->stop();
    // Hiding the focused cancel button would leave focus nowhere useful, so the focus is moved to
    // the simulator combo.
    const bool hadFocus = cancel_->hasFocus();
    progressRow_->hide();
    if (hadFocus)
        simulator_->setFocus();
    const QFuture<StudyPoint> future = watcher_.future();
    // points_ and shownPlan_ stay untouched, so the charts and table keep the last complete sweep.
    if (future.isCanceled()) {
        status_->setText(tr("Abgebrochen: die Studie zeigt weiter die letzte vollständige "
                            "Rechnung."));
    } else {
        // Results come in the order of the positions, with the sliders' point inserted where
        // Compute placed it.
        const QList<StudyPoint> results = future.results();
        points_.assign(results.begin(), results.end());
        shownPlan_ = computingPlan_;
        const physics::Settings held = physics::SettingsAt(shownPlan_.base);
        const QString took = QLocale().toString(sweepClock_.elapsed());
        const QString step = run::SixDigitsText(held.timeStep * 1000, QLocale());
        status_->setText(
            points_.size() == 1
                ? tr("Ein Sprung in %1 ms berechnet, ein Einzelsprung mit dem Zeitschritt %2 ms "
                     "wie nach einem Klick auf seinen Start-Knopf.")
                      .arg(took, step)
                : tr("%3 Sprünge in %1 ms berechnet, jeder ein Einzelsprung mit dem Zeitschritt "
                     "%2 ms wie nach einem Klick auf seinen Start-Knopf.")
                      .arg(took, step, QString::number(points_.size())));
        ShowResults();
    }
    // Emitted for cancelled and completed sweeps alike.
    emit settled();
}

// Uses the slider positions the shown sweep started from, not the present ones, and gives nothing
// when that position is not among the points.
std::optional<StudyPoint> StudyWindow::CurrentPoint() const {
    const int current = PositionOf(shownPlan_.base, shownPlan_.setting);
    for (const StudyPoint& p : points_)
        if (p.position == current)
            return p;
    return std::nullopt;
}

// ---- Showing ---------------------------------------------------------------------------

void StudyWindow::ShowResults() {
    ShowChart(time_, FlightTimeOf, MoonFlightTimeOf);
    ShowChart(height_, HeightOf, MoonHeightOf);
    FillTable();
}

void StudyWindow::ShowChart(Chart& c, double (*jumpValue)(const StudyPoint&),
                            double (*moonValue)(const StudyPoint&)) {
    QList<QPointF> jumps, moon;
    // Starting at 0 keeps the y axis from 0; the top gets 8% headroom, or is 1 when no value is
    // positive.
    double highest = 0;
    for (const StudyPoint& p : points_) {
        jumps << QPointF(p.value, jumpValue(p));
        moon << QPointF(p.value, moonValue(p));
        highest = std::max({highest, jumpValue(p), moonValue(p)});
    }
    const QColor colour = CurveColour(shownPlan_.kind);
    QPen pen(colour, 2.5);
    c.jumps->setPen(pen);
    c.jumps->setColor(colour);
    // Point markers only up to 60 points, where they still stand apart.
    c.jumps->setPointsVisible(points_.size() <= 60);
    c.jumps->setName(SimulatorName(shownPlan_.kind));
    c.jumps->replace(jumps);
    c.moon->setName(tr("Mond exakt"));
    c.moon->replace(moon);
    c.current->setColor(colour);
    // Cleared every time; the marker returns only when the sliders' point is among the shown
    // points.
    c.current->clear();
    if (const std::optional<StudyPoint> now = CurrentPoint()) {
        const physics::SliderScale& scale = ScaleOf(shownPlan_.setting);
        c.current->setName(tr("Einstellung der Schieber (%1 %2)")
                               .arg(SettingValueText(now->value, shownPlan_.setting, QLocale()),
                                    QString::fromLatin1(scale.unit)));
        c.current->append(now->value, jumpValue(*now));
    }
    c.x->setTitleText(SettingAxisTitle(shownPlan_.setting));
    // The x axis runs from the first to the last point's value; with no points it keeps its
    // earlier range.
    if (!points_.empty())
        SetAxisRange(c, *c.x, points_.front().value, points_.back().value);
    SetAxisRange(c, *c.y, 0, highest > 0 ? highest * 1.08 : 1);
}

// Ticks at 1, 2 or 5 times a power of ten, as close as the plot's size allows.
void StudyWindow::SetAxisRange(Chart& c, QValueAxis& axis, double from, double to) {
    // The plot's width or height decides how many ticks at the least spacing fit.
    const QRectF plot = c.chart->plotArea();
    const bool horizontal = &axis == c.x;
    ui::SetAxisRange(axis, from, to, horizontal ? plot.width() : plot.height(),
                     LeastStudyTickPixels[horizontal ? 0 : 1]);
}

void StudyWindow::ApplyTicks(Chart& c) {
    // Returns when the chart has not been set.
    if (c.chart == nullptr)
        return;
    for (QValueAxis* axis : {c.x, c.y})
        SetAxisRange(c, *axis, axis->min(), axis->max());
}

void StudyWindow::FillTable() {
    const QLocale locale;
    const QStringList header = StudyTableHeader(shownPlan_.setting);
    // Clearing removes the old items and header labels before the new column count is set.
    table_->clear();
    table_->setColumnCount(static_cast<int>(header.size()));
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(static_cast<int>(points_.size()));
    const int current = PositionOf(shownPlan_.base, shownPlan_.setting);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const StudyPoint& p = points_[static_cast<std::size_t>(row)];
        const QStringList cells = StudyTableRow(p, shownPlan_.setting, locale);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The row at the sliders' position is set in bold with a tooltip.
            if (p.position == current) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(tr("Die Einstellung der Schieber"));
            }
            table_->setItem(row, column, item);
        }
    }
    // The sliders' own row in sight, where the eye looks for it first.
    currentRow_ = -1;
    // Should several rows share the position, the last one found is the one scrolled to.
    for (int row = 0; row < table_->rowCount(); ++row)
        if (points_[static_cast<std::size_t>(row)].position == current)
            currentRow_ = row;
    // The scroll stays pending until the viewport is at least two rows high.
    scrollPending_ = currentRow_ >= 0;
    ScrollToCurrentRow();
}

// Only once the table has its size: before, it would scroll a view of no height.
void StudyWindow::ScrollToCurrentRow() {
    // Nothing to do when no scroll is pending, when the row is gone, or while the viewport is
    // shorter than two rows.
    if (!scrollPending_ || currentRow_ >= table_->rowCount() ||
        table_->viewport()->height() < 2 * table_->verticalHeader()->defaultSectionSize())
        return;
    // The new rows' scroll range now, not at the view's own delayed layout.
    table_->doItemsLayout();
    table_->scrollToItem(table_->item(currentRow_, 0), QAbstractItemView::PositionAtCenter);
    scrollPending_ = false;
}

bool StudyWindow::eventFilter(QObject* watched, QEvent* event) {
    // A resize of the viewport is the moment a pending scroll can finally take place.
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        ScrollToCurrentRow();
    // The event still passes on unchanged.
    return QWidget::eventFilter(watched, event);
}

// ---- Export ----------------------------------------------------------------------------

QString StudyWindow::CaptionText() const {
    // Names the shown sweep's plan, not the controls' present values.
    return Caption(shownPlan_, QLocale());
}

bool StudyWindow::SaveCsv(const QString& path) {
    // The CSV text is written as UTF-8 with a byte order mark.
    return SaveReporting(this, path, Utf8WithMark(StudyCsv(shownPlan_, points_, QLocale())));
}

QFont StudyWindow::CaptionFont() const {
    QFont font = this->font();
    font.setBold(true);
    return font;
}

int StudyWindow::CaptionHeight() const {
    // Caption band height: one line of the bold font plus 12 pixels.
    return QFontMetrics(CaptionFont()).height() + 12;
}

QSize StudyWindow::PictureSize() const {
    // The row widget holding both charts, with the caption band added above it.
    const QWidget* charts = time_.view->parentWidget();
    return QSize(charts->width(), charts->height() + CaptionHeight());
}

void StudyWindow::DrawPicture(QPainter& painter) const {
    const int captionHeight = CaptionHeight();
    painter.setFont(CaptionFont());
    // Caption drawn into the band above the charts, inset 8 pixels on each side.
    painter.drawText(QRect(8, 0, PictureSize().width() - 16, captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, CaptionText());
    for (const Chart* c : {&time_, &height_}) {
        painter.save();
        // Places each chart where it sits in its row, shifted down below the caption band.
        painter.translate(c->view->geometry().topLeft() + QPoint(0, captionHeight));
        // QWidget's render, not QGraphicsView's, which draws the scene without the frame.
        static_cast<QWidget*>(c->view)->render(&painter, QPoint(), QRegion(),
                                               QWidget::DrawChildren);
        painter.restore();
    }
}

QImage StudyWindow::Picture(double scale) const {
    // The image holds the picture's logical size times the scale, so 2 gives twice the pixels on
    // each side.
    return PictureImage(PictureSize() * scale, scale,
                        [this](QPainter& painter) { DrawPicture(painter); });
}

bool StudyWindow::SavePng(const QString& path, double scale) {
    return SaveReporting(this, path, PngBytes(Picture(scale)));
}

// ---- Keys and closing ------------------------------------------------------------------

void StudyWindow::keyPressEvent(QKeyEvent* event) {
    // Escape without modifiers closes the window; every other key goes to the default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StudyWindow::closeEvent(QCloseEvent* event) {
    // Closing stops the pending debounce and cancels the sweep without waiting for it; the
    // destructor waits.
    settingsRest_->stop();
    Cancel();
    QWidget::closeEvent(event);
}

} // namespace velquor::ui
