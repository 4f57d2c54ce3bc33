#pragma once
// The jumps: one simulator alone (a single run), or all ticked ones together (the joint
// run). A run is a loop inside a click handler; it reaches the window only through
// RunHost and draws into the scene's bitmap.

#include "CurrentSettings.h"
#include "RealTimePacer.h"
#include "RunHost.h"
#include "RunNews.h"
#include "physics/Simulation.h"

#include <array>
#include <vector>

namespace velquor::scene {
class Scene;
}

namespace velquor::run {

class JumpRecorder;

// The order in which a joint pass handles the simulators: the counterweight before the
// spring, although its column lies to the right of the spring's.
inline constexpr std::array<SimulatorKind, physics::SimulatorCount> JointPassOrder{
    SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Counterweight, SimulatorKind::Spring,
    SimulatorKind::Rope};

class Runs {
  public:
    // Runs need a host before the first run; the window attaches itself, and detaches as
    // it goes, since the runs outlive it.
    Runs(physics::Simulation& simulation, scene::Scene& scene, const CurrentSettings& settings);
    Runs(physics::Simulation& simulation, scene::Scene& scene, const CurrentSettings& settings,
         RunHost& host);
    void AttachHost(RunHost* host);

    void RunEarthJump() { RunSingleJump(SimulatorKind::Earth); }
    void RunMoonJump() { RunSingleJump(SimulatorKind::Moon); }
    void RunSpringJump() { RunSingleJump(SimulatorKind::Spring); }
    void RunCounterweightJump() { RunSingleJump(SimulatorKind::Counterweight); }
    void RunRopeJump() { RunSingleJump(SimulatorKind::Rope); }
    void RunSingleJump(SimulatorKind kind);

    // "gemeinsamer Start". Pressed during a joint run it restarts that run in place: the
    // nested press only asks for the restart, and the running loop carries it out.
    void StartJointRun();

    // The scene as it stands: at rest, the background and five crouching figures; during
    // a run, every jumper in the air (or just taken off) is drawn as the run last drew it,
    // so that the run's next erase removes exactly that figure. Presented.
    void RedrawScene();
    // The scene drawn anew as it stands now, at rest or in a run, trail marks included:
    // after the height scale was switched on or off.
    void RedrawCurrentScene();
    // True from a jumper's take-off until its landing.
    bool IsInFlight(SimulatorKind kind) const {
        return figures_[physics::indexOf(kind)].pose != Pose::Crouching;
    }

    bool IsRunning() const { return depth_ > 0; }
    // How deep runs are nested now (a run never starts inside another: at most 1), the
    // deepest so far, and how often a joint run was started over.
    int Depth() const { return depth_; }
    int MaxDepth() const { return maxDepth_; }
    int Restarts() const { return restarts_; }

    // The joint run's step: the single step times the number of ticked boxes.
    double JointTimeStep() const { return jointTimeStep_; }
    // Simulated time the last joint run covered: its passes times JointTimeStep.
    double JointSimulatedTime() const { return jointSimulatedTime_; }
    // Whether the joint run still steps a simulator's jumper (it has not landed yet).
    bool IsJointRunning(SimulatorKind kind) const { return running_[physics::indexOf(kind)] != 0; }

    // ---- Playback ----
    // Paused, a run stands still between two steps while the window goes on handling
    // events; Continue goes on, SingleStep makes exactly one more step (a pass of the
    // joint run, a frame of a replay) and stands still again. Only a run that handles
    // input can be paused: the Moon run, the joint run and a replay; the other single runs
    // take no input until they end.
    void Pause();
    void Continue();
    void SingleStep();
    bool IsPaused() const { return paused_; }
    // The window is closing: the run goes on to its end at once, neither paused nor paced.
    void FinishUnpaced();
    // The last run again, from the pictures it presented: the same pictures, at the
    // chosen tempo, with pause and single step; nothing is computed, no result written and
    // nothing recorded.
    bool CanReplay() const { return !film_.empty() && !IsRunning(); }
    void ReplayLastRun();

    // The trail ("Spur"): every 0.1 s of a run's simulated time, a faint mark beside each
    // jumper in the air at his height, kept until the next run starts. Switched off, the
    // marks go at once.
    void SetTrailShown(bool shown);
    bool IsTrailShown() const { return trailShown_; }
    // Where the runs report every jump for the diagram; nullptr records nothing.
    void SetRecorder(JumpRecorder* recorder) { recorder_ = recorder; }

    // What the runs do, for any number of listeners.
    const RunNews& news() const { return news_; }

  private:
    enum class Outcome { Finished, RestartRequested };

    void PrepareJointRun();
    void ClearResults();
    Outcome RunJointJumps();

