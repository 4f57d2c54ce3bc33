// "Echtzeit": runs paced to the wall clock, driven headless on a clock of the test's own
// (FakeHost), so that nothing here waits in real time.

#include "FakeHost.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include <string>
#include <vector>

using namespace velquor::testing;
using velquor::physics::AllKinds;
using velquor::scene::FigureHeight;

namespace {

struct PacedRun {
    const char* name;
    std::vector<SimulatorKind> selected; // empty: a single run of `single`
    SimulatorKind single;
};

void PrintTo(const PacedRun& c, std::ostream* os) {
    *os << c.name;
}

// What a run showed: the five figure heights at every present, the texts it wrote, and
// the picture it ended with.
struct Shown {
    std::vector<std::array<int, 5>> heights;
    std::vector<ResultWrite> writes;
    QImage finalScene;
    double simulatedTime = 0;
};

Shown RunAndWatch(const PacedRun& c, RunBench& bench) {
    Shown shown;
    bench.host.onPresent = [&] {
        std::array<int, 5> heights{};
        for (SimulatorKind kind : AllKinds)
            heights[velquor::physics::indexOf(kind)] =
                FigureHeight(bench.sim.HeightAboveFloor(kind, bench.sim.jumper(kind).Position));
        shown.heights.push_back(heights);
    };
    if (c.selected.empty()) {
        bench.runs.RunSingleJump(c.single);
        shown.simulatedTime = bench.sim.TotalTime;
    } else {
        bench.host.SelectOnly(c.selected);
        bench.runs.StartJointRun();
        // One pass per event processing, but for the last, after the landings; the last
        // pass adds no flight time, so the run ends a pass before it.
        shown.simulatedTime = bench.runs.JointTimeStep() * (bench.host.ProcessEventsCalls() - 2);
    }
    shown.writes = bench.host.Writes();
    shown.finalScene = bench.scene.presented().copy();
    return shown;
}

class RealTime : public ::testing::TestWithParam<PacedRun> {};

// At real time and in slow motion alike: the same figures, texts and final picture as an
// unpaced run, and the wall clock at the simulated time times the slow-motion factor.
TEST_P(RealTime, ChangesOnlyWhenTheStepsHappen) {
    RunBench plain;
    const Shown unpaced = RunAndWatch(GetParam(), plain);
    EXPECT_EQ(plain.host.sleptNanoseconds, 0) << "without real time nothing waits";
    for (int factor : {1, 2, 5, 10}) {
        SCOPED_TRACE("slow motion 1 : " + std::to_string(factor));
        RunBench paced;
        paced.settings.SetRealTime(true);
        paced.settings.SetTempo(factor);
        const Shown withRealTime = RunAndWatch(GetParam(), paced);

        EXPECT_EQ(withRealTime.heights, unpaced.heights);
        EXPECT_EQ(withRealTime.writes.size(), unpaced.writes.size());
        for (std::size_t i = 0; i < std::min(withRealTime.writes.size(), unpaced.writes.size());
             ++i)
            EXPECT_EQ(withRealTime.writes[i].text, unpaced.writes[i].text) << "write " << i;
        EXPECT_TRUE(withRealTime.finalScene == unpaced.finalScene);
        // Waited until the wall clock had caught up with the simulated time at this tempo.
        const double due = unpaced.simulatedTime * factor * 1e9;
        EXPECT_GE(paced.host.clockNanoseconds, std::int64_t(due * 0.999));
        EXPECT_LE(paced.host.clockNanoseconds, std::int64_t(due) + 20'000'000);
        EXPECT_EQ(paced.host.realTimeMissedCalls, 0);
    }
}

// The run's clock: from 0 at the start, after every step (single run) or pass (joint
// run), to the simulated time of the last landing, which it keeps. A joint run's last pass,
// in which the last jumper lands, adds no time.
TEST_P(RealTime, ShowsTheSimulatedTimeAfterEveryStep) {
    RunBench bench;
    const Shown shown = RunAndWatch(GetParam(), bench);
    const auto& times = bench.host.simulatedTimes;
    ASSERT_GE(times.size(), 2u);
    EXPECT_EQ(times.front(), std::optional<double>(0.0));
    ASSERT_TRUE(times.back().has_value());
    EXPECT_NEAR(*times.back(), shown.simulatedTime, 1e-9);
    const bool joint = !GetParam().selected.empty();
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (joint && i + 1 == times.size())
            ASSERT_NEAR(times[i].value_or(-1), times[i - 1].value_or(-1), 1e-9) << "last pass";
        else
            ASSERT_GT(times[i].value_or(-1), times[i - 1].value_or(-1)) << "time " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RealTime,
    ::testing::Values(PacedRun{"Earth", {}, SimulatorKind::Earth},
                      PacedRun{"Moon", {}, SimulatorKind::Moon},
                      PacedRun{"Counterweight", {}, SimulatorKind::Counterweight},
                      PacedRun{"Rope", {}, SimulatorKind::Rope},
                      PacedRun{"JointAllFive",
                               {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring,
                                SimulatorKind::Counterweight, SimulatorKind::Rope},
                               SimulatorKind::Earth}),
    [](const ::testing::TestParamInfo<PacedRun>& info) { return info.param.name; });

// A machine on which a step costs more than the simulated time it covers cannot keep up:
// the run goes as fast as it can and says so afterwards; one with time to spare sleeps.
struct CostCase {
    const char* name;
    double costPerStep; // in time steps
    bool joint;
    bool missed;
};

void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.name;
}

class RealTimeCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(RealTimeCost, ReportsAMachineThatCannotKeepUp) {
    const CostCase& c = GetParam();
    RunBench bench;
    bench.settings.SetRealTime(true);
    // The Moon at the start settings: one jumper, 1.25 ms per step.
    bench.host.SelectOnly({SimulatorKind::Moon});
    bench.host.presentCostNanoseconds = static_cast<std::int64_t>(c.costPerStep * 1'250'000);
    if (c.joint)
        bench.runs.StartJointRun();
    else
        bench.runs.RunMoonJump();

    EXPECT_EQ(bench.host.realTimeMissedCalls, c.missed ? 1 : 0);
    if (c.costPerStep >= 1)
        EXPECT_EQ(bench.host.sleptNanoseconds, 0) << "a run behind real time never waits";
    else
        EXPECT_GT(bench.host.sleptNanoseconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, RealTimeCost,
                         ::testing::Values(CostCase{"FastSingle", 0.5, false, false},
                                           CostCase{"BusySingle", 0.75, false, false},
                                           CostCase{"SlowSingle", 1.5, false, true},
                                           CostCase{"FastJoint", 0.5, true, false},
                                           CostCase{"SlowJoint", 2.0, true, true}),
                         [](const ::testing::TestParamInfo<CostCase>& info) {
                             return info.param.name;
                         });

// Events go on being handled while a run waits, as between its steps: all of them in the
// Moon run, only the window system's in the others.
TEST(RealTimeWait, HandlesEventsAsTheRunDoesBetweenSteps) {
    RunBench moon;
    moon.settings.SetRealTime(true);
    moon.runs.RunMoonJump();
    RunBench earth;
    earth.settings.SetRealTime(true);
    earth.runs.RunEarthJump();

    // 2348 Moon steps of 1.25 ms, slept in slices of at most 4 ms: more event handlings
    // than steps; the Earth run's extra handlings are the window system's alone.
    EXPECT_GT(moon.host.ProcessEventsCalls(), 2348 + 1);
    EXPECT_EQ(moon.host.WindowSystemEventsCalls(), 0);
    EXPECT_EQ(earth.host.ProcessEventsCalls(), 2) << "before the loop and at the end";
    EXPECT_GT(earth.host.WindowSystemEventsCalls(), 391);
}

// Ticked during a run, "Echtzeit" paces the rest of it from where it is: the jumper does
// not stand still until the wall clock has caught up with the steps made unpaced.
TEST(RealTimeTickedDuringARun, PacesTheRestOfTheJumpFromThere) {
    RunBench bench;
    double simulatedWhenTicked = 0;
    bench.onPass = [&](int call) {
        if (call == 1000) {
            bench.settings.SetRealTime(true);
            simulatedWhenTicked = bench.sim.TotalTime;
        }
    };
    bench.runs.RunMoonJump();

    ASSERT_GT(simulatedWhenTicked, 1.0);
    const double rest = bench.sim.TotalTime - simulatedWhenTicked;
    // Slept for the rest of the jump but for the last quarter millisecond of each step,
    // which is spun on the clock.
    EXPECT_GT(bench.host.sleptNanoseconds, std::int64_t(0.7 * rest * 1e9));
    EXPECT_LT(bench.host.sleptNanoseconds, std::int64_t(rest * 1e9) + 1'000'000);
    EXPECT_EQ(bench.host.realTimeMissedCalls, 0);
}

// A tempo chosen during a run paces the rest of it from where it is: from 1 : 10 to real
// time halfway, the run neither races to catch up nor waits for the slow tempo's time.
TEST(SlowMotionChangedDuringARun, PacesTheRestAtTheNewTempo) {
    RunBench bench;
    bench.settings.SetRealTime(true);
    bench.settings.SetTempo(10);
    double simulatedWhenChanged = 0;
    std::int64_t clockWhenChanged = 0;
    bench.onPass = [&](int) {
        if (simulatedWhenChanged == 0 && bench.sim.TotalTime >= 1.0) {
            bench.settings.SetTempo(1);
            simulatedWhenChanged = bench.sim.TotalTime;
            clockWhenChanged = bench.host.clockNanoseconds;
        }
    };
    bench.runs.RunMoonJump();

    ASSERT_GT(simulatedWhenChanged, 1.0);
    EXPECT_NEAR(double(clockWhenChanged), simulatedWhenChanged * 10 * 1e9, 20e6);
    const double rest = bench.sim.TotalTime - simulatedWhenChanged;
    EXPECT_NEAR(double(bench.host.clockNanoseconds - clockWhenChanged), rest * 1e9, 20e6);
    EXPECT_EQ(bench.host.realTimeMissedCalls, 0);
}

// A modal dialog (a file dialog, a message box of the diagram's exports) holds a paced run
// for 3 s inside one event processing. Its time counts as a pause: the run goes on paced
// from where it is, as when "Echtzeit" is ticked during a run, instead of catching up at
// full speed and then blaming the machine.
struct DialogCase {
    const char* name;
    std::vector<SimulatorKind> selected; // empty: the Moon alone
    bool afterTheLastLanding;            // else when 0.2 s of the run are simulated
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class RealTimeDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(RealTimeDialog, CountsAsAPauseNotAsFallingBehind) {
    const DialogCase& c = GetParam();
    RunBench bench;
    bench.settings.SetRealTime(true);
    const bool joint = !c.selected.empty();
    const auto simulated = [&] {
        return joint ? bench.runs.JointSimulatedTime() : bench.sim.TotalTime;
    };
    const auto anyInFlight = [&] {
        return std::any_of(AllKinds.begin(), AllKinds.end(),
                           [&](SimulatorKind kind) { return bench.runs.IsJointRunning(kind); });
    };
    constexpr std::int64_t held = 3'000'000'000;
    double simulatedAtDialog = -1;
    std::int64_t sleptAtDialog = 0;
    bench.onPass = [&](int call) {
        if (simulatedAtDialog >= 0)
            return;
        const bool now = c.afterTheLastLanding ? call > 1 && !anyInFlight() : simulated() >= 0.2;
        if (now) {
            simulatedAtDialog = simulated();
            sleptAtDialog = bench.host.sleptNanoseconds;
            bench.host.clockNanoseconds += held;
            ++bench.host.modalDialogsShown;
        }
    };
    if (joint) {
        bench.host.SelectOnly(c.selected);
        bench.runs.StartJointRun();
    } else {
        bench.runs.RunMoonJump();
    }

    ASSERT_GE(simulatedAtDialog, 0) << "the dialog was opened";
    EXPECT_EQ(bench.host.realTimeMissedCalls, 0);
    // Paced after the dialog as before it: slept for the rest of the run but for the last
    // quarter millisecond of each step, which is spun on the clock.
    const double rest = simulated() - simulatedAtDialog;
    EXPECT_GE(bench.host.sleptNanoseconds - sleptAtDialog, std::int64_t(0.7 * rest * 1e9));
    EXPECT_GE(bench.host.clockNanoseconds, held + std::int64_t(simulated() * 1e9 * 0.999));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RealTimeDialog,
    ::testing::Values(DialogCase{"MoonMidFlight", {}, false},
                      DialogCase{"JointEarthMidFlight", {SimulatorKind::Earth}, false},
                      DialogCase{"JointAllFiveMidFlight",
                                 {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring,
                                  SimulatorKind::Counterweight, SimulatorKind::Rope},
                                 false},
                      DialogCase{"JointEarthAfterTheLastLanding", {SimulatorKind::Earth}, true}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

// What the window does once the last jumper has landed (the diagram draws the new curve
// and row, the fields are painted) may take a slow machine a while, here 150 ms at each
// event processing; the jumps were shown in time, so that is no reason to say "Echtzeit
// nicht erreicht".
class RealTimeAfterTheLastLanding : public ::testing::TestWithParam<PacedRun> {};

TEST_P(RealTimeAfterTheLastLanding, TheWindowsWorkDoesNotCount) {
    RunBench bench;
    bench.settings.SetRealTime(true);
    bench.host.SelectOnly(GetParam().selected);
    int slowProcessings = 0;
    bench.onPass = [&](int call) {
        const bool landed = std::none_of(AllKinds.begin(), AllKinds.end(), [&](SimulatorKind kind) {
            return bench.runs.IsJointRunning(kind);
        });
        if (call > 1 && landed) {
            bench.host.clockNanoseconds += 150'000'000;
            ++slowProcessings;
        }
    };
    bench.runs.StartJointRun();

    ASSERT_GT(slowProcessings, 0);
    EXPECT_EQ(bench.host.realTimeMissedCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    JointRuns, RealTimeAfterTheLastLanding,
    ::testing::Values(PacedRun{"Earth", {SimulatorKind::Earth}, SimulatorKind::Earth},
                      PacedRun{"AllFive",
                               {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring,
                                SimulatorKind::Counterweight, SimulatorKind::Rope},
                               SimulatorKind::Earth}),
    [](const ::testing::TestParamInfo<PacedRun>& info) { return info.param.name; });

} // namespace
