// What the runs hand to the recorder: the very values they compute and show, for single
// runs, joint runs and restarted joint runs, and the exact solutions beside them.

#include "FakeHost.h"

#include "physics/ExactJump.h"
#include "run/JumpRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace velquor::testing;
using velquor::run::FormatResult;
using velquor::run::JumpRecord;
using velquor::run::JumpRecorder;
using velquor::run::JumpSample;

namespace {

// Same bits, so that 0.1 + 0.2 against 0.3 fails where == on nearly equal doubles might
// hide a second computation of the value.
::testing::AssertionResult SameBits(double a, double b) {
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << a << " vs " << b;
}

double HighestSample(const JumpRecord& r) {
    return std::max_element(
               r.samples->begin(), r.samples->end(),
               [](const JumpSample& a, const JumpSample& b) { return a.height < b.height; })
        ->height;
}

// The run's own sum of a flight time and one more step, at extended precision.
double PlusOneStep(double time, double step) {
    return static_cast<double>(static_cast<long double>(time) + step);
}

struct RecordingBench : RunBench {
    RecordingBench() { runs.SetRecorder(&recorder); }
    JumpRecorder recorder;
};

// ---- Single runs at the slider defaults --------------------------------------------------

struct SingleCase {
    SimulatorKind kind;
    std::size_t steps; // the jump's steps at the defaults, landing step included
};

class RecordedSingleRun : public ::testing::TestWithParam<SingleCase> {};

TEST_P(RecordedSingleRun, HoldsTheShownValuesAndOneSampleAfterEveryStep) {
    const SingleCase& c = GetParam();
    RecordingBench bench;
    bench.runs.RunSingleJump(c.kind);

    ASSERT_EQ(bench.recorder.Records().size(), 1u);
    const JumpRecord& r = bench.recorder.Records().front();
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_FALSE(r.joint);
    EXPECT_EQ(bench.recorder.Latest(c.kind), &r);
    EXPECT_EQ(r.timeText, bench.host.Text(c.kind, ResultField::Time));
    EXPECT_EQ(r.heightText, bench.host.Text(c.kind, ResultField::Height));
    EXPECT_TRUE(
        SameBits(r.height, bench.sim.HeightAboveFloor(c.kind, bench.sim.jumper(c.kind).Peak)));
    EXPECT_TRUE(SameBits(HighestSample(r), r.height));
    EXPECT_EQ(FormatResult(HighestSample(r), QStringLiteral(",")), r.heightText);

    ASSERT_EQ(r.samples->size(), c.steps);
    EXPECT_TRUE(SameBits(r.samples->front().time, bench.sim.TimeStep));
    EXPECT_TRUE(SameBits(r.samples->back().time, bench.sim.TotalTime));
    EXPECT_TRUE(SameBits(r.flightTime, bench.sim.TotalTime));
    EXPECT_LT(r.samples->back().height, 0.0001); // back on the floor, within the margin
    EXPECT_EQ(r.settings.launchSpeed, 2.4);
    EXPECT_EQ(r.settings.timeStep, 0.00125);
    EXPECT_EQ(r.settings.springConstant, 327);
    EXPECT_EQ(r.settings.ropeLength, 60);
}

INSTANTIATE_TEST_SUITE_P(Defaults, RecordedSingleRun,
                         ::testing::Values(SingleCase{SimulatorKind::Earth, 391},
                                           SingleCase{SimulatorKind::Moon, 2348},
                                           SingleCase{SimulatorKind::Spring, 1143},
                                           SingleCase{SimulatorKind::Counterweight, 4305},
                                           SingleCase{SimulatorKind::Rope, 2122}),
                         [](const auto& info) { return std::string(NameOf(info.param.kind)); });

// ---- The joint run -------------------------------------------------------------------------

TEST(RecordedJointRun, EachJumpEndsOneJointStepAfterItsShownFlightTime) {
    RecordingBench bench;
    bench.host.SelectOnly({SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring,
                           SimulatorKind::Counterweight, SimulatorKind::Rope});
    bench.runs.StartJointRun();

    // Landing passes at the defaults with all five ticked, in the order they land.
    const std::vector<std::pair<SimulatorKind, std::size_t>> landings{
        {SimulatorKind::Earth, 78},
        {SimulatorKind::Spring, 229},
        {SimulatorKind::Rope, 424},
        {SimulatorKind::Moon, 469},
        {SimulatorKind::Counterweight, 861}};
    const auto& records = bench.recorder.Records();
    ASSERT_EQ(records.size(), landings.size());
    const double step = bench.runs.JointTimeStep();
    for (std::size_t i = 0; i < landings.size(); ++i) {
        const auto [kind, passes] = landings[i];
        const JumpRecord& r = records[i];
        SCOPED_TRACE(NameOf(kind));
        EXPECT_EQ(r.kind, kind);
        EXPECT_EQ(r.number, static_cast<int>(i) + 1);
        EXPECT_TRUE(r.joint);
        EXPECT_EQ(r.settings.timeStep, step);
        EXPECT_EQ(r.timeText, bench.host.Text(kind, ResultField::Time));
        EXPECT_EQ(r.heightText, bench.host.Text(kind, ResultField::Height));
        EXPECT_EQ(FormatResult(r.flightTime, QStringLiteral(",")), r.timeText);
        EXPECT_TRUE(SameBits(HighestSample(r), r.height));
        // Passes after the landing step the jumper again; they record nothing.
        ASSERT_EQ(r.samples->size(), passes);
        EXPECT_TRUE(SameBits(r.samples->back().time, PlusOneStep(r.flightTime, step)));
    }
}

// A restart blanks the results of the interrupted run: the recorder takes its jumps back,
// landed or not, and the columns show their jumps from before it again until the new run
// lands.
TEST(RecordedJointRun, RestartKeepsOnlyTheRunThatFinished) {
    RecordingBench bench;
    bench.runs.RunEarthJump();
    const int earthBefore = bench.recorder.Latest(SimulatorKind::Earth)->number;
    bench.host.SelectOnly({SimulatorKind::Earth, SimulatorKind::Moon});

    const int start = bench.host.ProcessEventsCalls();
    int earthDuringRestartedRun = 0;
    std::size_t rowsDuringRestartedRun = 0;
    bench.onPass = [&](int call) {
        if (call == start + 300) // the Earth has landed (pass 195), the Moon flies
            bench.runs.StartJointRun();
        if (call == start + 302) {
            earthDuringRestartedRun = bench.recorder.Latest(SimulatorKind::Earth)->number;
            rowsDuringRestartedRun = bench.recorder.Records().size();
        }
    };
    bench.runs.StartJointRun();

    EXPECT_EQ(bench.runs.Restarts(), 1);
    EXPECT_EQ(earthDuringRestartedRun, earthBefore);
    EXPECT_EQ(rowsDuringRestartedRun, 1u);
    const auto& records = bench.recorder.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].kind, SimulatorKind::Earth);
    EXPECT_EQ(records[2].kind, SimulatorKind::Moon);
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[2].number, 3);
    EXPECT_EQ(records[1].samples->size(), 195u);
    EXPECT_EQ(records[2].samples->size(), 1174u);
    EXPECT_TRUE(SameBits(records[2].samples->front().time, bench.runs.JointTimeStep()));
}

