#include "MainWindow.h"

#include "Accessibility.h"
#include "DiagramWindow.h"
#include "FocusStyle.h"
#include "JumpTable.h"
#include "Layout.h"
#include "ParameterText.h"
#include "Widgets.h"
#include "physics/Constants.h"
#include "scene/RopeSetup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <thread>

namespace velquor::ui {

using physics::SimulatorKind;

namespace {

std::uint32_t systemTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Runs a handler for every position a slider passes, also when a drag jumps several
// positions at once, as if it had been moved one step at a time.
void connectStepwise(QScrollBar* bar, QObject* window, std::function<void(int)> handler) {
    auto last = std::make_shared<int>(bar->value());
    QObject::connect(bar, &QScrollBar::valueChanged, window, [last, handler](int position) {
        const int direction = position > *last ? 1 : -1;
        for (int passed = *last + direction; passed != position; passed += direction)
            handler(passed);
        *last = position;
        handler(position);
    });
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), scene_(qApp->devicePixelRatio()), runs_(sim_, scene_, *this),
      tickSource_(systemTickCount) {
    wallClock_.start();
    InstallFocusStyle();
    InstallAccessibleInterfaces();
    BuildLayout();
    FormCreate();
    ConnectHandlers();
    SetKeyboardOrder();
    SetAccessibleNames();
    SetUpKeyboard();
    RefreshAccessibleInterfaces(*this);
    ConnectDiagram();
}

TForm1::~TForm1() {
    // The base class destroys the controls after this destructor has run; a control that
    // loses the focus then (Edit15 reports its editing as finished) must not reach
    // handlers of a window that is no longer there.
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
    QObject::disconnect(qApp, nullptr, this, nullptr); // the focus of controls going away
}

void TForm1::setTickSource(std::function<std::uint32_t()> source) {
    tickSource_ = std::move(source);
}

void TForm1::ConnectHandlers() {
    columns_ = {{
        {Panel1, Button4, Button10, Button15, Button22, Edit4, Edit5, CheckBox1},
        {Panel2, Button5, Button11, Button16, Button23, Edit6, Edit7, CheckBox2},
        {Panel3, Button6, Button12, Button17, Button24, Edit8, Edit9, CheckBox3},
        {Panel4, Button7, Button13, Button18, Button25, Edit10, Edit11, CheckBox4},
        {Panel5, Button8, Button14, Button19, Button26, Edit12, Edit13, CheckBox5},
    }};
    auto onClick = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button2, &TForm1::Button2Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
    onClick(Button5, &TForm1::Button5Click);
    onClick(Button6, &TForm1::Button6Click);
    onClick(Button7, &TForm1::Button7Click);
    onClick(Button8, &TForm1::Button8Click);
    onClick(Button9, &TForm1::Button9Click);
    onClick(Button20, &TForm1::Button20Click);
    onClick(Button21, &TForm1::Button21Click);
    for (SimulatorKind kind : physics::AllKinds) {
        const Column& c = column(kind);
        connect(c.info, &QPushButton::clicked, this, [this, kind] { OpenColumn(kind); });
        connect(c.panelClose, &QPushButton::clicked, this, [this, kind] { CloseColumn(kind); });
        connect(c.columnClose, &QPushButton::clicked, this, [this, kind] { CloseColumn(kind); });
    }
    // Connected only now, after the initial positions: no handler runs during creation.
    connectStepwise(ScrollBar1, this, [this](int p) { ScrollBar1Change(p); });
    connectStepwise(ScrollBar2, this, [this](int p) { ScrollBar2Change(p); });
    connectStepwise(ScrollBar3, this, [this](int p) { ScrollBar3Change(p); });
    connectStepwise(ScrollBar4, this, [this](int p) { ScrollBar4Change(p); });
    connect(Edit15, &QLineEdit::editingFinished, this, &TForm1::Edit15Finished);
}

// Tab moves through the five start buttons, the five "i" buttons and then the panels
// Panel1 ... Panel11 (the list below), and through the controls of each panel in the order
// of their rows (which is their creation order in Layout.cpp).
void TForm1::SetKeyboardOrder() {
    const QList<QWidget*> children = {Button4,  Button5,  Button6,  Button7,  Button8, Button10,
                                      Button11, Button12, Button13, Button14, Panel1,  Panel2,
                                      Panel3,   Panel4,   Panel5,   Panel6,   Panel7,  Panel8,
                                      Panel9,   Panel10,  Panel11};
    QList<QWidget*> chain;
    for (QWidget* child : children) {
        if (child->focusPolicy() & Qt::TabFocus)
            chain.append(child);
        for (QWidget* inner : child->findChildren<QWidget*>())
            if (inner->focusPolicy() & Qt::TabFocus)
                chain.append(inner);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Names for a screen reader, for every control that shows no text of its own or whose
// text alone does not say what it belongs to.
void TForm1::SetAccessibleNames() {
    static const std::array<QString, physics::SimulatorCount> columnNames = {
        QStringLiteral("Erde"), QStringLiteral("Mond"), QStringLiteral("Schraubenfeder"),
        QStringLiteral("Gegengewicht"), QStringLiteral("Seil")};
    for (SimulatorKind kind : physics::AllKinds) {
        const QString& name = columnNames[physics::indexOf(kind)];
        const Column& c = column(kind);
        c.time->setAccessibleName(QStringLiteral("Flugzeit ") + name);
        c.height->setAccessibleName(QStringLiteral("Sprunghöhe ") + name);
        c.time->setAccessibleDescription(
            QStringLiteral("Ergebnis in Sekunden (s), nur lesbar; wird nach jeder Landung neu "
                           "angesagt"));
        c.height->setAccessibleDescription(
            QStringLiteral("Ergebnis in Metern (m), nur lesbar; wird nach jeder Landung neu "
                           "angesagt"));
        MarkAsLiveStatus(c.time);
        MarkAsLiveStatus(c.height);
        c.selection->setAccessibleName(name + QStringLiteral(" beim gemeinsamen Start"));
        c.info->setAccessibleName(QStringLiteral("Info ") + name);
        c.panelClose->setAccessibleName(QStringLiteral("Info ") + name +
                                        QStringLiteral(" schließen"));
        c.columnClose->setAccessibleName(QStringLiteral("Info ") + name +
                                         QStringLiteral(" schließen"));
    }
    ScrollBar1->setAccessibleName(QStringLiteral("Federkonstante in N/m"));
    ScrollBar2->setAccessibleName(QStringLiteral("Seillänge, oben lang, unten kurz"));
    // The sliders' values and their units' descriptions come from SliderUnits.
    ScrollBar3->setAccessibleName(QStringLiteral("Absprung-Geschwindigkeit"));
    ScrollBar4->setAccessibleName(QStringLiteral("Simulationsgeschwindigkeit"));
    Edit1->setAccessibleName(QStringLiteral("Federkonstante in N/m"));
    Edit2->setAccessibleName(QStringLiteral("Verlängerung der Feder in m"));
    Edit3->setAccessibleName(QStringLiteral("Seillänge in Metern"));
    Edit14->setAccessibleName(QStringLiteral("Computerzeit für Mondsprung"));
    CheckBox6->setAccessibleName(QStringLiteral("Echtzeit"));
    CheckBox6->setAccessibleDescription(
        QStringLiteral("Jeder Sprung dauert auf dem Bildschirm so lange wie seine berechnete "
                       "Flugzeit."));
    Edit15->setAccessibleName(QStringLiteral("Absprung-Geschwindigkeit in m/s"));
    Button21->setAccessibleName(QStringLiteral("Hinweis schließen"));
    Memo1->setAccessibleName(QStringLiteral("Hinweis zur Simulationsgeschwindigkeit"));
    PaintBox2->setAccessibleName(QStringLiteral("Sprungszene"));
    PaintBox2->setAccessibleDescription(
        QStringLiteral("Bild: fünf Strichfiguren, von links Erde, Mond, Schraubenfeder, "
                       "Gegengewicht und Seil, hocken am Boden oder springen."));
    PaintBox1->setAccessibleName(QStringLiteral("Seil-Aufbau"));
    PaintBox1->setAccessibleDescription(
        QStringLiteral("Bild: Seitenansicht von Wand, Astronaut und Seil."));
    Image1->setAccessibleName(QStringLiteral("Titelbild"));
    Image1->setAccessibleDescription(
        QStringLiteral("Mechanische Simulatoren für das Astronautentraining: Schraubenfeder, "
                       "Gegengewicht und Seil."));
}

QList<QWidget*> TForm1::RunStartingControls() const {
    return {Button1,  Button4,  Button5,  Button6,   Button7,   Button8,   Button10,  Button11,
            Button12, Button13, Button14, CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
}

// ---- Start-up -------------------------------------------------------------------------

void TForm1::FormCreate() {
    // Nothing to switch on for flicker-free painting: Qt paints every widget through the
    // window's backing store, and the scene through its own off-screen picture (Scene.h).
    for (QWidget* control : RunStartingControls())
        control->hide();
    Edit1->setText(
        SliderFieldText(physics::SpringConstantScale, ScrollBar1->value(), DecimalSeparator()));
    sim_.SetCreationValues(ScrollBar1->value(), ScrollBar4->value());
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first show stands for the first activation: it comes after the window is shown
    // and before any input, with or without a window manager.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TForm1::FormActivate() {
    ShowRopeSetup();
    for (QWidget* control : RunStartingControls())
        control->show();
    for (Panel* p : {Panel1, Panel2, Panel3, Panel4, Panel5})
        p->hide();
    // Start states with the initial take-off speed; every run sets its own again.
    sim_.SetStartUpState(ScrollBar1->value(), ScrollBar2->value());
    Edit3->setText(
        SliderFieldText(physics::RopeLengthScale, ScrollBar2->value(), DecimalSeparator()));
    RedrawScene();
    Edit2->setText(RealText(PreStretchHundredths(sim_.ActivePreStretch), 2, DecimalSeparator()));
    Button3->setFocus(Qt::OtherFocusReason);
}

// ---- Title screen, hint, end -----------------------------------------------------------

void TForm1::Button3Click() {
    // The keyboard goes on at the first start button, the first thing a user does.
    if (Panel8->isAncestorOf(QApplication::focusWidget()))
        FocusPastTitle(Button4);
    Panel8->hide();
    RedrawScene();
}

void TForm1::Button9Click() {
    Panel8->show();
    FocusFirstIn(Panel8);
}

// The hint takes the focus while it is shown, so that a screen reader reads it; its "X"
// gives the focus back to "Justieren".
void TForm1::Button20Click() {
    Panel11->show();
    FocusFirstIn(Panel11);
}

void TForm1::Button21Click() {
    if (Panel11->isAncestorOf(QApplication::focusWidget()))
        Button20->setFocus(Qt::OtherFocusReason);
    Panel11->hide();
}
void TForm1::Button2Click() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A run in progress finishes first, with the window on screen; then it closes.
    if (runs_.IsRunning()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

template <typename Run> void TForm1::RunThenHonourClose(Run run) {
    run();
    if (closeRequested_ && !runs_.IsRunning()) {
        closeRequested_ = false;
        close();
    }
}

// ---- Columns -------------------------------------------------------------------------

void TForm1::OpenColumn(SimulatorKind kind) {
    const Column& c = column(kind);
    if (kind == SimulatorKind::Rope)
        ShowRopeSetup();
    c.infoPanel->show();
    // The "i" goes; the focus moves into the panel rather than on to the next column.
    if (QApplication::focusWidget() == c.info)
        FocusFirstIn(c.infoPanel);
    c.info->hide();
    c.columnClose->show();
    std::erase(openOrder_, kind);
    openOrder_.push_back(kind);
}

void TForm1::CloseColumn(SimulatorKind kind) {
    const Column& c = column(kind);
    // A focus inside the column's panel or on its "X" goes back to the "i" it came from.
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && (focused == c.columnClose || c.infoPanel->isAncestorOf(focused))) {
        c.info->show();
        c.info->setFocus(Qt::OtherFocusReason);
    }
    std::erase(openOrder_, kind);
    c.infoPanel->hide();
    if (kind == SimulatorKind::Spring) {
        sim_.SpringPanelClosed(runs_.IsInFlight(kind));
    } else if (kind == SimulatorKind::Rope) {
        sim_.RopePanelClosed(ScrollBar2->value());
        RedrawScene();
    }
    c.columnClose->hide();
    c.info->show();
}

// ---- Rope set-up diagram ---------------------------------------------------------------

void TForm1::ShowRopeSetup() {
    Panel5->show();
    ScrollBar2Change(ScrollBar2->value());
}

void TForm1::ScrollBar2Change(int position) {
    const scene::RopeSetup setup = scene::ComputeRopeSetup(position);
    sim_.RopeLengthSliderMoved(position);
    Edit3->setText(SliderFieldText(physics::RopeLengthScale, position, DecimalSeparator()));
    Shape10->resize(setup.bodyWidth, Shape10->height());
    Shape11->show();
    Shape11->move(setup.headLeft, setup.headTop);
    PaintBox1->setRope(QLine(setup.ropeFromX, setup.ropeFromY, setup.ropeToX, setup.ropeToY));
}

// ---- Parameter sliders -----------------------------------------------------------------

void TForm1::ScrollBar1Change(int position) {
    Edit1->setText(SliderFieldText(physics::SpringConstantScale, position, DecimalSeparator()));
    sim_.SpringConstantSliderMoved(position);
    Edit2->setText(RealText(PreStretchHundredths(sim_.PreStretch), 2, DecimalSeparator()));
}

void TForm1::ScrollBar3Change(int position) {
    sim_.TakeOffSpeedSliderMoved(position);
    Edit15->setText(SliderFieldText(physics::TakeOffSpeedScale, position, DecimalSeparator()));
}

void TForm1::ScrollBar4Change(int position) {
    sim_.SimulationSpeedSliderMoved(position);
}

// A typed take-off speed moves the slider; anything else gives way to the slider's value,
// so the field never shows a speed the next jump would not use.
void TForm1::Edit15Finished() {
    if (!Edit15->isModified())
        return;
    Edit15->setModified(false);
    const std::optional<int> typed = ParseTakeOffSpeed(Edit15->text());
    if (typed && *typed != ScrollBar3->value()) {
        ScrollBar3->setValue(*typed);
        return;
    }
    Edit15->setText(
        SliderFieldText(physics::TakeOffSpeedScale, ScrollBar3->value(), DecimalSeparator()));
}

// ---- Runs ------------------------------------------------------------------------------

void TForm1::Button1Click() {
    RunThenHonourClose([this] { runs_.StartJointRun(); });
}
void TForm1::Button4Click() {
    RunThenHonourClose([this] { runs_.RunEarthJump(); });
}
void TForm1::Button5Click() {
    RunThenHonourClose([this] { runs_.RunMoonJump(); });
}
void TForm1::Button6Click() {
    RunThenHonourClose([this] { runs_.RunSpringJump(); });
}
void TForm1::Button7Click() {
    RunThenHonourClose([this] { runs_.RunCounterweightJump(); });
}
void TForm1::Button8Click() {
    RunThenHonourClose([this] { runs_.RunRopeJump(); });
}

// ---- RunHost ---------------------------------------------------------------------------

void TForm1::SetControlsEnabled(bool enabled) {
    const QList<QWidget*> controls = RunStartingControls();
    // Disabling the focused start button would push the focus on to the next control.
    // It rests on the window instead, and comes back afterwards, so that a keyboard user
    // can start the same jump again; a user who has moved it on meanwhile keeps it there.
    if (!enabled && controls.contains(QApplication::focusWidget())) {
        focusBeforeRun_ = QApplication::focusWidget();
        setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    if (enabled && focusBeforeRun_ != nullptr) {
        if (FocusWasLeftToTheRun())
            focusBeforeRun_->setFocus(Qt::OtherFocusReason);
        focusBeforeRun_ = nullptr;
    }
}

bool TForm1::FocusWasLeftToTheRun() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr || focus == this || !focus->isEnabled();
}

void TForm1::SetJointStartEnabled(bool enabled) {
    Button1->setEnabled(enabled);
}

void TForm1::SetResultText(SimulatorKind kind, run::ResultField field, const QString& text) {
    const Column& c = column(kind);
    QLineEdit* edit = field == run::ResultField::Time ? c.time : c.height;
    const bool changed = edit->text() != text;
    edit->setText(text); // Qt announces the new text itself
    if (changed)         // the same result written again is no news
        AnnounceNewValue(edit);
}

void TForm1::SetTimingText(const QString& text) {
    Edit14->setText(text);
    Edit14->setToolTip(QString());
    Edit14->setAccessibleDescription(QString());
}
void TForm1::SetTimingVisible(bool visible) {
    Edit14->setVisible(visible);
    if (!visible) {
        Edit14->setToolTip(QString());
        Edit14->setAccessibleDescription(QString());
    }
}
void TForm1::HideInfoPanel(SimulatorKind kind) {
    column(kind).infoPanel->hide();
}
bool TForm1::IsSelected(SimulatorKind kind) const {
    return column(kind).selection->isChecked();
}

int TForm1::SliderPosition(run::Slider slider) const {
    switch (slider) {
    case run::Slider::SpringConstant:
        return ScrollBar1->value();
    case run::Slider::RopeLength:
        return ScrollBar2->value();
    case run::Slider::TakeOffSpeed:
        return ScrollBar3->value();
    case run::Slider::SimulationSpeed:
        return ScrollBar4->value();
    }
    return 0;
}

double TForm1::springConstant() const {
    return physics::springConstantFor(ScrollBar1->value());
}
double TForm1::ropeLength() const {
    return physics::ropeLengthFor(ScrollBar2->value());
}

QString TForm1::DecimalSeparator() const {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

void TForm1::ProcessEvents() {
    QApplication::processEvents(QEventLoop::AllEvents);
}
void TForm1::ProcessWindowSystemEvents() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::PresentScene() {
    // Shown at once, not on the next update: a run that processes no events must still
    // animate.
    PaintBox2->showPresented(scene_.Present());
}

// During a run the scene keeps the jumpers that are in the air where the run drew them.
void TForm1::RedrawScene() {
    runs_.RedrawScene();
}

std::uint32_t TForm1::TickCount() {
    return tickSource_();
}

bool TForm1::RealTimeRequested() const {
    return CheckBox6->isChecked();
}
std::int64_t TForm1::WallClockNanoseconds() {
    return wallClock_.nsecsElapsed();
}
void TForm1::Sleep(std::int64_t nanoseconds) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

// Under the slider: after a run that the machine could not pace in real time. The Moon
// run's computer time stays, since it shows by how much; the advice is in the tooltip.
void TForm1::ShowRealTimeMissed() {
    if (!Edit14->isVisible())
        Edit14->setText(RealTimeMissedText);
    Edit14->setToolTip(RealTimeMissedAdvice);
    Edit14->setAccessibleDescription(RealTimeMissedAdvice);
    Edit14->show();
}

// ---- Diagram and table of runs ---------------------------------------------------------

void TForm1::ConnectDiagram() {
    runs_.SetRecorder(&recorder_);
    recorder_.onChanged = [this] {
        if (diagram_ != nullptr)
            diagram_->RefreshLater();
    };
    DiagramAction = new QAction(QStringLiteral("Diagramm und Messreihe…"), this);
    DiagramAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    addAction(DiagramAction); // the shortcut works anywhere in the window
    connect(DiagramAction, &QAction::triggered, this, &TForm1::ShowDiagram);
    CopyResultsAction = new QAction(QStringLiteral("Ergebnisse kopieren"), this);
    connect(CopyResultsAction, &QAction::triggered, this, &TForm1::CopyResults);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("SceneMenu"));
    menu->addAction(DiagramAction);
    menu->addAction(CopyResultsAction);
    PaintBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup, not exec: a run that processes events goes on while the menu is open.
    connect(PaintBox2, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(PaintBox2->mapToGlobal(at)); });
}

void TForm1::ShowDiagram() {
    if (diagram_ == nullptr)
        diagram_ = new DiagramWindow(recorder_, this);
    diagram_->show();
    diagram_->raise();
    diagram_->activateWindow();
}

void TForm1::CopyResults() {
    TableText table;
    table.header = {QStringLiteral("Simulator"), QStringLiteral("Flugzeit (s)"),
                    QStringLiteral("Sprunghöhe (m)")};
    for (SimulatorKind kind : physics::AllKinds) {
        const Column& c = column(kind);
        table.rows.push_back(
            {SimulatorName(kind), c.time->text().trimmed(), c.height->text().trimmed()});
    }
    QGuiApplication::clipboard()->setText(TabSeparated(table));
}

} // namespace velquor::ui
