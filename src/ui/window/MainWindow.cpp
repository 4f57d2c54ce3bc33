#include "ui/window/MainWindow.h"

#include "run/ResultText.h"
#include "scene/RopeSetup.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/explanation/ExplanationWindow.h"
#include "ui/kit/Accessibility.h"
#include "ui/kit/FocusStyle.h"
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
#include "ui/study/StudyWindow.h"
#include "ui/window/DestroyedWindow.h"
#include "ui/window/SeriesOffer.h"
#include "ui/window/WindowBounds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// Its window destroyed from outside, a companion of `owner` (the diagram, the study, the
// explanation) is made anew at the next request; if it had the keyboard, the main window
// takes it, so that the shortcuts reach it.
template <typename Window> void ForgetWhenDestroyedFromOutside(QWidget& owner, Window*& window) {
    OnDestroyedFromOutside(*window, [&owner, &window, lost = window] {
        if (window == lost)
            window = nullptr;
        if (QApplication::activeWindow() == lost)
            owner.activateWindow();
        lost->deleteLater();
    });
}
} // namespace

MainWindow::MainWindow(run::Model& model, QWidget* parent)
    : QWidget(parent), model_(model), tickSource_(systemTickCount) {
    wallClock_.start();
    InstallFocusStyle();
    InstallAccessibleInterfaces();
    InstallLayoutFonts();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(WindowCaption());
    setFont(LayoutFont(11));
    paintWindowGrey(this);
    resize(geometry::ClientSize);

    BuildParts();
    SetCreationValues();
    ConnectParts();
    SetKeyboardOrder();
    PressButtonsWithEnter(*this);
    ShowAsFrame(*this, *content_, *title_->panel(), *playback_);
    RefreshAccessibleInterfaces(*this);
    model_.runs.AttachHost(this);
    ConnectDiagram();
    // With its window gone the program has nothing left to show: it ends as "ENDE" ends it.
    OnDestroyedFromOutside(*this, [this] { Quit(); });
}

MainWindow::~MainWindow() {
    // Whatever ended the program (the event loop left without a close), the rows go along.
    KeepUnsavedSeries();
    if (seriesReader_ != nullptr) {
        seriesReader_->wait();
        delete seriesReader_;
    }
    model_.runs.AttachHost(nullptr);
    disconnect(&model_.recorder, nullptr, this, nullptr);
    // The controls go while the window is still whole: a field that has the focus reports
    // its editing as finished when it loses it, and that still finds the window as it was.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focused->clearFocus();
    delete scroll_;
    delete diagram_;
    delete study_;
    delete explanation_;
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
    connect(&news, &run::RunNews::runOver, this, &MainWindow::FinishAfterRun);

    // Connected only now, after the initial positions: no handler runs during creation.
    ConnectSettings();
    physics::Simulation& sim = model_.simulation;
    connect(&slider(Slider::SpringConstant), &ParameterSlider::moved, this,
            &MainWindow::SpringConstantMoved);
    connect(&slider(Slider::RopeLength), &ParameterSlider::moved, this,
            &MainWindow::RopeLengthMoved);
    connect(&slider(Slider::TakeOffSpeed), &ParameterSlider::moved, this,
            [&sim](int position) { sim.ChooseTakeOffSpeed(physics::launchSpeedFor(position)); });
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
    // Unanswered, the offer is put away: its series stays in the offered copy.
    if (seriesOffer_ != nullptr)
        seriesOffer_->close();
    KeepUnsavedSeries();
}