    // What the run has drawn in a column. Crouching at the rest scene's height 0 unless
    // a landing put the figure elsewhere.
    enum class Pose { Crouching, TakenOff, Stretched };
    struct Figure {
        Pose pose = Pose::Crouching;
        int height = 0; // pixels
        friend bool operator==(const Figure&, const Figure&) = default;
    };
    // Draws every column's figure of `figures` on the background, with the first
    // `trailMarks` marks of the trail and the height marks of jumpers above the picture.
    void DrawFigures(const std::array<Figure, physics::SimulatorCount>& figures,
                     std::size_t trailMarks);
    static bool HasHeightMark(const Figure& figure);
    void DrawHeightMark(SimulatorKind kind, const Figure& figure);

    // Between steps: the Moon run handles every pending event, the other single runs only
    // the window system's, so that input waits for the end of the run.
    void YieldDuringSingleRun(SimulatorKind kind);
    void SetResult(SimulatorKind kind, ResultField field, const QString& text);
    void SetChangedResult(SimulatorKind kind, ResultField field, const QString& text);
    void SetAllAtRest();

    void TakeOff(SimulatorKind kind);
    void MoveFigure(SimulatorKind kind);
    void DrawLanding(SimulatorKind kind);
    int FigureHeightAt(SimulatorKind kind, double position) const;
    // Input that waited while the controls were disabled meets them still disabled, so a
    // click on a start button made during a run never starts another run after it.
    void FinishRun();

    void Enter();
    void Leave();

    physics::Simulation& sim_;
    scene::Scene& scene_;
    RunHost* host_ = nullptr;
    RunNews news_;
    RealTimePacer pacer_;
    double jointTimeStep_ = 0;
    std::array<int, physics::SimulatorCount> running_{};
    // Simulated time the current joint run has covered: its passes times jointTimeStep_.
    double jointSimulatedTime_ = 0;

    // The settings in effect; a spring or rope step reads its constant and length from
    // them afresh, so that a slider moved during a run takes effect at the next step.
    const CurrentSettings& settings_;

    // Each column's figure as last drawn.
    std::array<Figure, physics::SimulatorCount> figures_{};

    // The film of the last run: the figures as on screen at the start, then after every
    // step (single run) or pass (joint run), with the run's simulated time there.
    struct Frame {
        std::array<Figure, physics::SimulatorCount> figures;
        double time;
        std::size_t trailMarks; // how many marks of the trail it shows
    };
    std::vector<Frame> film_;
    void BeginFilm();
    void AddFrame(double time);
    // Draws the figures of `frame` on the background and presents them.
    void ShowFrame(const Frame& frame);

    // The trail of the current or last run, in the order it was drawn.
    struct TrailMark {
        SimulatorKind kind;
        int height; // pixels
    };
    std::vector<TrailMark> trail_;
    bool trailShown_ = false;
    int nextTrailTenth_ = 1; // the next tenth of a second at which the trail gets marks
    // Marks the trail if the run's time has reached the next tenth of a second.
    void ExtendTrail(double time);
    // Removes the last run's trail from the scene.
    void ClearTrail();

    bool paused_ = false;
    bool pausable_ = false;
    int stepsGranted_ = 0;
    bool unpaced_ = false;
    // Milliseconds of the tick counter the run stood still in since it started (modulo
    // 2^32, as the counter): the Moon run's computer time leaves them out.
    std::uint32_t pausedTicks_ = 0;
    // Before each step: stands still while paused, then lets the pacer go on from here.
    void HoldWhilePaused(double simulatedSeconds);
    void CatchUp(double simulatedSeconds, const std::function<void()>& handleEvents);
    void StartPlayback(bool pausable);
    void EndPlayback();
    // The text each result field was last given, so that a joint run does not write the
    // same result again at every pass after a landing.
    std::array<std::array<QString, 2>, physics::SimulatorCount> shownResults_{};
    bool jointRunning_ = false;
    bool restartRequested_ = false;
    int depth_ = 0;
    int maxDepth_ = 0;
    int restarts_ = 0;

    // Recording (JumpRecorder.h): each call does nothing without a recorder.
    void RecordTakeOff(SimulatorKind kind, bool joint, double timeStep);
    void RecordJointTakeOff();
    void RecordStep(SimulatorKind kind, double time);
    // A landing's results, as numbers and as the texts of the result fields.
    struct Landing {
        double flightTime;
        double height;
        QString timeText;
        QString heightText;
    };
    Landing LandingOf(SimulatorKind kind, double flightTime) const;
    void RecordLanding(SimulatorKind kind, const Landing& landing);
    void RecordJointEnd();
    JumpRecorder* recorder_ = nullptr;
};

} // namespace velquor::run
