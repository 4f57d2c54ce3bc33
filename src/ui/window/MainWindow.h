#pragma once
// The one window of the program. It assembles its parts (the five simulator columns, the
// scene panel, the info panels, the control strip, the hint and the title page), carries
// out what the user asks of them, and is the runs' host: the runs reach the window only
// through RunHost. What it shows lives in the model, which outlives it.

#include "physics/SliderScales.h"
#include "run/KeptSeries.h"
#include "run/Model.h"
#include "run/RunHost.h"
#include "run/Study.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QThread;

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
class SeriesOffer;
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
    // Where the window is this much wider than the layout, the diagram docks beside it.
    static constexpr int DockedDiagramWidth = 480;
    // "Parameterstudie…" (the scene's context menu, Ctrl+R): the study window over the main
    // window, set up for `kind` and `setting` where they are given, else as the user left it
    // (the spring's constant the first time).
    void ShowStudy();
    void ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting);
    StudyWindow* study() const { return study_; }
    QAction* studyAction() const { return studyAction_; }
    // "Erklärung" (F1, the scene's context menu): the five models explained with the numbers
    // of the sliders as they stand; its links open the parameter study.
    void ShowExplanation();
    ExplanationWindow* explanation() const { return explanation_; }
    QAction* explanationAction() const { return explanationAction_; }
    // The sliders' positions as they stand.
    physics::SliderPositions CurrentPositions() const;
    // The five columns' result fields as they stand, tab-separated, to the clipboard.
    void CopyResults();
    DiagramWindow* diagram() const { return diagram_; }
    QAction* diagramAction() const { return diagramAction_; }
    QAction* copyResultsAction() const { return copyResultsAction_; }

    // The table of runs kept over a quit. From this call on, the window's end (however it
    // comes) with rows never saved writes them to a file of its own in the user's data
    // folder (run::KeepSeries), without a question; and the series the previous sessions
    // left there are claimed and offered once, as soon as they are read (on a thread of its
    // own, so that the start waits for nothing). The program calls it at its start; the
    // windows that tests and benchmarks make by the hundred are no session of the user, and
    // neither read nor write the user's data folder without it.
    void KeepSeriesForNextStart();
    // A series opened from a file ("Messreihe öffnen…") in place of the table; refused with
    // a message during a run. Rows never saved are not dropped without a question: the
    // user saves them first, discards them, or keeps them and opens nothing. True when the
    // series was taken.
    bool OpenSeries(run::JumpRecords records);
    // The series offered at the start, put before the rows made since (which stay); refused
    // with a message during a run. True when it was taken.
    bool RestoreLastSeries(run::JumpRecords records);
    // True while the series of the last session is being read for the offer.
    bool ReadingLastSeries() const { return seriesReader_ != nullptr; }

  protected:
    // Counts the modal dialogs that block the window (Qt tells every window they block).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // While the title page is up, Tab and Shift+Tab go round its own controls only.
    bool focusNextPrevChild(bool next) override;

  private:
    bool HasRoomForDiagram() const;
    void DockDiagram();
    void FloatDiagram();
    void BuildParts();
    void BuildScenePanel();
    void BuildInfoPanels();
    void ConnectParts();
    void SetKeyboardOrder();
    void TakeTabStopWithResult(QLineEdit* field);
    void ShowMoonShares();
    void ConnectDiagram();
    // The sliders write the model's settings, before anything that follows their moves.
    void ConnectSettings();
    StudyWindow& MakeStudy();
    // A companion window over the main window: made anew after the X server destroyed it.
    template <typename Window> void WatchCompanion(Window*& window);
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
    // The offer of the series the last sessions left (lastSeries_, claimed).
    void OfferLastSeries();
    // What was wrong with the kept series, on standard error, once.
    void ReportLastSeriesProblems();
    // At the window's end: the rows never saved, and a claimed series never offered, for
    // the next start.
    void KeepUnsavedSeries();
    // Before rows never saved would go: true when they may (saved first or discarded).
    bool UnsavedRowsMayGo();
    // Refuses, with a message, to replace the table during a run.
    bool RefusedDuringRun();
    // Where a message of the table of runs appears: over the diagram where it is shown.
    QWidget* DialogParent();
    // After a run: the chart takes its landings, and a close asked for during the run
    // ends the window now.
    void FinishAfterRun();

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
    DiagramWindow* diagram_ = nullptr;
    StudyWindow* study_ = nullptr;
    ExplanationWindow* explanation_ = nullptr;
    // Rows recorded or taken back since the table was last saved, opened or kept for the
    // next start.
    bool seriesUnsaved_ = false;
    bool keepSeries_ = false; // KeepSeriesForNextStart
    QThread* seriesReader_ = nullptr;
    // The series claimed for the offer; its rows are taken when they are offered.
    std::shared_ptr<run::LastSeries> lastSeries_;
    QPointer<SeriesOffer> seriesOffer_;
};

} // namespace velquor::ui
