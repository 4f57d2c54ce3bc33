#include "Runs.h"

#include "JumpRecorder.h"
#include "NumberText.h"
#include "scene/Placement.h"
#include "scene/Scene.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace velquor::run {

using physics::indexOf;
using scene::ColumnX;

namespace {

// Sums are evaluated at extended precision and stored once, like every simulation value.
inline double accumulate(double total, double step) {
    return static_cast<double>(static_cast<long double>(total) + step);
}

} // namespace

Runs::Runs(physics::Simulation& simulation, scene::Scene& scene, const CurrentSettings& settings)
    : sim_(simulation), scene_(scene), pacer_(settings), settings_(settings) {}

Runs::Runs(physics::Simulation& simulation, scene::Scene& scene, const CurrentSettings& settings,
           RunHost& host)
    : Runs(simulation, scene, settings) {
    AttachHost(&host);
}

void Runs::AttachHost(RunHost* host) {
    host_ = host;
    pacer_.AttachHost(host);
}

void Runs::Enter() {
    ++depth_;
    if (depth_ > maxDepth_)
        maxDepth_ = depth_;
}

void Runs::Leave() {
    --depth_;
}

int Runs::FigureHeightAt(SimulatorKind kind, double position) const {
    return scene::FigureHeight(sim_.HeightAboveFloor(kind, position));
}

void Runs::TakeOff(SimulatorKind kind) {
    Figure& figure = figures_[indexOf(kind)];
    scene_.DrawCrouchFigure(ColumnX(kind), figure.height, scene::White);
    figure = {Pose::TakenOff, 0};
}

// The figure is erased where it was drawn. That is where the position before the step
// puts it, unless a handler moved the jumper between two steps: then the figure drawn at
// the old height must still go, or it would stay behind in the scene.
// A height mark lies over its figure: it goes before the figure is drawn again, and comes
// back after it.
void Runs::MoveFigure(SimulatorKind kind) {
    const int x = ColumnX(kind);
    Figure& figure = figures_[indexOf(kind)];
    const Figure moved{Pose::Stretched, FigureHeightAt(kind, sim_.jumper(kind).Position)};
    if (HasHeightMark(figure) && !HasHeightMark(moved))
        scene_.EraseHeightMark(x);
    scene_.DrawStretchFigure(x, figure.height, scene::White);
    figure = moved;
    scene_.DrawStretchFigure(x, figure.height, scene::Black);
    DrawHeightMark(kind, figure);
    host_->PresentScene();
}

bool Runs::HasHeightMark(const Figure& figure) {
    return figure.pose == Pose::Stretched && scene::HeadAbovePicture(figure.height);
}

void Runs::DrawHeightMark(SimulatorKind kind, const Figure& figure) {
    if (HasHeightMark(figure))
        scene_.DrawHeightMark(ColumnX(kind),
                              HeightMarkText(figure.height, host_->DecimalSeparator()));
}

void Runs::DrawLanding(SimulatorKind kind) {
    const int x = ColumnX(kind);
    Figure& figure = figures_[indexOf(kind)];
    const int landed = FigureHeightAt(kind, sim_.jumper(kind).Position);
    if (HasHeightMark(figure))
        scene_.EraseHeightMark(x);
    scene_.DrawStretchFigure(x, figure.height, scene::White);
    scene_.DrawStretchFigure(x, landed, scene::White);
    scene_.DrawCrouchFigure(x, landed, scene::Black);
    figure = {Pose::Crouching, landed};
    host_->PresentScene();
}

// The rest scene has no trail.
void Runs::SetAllAtRest() {
    figures_.fill(Figure{});
    trail_.clear();
}

void Runs::RedrawScene() {
    if (!IsRunning())
        SetAllAtRest();
    RedrawCurrentScene();
}

void Runs::RedrawCurrentScene() {
    DrawFigures(figures_, trail_.size());
    host_->PresentScene();
}

