#pragma once
// The one window of the program. It assembles its parts (the five simulator columns, the
// scene panel, the info panels, the control strip, the hint and the title page), carries
// out what the user asks of them, and is the runs' host: the runs reach the window only
// through RunHost. Its companion windows are Companions', the keeping of the table of
// runs SeriesKeeping's. What it shows lives in the model, which outlives it.

#include "physics/SliderScales.h"
#include "run/Model.h"
#include "run/RunHost.h"
#include "run/Study.h"
#include "ui/window/Companions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QScrollArea;
class QSplitter;

namespace velquor::ui {

class ControlStrip;
class DiagramWindow;
class ExplanationWindow;
class Panel;
class ParameterSlider;
class RopeSetupView;
class ScenePaintBox;
class SimulationSpeedHint;
class PlaybackBar;
class SeriesKeeping;
class SimulatorColumn;
class StudyWindow;
class TitlePage;

class MainWindow : public QWidget, public run::RunHost {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

  public:
    explicit MainWindow(run::Model& model, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The model the window shows, for tests and benchmarks that look inside.
    run::Model& model() { return model_; }
    physics::Simulation& simulation() { return model_.simulation; }
    scene::Scene& scene() { return model_.scene; }
    run::Runs& runs() { return model_.runs; }
    run::JumpRecorder& recorder() { return model_.recorder; }
    // True once the window has been shown and prepared its scene.
    bool activated() const { return activated_; }

    // Replaces the system's millisecond counter (tests make it wrap during a run).
    void setTickSource(std::function<std::uint32_t()> source);

    // RunHost
    void SetControlsEnabled(bool enabled) override;
    void SetJointStartEnabled(bool enabled) override;
    void SetResultText(physics::SimulatorKind kind, run::ResultField field,
                       const QString& text) override;
    void ShowComputerTime(std::optional<double> seconds) override;
    void SetTimingVisible(bool visible) override;
    void HideInfoPanel(physics::SimulatorKind kind) override;
    bool IsSelected(physics::SimulatorKind kind) const override;
    QString DecimalSeparator() const override;
    void ProcessEvents() override;
    void ProcessWindowSystemEvents() override;
    void PresentScene() override;
    void RedrawScene() override;
    std::uint32_t TickCount() override;
    void WaitForEvents() override;
    std::int64_t WallClockNanoseconds() override;
    void Sleep(std::int64_t nanoseconds) override;
    void ShowRealTimeMissed() override;
    int ModalDialogsShown() const override { return modalDialogsShown_; }

    // What the runs announce: the clock of the simulated time, and the playback state
    // (also said to a screen reader).
    void ShowSimulatedTime(std::optional<double> seconds);
    void ShowPlayback(run::Playback state);

    // What the user does.
    void EnterSimulation();
    void ShowTitlePage();
    void OpenHint();
    void CloseHint();
    void Quit();
    void RunJump(physics::SimulatorKind kind);
    void StartJointRun();
    void OpenColumn(physics::SimulatorKind kind);
    void CloseColumn(physics::SimulatorKind kind);
    // Escape: closes the floating diagram where it has the focus, else the hint, else the
    // info panel opened last; never the window.
    void EscapePressed();
    // The diagram and table of runs, made at the first call (the scene's context menu,
    // Ctrl+D): docked right of the layout where the window has room for it, else in a
    // window of its own over the main window. Called while it is shown, it closes it.
    void ShowDiagram();
    static constexpr int DockedDiagramWidth = Companions::DockedDiagramWidth;
    // The layout with the diagram docked beside it: what a window that fills a projector's
    // screen is scaled to hold.
    static QSize LayoutBesideDockedDiagram() { return Companions::LayoutBesideDockedDiagram(); }
    // "Parameterstudie…" (the scene's context menu, Ctrl+R): the study window over the main
    // window, set up for `kind` and `setting` where they are given, else as the user left it
    // (the spring's constant the first time).
    void ShowStudy();
    void ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting);
    StudyWindow* study() const;
    QAction* studyAction() const { return studyAction_; }
    // "Erklärung" (F1, the scene's context menu): the five models explained with the numbers
    // of the sliders as they stand; its links open the parameter study.
    void ShowExplanation();
    ExplanationWindow* explanation() const;
    QAction* explanationAction() const { return explanationAction_; }
    // The sliders' positions as they stand.
    physics::SliderPositions CurrentPositions() const;
    // The five columns' result fields as they stand, tab-separated, to the clipboard.
    void CopyResults();
    DiagramWindow* diagram() const;
    QAction* diagramAction() const { return diagramAction_; }
    QAction* copyResultsAction() const { return copyResultsAction_; }

