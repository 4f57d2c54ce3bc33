#include "ui/window/MainWindow.h"

#include "run/NumberText.h"
#include "scene/RopeSetup.h"
#include "ui/kit/Accessibility.h"
#include "ui/kit/JumpTable.h"
#include "ui/kit/Keyboard.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/kit/ParameterSlider.h"
#include "ui/kit/ParameterText.h"
#include "ui/kit/ViewSettings.h"
#include "ui/stage/ControlStrip.h"
#include "ui/stage/Geometry.h"
#include "ui/stage/InfoPanels.h"
#include "ui/stage/PlaybackBar.h"
#include "ui/stage/SimulationSpeedHint.h"
#include "ui/stage/SimulatorColumn.h"
#include "ui/stage/TitlePage.h"
#include "ui/window/Companions.h"
#include "ui/window/DestroyedWindow.h"
#include "ui/window/SeriesKeeping.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace velquor::ui {

using physics::SimulatorKind;
using physics::Slider;

namespace {

std::uint32_t systemTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void paintWindowGrey(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, WindowColour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

MainWindow::MainWindow(run::Model& model, QWidget* parent)
    : QWidget(parent), model_(model), tickSource_(systemTickCount) {
    wallClock_.start();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(WindowCaption());
    setFont(LayoutFont(11));
    paintWindowGrey(this);
    resize(geometry::ClientSize);

    BuildParts();
    companions_ = std::make_unique<Companions>(*this, model_, *body_, *scroll_, *scenePanel_);
    keeping_ = std::make_unique<SeriesKeeping>(*this, model_, *companions_);
    SetCreationValues();
    ConnectParts();
    SetKeyboardOrder();
    PressButtonsWithEnter(*this);
    ShowAsFrame(*this, *content_, *title_->panel(), *playback_);
    RefreshAccessibleInterfaces(*this);
    model_.runs.AttachHost(this);
    ConnectCompanions();
    // With its window gone the program has nothing left to show: it ends as "ENDE" ends it.
    OnDestroyedFromOutside(*this, [this] { Quit(); });
}

MainWindow::~MainWindow() {
    // Whatever ended the program (the event loop left without a close), the rows go along.
    keeping_.reset();
    model_.runs.AttachHost(nullptr);
    disconnect(&model_.recorder, nullptr, this, nullptr);
    // The controls go while the window is still whole: a field that has the focus reports
    // its editing as finished when it loses it, and that still finds the window as it was.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focused->clearFocus();
    delete scroll_;
    companions_.reset();
}

void MainWindow::setTickSource(std::function<std::uint32_t()> source) {
    tickSource_ = std::move(source);
}

// ---- Building ------------------------------------------------------------------------

// Every part, from the bottom of the stacking order to the top.
void MainWindow::BuildParts() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll_ = Named(new QScrollArea(this), QStringLiteral("layoutScroller"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The layout, and right of it the diagram where the window has room for it.
    body_ = Named(new QSplitter(Qt::Horizontal, this), QStringLiteral("windowBody"));
    body_->setChildrenCollapsible(false);
    body_->addWidget(scroll_);
    layout->addWidget(body_);
    // Under the scroller: in view on any screen, and shown with the simulation.
    playback_ = new PlaybackBar(model_.settings, this);
    playback_->hide();
    layout->addWidget(playback_);
    content_ = Named(new QWidget, QStringLiteral("layout"));
    content_->setMinimumSize(geometry::LayoutArea);
    paintWindowGrey(content_);
    scroll_->setWidget(content_);
    paintWindowGrey(scroll_->viewport());

    for (SimulatorKind kind : physics::AllKinds)
        columns_[physics::indexOf(kind)] = new SimulatorColumn(ColumnOf(kind), this);
    for (const physics::SliderScale& scale : physics::SliderScales)
        sliders_[static_cast<int>(scale.slider)] = new ParameterSlider(scale, this);

    BuildScenePanel();
    for (SimulatorColumn* c : columns_)
        c->BuildStartButton(content_);
    for (SimulatorColumn* c : columns_)
        c->BuildInfoButton(content_);
    BuildInfoPanels();

    strip_ = new ControlStrip(content_, model_.settings, slider(Slider::TakeOffSpeed),
                              slider(Slider::SimulationSpeed));
    strip_->BuildTakeOffSpeedPanel();
    QWidget* jointStartPanel = strip_->BuildJointStartPanel();
    for (SimulatorColumn* c : columns_) {
        const SimulatorKind kind = c->kind();
        c->BuildJointStartBox(jointStartPanel,
                              kind == SimulatorKind::Earth || kind == SimulatorKind::Moon);
    }
    strip_->BuildSimulationSpeedPanel();
    hint_ = new SimulationSpeedHint(content_);
    title_ = new TitlePage(content_);

    for (SimulatorColumn* c : columns_)
        c->NameForScreenReaders();
    slider(Slider::SpringConstant).bar()->setAccessibleName(tr("Federkonstante in N/m"));
    slider(Slider::RopeLength).bar()->setAccessibleName(tr("Seillänge, oben lang, unten kurz"));
    // The sliders' values and their units' descriptions come from SliderUnits.
    slider(Slider::TakeOffSpeed).bar()->setAccessibleName(tr("Absprung-Geschwindigkeit"));
    slider(Slider::SimulationSpeed).bar()->setAccessibleName(tr("Simulationsgeschwindigkeit"));
    slider(Slider::SpringConstant).field()->setAccessibleName(tr("Federkonstante in N/m"));
    preStretch_->setAccessibleName(tr("Verlängerung der Feder in m"));
    slider(Slider::RopeLength).field()->setAccessibleName(tr("Seillänge in Metern"));
    slider(Slider::TakeOffSpeed).field()->setAccessibleName(tr("Absprung-Geschwindigkeit in m/s"));
}

// The scene's picture and, below it, each column's result fields with their units.
void MainWindow::BuildScenePanel() {
    scenePanel_ =
        MakePanel(content_, QStringLiteral("scenePanel"), geometry::ScenePanel, StripColour);
    // The scene's background: all white. The scene itself lies over it and covers it.
    auto* background = Named(new PictureBox(scenePanel_,
                                            [](QPainter& painter) {
                                                painter.fillRect(0, 0, scene::SceneWidth,
                                                                 scene::SceneHeight, Qt::white);
                                            }),
                             QStringLiteral("sceneBackground"));
    background->setGeometry(0, 0, scene::SceneWidth, scene::SceneHeight);
    sceneView_ =
        Named(new ScenePaintBox(scenePanel_, model_.scene.presented()), QStringLiteral("scene"));
    sceneView_->setGeometry(0, 0, scene::SceneWidth, scene::SceneHeight);
    sceneView_->setAccessibleName(tr("Sprungszene"));
    sceneView_->setAccessibleDescription(
        tr("Bild: fünf Strichfiguren, von links Erde, Mond, Schraubenfeder, "
           "Gegengewicht und Seil, hocken am Boden oder springen."));

    // The captions stand left of the Earth column's fields.
    const QFont captionFont = LayoutFont(13, true);
    MakeLabel(scenePanel_, QStringLiteral("timeCaption"), {72, geometry::TimeUnitTop}, tr("Zeit"),
              captionFont, White);
    MakeLabel(scenePanel_, QStringLiteral("heightCaption"), {16, 586}, tr("Sprunghöhe"),
              captionFont, White);
    // A white line between two neighbouring columns, from the scene's floor down.
    for (int i = 0; i + 1 < physics::SimulatorCount; ++i) {
        const ColumnEntry& left = Columns[i];
        const ColumnEntry& right = Columns[i + 1];
        const int x = (geometry::ColumnCentre(left.kind) + geometry::ColumnCentre(right.kind)) / 2;
        QString name = QString::fromLatin1(left.id) + QString::fromLatin1(right.id) +
                       QStringLiteral("Divider");
        name[static_cast<qsizetype>(std::strlen(left.id))] =
            name[static_cast<qsizetype>(std::strlen(left.id))].toUpper();
        MakeShape(
            scenePanel_, name,
            QRect(x, geometry::DividerTop, 1, geometry::ScenePanel.height() - geometry::DividerTop),
            Shape::Form::Rectangle, White, {});
    }
    for (SimulatorColumn* c : columns_)
        c->BuildUnits(scenePanel_);
    for (SimulatorColumn* c : columns_)
        c->BuildResultFields(scenePanel_);
    for (SimulatorColumn* c : columns_)
        c->BuildColumnClose(scenePanel_);
}

void MainWindow::BuildInfoPanels() {
    for (SimulatorColumn* c : columns_)
        c->BuildInfoPanel(content_);
    FillEarthPanel(column(SimulatorKind::Earth));
    FillMoonPanel(column(SimulatorKind::Moon));
    preStretch_ = FillSpringPanel(column(SimulatorKind::Spring), slider(Slider::SpringConstant));
    FillCounterweightPanel(column(SimulatorKind::Counterweight));
    ropeSetup_ = new RopeSetupView(this);
    FillRopePanel(column(SimulatorKind::Rope), slider(Slider::RopeLength), *ropeSetup_);
    for (SimulatorColumn* c : columns_)
        c->infoPanel()->hide();
}

void MainWindow::ConnectParts() {
    for (SimulatorColumn* c : columns_) {
        const SimulatorKind kind = c->kind();
        connect(c, &SimulatorColumn::startRequested, this, [this, kind] { RunJump(kind); });
        connect(c, &SimulatorColumn::openRequested, this, [this, kind] { OpenColumn(kind); });
        connect(c, &SimulatorColumn::closeRequested, this, [this, kind] { CloseColumn(kind); });
    }
    connect(strip_->jointStart(), &QPushButton::clicked, this, &MainWindow::StartJointRun);
    for (SimulatorColumn* c : columns_)
        connect(c->jointStartBox(), &QCheckBox::toggled, this, [this](bool ticked) {
            if (ticked)
                strip_->ShowNoJumperTicked(false);
        });
    connect(strip_->quit(), &QPushButton::clicked, this, &MainWindow::Quit);
    connect(strip_->showTitlePage(), &QPushButton::clicked, this, &MainWindow::ShowTitlePage);
    connect(strip_->openHint(), &QPushButton::clicked, this, &MainWindow::OpenHint);
    connect(hint_->closeButton(), &QPushButton::clicked, this, &MainWindow::CloseHint);
    connect(title_->enterButton(), &QPushButton::clicked, this, &MainWindow::EnterSimulation);
    ConnectPlayback();
    ConnectViewOptions();

    const run::RunNews& news = model_.runs.news();
    connect(&news, &run::RunNews::simulatedTimeShown, this, &MainWindow::ShowSimulatedTime);
    connect(&news, &run::RunNews::playbackChanged, this, &MainWindow::ShowPlayback);
    connect(&news, &run::RunNews::runOver, this, &MainWindow::HonourCloseAfterRun);
    // The result fields' tooltips follow the recorded jumps, also those of an opened series.
    connect(&model_.recorder, &run::JumpRecorder::changed, this, &MainWindow::ShowMoonShares);

    // Connected only now, after the initial positions: no handler runs during creation.
    ConnectSettings();
    physics::Simulation& sim = model_.simulation;
    connect(&slider(Slider::SpringConstant), &ParameterSlider::moved, this,
            &MainWindow::SpringConstantMoved);
    connect(&slider(Slider::RopeLength), &ParameterSlider::moved, this,
            &MainWindow::RopeLengthMoved);
    connect(&slider(Slider::TakeOffSpeed), &ParameterSlider::moved, this,
            [&sim](int position) { sim.ChooseTakeOffSpeed(physics::takeOffSpeedFor(position)); });
    connect(&slider(Slider::SimulationSpeed), &ParameterSlider::moved, this,
            [&sim](int position) { sim.ChooseTimeStep(physics::timeStepFor(position)); });
    for (ParameterSlider* s : sliders_)
        s->StartReporting();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::EscapePressed);
    // The focus moving to a control scrolls it into view where the layout does not fit.
    connect(qApp, &QApplication::focusChanged, scroll_, [this](QWidget*, QWidget* now) {
        if (now != nullptr && content_->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 8, 8);
    });
}

// "Pause"/"Weiter", "Einzelschritt" and "Wiederholen", by mouse and by one key each.
void MainWindow::ConnectPlayback() {
    const auto togglePause = [this] {
        if (model_.runs.IsPaused())
            model_.runs.Continue();
        else
            model_.runs.Pause();
    };
    const auto singleStep = [this] { model_.runs.SingleStep(); };
    const auto replay = [this] { model_.runs.ReplayLastRun(); };
    connect(playback_->pauseButton(), &QPushButton::clicked, this, togglePause);
    connect(playback_->singleStepButton(), &QPushButton::clicked, this, singleStep);
    connect(playback_->replayButton(), &QPushButton::clicked, this, replay);
    // Keys that act only where their button could be pressed: not on the title page.
    const auto key = [this](QPushButton* button, auto action) {
        auto* shortcut = new QShortcut(PlaybackBar::KeyOf(button), this);
        connect(shortcut, &QShortcut::activated, this, [button, action] {
            if (button->isVisible() && button->isEnabled())
                action();
        });
    };
    key(playback_->pauseButton(), togglePause);
    key(playback_->singleStepButton(), singleStep);
    key(playback_->replayButton(), replay);
}

// "Höhenskala" and "Spur" as the user left them when the program last ran. The scene is
// drawn with them when the window first shows it.
void MainWindow::ConnectViewOptions() {
    const ViewOptions options = LoadViewOptions();
    playback_->heightScale()->setChecked(options.heightScale);
    playback_->trail()->setChecked(options.trail);
    model_.scene.ShowHeightScale(options.heightScale);
    model_.runs.SetTrailShown(options.trail);
    for (QCheckBox* box : {playback_->heightScale(), playback_->trail()})
        connect(box, &QCheckBox::toggled, this, &MainWindow::ShowViewOptions);
}

void MainWindow::ShowViewOptions() {
    const bool heightScale = playback_->heightScale()->isChecked();
    const bool trail = playback_->trail()->isChecked();
    model_.runs.SetTrailShown(trail);
    if (heightScale != model_.scene.heightScaleShown()) {
        model_.scene.ShowHeightScale(heightScale);
        model_.runs.RedrawCurrentScene();
    }
    SaveViewOptions({heightScale, trail});
}

void MainWindow::ShowPlayback(run::Playback state) {
    playback_->ShowPlayback(state);
}

void MainWindow::WaitForEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MainWindow::KeepFocusInView() {
    // Queued: the scroller sets its scroll bars' ranges for the new size first.
    QTimer::singleShot(0, this, [this] {
        if (QWidget* focused = focusWidget(); focused != nullptr && content_->isAncestorOf(focused))
            scroll_->ensureWidgetVisible(focused, 8, 8);
    });
}

// Tab moves through the five start buttons, the five "i" buttons and then the panels in
// the list below, and through the controls of each panel in the order of their rows
// (which is the order in which they are built).
void MainWindow::SetKeyboardOrder() {
    QList<QWidget*> children;
    for (SimulatorColumn* c : columns_)
        children.append(c->startButton());
    for (SimulatorColumn* c : columns_)
        children.append(c->infoButton());
    for (SimulatorColumn* c : columns_)
        children.append(c->infoPanel());
    children << scenePanel_ << strip_->takeOffSpeedPanel() << title_->panel()
             << strip_->jointStartPanel() << strip_->simulationSpeedPanel() << hint_->panel();
    QList<QWidget*> chain;
    for (QWidget* child : children) {
        if (child->focusPolicy() & Qt::TabFocus)
            chain.append(child);
        for (QWidget* inner : child->findChildren<QWidget*>())
            if (inner->focusPolicy() & Qt::TabFocus)
                chain.append(inner);
    }
    // Reading order where the order of building differs from it: the boxes before the
    // button that starts them, and the middle column of the speed panel ("Justieren" above
    // "Echtzeit") before "Info" and "ENDE".
    const auto moveAfter = [&chain](QWidget* moved, QWidget* anchor) {
        chain.removeOne(moved);
        chain.insert(chain.indexOf(anchor) + 1, moved);
    };
    moveAfter(strip_->jointStart(), columns_.back()->jointStartBox());
    moveAfter(strip_->openHint(), slider(Slider::SimulationSpeed).bar());
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // In the chain in their place, but Tab stops only while they hold a result.
    for (SimulatorColumn* c : columns_)
        for (run::ResultField field : {run::ResultField::Time, run::ResultField::Height})
            TakeTabStopWithResult(c->resultField(field));
}

// A blank result field is no place for a sighted keyboard user to stop; a screen reader
// finds it all the same, since it reads the controls rather than the focus chain.
void MainWindow::TakeTabStopWithResult(QLineEdit* field) {
    field->setFocusPolicy(field->text().trimmed().isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

QList<QWidget*> MainWindow::RunStartingControls() const {
    QList<QWidget*> controls{strip_->jointStart()};
    for (SimulatorColumn* c : columns_)
        controls.append(c->startButton());
    for (SimulatorColumn* c : columns_)
        controls.append(c->infoButton());
    for (SimulatorColumn* c : columns_)
        controls.append(c->jointStartBox());
    return controls;
}

// ---- Start-up -------------------------------------------------------------------------

void MainWindow::SetCreationValues() {
    // Nothing to switch on for flicker-free painting: Qt paints every widget through the
    // window's backing store, and the scene through its own off-screen picture (Scene.h).
    for (QWidget* control : RunStartingControls())
        control->hide();
    slider(Slider::SpringConstant).ShowValue();
    model_.simulation.SetCreationValues(slider(Slider::SpringConstant).value(),
                                        slider(Slider::SimulationSpeed).value());
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked)
        ++modalDialogsShown_;
    return QWidget::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first show stands for the first activation: it comes after the window is shown
    // and before any input, with or without a window manager.
    if (!activated_) {
        activated_ = true;
        PrepareFirstShow();
        // The focus was given before the scroller knew its size.
        KeepFocusInView();
    }
}

void MainWindow::PrepareFirstShow() {
    ShowRopeSetup();
    for (QWidget* control : RunStartingControls())
        control->show();
    for (SimulatorColumn* c : columns_)
        c->infoPanel()->hide();
    // Start states with the initial take-off speed; every run sets its own again.
    model_.simulation.SetStartUpState(slider(Slider::SpringConstant).value(),
                                      slider(Slider::RopeLength).value());
    slider(Slider::RopeLength).ShowValue();
    RedrawScene();
    ShowPreStretch(model_.simulation.ActivePreStretch);
    title_->enterButton()->setFocus(Qt::OtherFocusReason);
}

// ---- Title page, hint, end -------------------------------------------------------------

void MainWindow::EnterSimulation() {
    // The keyboard goes on at the first start button, the first thing a user does.
    playback_->show();
    title_->Leave(column(SimulatorKind::Earth).startButton());
    RedrawScene();
}

void MainWindow::ShowTitlePage() {
    playback_->hide();
    title_->Show();
}

void MainWindow::OpenHint() {
    hint_->Show();
}

// The hint's "X" gives the focus back to "Justieren".
void MainWindow::CloseHint() {
    hint_->Close(strip_->openHint());
}

void MainWindow::Quit() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run in progress finishes first, with the window on screen; then it closes. A
    // paused one is not left waiting: it goes to its end at once, without pacing.
    if (model_.runs.IsPaused())
        model_.runs.FinishUnpaced();
    if (model_.runs.IsRunning()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
    keeping_->WindowClosed();
}

bool MainWindow::focusNextPrevChild(bool next) {
    if (title_->MoveFocus(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void MainWindow::EscapePressed() {
    if (companions_->CloseFocused())
        return;
    // The title page lies over everything: what it covers stays as it is.
    if (title_->IsShown())
        return;
    if (hint_->IsShown()) {
        CloseHint();
        return;
    }
    if (!openOrder_.empty())
        CloseColumn(openOrder_.back());
}

void MainWindow::HonourCloseAfterRun() {
    if (closeRequested_) {
        closeRequested_ = false;
        close();
    }
}

// ---- Columns -------------------------------------------------------------------------

void MainWindow::OpenColumn(SimulatorKind kind) {
    if (kind == SimulatorKind::Rope)
        ShowRopeSetup();
    column(kind).OpenInfo();
    std::erase(openOrder_, kind);
    openOrder_.push_back(kind);
}

void MainWindow::CloseColumn(SimulatorKind kind) {
    std::erase(openOrder_, kind);
    column(kind).CloseInfo();
    if (kind == SimulatorKind::Spring) {
        model_.simulation.SpringPanelClosed(model_.runs.IsInFlight(kind));
    } else if (kind == SimulatorKind::Rope) {
        model_.simulation.RopePanelClosed(slider(Slider::RopeLength).value());
        RedrawScene();
    }
}

// ---- Sliders ---------------------------------------------------------------------------

void MainWindow::ShowRopeSetup() {
    column(SimulatorKind::Rope).infoPanel()->show();
    slider(Slider::RopeLength).ShowValue();
    RopeLengthMoved(slider(Slider::RopeLength).position());
}

void MainWindow::RopeLengthMoved(int position) {
    const double length = physics::ropeLengthFor(position);
    model_.simulation.ChooseRopeLength(length);
    ropeSetup_->Show(scene::ComputeRopeSetup(length));
}

void MainWindow::SpringConstantMoved(int position) {
    model_.simulation.ChooseSpringConstant(physics::springConstantFor(position));
    ShowPreStretch(model_.simulation.PreStretch);
}

void MainWindow::ShowPreStretch(double preStretch) {
    preStretch_->setText(run::ScaledText(run::ScaledValue(preStretch, 2), 2, DecimalSeparator()));
}

// ---- Runs ------------------------------------------------------------------------------

void MainWindow::RunJump(SimulatorKind kind) {
    model_.runs.RunSingleJump(kind);
}

// With no box ticked there is nothing to start: the note says so, and the results shown
// stay as they are.
void MainWindow::StartJointRun() {
    const bool anyTicked = std::any_of(columns_.begin(), columns_.end(),
                                       [](const SimulatorColumn* c) { return c->IsSelected(); });
    strip_->ShowNoJumperTicked(!anyTicked);
    if (anyTicked)
        model_.runs.StartJointRun();
}

// ---- RunHost ---------------------------------------------------------------------------

void MainWindow::SetControlsEnabled(bool enabled) {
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
    // A run hides the info panels it would cover; their "X" may close them in flight, and
    // once the run is over no "X" stays for a panel that is gone.
    for (SimulatorColumn* c : columns_)
        if (enabled && c->infoPanel()->isHidden() && !c->columnClose()->isHidden())
            CloseColumn(c->kind());
    if (enabled && focusBeforeRun_ != nullptr) {
        if (FocusWasLeftToTheRun())
            focusBeforeRun_->setFocus(Qt::OtherFocusReason);
        focusBeforeRun_ = nullptr;
    }
}

bool MainWindow::FocusWasLeftToTheRun() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr || focus == this || !focus->isEnabled();
}

void MainWindow::SetJointStartEnabled(bool enabled) {
    strip_->jointStart()->setEnabled(enabled);
}

void MainWindow::SetResultText(SimulatorKind kind, run::ResultField field, const QString& text) {
    QLineEdit* edit = column(kind).resultField(field);
    const bool changed = edit->text() != text;
    edit->setText(text); // Qt announces the new text itself
    if (text.trimmed().isEmpty())
        column(kind).ShowMoonShare(field, QString()); // no jump, nothing to compare
    TakeTabStopWithResult(edit);
    if (changed) // the same result written again is no news
        AnnounceNewValue(edit);
}

void MainWindow::ShowComputerTime(std::optional<double> seconds) {
    if (!seconds) {
        strip_->ShowComputerTime(run::BlankResult);
        return;
    }
    strip_->ShowComputerTime(
        tr("Computerzeit für Mondsprung: %1 s").arg(run::ResultText(*seconds, DecimalSeparator())));
}

void MainWindow::ShowSimulatedTime(std::optional<double> seconds) {
    playback_->ShowSimulatedTime(seconds, DecimalSeparator());
}

void MainWindow::SetTimingVisible(bool visible) {
    strip_->ShowComputerTimeField(visible);
}

void MainWindow::HideInfoPanel(SimulatorKind kind) {
    column(kind).infoPanel()->hide();
}

bool MainWindow::IsSelected(SimulatorKind kind) const {
    return column(kind).IsSelected();
}

QString MainWindow::DecimalSeparator() const {
    return run::UserDecimalSeparator();
}

void MainWindow::ProcessEvents() {
    QApplication::processEvents(QEventLoop::AllEvents);
}
void MainWindow::ProcessWindowSystemEvents() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::PresentScene() {
    // Shown at once, not on the next update: a run that processes no events must still
    // animate.
    sceneView_->showPresented(model_.scene.Present());
}

// During a run the scene keeps the jumpers that are in the air where the run drew them.
void MainWindow::RedrawScene() {
    model_.runs.RedrawScene();
}

std::uint32_t MainWindow::TickCount() {
    return tickSource_();
}

std::int64_t MainWindow::WallClockNanoseconds() {
    return wallClock_.nsecsElapsed();
}
void MainWindow::Sleep(std::int64_t nanoseconds) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

void MainWindow::ShowRealTimeMissed() {
    strip_->ShowRealTimeMissed();
}

// Each result field that shows its column's last recorded jump says, in its tooltip and to
// a screen reader, how that jump compares with the Moon's at the same take-off speed.
void MainWindow::ShowMoonShares() {
    for (SimulatorKind kind : physics::AllKinds) {
        const run::JumpRecord* jump = model_.recorder.Latest(kind);
        for (run::ResultField field : {run::ResultField::Time, run::ResultField::Height}) {
            QLineEdit* edit = column(kind).resultField(field);
            const QString shown = jump == nullptr                   ? QString()
                                  : field == run::ResultField::Time ? jump->timeText
                                                                    : jump->heightText;
            // An opened series leaves the fields with the jumps made here.
            const bool ofThisJump = !shown.isEmpty() && edit->text() == shown;
            column(kind).ShowMoonShare(field, ofThisJump ? MoonShareText(*jump, field, QLocale())
                                                         : QString());
        }
    }
}

// ---- Companion windows and the table of runs ------------------------------------------

// The actions that show the companions, by shortcut anywhere in the window and from the
// scene's context menu.
void MainWindow::ConnectCompanions() {
    diagramAction_ = new QAction(tr("Diagramm und Messreihe…"), this);
    diagramAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    addAction(diagramAction_); // the shortcut works anywhere in the window
    connect(diagramAction_, &QAction::triggered, this, &MainWindow::ShowDiagram);
    copyResultsAction_ = new QAction(tr("Ergebnisse kopieren"), this);
    connect(copyResultsAction_, &QAction::triggered, this, &MainWindow::CopyResults);
    studyAction_ = new QAction(tr("Parameterstudie…"), this);
    studyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addAction(studyAction_);
    connect(studyAction_, &QAction::triggered, this, qOverload<>(&MainWindow::ShowStudy));
    explanationAction_ = new QAction(tr("Erklärung"), this);
    explanationAction_->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(explanationAction_);
    connect(explanationAction_, &QAction::triggered, this, &MainWindow::ShowExplanation);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sceneMenu"));
    menu->addAction(diagramAction_);
    menu->addAction(studyAction_);
    menu->addAction(explanationAction_);
    menu->addAction(copyResultsAction_);
    sceneView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup, not exec: a run that processes events goes on while the menu is open.
    connect(sceneView_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(sceneView_->mapToGlobal(at)); });
}

void MainWindow::ShowDiagram() {
    companions_->ShowDiagram();
}

void MainWindow::ShowStudy() {
    companions_->ShowStudy();
}

void MainWindow::ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting) {
    companions_->ShowStudy(kind, setting);
}

void MainWindow::ShowExplanation() {
    companions_->ShowExplanation();
}

DiagramWindow* MainWindow::diagram() const {
    return companions_->diagram();
}

StudyWindow* MainWindow::study() const {
    return companions_->study();
}

ExplanationWindow* MainWindow::explanation() const {
    return companions_->explanation();
}

void MainWindow::KeepSeriesForNextStart() {
    keeping_->KeepForNextStart();
}

bool MainWindow::ReadingLastSeries() const {
    return keeping_->ReadingLastSeries();
}

// ---- Settings ----------------------------------------------------------------------------

physics::SliderPositions MainWindow::CurrentPositions() const {
    return model_.settings.positions();
}

// Every change of a bar, by the user or by the program, reaches the model first: a step
// of a run, a study or the explanation that reads the settings in a handler of the move
// sees the bar's new position.
void MainWindow::ConnectSettings() {
    for (ParameterSlider* s : sliders_) {
        const Slider which = s->scale().slider;
        model_.settings.SetPosition(which, s->position());
        connect(s->bar(), &QScrollBar::valueChanged, &model_.settings,
                [&settings = model_.settings, which](int position) {
                    settings.SetPosition(which, position);
                });
    }
}

void MainWindow::CopyResults() {
    TableText table;
    table.header = {tr("Simulator"), tr("Flugzeit (s)"), tr("Sprunghöhe (m)")};
    for (SimulatorKind kind : physics::AllKinds) {
        const SimulatorColumn& c = column(kind);
        table.rows.push_back({SimulatorName(kind),
                              c.resultField(run::ResultField::Time)->text().trimmed(),
                              c.resultField(run::ResultField::Height)->text().trimmed()});
    }
    QGuiApplication::clipboard()->setText(TabSeparated(table));
}

} // namespace velquor::ui