void Runs::DrawFigures(const std::array<Figure, physics::SimulatorCount>& figures,
                       std::size_t trailMarks) {
    scene_.ResetToBackground();
    trailMarks = std::min(trailMarks, trail_.size());
    for (std::size_t i = 0; i < trailMarks; ++i)
        scene_.DrawTrailMark(ColumnX(trail_[i].kind), trail_[i].height);
    for (SimulatorKind kind : physics::AllKinds) {
        const Figure& figure = figures[indexOf(kind)];
        if (figure.pose == Pose::Crouching)
            scene_.DrawCrouchFigure(ColumnX(kind), figure.height, scene::Black);
        else if (figure.pose == Pose::Stretched)
            scene_.DrawStretchFigure(ColumnX(kind), figure.height, scene::Black);
    }
    for (SimulatorKind kind : physics::AllKinds)
        DrawHeightMark(kind, figures[indexOf(kind)]);
}

// ---- Trail -----------------------------------------------------------------------------

void Runs::SetTrailShown(bool shown) {
    trailShown_ = shown;
    if (!shown)
        ClearTrail();
}

void Runs::ClearTrail() {
    if (trail_.empty())
        return;
    trail_.clear();
    RedrawCurrentScene();
}

// Compared at extended precision, so that the tenths are exact and a run's time of, say,
// 0.3 reaches the third tenth whatever 0.1 * 3 gives in double.
void Runs::ExtendTrail(double time) {
    if (!trailShown_ || static_cast<long double>(time) < nextTrailTenth_ / 10.0L)
        return;
    while (static_cast<long double>(time) >= nextTrailTenth_ / 10.0L)
        ++nextTrailTenth_;
    bool marked = false;
    for (SimulatorKind kind : physics::AllKinds) {
        const Figure& figure = figures_[indexOf(kind)];
        if (figure.pose != Pose::Stretched)
            continue;
        trail_.push_back({kind, figure.height});
        scene_.DrawTrailMark(ColumnX(kind), figure.height);
        marked = true;
    }
    if (marked)
        host_->PresentScene();
}

void Runs::YieldDuringSingleRun(SimulatorKind kind) {
    if (kind == SimulatorKind::Moon)
        host_->ProcessEvents();
    else
        host_->ProcessWindowSystemEvents();
}

void Runs::SetResult(SimulatorKind kind, ResultField field, const QString& text) {
    shownResults_[indexOf(kind)][field == ResultField::Time ? 0 : 1] = text;
    host_->SetResultText(kind, field, text);
}

// A landed jumper lands again in every later pass of a joint run, with the same results:
// writing them again would only make a screen reader repeat them.
void Runs::SetChangedResult(SimulatorKind kind, ResultField field, const QString& text) {
    if (text != shownResults_[indexOf(kind)][field == ResultField::Time ? 0 : 1])
        SetResult(kind, field, text);
}

void Runs::FinishRun() {
    host_->ProcessEvents();
    host_->SetControlsEnabled(true);
}