// ---- Memory ----------------------------------------------------------------------------

TEST(RecorderBudget, DropsTheOldestCurvesButNeverAColumnsLastJump) {
    RecordingBench bench;
    JumpRecorder small(5000); // two default Moon jumps (2348 samples each) fit, three do not
    bench.runs.SetRecorder(&small);
    bench.runs.RunMoonJump();
    bench.runs.RunMoonJump();
    bench.runs.RunMoonJump();
    bench.runs.RunEarthJump();

    const auto& records = small.Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].samples, nullptr);
    EXPECT_EQ(records[1].samples, nullptr); // with the Earth's 391 the Moon's second is too much
    ASSERT_NE(records[2].samples, nullptr);
    ASSERT_NE(records[3].samples, nullptr);
    EXPECT_EQ(small.KeptSamples(), 2348u + 391u);
    EXPECT_EQ(records[0].heightText, QStringLiteral("1,76")); // results stay
    EXPECT_EQ(small.Latest(SimulatorKind::Moon), &records[2]);

    // A budget smaller than one jump still keeps every column's last jump whole.
    JumpRecorder tiny(10);
    bench.runs.SetRecorder(&tiny);
    bench.runs.RunCounterweightJump();
    bench.runs.RunCounterweightJump();
    EXPECT_EQ(tiny.Records()[0].samples, nullptr);
    ASSERT_NE(tiny.Latest(SimulatorKind::Counterweight)->samples, nullptr);
    EXPECT_EQ(tiny.Latest(SimulatorKind::Counterweight)->samples->size(), 4305u);
}

// Samples of the columns' last jumps whose rows have left the table.
std::size_t LastJumpsOutsideTheTable(const JumpRecorder& recorder) {
    std::size_t held = 0;
    for (SimulatorKind kind : velquor::physics::AllKinds) {
        const JumpRecord* last = recorder.Latest(kind);
        if (last != nullptr && recorder.Find(last->number) != last && last->samples)
            held += last->samples->size();
    }
    return held;
}

