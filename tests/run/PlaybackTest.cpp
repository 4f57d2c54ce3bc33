// Watching a run: pause, continue and single steps during a run, a replay of the last run
// from its film, and the window closing while paused. Driven headless on FakeHost, whose
// clock stands still but for the sleeps, so that a pause costs no time here.

#include "FakeHost.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace velquor::testing;
using velquor::physics::AllKinds;
using velquor::run::Playback;

namespace {

const std::vector<SimulatorKind> AllFive(AllKinds.begin(), AllKinds.end());

// A run to watch: a single run of `single`, or a joint run of `joint`.
struct WatchedRun {
    const char* name;
    std::vector<SimulatorKind> joint; // empty: a single run
    SimulatorKind single;
    // At 3 m/s with the height scale and the trail: the scene then shows everything it
    // can, a height mark over a jumper above the picture included.
    bool everythingShown = false;
};

void PrintTo(const WatchedRun& c, std::ostream* os) {
    *os << c.name;
}

// The scene's options, before the rest scene is drawn.
void Prepare(const WatchedRun& c, RunBench& bench) {
    if (!c.everythingShown)
        return;
    bench.settings.SetPosition(Slider::TakeOffSpeed, 30);
    bench.scene.ShowHeightScale(true);
    bench.runs.SetTrailShown(true);
}

void Start(const WatchedRun& c, RunBench& bench) {
    if (c.joint.empty()) {
        bench.runs.RunSingleJump(c.single);
    } else {
        bench.host.SelectOnly(c.joint);
        bench.runs.StartJointRun();
    }
}

// The run's simulated time as its clock shows it.
double Clock(const RunBench& bench) {
    return bench.host.simulatedTimes.empty() ? 0 : bench.host.simulatedTimes.back().value_or(0);
}

// ---- Pause and single step ---------------------------------------------------------------

// Runs that handle input between their steps can be paused: while paused they stand
// still, and afterwards every result and picture is that of a run never paused.
class PausedRun : public ::testing::TestWithParam<WatchedRun> {};

TEST_P(PausedRun, StandsStillThenEndsAsIfNeverPaused) {
    RunBench plain;
    Start(GetParam(), plain);

    RunBench bench;
    double pausedAt = -1;
    std::vector<double> clockWhileWaiting;
    bench.host.onSimulatedTime = [&] {
        if (pausedAt < 0 && Clock(bench) >= 1.0) {
            bench.runs.Pause();
            pausedAt = Clock(bench);
        }
    };
    bench.host.onWait = [&] {
        clockWhileWaiting.push_back(Clock(bench));
        if (clockWhileWaiting.size() == 5)
            bench.runs.Continue();
    };
    Start(GetParam(), bench);

    ASSERT_GE(pausedAt, 1.0);
    ASSERT_EQ(clockWhileWaiting.size(), 5u);
    for (double t : clockWhileWaiting)
        EXPECT_EQ(t, pausedAt) << "the run moved while paused";
    ASSERT_EQ(bench.host.Writes().size(), plain.host.Writes().size());
    for (std::size_t i = 0; i < plain.host.Writes().size(); ++i)
        EXPECT_EQ(bench.host.Writes()[i].text, plain.host.Writes()[i].text) << "write " << i;
    EXPECT_TRUE(bench.scene.presented() == plain.scene.presented());
    EXPECT_EQ(bench.host.simulatedTimes, plain.host.simulatedTimes);
    EXPECT_EQ(bench.host.playbackStates.back(), Playback::Replayable);
    EXPECT_FALSE(bench.runs.IsPaused());
}

// Ten single steps while paused advance the run by exactly ten steps (passes).
TEST_P(PausedRun, SingleStepsAdvanceOneStepEach) {
    RunBench bench;
    bool paused = false;
    std::vector<double> clockWhileWaiting;
    bench.host.onSimulatedTime = [&] {
        if (!paused && Clock(bench) >= 0.5) {
            bench.runs.Pause();
            paused = true;
        }
    };
    bench.host.onWait = [&] {
        clockWhileWaiting.push_back(Clock(bench));
        if (clockWhileWaiting.size() <= 10)
            bench.runs.SingleStep();
        else
            bench.runs.Continue();
    };
    Start(GetParam(), bench);

    ASSERT_EQ(clockWhileWaiting.size(), 11u);
    const double step = GetParam().joint.empty() ? bench.sim.TimeStep : bench.runs.JointTimeStep();
    for (std::size_t i = 1; i < clockWhileWaiting.size(); ++i)
        EXPECT_NEAR(clockWhileWaiting[i] - clockWhileWaiting[i - 1], step, 1e-12)
            << "single step " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PausedRun,
    ::testing::Values(WatchedRun{"Moon", {}, SimulatorKind::Moon},
                      WatchedRun{"JointAllFive", AllFive, SimulatorKind::Earth},
                      WatchedRun{"JointEarthMoon",
                                 {SimulatorKind::Earth, SimulatorKind::Moon},
                                 SimulatorKind::Earth}),
    [](const ::testing::TestParamInfo<WatchedRun>& info) { return info.param.name; });

// "Computerzeit" is the run's own wall time: what it stood still, paused or between single
// steps, is left out, so that "Justieren" tunes the speed against the moving run alone.
// The counter moves a millisecond a step and a second a wait of the paused run.
struct PauseTiming {
    const char* name;
    int singleSteps; // granted while paused, one a wait, before going on
};

void PrintTo(const PauseTiming& c, std::ostream* os) {
    *os << c.name;
}

class MoonComputerTimeWithPause : public ::testing::TestWithParam<PauseTiming> {};

TEST_P(MoonComputerTimeWithPause, LeavesTheStandingTimeOut) {
    const auto run = [](RunBench& bench, int singleSteps, bool pause) {
        std::uint32_t counter = 0xFFFFF000u; // wraps during the run
        int waits = 0;
        bool paused = false;
        bench.host.tickSource = [&] { return counter; };
        bench.host.onSimulatedTime = [&] {
            ++counter;
            if (pause && !paused && Clock(bench) >= 1.0) {
                bench.runs.Pause();
                paused = true;
            }
        };
        bench.host.onWait = [&] {
            counter += 1000;
            if (++waits <= singleSteps)
                bench.runs.SingleStep();
            else
                bench.runs.Continue();
        };
        bench.runs.RunMoonJump();
        return waits;
    };
    RunBench plain;
    run(plain, 0, false);
    RunBench paused;
    const int waits = run(paused, GetParam().singleSteps, true);

    ASSERT_EQ(waits, GetParam().singleSteps + 1) << "the run was not held";
    ASSERT_TRUE(plain.host.ComputerTime().has_value());
    ASSERT_TRUE(paused.host.ComputerTime().has_value());
    EXPECT_GT(*plain.host.ComputerTime(), 1.0) << "a millisecond a step";
    EXPECT_EQ(*paused.host.ComputerTime(), *plain.host.ComputerTime());
}

INSTANTIATE_TEST_SUITE_P(Pauses, MoonComputerTimeWithPause,
                         ::testing::Values(PauseTiming{"PausedThenContinued", 0},
                                           PauseTiming{"FiftySingleSteps", 50}),
                         [](const ::testing::TestParamInfo<PauseTiming>& info) {
                             return info.param.name;
                         });

// The other single runs take no input until they end: they cannot be paused.
TEST(PauseInAnEarthRun, IsRefused) {
    RunBench bench;
    bench.host.onSimulatedTime = [&] { bench.runs.Pause(); };
    bench.runs.RunEarthJump();
    EXPECT_EQ(bench.host.waits, 0);
    EXPECT_FALSE(bench.runs.IsPaused());
    EXPECT_EQ(bench.host.playbackStates.front(), Playback::Running);
}

// A pause in a paced run is no delay: the rest is paced from where the run stood, and the
// run is not reported as behind real time.
TEST(PauseInAPacedRun, IsNoDelay) {
    RunBench bench;
    bench.settings.SetRealTime(true);
    bool paused = false;
    bench.host.onSimulatedTime = [&] {
        if (!paused && Clock(bench) >= 1.0) {
            bench.runs.Pause();
            paused = true;
        }
    };
    std::int64_t sleptBeforePause = 0;
    bench.host.onWait = [&] {
        sleptBeforePause = bench.host.sleptNanoseconds;
        bench.host.clockNanoseconds += 3'000'000'000; // three seconds paused
        bench.runs.Continue();
    };
    bench.runs.RunMoonJump();

    EXPECT_EQ(bench.host.realTimeMissedCalls, 0);
    EXPECT_GT(bench.host.sleptNanoseconds - sleptBeforePause, 1'500'000'000)
        << "the rest of the jump was paced";
    EXPECT_NEAR(double(bench.host.clockNanoseconds), (bench.sim.TotalTime + 3.0) * 1e9, 20e6);
}

// The window closing while paused: the run goes to its end at once, unpaced.
TEST(CloseWhilePaused, FinishesTheRunUnpaced) {
    RunBench plain;
    plain.runs.RunMoonJump();

    RunBench bench;
    bench.settings.SetRealTime(true);
    bool paused = false;
    bench.host.onSimulatedTime = [&] {
        if (!paused && Clock(bench) >= 1.0) {
            bench.runs.Pause();
            paused = true;
        }
    };
    std::int64_t sleptBeforeClose = -1;
    bench.host.onWait = [&] {
        sleptBeforeClose = bench.host.sleptNanoseconds;
        bench.runs.FinishUnpaced();
    };
    bench.runs.RunMoonJump();

    ASSERT_GE(sleptBeforeClose, 0);
    EXPECT_EQ(bench.host.sleptNanoseconds, sleptBeforeClose) << "nothing paced after closing";
    EXPECT_EQ(bench.host.Text(SimulatorKind::Moon, ResultField::Time),
              plain.host.Text(SimulatorKind::Moon, ResultField::Time));
    EXPECT_EQ(bench.host.realTimeMissedCalls, 0) << "a close is no machine too slow";
}

// ---- Replay --------------------------------------------------------------------------------

// A picture's pixels, condensed: the pictures of a long run are too many to keep whole.
std::size_t Fingerprint(const QImage& picture) {
    return qHash(
        QByteArrayView(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
}

class Replay : public ::testing::TestWithParam<WatchedRun> {
  protected:
    // The scene at every tick of the clock from here on.
    std::vector<std::size_t>& Watch(RunBench& bench) {
        bench.host.onSimulatedTime = [this, &bench] {
            ticks_.push_back(Fingerprint(bench.scene.presented()));
        };
        return ticks_;
    }
    std::vector<std::size_t> ticks_;
};

TEST_P(Replay, ShowsTheRunsPicturesAgainAndChangesNothing) {
    RunBench bench;
    Prepare(GetParam(), bench);
    bench.runs.RedrawScene(); // the rest scene on screen, as the window shows it
    std::vector<std::size_t>& ticks = Watch(bench);
    Start(GetParam(), bench);
    const std::vector<std::size_t> live = ticks;
    const QImage end = bench.scene.presented().copy();
    const auto writes = bench.host.Writes().size();
    const auto times = bench.host.simulatedTimes;
    const velquor::physics::Simulation after = bench.sim;
    ASSERT_TRUE(bench.runs.CanReplay());

    ticks.clear();
    bench.host.simulatedTimes.clear();
    bench.runs.ReplayLastRun();

    // The replay's clock ticks at the start, after every step (pass) and, in a single run,
    // once more at the landing, which the joint run draws within its last pass.
    const std::size_t landing = GetParam().joint.empty() ? 1 : 0;
    ASSERT_EQ(ticks.size(), live.size() + landing);
    for (std::size_t i = 0; i < live.size(); ++i)
        ASSERT_TRUE(ticks[i] == live[i]) << "the picture at tick " << i << " differs";
    EXPECT_EQ(ticks.back(), Fingerprint(end));
    EXPECT_TRUE(bench.scene.presented() == end);
    EXPECT_EQ(bench.host.simulatedTimes.size(), times.size() + landing);
    EXPECT_EQ(bench.host.simulatedTimes.back(), times.back());
    EXPECT_EQ(bench.host.Writes().size(), writes) << "a replay writes no result";
    for (SimulatorKind kind : AllKinds) {
        EXPECT_EQ(bench.sim.jumper(kind).Position, after.jumper(kind).Position);
        EXPECT_EQ(bench.sim.jumper(kind).Velocity, after.jumper(kind).Velocity);
    }
    EXPECT_TRUE(bench.host.ControlsEnabled());
    EXPECT_EQ(bench.host.playbackStates.back(), Playback::Replayable);
}

TEST_P(Replay, PausesAndStepsOneFrameAtATime) {
    RunBench bench;
    Prepare(GetParam(), bench);
    bench.runs.RedrawScene();
    Start(GetParam(), bench);
    bench.host.simulatedTimes.clear();
    bool paused = false;
    bench.host.onSimulatedTime = [&] {
        if (!paused && Clock(bench) >= 0.25) {
            bench.runs.Pause();
            paused = true;
        }
    };
    std::vector<double> clockWhileWaiting;
    bench.host.onWait = [&] {
        clockWhileWaiting.push_back(Clock(bench));
        if (clockWhileWaiting.size() <= 3)
            bench.runs.SingleStep();
        else
            bench.runs.Continue();
    };
    bench.runs.ReplayLastRun();

    ASSERT_EQ(clockWhileWaiting.size(), 4u);
    const double step = GetParam().joint.empty() ? bench.sim.TimeStep : bench.runs.JointTimeStep();
    for (std::size_t i = 1; i < clockWhileWaiting.size(); ++i)
        EXPECT_NEAR(clockWhileWaiting[i] - clockWhileWaiting[i - 1], step, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Replay,
    ::testing::Values(
        WatchedRun{"Earth", {}, SimulatorKind::Earth}, WatchedRun{"Moon", {}, SimulatorKind::Moon},
        WatchedRun{"Spring", {}, SimulatorKind::Spring},
        WatchedRun{"Counterweight", {}, SimulatorKind::Counterweight},
        WatchedRun{"Rope", {}, SimulatorKind::Rope},
        WatchedRun{"JointAllFive", AllFive, SimulatorKind::Earth},
        WatchedRun{"CounterweightEverythingShown", {}, SimulatorKind::Counterweight, true},
        WatchedRun{"JointAllFiveEverythingShown", AllFive, SimulatorKind::Earth, true}),
    [](const ::testing::TestParamInfo<WatchedRun>& info) { return info.param.name; });

TEST(ReplayBeforeAnyRun, DoesNothing) {
    RunBench bench;
    EXPECT_FALSE(bench.runs.CanReplay());
    bench.runs.ReplayLastRun();
    EXPECT_TRUE(bench.host.playbackStates.empty());
    EXPECT_TRUE(bench.host.simulatedTimes.empty());
}

} // namespace