bool MainWindow::focusNextPrevChild(bool next) {
    if (title_->MoveFocus(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void MainWindow::EscapePressed() {
    // The window's shortcuts reach into its companion windows too: there Escape closes the
    // one with the focus.
    const QWidget* focus = QApplication::focusWidget();
    for (QWidget* companion : {static_cast<QWidget*>(diagram_), static_cast<QWidget*>(study_),
                               static_cast<QWidget*>(explanation_)}) {
        if (companion != nullptr && companion->isWindow() && companion->isVisible() &&
            companion->isAncestorOf(focus)) {
            companion->close();
            return;
        }
    }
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

void MainWindow::FinishAfterRun() {
    // The run is over: the chart takes its landings, which it only showed growing.
    if (diagram_ != nullptr && diagram_->IsChartStale())
        diagram_->RefreshLater();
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
    preStretch_->setText(RealText(PreStretchHundredths(preStretch), 2, DecimalSeparator()));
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
    strip_->ShowComputerTime(tr("Computerzeit für Mondsprung: %1 s")
                                 .arg(run::FormatResult(*seconds, DecimalSeparator())));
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
    return UserDecimalSeparator();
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

// ---- Diagram and table of runs ---------------------------------------------------------

void MainWindow::ConnectDiagram() {
    // A landing in a run gives the table its row at once; the chart, whose jumpers grew
    // live during the run, is drawn anew when the run is over.
    connect(&model_.recorder, &run::JumpRecorder::changed, this, [this] {
        seriesUnsaved_ = true;
        ShowMoonShares();
        if (diagram_ == nullptr)
            return;
        if (model_.runs.IsRunning())
            diagram_->TakeRowsDuringRun();
        else
            diagram_->RefreshLater();
    });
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

// "Diagramm und Messreihe…" and Ctrl+D show the diagram, or close it where it is shown.
void MainWindow::ShowDiagram() {
    if (diagram_ != nullptr && WasDestroyedFromOutside(*diagram_))
        diagram_ = nullptr; // its watch deletes it; a new one takes its place
    if (diagram_ != nullptr && diagram_->isVisible()) {
        diagram_->close();
        return;
    }
    if (diagram_ == nullptr) {
        diagram_ = new DiagramWindow(model_.recorder, this);
        // While the jumpers fly, their curves grow each time the run shows its clock.
        connect(&model_.runs.news(), &run::RunNews::simulatedTimeShown, diagram_,
                &DiagramWindow::GrowLiveCurvesWhenDue);
        diagram_->SetSeriesTaker(
            [this](run::JumpRecords records) { return OpenSeries(std::move(records)); });
        connect(diagram_, &DiagramWindow::seriesSaved, this, [this] { seriesUnsaved_ = false; });
        ShowBesideContent(*this, *diagram_); // docked, a screen reader finds it there
        connect(diagram_, &DiagramWindow::dockToggleRequested, this, [this] {
            if (diagram_->isWindow())
                DockDiagram();
            else
                FloatDiagram();
            diagram_->show();
        });
        ForgetWhenDestroyedFromOutside(*this, diagram_);
    }
    if (HasRoomForDiagram())
        DockDiagram();
    else
        FloatDiagram();
    diagram_->show();
    if (diagram_->isWindow()) {
        diagram_->raise();
        diagram_->activateWindow();
    }
}

// ---- Parameter study ---------------------------------------------------------------------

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

// No larger than the screen, and made anew after the X server destroyed it.
template <typename Window> void MainWindow::WatchCompanion(Window*& window) {
    if (const QScreen* shown = screen(); shown != nullptr)
        window->resize(window->size().boundedTo(
            shown->availableGeometry().marginsRemoved(FrameAllowance).size()));
    ForgetWhenDestroyedFromOutside(*this, window);
}

StudyWindow& MainWindow::MakeStudy() {
    if (study_ != nullptr && WasDestroyedFromOutside(*study_))
        study_ = nullptr; // its watch deletes it; a new one takes its place
    if (study_ == nullptr) {
        study_ = new StudyWindow(model_.settings, this);
        WatchCompanion(study_);
    }
    return *study_;
}

void MainWindow::ShowExplanation() {
    if (explanation_ != nullptr && WasDestroyedFromOutside(*explanation_))
        explanation_ = nullptr;
    if (explanation_ == nullptr) {
        explanation_ = new ExplanationWindow(model_.settings, this);
        connect(explanation_, &ExplanationWindow::studyRequested, this,
                [this](physics::SimulatorKind kind, run::StudiedSetting setting) {
                    ShowStudy(kind, setting);
                });
        WatchCompanion(explanation_);
    }
    explanation_->show(); // computes its numbers for the sliders as they stand
    explanation_->raise();
    explanation_->activateWindow();
}

void MainWindow::ShowStudy() {
    StudyWindow& study = MakeStudy();
    const bool first = study.Points().empty();
    study.show();
    study.raise();
    study.activateWindow();
    if (first || !study.IsComputing())
        study.Compute(); // with the sliders as they stand now
}

void MainWindow::ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting) {
    StudyWindow& study = MakeStudy();
    study.show();
    study.raise();
    study.activateWindow();
    study.Study(kind, setting);
}

QWidget* MainWindow::DialogParent() {
    if (diagram_ != nullptr && diagram_->isVisible())
        return diagram_;
    return this;
}

// A series never replaces the table under a run in progress, whose landings would follow
// the new rows.
bool MainWindow::RefusedDuringRun() {
    if (!model_.runs.IsRunning())
        return false;
    QMessageBox::information(DialogParent(), tr("Messreihe öffnen"),
                             tr("Eine Messreihe lässt sich erst nach dem Sprung öffnen."));
    return true;
}

bool MainWindow::UnsavedRowsMayGo() {
    if (!seriesUnsaved_ || model_.recorder.Records().empty())
        return true;
    QMessageBox question(QMessageBox::Question, tr("Messreihe öffnen"),
                         tr("Die Sprünge in der Tabelle sind nicht gespeichert."),
                         QMessageBox::NoButton, DialogParent());
    question.setObjectName(QStringLiteral("unsavedRowsQuestion"));
    question.setInformativeText(
        tr("Die geöffnete Messreihe tritt an ihre Stelle. Vorher speichern?"));
    QPushButton* save = question.addButton(tr("Speichern…"), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveUnsavedRows"));
    QPushButton* discard = question.addButton(tr("Verwerfen"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardUnsavedRows"));
    QPushButton* cancel = question.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("keepUnsavedRows"));
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == discard)
        return true;
    // Saved where the user chose; a save dialog left without a file opens nothing.
    return question.clickedButton() == save && diagram_ != nullptr && diagram_->AskAndSaveSeries();
}

bool MainWindow::OpenSeries(run::JumpRecords records) {
    if (RefusedDuringRun() || !UnsavedRowsMayGo())
        return false;
    model_.recorder.Restore(std::move(records));
    // The rows are a file's as they stand: saved.
    seriesUnsaved_ = false;
    return true;
}

bool MainWindow::RestoreLastSeries(run::JumpRecords records) {
    if (RefusedDuringRun())
        return false;
    // Taken like an opened file, the restored rows count as saved: they are in a file still
    // (the offered copy, which "Messreihe öffnen…" opens too), and written back unchanged at
    // the quit they would be offered again at the next start, and at every start after it,
    // an offer without end. Rows made since the start keep what they were: never saved,
    // the quit keeps them all, the restored ones with them; and so does the next new row.
    const bool unsaved = seriesUnsaved_;
    model_.recorder.RestoreBefore(std::move(records));
    seriesUnsaved_ = unsaved;
    return true;
}

// ---- The table of runs over a quit -------------------------------------------------------

void MainWindow::KeepSeriesForNextStart() {
    if (keepSeries_)
        return;
    keepSeries_ = true;
    lastSeries_ = std::make_shared<run::LastSeries>();
    seriesReader_ = QThread::create([last = lastSeries_] { *last = run::ClaimLastSeries(); });
    connect(seriesReader_, &QThread::finished, this, [this] {
        seriesReader_->deleteLater();
        seriesReader_ = nullptr;
        OfferLastSeries();
    });
    seriesReader_->start(QThread::LowPriority);
}

void MainWindow::ReportLastSeriesProblems() {
    for (const QString& problem : std::exchange(lastSeries_->problems, {}))
        std::fprintf(stderr, "velquor: %s\n", qPrintable(problem));
}

void MainWindow::OfferLastSeries() {
    ReportLastSeriesProblems();
    // A window closed meanwhile offers nothing: its quit has kept the rows for the next
    // start.
    if (lastSeries_->records.empty() || !isVisible())
        return;
    const std::size_t rows = lastSeries_->records.size();
    auto records = std::make_shared<run::JumpRecords>(std::exchange(lastSeries_->records, {}));
    const auto restore = [this, records] {
        if (!RestoreLastSeries(*records))
            return false;
        if (diagram_ == nullptr || !diagram_->isVisible())
            ShowDiagram();
        return true;
    };
    const auto discard = [offered = run::OfferedSeriesPath()] { QFile::remove(offered); };
    seriesOffer_ = new SeriesOffer(this, rows, lastSeries_->written, restore, discard);
    seriesOffer_->show();
    seriesOffer_->raise();
    seriesOffer_->activateWindow();
}

void MainWindow::KeepUnsavedSeries() {
    if (!keepSeries_)
        return;
    // The claim at the start must be over: its rows, never offered, go along.
    if (seriesReader_ != nullptr)
        seriesReader_->wait();
    ReportLastSeriesProblems();
    std::vector<run::JumpRecords> kept;
    if (!lastSeries_->records.empty())
        kept.push_back(std::exchange(lastSeries_->records, {}));
    if (seriesUnsaved_ && !model_.recorder.Records().empty())
        kept.push_back(model_.recorder.Records());
    // Written or not, once: a failure is no news to a user who is leaving.
    seriesUnsaved_ = false;
    if (kept.empty())
        return;
    if (QString why; !run::KeepSeries(run::TakenTogether(std::move(kept)), &why)) {
        std::fprintf(stderr, "velquor: %s\n",
                     qPrintable(tr("Die Messreihe ließ sich nicht für den nächsten Start "
                                   "sichern: %1")
                                    .arg(why)));
    }
}

bool MainWindow::HasRoomForDiagram() const {
    return width() - geometry::LayoutArea.width() >= DockedDiagramWidth;
}

// Right of the layout, in the width that is otherwise empty grey.
void MainWindow::DockDiagram() {
    if (!diagram_->isWindow())
        return;
    body_->addWidget(diagram_); // a child now, no longer a window
    diagram_->ShowDocked(true, true);
    diagram_->KeepControlsWhole(DockedDiagramWidth);
    const int layoutWidth = geometry::LayoutArea.width() + scroll_->frameWidth() * 2;
    body_->setSizes({layoutWidth, std::max(DockedDiagramWidth, width() - layoutWidth)});
    body_->setStretchFactor(0, 0);
    body_->setStretchFactor(1, 1);
}

// A window of its own that stays over the main window: where the user last left it, else
// where it covers the scene least.
void MainWindow::FloatDiagram() {
    const bool wasWindow = diagram_->isWindow();
    if (diagram_->windowType() != Qt::Tool) {
        diagram_->hide();
        diagram_->setParent(this, Qt::Tool);
    }
    diagram_->ShowDocked(false, HasRoomForDiagram());
    diagram_->KeepControlsWhole(0);
    const QByteArray kept = LoadDiagramGeometry();
    if (!wasWindow || !diagram_->isVisible()) {
        const QScreen* shown = screen();
        const QRect available =
            shown != nullptr ? shown->availableGeometry() : QRect(QPoint(0, 0), size());
        if (!kept.isEmpty() && diagram_->restoreGeometry(kept)) {
            // Kept on another screen, or edited by hand: within this one all the same.
            diagram_->setGeometry(
                KeptPlaceWithin(diagram_->geometry(), diagram_->minimumSize(), available));
        } else {
            const QRect scene(scenePanel_->mapToGlobal(QPoint(0, 0)), scenePanel_->size());
            diagram_->setGeometry(LeastCoveringPlace(diagram_->size(), available, scene));
        }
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
