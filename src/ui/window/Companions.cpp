#include "ui/window/Companions.h"

#include "ui/diagram/DiagramWindow.h"
#include "ui/explanation/ExplanationWindow.h"
#include "ui/kit/Accessibility.h"
#include "ui/kit/ViewSettings.h"
#include "ui/stage/Geometry.h"
#include "ui/study/StudyWindow.h"
#include "ui/window/DestroyedWindow.h"
#include "ui/window/WindowBounds.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>

#include <algorithm>

namespace velquor::ui {

namespace {

// Its window destroyed from outside, a companion of `owner` is made anew at the next
// request; if it had the keyboard, the main window takes it, so that the shortcuts reach
// it.
template <typename Window> void ForgetWhenDestroyedFromOutside(QWidget& owner, Window*& window) {
    OnDestroyedFromOutside(*window, [&owner, &window, lost = window] {
        if (window == lost)
            window = nullptr;
        if (QApplication::activeWindow() == lost)
            owner.activateWindow();
        lost->deleteLater();
    });
}

// A companion that the X server destroyed is forgotten here at once; its watch deletes it,
// and a new one takes its place.
template <typename Window> void ForgetIfDestroyed(Window*& window) {
    if (window != nullptr && WasDestroyedFromOutside(*window))
        window = nullptr;
}

void ShowRaised(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

Companions::Companions(QWidget& window, run::Model& model, QSplitter& body,
                       const QScrollArea& scroller, const QWidget& scene)
    : window_(window), model_(model), body_(body), scroller_(scroller), scene_(scene) {
    // A landing in a run gives the table its row at once; the chart, whose jumpers grew
    // live during the run, is drawn anew when the run is over.
    connect(&model_.recorder, &run::JumpRecorder::changed, this, &Companions::TakeRecorderChange);
    connect(&model_.runs.news(), &run::RunNews::runOver, this, &Companions::TakeRunsEnd);
}

Companions::~Companions() {
    delete diagram_;
    delete study_;
    delete explanation_;
}

void Companions::TakeRecorderChange() {
    if (diagram_ == nullptr)
        return;
    if (model_.runs.IsRunning())
        diagram_->TakeRowsDuringRun();
    else
        diagram_->RefreshLater();
}

// The run is over: the chart takes its landings, which it only showed growing.
void Companions::TakeRunsEnd() {
    if (diagram_ != nullptr && diagram_->IsChartStale())
        diagram_->RefreshLater();
}

// "Diagramm und Messreihe…" and Ctrl+D show the diagram, or close it where it is shown.
void Companions::ShowDiagram() {
    ForgetIfDestroyed(diagram_);
    if (diagram_ != nullptr && diagram_->isVisible()) {
        diagram_->close();
        return;
    }
    if (diagram_ == nullptr) {
        diagram_ = new DiagramWindow(model_.recorder, &window_);
        // While the jumpers fly, their curves grow each time the run shows its clock.
        connect(&model_.runs.news(), &run::RunNews::simulatedTimeShown, diagram_,
                &DiagramWindow::GrowLiveCurvesWhenDue);
        ShowBesideContent(window_, *diagram_); // docked, a screen reader finds it there
        connect(diagram_, &DiagramWindow::dockToggleRequested, this, &Companions::ToggleDock);
        ForgetWhenDestroyedFromOutside(window_, diagram_);
        emit diagramMade(diagram_);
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

void Companions::ToggleDock() {
    if (diagram_->isWindow())
        DockDiagram();
    else
        FloatDiagram();
    diagram_->show();
}

bool Companions::HasRoomForDiagram() const {
    return window_.width() - geometry::LayoutArea.width() >= DockedDiagramWidth;
}

QSize Companions::LayoutBesideDockedDiagram() {
    // The layout's scroll frame and the splitter's handle between layout and diagram.
    constexpr int frames = 16;
    return {geometry::LayoutArea.width() + frames + DockedDiagramWidth,
            geometry::LayoutArea.height()};
}

// Right of the layout, in the width that is otherwise empty grey.
void Companions::DockDiagram() {
    if (!diagram_->isWindow())
        return;
    body_.addWidget(diagram_); // a child now, no longer a window
    diagram_->ShowDocked(true, true);
    diagram_->KeepControlsWhole(DockedDiagramWidth);
    const int layoutWidth = geometry::LayoutArea.width() + scroller_.frameWidth() * 2;
    body_.setSizes({layoutWidth, std::max(DockedDiagramWidth, window_.width() - layoutWidth)});
    body_.setStretchFactor(0, 0);
    body_.setStretchFactor(1, 1);
}

// A window of its own that stays over the main window: where the user last left it, else
// where it covers the scene least.
void Companions::FloatDiagram() {
    const bool wasWindow = diagram_->isWindow();
    if (diagram_->windowType() != Qt::Tool) {
        diagram_->hide();
        diagram_->setParent(&window_, Qt::Tool);
    }
    diagram_->ShowDocked(false, HasRoomForDiagram());
    diagram_->KeepControlsWhole(0);
    const QByteArray kept = LoadDiagramGeometry();
    if (!wasWindow || !diagram_->isVisible()) {
        const QScreen* shown = window_.screen();
        const QRect available =
            shown != nullptr ? shown->availableGeometry() : QRect(QPoint(0, 0), window_.size());
        if (!kept.isEmpty() && diagram_->restoreGeometry(kept)) {
            // Kept on another screen, or edited by hand: within this one all the same.
            diagram_->setGeometry(
                KeptPlaceWithin(diagram_->geometry(), diagram_->minimumSize(), available));
        } else {
            const QRect scene(scene_.mapToGlobal(QPoint(0, 0)), scene_.size());
            diagram_->setGeometry(LeastCoveringPlace(diagram_->size(), available, scene));
        }
    }
}

template <typename Window> void Companions::Watch(Window*& companion) {
    if (const QScreen* shown = window_.screen(); shown != nullptr)
        companion->resize(companion->size().boundedTo(
            shown->availableGeometry().marginsRemoved(FrameAllowance).size()));
    ForgetWhenDestroyedFromOutside(window_, companion);
}

StudyWindow& Companions::MakeStudy() {
    ForgetIfDestroyed(study_);
    if (study_ == nullptr) {
        study_ = new StudyWindow(model_.settings, &window_);
        Watch(study_);
    }
    return *study_;
}

void Companions::ShowStudy() {
    StudyWindow& study = MakeStudy();
    const bool first = study.Points().empty();
    ShowRaised(study);
    if (first || !study.IsComputing())
        study.Compute(); // with the sliders as they stand now
}

void Companions::ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting) {
    StudyWindow& study = MakeStudy();
    ShowRaised(study);
    study.Study(kind, setting);
}

void Companions::ShowExplanation() {
    ForgetIfDestroyed(explanation_);
    if (explanation_ == nullptr) {
        explanation_ = new ExplanationWindow(model_.settings, &window_);
        connect(explanation_, &ExplanationWindow::studyRequested, this,
                qOverload<physics::SimulatorKind, run::StudiedSetting>(&Companions::ShowStudy));
        Watch(explanation_);
    }
    ShowRaised(*explanation_); // computes its numbers for the sliders as they stand
}

// The window's shortcuts reach into its companion windows too: there Escape closes the
// one with the focus.
bool Companions::CloseFocused() {
    const QWidget* focus = QApplication::focusWidget();
    for (QWidget* companion : {static_cast<QWidget*>(diagram_), static_cast<QWidget*>(study_),
                               static_cast<QWidget*>(explanation_)}) {
        if (companion != nullptr && companion->isWindow() && companion->isVisible() &&
            companion->isAncestorOf(focus)) {
            companion->close();
            return true;
        }
    }
    return false;
}

QWidget* Companions::DialogParent() {
    if (diagram_ != nullptr && diagram_->isVisible())
        return diagram_;
    return &window_;
}

} // namespace velquor::ui