void Runs::RunSingleJump(SimulatorKind kind) {
    Enter();
    const bool moon = kind == SimulatorKind::Moon;
    host_->SetControlsEnabled(false);
    SetResult(kind, ResultField::Time, BlankResult);
    SetResult(kind, ResultField::Height, BlankResult);
    if (moon)
        host_->ShowComputerTime(std::nullopt);
    host_->SetTimingVisible(moon);
    host_->ProcessEvents(); // paints the disabled controls and blank fields before the loop

    const std::uint32_t startTick = moon ? host_->TickCount() : 0;
    host_->HideInfoPanel(kind);
    sim_.StartSingleRun(kind, settings_.values());
    emit news_.runStarted({kind});
    emit news_.simulatedTimeShown(sim_.TotalTime);
    ClearTrail();
    BeginFilm();
    TakeOff(kind);
    RecordTakeOff(kind, false, sim_.TimeStep);

    const auto yield = [this, kind] { YieldDuringSingleRun(kind); };
    StartPlayback(moon); // only the Moon run handles input between its steps
    pacer_.Start();
    do {
        // In the Moon run the simulation-speed slider may change TimeStep here, and the
        // next step uses it.
        yield();
        HoldWhilePaused(sim_.TotalTime);
        const double previous = sim_.StepJumper(kind, sim_.TimeStep, settings_);
        if (sim_.jumper(kind).Position != previous)
            MoveFigure(kind);
        sim_.AddToTotalTime(sim_.TimeStep);
        RecordStep(kind, sim_.TotalTime);
        AddFrame(sim_.TotalTime); // the step's picture is complete before its time shows
        emit news_.simulatedTimeShown(sim_.TotalTime);
        CatchUp(sim_.TotalTime, yield);
    } while (!sim_.HasLanded(kind));

    const Landing landing = LandingOf(kind, sim_.TotalTime);
    SetResult(kind, ResultField::Time, landing.timeText);
    SetResult(kind, ResultField::Height, landing.heightText);
    RecordLanding(kind, landing);
    emit news_.jumpLanded(kind, landing.flightTime, landing.height);
    DrawLanding(kind);
    AddFrame(sim_.TotalTime);
    EndPlayback();
    if (moon) {
        // The time the run stood still is no computer time: "Justieren" tunes the speed
        // against this figure.
        const std::uint32_t elapsed = host_->TickCount() - startTick - pausedTicks_; // mod 2^32
        host_->ShowComputerTime(elapsed / 1000.0);
    }
    if (pacer_.FellBehind(sim_.TotalTime))
        host_->ShowRealTimeMissed();
    FinishRun();
    Leave();
    emit news_.runOver();
}

void Runs::ClearResults() {
    for (SimulatorKind kind : physics::AllKinds) {
        SetResult(kind, ResultField::Time, BlankResult);
        SetResult(kind, ResultField::Height, BlankResult);
    }
    host_->SetTimingVisible(false);
}

void Runs::PrepareJointRun() {
    SetAllAtRest(); // a restart puts every jumper back on its floor
    ClearResults();
    host_->SetControlsEnabled(false);
    host_->SetJointStartEnabled(true);
    for (SimulatorKind kind : physics::AllKinds)
        host_->HideInfoPanel(kind);
    host_->RedrawScene();
    BeginFilm();

    QList<SimulatorKind> selected;
    for (SimulatorKind kind : physics::AllKinds) {
        if (host_->IsSelected(kind)) {
            TakeOff(kind);
            selected.append(kind);
        }
    }
    sim_.StartJointRun(settings_.values());
    jointTimeStep_ = physics::JointTimeStep(static_cast<int>(selected.size()), sim_.TimeStep);
    RecordJointTakeOff();
    emit news_.runStarted(selected);
}