// Jumps handed straight to the recorder, three samples each, as a run hands them over.
void LandJumps(JumpRecorder& recorder, SimulatorKind kind, std::size_t count, bool joint = false) {
    for (std::size_t i = 0; i < count; ++i) {
        recorder.TakeOff(kind, joint, {2.4, 0.00125, 327, 60});
        for (int step = 1; step <= 3; ++step)
            recorder.Step(kind, step * 0.00125, 0.003);
        recorder.Land(kind, 0.00375, 0.003, QStringLiteral("0,00"), QStringLiteral("0,00"));
    }
}

constexpr std::size_t MaxRows = JumpRecorder::MaxRecords;

// The table keeps the newest MaxRecords jumps and drops older rows whole; a column's last
// jump whose row went stays for the diagram, curve and all, until the column jumps again.
TEST(RecorderRows, KeepTheNewestJumpsAndEachColumnsLast) {
    JumpRecorder recorder;
    LandJumps(recorder, SimulatorKind::Rope, 1);
    LandJumps(recorder, SimulatorKind::Earth, MaxRows + 6);

    const auto& records = recorder.Records();
    ASSERT_EQ(records.size(), MaxRows);
    EXPECT_EQ(recorder.DroppedRecords(), 7u);
    EXPECT_EQ(records.front().number, 8);
    EXPECT_EQ(records.back().number, static_cast<int>(MaxRows) + 7);
    EXPECT_EQ(recorder.Find(7), nullptr);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth), &records.back());
    const JumpRecord* rope = recorder.Latest(SimulatorKind::Rope);
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->number, 1);
    ASSERT_NE(rope->samples, nullptr);
    EXPECT_EQ(rope->samples->size(), 3u);
    std::size_t inTable = 0;
    for (const JumpRecord& r : records)
        inTable += r.samples ? r.samples->size() : 0;
    EXPECT_EQ(recorder.KeptSamples(), inTable + 3);

    // The rope jumps again: its old jump goes for good.
    LandJumps(recorder, SimulatorKind::Rope, 1);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Rope), &records.back());
    EXPECT_EQ(recorder.KeptSamples(), inTable);
    EXPECT_EQ(records.size(), MaxRows);
    EXPECT_EQ(recorder.DroppedRecords(), 8u);
}

// A joint run restarted with the table full takes its jumps back and gives every column
// its last jump from before again, also one whose row the run's landings pushed out.
TEST(RecorderRows, RestartWithAFullTableRestoresTheLastJumps) {
    JumpRecorder recorder;
    LandJumps(recorder, SimulatorKind::Moon, 1);
    LandJumps(recorder, SimulatorKind::Earth, MaxRows - 1);
    recorder.BeginJointRun();
    LandJumps(recorder, SimulatorKind::Moon, 1, true);
    LandJumps(recorder, SimulatorKind::Earth, 1, true);
    ASSERT_EQ(recorder.Find(1), nullptr) << "the first Moon jump's row was pushed out";
    ASSERT_EQ(recorder.Latest(SimulatorKind::Moon)->number, static_cast<int>(MaxRows) + 1);

    recorder.BeginJointRun(); // the restart
    const JumpRecord* moon = recorder.Latest(SimulatorKind::Moon);
    ASSERT_NE(moon, nullptr);
    EXPECT_EQ(moon->number, 1);
    ASSERT_NE(moon->samples, nullptr);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth)->number, static_cast<int>(MaxRows));
    EXPECT_EQ(recorder.Records().back().number, static_cast<int>(MaxRows));
    EXPECT_EQ(recorder.Records().size(), MaxRows - 2);

    LandJumps(recorder, SimulatorKind::Moon, 1, true);
    recorder.EndJointRun();
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon)->number, static_cast<int>(MaxRows) + 1);
    EXPECT_EQ(LastJumpsOutsideTheTable(recorder), 0u) << "the old Moon jump is let go";
}