    // The table of runs kept over a quit and offered at the next start (SeriesKeeping):
    // the program asks for it at its start; the windows that tests and benchmarks make by
    // the hundred neither read nor write the user's data folder without it.
    void KeepSeriesForNextStart();
    // True while the series of the last session is being read for the offer.
    bool ReadingLastSeries() const;

  protected:
    // Counts the modal dialogs that block the window (Qt tells every window they block).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // While the title page is up, Tab and Shift+Tab go round its own controls only.
    bool focusNextPrevChild(bool next) override;

  private:
    void BuildParts();
    void BuildScenePanel();
    void BuildInfoPanels();
    void ConnectParts();
    void SetKeyboardOrder();
    void TakeTabStopWithResult(QLineEdit* field);
    void ShowMoonShares();
    void ConnectCompanions();
    // The sliders write the model's settings, before anything that follows their moves.
    void ConnectSettings();
    QList<QWidget*> RunStartingControls() const;
    // True while the focus is where disabling the run-starting controls put it.
    bool FocusWasLeftToTheRun() const;
    // The sliders' positions and their displays.
    void SpringConstantMoved(int position);
    void RopeLengthMoved(int position);
    void ShowRopeSetup();
    void ShowPreStretch(double preStretch);
    // Start-up: when the window is made, and when it is first shown.
    void SetCreationValues();
    void PrepareFirstShow();
    // Scrolls the control with the focus into view once the scroller has its size.
    void KeepFocusInView();
    void ConnectPlayback();
    void ConnectViewOptions();
    // Hands the boxes' state to the scene and the runs, and keeps it for the next start.
    void ShowViewOptions();
    SimulatorColumn& column(physics::SimulatorKind kind) const {
        return *columns_[physics::indexOf(kind)];
    }
    ParameterSlider& slider(physics::Slider which) const {
        return *sliders_[static_cast<int>(which)];
    }
    // After a run: a close asked for during the run ends the window now.
    void HonourCloseAfterRun();

    run::Model& model_;
    // The layout scrolls where the window is smaller than it.
    QScrollArea* scroll_ = nullptr;
    QSplitter* body_ = nullptr;
    QWidget* content_ = nullptr;
    std::array<SimulatorColumn*, physics::SimulatorCount> columns_{};
    std::array<ParameterSlider*, physics::SliderCount> sliders_{};
    Panel* scenePanel_ = nullptr;
    ScenePaintBox* sceneView_ = nullptr;
    QLineEdit* preStretch_ = nullptr;
    RopeSetupView* ropeSetup_ = nullptr;
    ControlStrip* strip_ = nullptr;
    SimulationSpeedHint* hint_ = nullptr;
    PlaybackBar* playback_ = nullptr;
    TitlePage* title_ = nullptr;
    QAction* diagramAction_ = nullptr;
    QAction* copyResultsAction_ = nullptr;
    QAction* studyAction_ = nullptr;
    QAction* explanationAction_ = nullptr;

    std::function<std::uint32_t()> tickSource_;
    QElapsedTimer wallClock_;
    bool activated_ = false;
    bool closeRequested_ = false;
    int modalDialogsShown_ = 0;
    QWidget* focusBeforeRun_ = nullptr;
    std::vector<physics::SimulatorKind> openOrder_; // open columns, the last opened last
    std::unique_ptr<Companions> companions_;
    std::unique_ptr<SeriesKeeping> keeping_;
};

} // namespace velquor::ui