Runs::Outcome Runs::RunJointJumps() {
    std::array<double, physics::SimulatorCount> elapsed{};
    // A landed jumper lands again at every later pass: announced only the first time.
    std::array<bool, physics::SimulatorCount> announced{};
    running_.fill(0);

    const auto handleEvents = [this] { host_->ProcessEvents(); };
    long passes = 0;
    jointSimulatedTime_ = 0;
    emit news_.simulatedTimeShown(jointSimulatedTime_);
    pacer_.Start();
    int running = 0;
    do {
        host_->ProcessEvents();
        HoldWhilePaused(jointSimulatedTime_);
        if (restartRequested_)
            return Outcome::RestartRequested;
        std::optional<double> landedAt; // the flight time of the last to land in this pass
        for (SimulatorKind kind : JointPassOrder) {
            if (!host_->IsSelected(kind))
                continue;
            const int i = indexOf(kind);
            running_[i] = 1;
            const double previous = sim_.StepJumper(kind, jointTimeStep_, settings_);
            if (sim_.jumper(kind).Position != previous)
                MoveFigure(kind);
            // The time after this step. The flight time counts only the steps that left
            // the jumper in the air, so the landing step's sample lies one step beyond it;
            // the recorder ends the flight at the flight time (JumpRecorder::Land).
            RecordStep(kind, accumulate(elapsed[i], jointTimeStep_));
            if (sim_.HasLanded(kind)) {
                running_[i] = 0;
                const Landing landing = LandingOf(kind, elapsed[i]);
                SetChangedResult(kind, ResultField::Time, landing.timeText);
                SetChangedResult(kind, ResultField::Height, landing.heightText);
                RecordLanding(kind, landing);
                if (!std::exchange(announced[i], true))
                    emit news_.jumpLanded(kind, landing.flightTime, landing.height);
                DrawLanding(kind);
                landedAt = std::max(landedAt.value_or(landing.flightTime), landing.flightTime);
            } else {
                elapsed[i] = accumulate(elapsed[i], jointTimeStep_);
            }
        }
        ++passes;
        running = 0;
        for (int value : running_)
            running += value;
        // The landing pass adds no flight time, so the run ends on the clock at the last
        // landing: the time its result field shows, not one pass later.
        jointSimulatedTime_ =
            running == 0 && landedAt
                ? *landedAt
                : static_cast<double>(static_cast<long double>(passes) * jointTimeStep_);
        AddFrame(jointSimulatedTime_);
        emit news_.simulatedTimeShown(jointSimulatedTime_);
        CatchUp(jointSimulatedTime_, handleEvents);
    } while (running > 0);
    return Outcome::Finished;
}

void Runs::StartJointRun() {
    if (jointRunning_) {
        restartRequested_ = true;
        return;
    }
    jointRunning_ = true;
    Enter();
    for (;;) {
        restartRequested_ = false;
        StartPlayback(true); // a restart starts unpaused
        PrepareJointRun();
        if (RunJointJumps() == Outcome::RestartRequested) {
            ++restarts_;
            continue;
        }
        // A press that arrives while the last results are written still restarts.
        host_->ProcessEvents();
        if (!restartRequested_)
            break;
        ++restarts_;
    }
    RecordJointEnd();
    EndPlayback();
    if (pacer_.FellBehind(jointSimulatedTime_))
        host_->ShowRealTimeMissed();
    host_->SetControlsEnabled(true);
    Leave();
    jointRunning_ = false;
    emit news_.runOver();
}

// ---- Playback --------------------------------------------------------------------------

void Runs::StartPlayback(bool pausable) {
    paused_ = false;
    pausedTicks_ = 0;
    stepsGranted_ = 0;
    unpaced_ = false;
    pausable_ = pausable;
    emit news_.playbackChanged(pausable ? Playback::Pausable : Playback::Running);
}

void Runs::EndPlayback() {
    paused_ = false;
    stepsGranted_ = 0;
    pausable_ = false;
    emit news_.playbackChanged(film_.empty() ? Playback::Idle : Playback::Replayable);
}

void Runs::Pause() {
    if (!IsRunning() || !pausable_ || paused_ || unpaced_)
        return;
    paused_ = true;
    emit news_.playbackChanged(Playback::Paused);
}

void Runs::Continue() {
    if (!paused_)
        return;
    paused_ = false;
    stepsGranted_ = 0;
    emit news_.playbackChanged(Playback::Pausable);
}

void Runs::SingleStep() {
    if (paused_)
        ++stepsGranted_;
}

void Runs::FinishUnpaced() {
    unpaced_ = true;
    paused_ = false;
    stepsGranted_ = 0;
}

void Runs::HoldWhilePaused(double simulatedSeconds) {
    if (!paused_)
        return;
    const std::uint32_t pausedAt = host_->TickCount();
    while (paused_ && stepsGranted_ == 0 && !restartRequested_)
        host_->WaitForEvents();
    pausedTicks_ += host_->TickCount() - pausedAt; // modulo 2^32
    if (paused_ && stepsGranted_ > 0)
        --stepsGranted_;
    pacer_.Rebase(simulatedSeconds); // the time it stood still is no delay
}