// The recorder counts its samples as it goes instead of walking the rows at each landing:
// the count must stay that of the curves it holds through any mix of single runs, joint
// runs, restarts and rows dropped from a full table, and the budget must still drop every
// curve it can.
TEST(RecorderBudget, CountsItsSamplesThroughLandingsAndRestarts) {
    JumpRecorder recorder(300);
    std::mt19937 random(26);
    const auto anyKind = [&] {
        return velquor::physics::AllKinds[random() % velquor::physics::SimulatorCount];
    };
    const auto fly = [&](SimulatorKind kind, bool joint) {
        recorder.TakeOff(kind, joint, {});
        const int steps = 1 + static_cast<int>(random() % 60);
        for (int i = 1; i <= steps; ++i)
            recorder.Step(kind, i * 0.01, 0.1);
    };
    const auto land = [&](SimulatorKind kind) {
        recorder.Land(kind, 0.5, 0.1, QStringLiteral("0,50"), QStringLiteral("0,10"));
    };
    // Enough for the table to fill up and drop its oldest rows.
    for (int operation = 0; operation < 14000; ++operation) {
        SCOPED_TRACE(operation);
        const bool single = random() % 3 != 0;
        if (single) {
            const SimulatorKind kind = anyKind();
            fly(kind, false);
            land(kind);
        } else {
            // A joint run of up to five; one in three is restarted after some landings.
            recorder.BeginJointRun();
            for (int pass = 0; pass < 2; ++pass) {
                for (SimulatorKind kind : velquor::physics::AllKinds)
                    if (random() % 2 == 0)
                        fly(kind, true);
                for (SimulatorKind kind : velquor::physics::AllKinds)
                    if (random() % 2 == 0)
                        land(kind);
                if (random() % 3 != 0)
                    break;
                recorder.BeginJointRun(); // takes back what landed
            }
            recorder.EndJointRun();
        }

        std::size_t held = 0;
        bool onlyLastJumpsHoldCurves = true;
        int number = recorder.Records().empty() ? 0 : recorder.Records().front().number;
        for (const JumpRecord& r : recorder.Records()) {
            ASSERT_EQ(r.number, number++) << "the numbers follow each other";
            if (r.samples) {
                held += r.samples->size();
                onlyLastJumpsHoldCurves &= recorder.Latest(r.kind) == &r;
            }
        }
        ASSERT_EQ(recorder.KeptSamples(), held + LastJumpsOutsideTheTable(recorder));
        for (SimulatorKind kind : velquor::physics::AllKinds) {
            if (const JumpRecord* last = recorder.Latest(kind)) {
                ASSERT_NE(last->samples, nullptr) << NameOf(kind);
            }
        }
        ASSERT_LE(recorder.Records().size(), MaxRows);
        if (single && held > 300) {
            ASSERT_TRUE(onlyLastJumpsHoldCurves) << held << " samples over the budget";
        }
    }
    EXPECT_GT(recorder.DroppedRecords(), 0u) << "the table was full";
}

// ---- The exact solution beside the recorded curve --------------------------------------

// The step rule's gap to the exact motion. For a constant acceleration a it is exactly
// a·dt·t/2 after time t (x_n = v0·t + a·t²/2 + a·dt·t/2), so at most v0·dt over a flight
// of 2·v0/|a|. The spring's restoring force grows with height, but over one flight its
// gap stays well below the same bound (0.0006 m here against 0.003 m).
struct ExactCase {
    SimulatorKind kind;
};

class ExactBesideRecorded : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactBesideRecorded, StaysWithinLaunchSpeedTimesStep) {
    const SimulatorKind kind = GetParam().kind;
    RecordingBench bench;
    bench.runs.RunSingleJump(kind);
    const JumpRecord& r = bench.recorder.Records().front();
    const auto exact =
        velquor::physics::ExactJump::For(kind, r.settings.launchSpeed, r.settings.springConstant);
    ASSERT_TRUE(exact.has_value());

    const double bound = r.settings.launchSpeed * r.settings.timeStep;
    double worst = 0;
    for (const JumpSample& s : *r.samples)
        worst = std::max(worst, std::abs(s.height - exact->HeightAt(s.time)));
    EXPECT_LE(worst, bound);
    EXPECT_GT(worst,
              bound / 10); // the step rule is visibly not exact: the comparison means something
    EXPECT_NEAR(exact->PeakHeight(), r.height, bound);
    EXPECT_NEAR(exact->FlightTime(), r.flightTime, r.settings.timeStep);
}

INSTANTIATE_TEST_SUITE_P(Defaults, ExactBesideRecorded,
                         ::testing::Values(ExactCase{SimulatorKind::Earth},
                                           ExactCase{SimulatorKind::Moon},
                                           ExactCase{SimulatorKind::Spring},
                                           ExactCase{SimulatorKind::Counterweight}),
                         [](const auto& info) { return std::string(NameOf(info.param.kind)); });

TEST(ExactJump, TheRopeHasNone) {
    EXPECT_FALSE(velquor::physics::ExactJump::For(SimulatorKind::Rope, 2.4, 327).has_value());
}

} // namespace