void Runs::CatchUp(double simulatedSeconds, const std::function<void()>& handleEvents) {
    if (!unpaced_)
        pacer_.CatchUp(simulatedSeconds, handleEvents);
}

void Runs::BeginFilm() {
    // Between steps only what a step changed reaches the screen; a run starts from the
    // whole picture, whatever happened to the screen before.
    scene_.MarkAllChanged();
    film_.clear();
    nextTrailTenth_ = 1;
    film_.push_back({figures_, 0.0, trail_.size()}); // as on screen before the take-off
}

void Runs::AddFrame(double time) {
    ExtendTrail(time);
    film_.push_back({figures_, time, trail_.size()});
}

void Runs::ShowFrame(const Frame& frame) {
    figures_ = frame.figures;
    DrawFigures(figures_, frame.trailMarks);
    host_->PresentScene();
}

void Runs::ReplayLastRun() {
    if (!CanReplay())
        return;
    Enter();
    host_->SetControlsEnabled(false);
    StartPlayback(true);
    const auto handleEvents = [this] { host_->ProcessEvents(); };
    pacer_.Start();
    ShowFrame(film_.front());
    emit news_.simulatedTimeShown(film_.front().time);
    for (std::size_t i = 1; i < film_.size(); ++i) {
        host_->ProcessEvents();
        HoldWhilePaused(film_[i - 1].time);
        // A frame that changed nothing was not presented by the run either.
        if (film_[i].figures != film_[i - 1].figures ||
            film_[i].trailMarks != film_[i - 1].trailMarks)
            ShowFrame(film_[i]);
        emit news_.simulatedTimeShown(film_[i].time);
        CatchUp(film_[i].time, handleEvents);
    }
    EndPlayback();
    host_->SetControlsEnabled(true);
    Leave();
    emit news_.runOver();
}

// ---- Recording -------------------------------------------------------------------------
// The values handed over are those the run has just computed or written.

void Runs::RecordTakeOff(SimulatorKind kind, bool joint, double timeStep) {
    if (recorder_ == nullptr)
        return;
    const physics::Settings settings = settings_.values();
    recorder_->TakeOff(kind, joint,
                       {sim_.TakeOffSpeed, timeStep, settings.springConstant, settings.ropeLength});
}

// A restart prepares the joint run again: the recorder then takes the interrupted run back.
void Runs::RecordJointTakeOff() {
    if (recorder_ == nullptr)
        return;
    recorder_->BeginJointRun();
    for (SimulatorKind kind : physics::AllKinds)
        if (host_->IsSelected(kind))
            RecordTakeOff(kind, true, jointTimeStep_);
}

// The state the step left. Velocity and acceleration are the rates of the model's own
// coordinate, which HeightAboveFloor only shifts by the floor: upwards positive in m/s and
// m/s² for every model (for the rope, along its swing).
void Runs::RecordStep(SimulatorKind kind, double time) {
    if (recorder_ == nullptr)
        return;
    const physics::JumperState& state = sim_.jumper(kind);
    recorder_->Step(kind, time, sim_.HeightAboveFloor(kind, state.Position), state.Velocity,
                    state.Acceleration);
}

Runs::Landing Runs::LandingOf(SimulatorKind kind, double flightTime) const {
    const double height = sim_.HeightAboveFloor(kind, sim_.jumper(kind).Peak);
    const QString separator = host_->DecimalSeparator();
    return {flightTime, height, ResultText(flightTime, separator), ResultText(height, separator)};
}

// The recorder keeps the very texts the result fields were given.
void Runs::RecordLanding(SimulatorKind kind, const Landing& landing) {
    if (recorder_ != nullptr)
        recorder_->Land(kind, landing.flightTime, landing.height, landing.timeText,
                        landing.heightText);
}

void Runs::RecordJointEnd() {
    if (recorder_ != nullptr)
        recorder_->EndJointRun();
}

} // namespace velquor::run
