// What the runs hand to the recorder: the very values they compute and show, for single
// runs, joint runs and restarted joint runs, and the exact solutions beside them.

#include "FakeHost.h"

#include "physics/ExactJump.h"
#include "physics/SliderScales.h"
#include "run/JumpRecorder.h"
#include "run/MoonShare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace velquor::testing;
using velquor::run::JumpRecord;
using velquor::run::JumpRecorder;
using velquor::run::JumpSample;
using velquor::run::ResultText;

namespace {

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
    EXPECT_EQ(ResultText(HighestSample(r), QStringLiteral(",")), r.heightText);

    // The take-off, then one sample after every step.
    ASSERT_EQ(r.samples->size(), c.steps + 1);
    const JumpSample& takeOff = r.samples->front();
    EXPECT_EQ(takeOff.time, 0.0);
    EXPECT_EQ(takeOff.height, 0.0);
    EXPECT_EQ(takeOff.velocity, 2.4);
    EXPECT_TRUE(SameBits((*r.samples)[1].time, bench.sim.TimeStep));
    EXPECT_TRUE(SameBits(r.samples->back().time, bench.sim.TotalTime));
    EXPECT_TRUE(SameBits(r.flightTime, bench.sim.TotalTime));
    EXPECT_LT(r.samples->back().height, 0.0001); // back on the floor, within the margin
    // The landing step's state is the one the simulation holds now.
    EXPECT_TRUE(SameBits(r.samples->back().velocity, bench.sim.jumper(c.kind).Velocity));
    EXPECT_TRUE(SameBits(r.samples->back().acceleration, bench.sim.jumper(c.kind).Acceleration));
    EXPECT_EQ(r.settings.takeOffSpeed, 2.4);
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

// ---- Velocity and acceleration ------------------------------------------------------------

// The spring and rope parameters of the default sliders, as a run's step reads them.
class DefaultParameters : public velquor::physics::LiveParameters {
  public:
    double springConstant() const override {
        return velquor::physics::springConstantFor(velquor::physics::SpringConstantScale.start);
    }
    double ropeLength() const override {
        return velquor::physics::ropeLengthFor(velquor::physics::RopeLengthScale.start);
    }
};

// Each model's acceleration at a height above its floor, from the physics and the default
// settings (327 N/m, a 60 m rope), written out here rather than taken from the models:
// the astronaut of 120 kg, g = 9.81 m/s², the spring carrying five sixths of his weight at
// its floor, the rope's floor at arcsin(1/6) along its swing.
constexpr double G = 9.81;
double SpringAt(double height) {
    const double k = 327, mass = 120, preStretch = 5.0 / 6 * mass * G / k;
    return -k / mass * (height - preStretch) - G;
}
double RopeAt(double height) {
    const double length = 60;
    return -G * std::sin(height / length + std::asin(1.0 / 6));
}

struct MotionCase {
    SimulatorKind kind;
    bool joint; // a joint run of all five, or the simulator alone
    double (*accelerationAt)(double height);
    bool uniform; // a constant acceleration: the velocity is v0 + a·t
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << NameOf(c.kind) << (c.joint ? " joint" : " single");
}

class RecordedMotion : public ::testing::TestWithParam<MotionCase> {
  protected:
    // Runs the case's jump at the defaults and returns its record.
    const JumpRecord* Jump() {
        const MotionCase& c = GetParam();
        if (c.joint) {
            bench.host.SelectOnly(std::vector<SimulatorKind>(velquor::physics::AllKinds.begin(),
                                                             velquor::physics::AllKinds.end()));
            bench.runs.StartJointRun();
        } else {
            bench.runs.RunSingleJump(c.kind);
        }
        return bench.recorder.Latest(c.kind);
    }
    RecordingBench bench;
};

// The same steps computed again on a simulation of the test's own: after every step the
// sample holds the time, the height above the floor and the velocity and acceleration of
// the state the step left, bit for bit. A joint jump's samples end at its flight time, in
// the air: the step after the last one lands.
TEST_P(RecordedMotion, SamplesHoldTheStateEachStepLeft) {
    const MotionCase& c = GetParam();
    const JumpRecord* jump = Jump();
    ASSERT_NE(jump, nullptr);
    const JumpRecord& r = *jump;
    const auto& samples = *r.samples;
    ASSERT_GE(samples.size(), 2u);

    velquor::physics::Simulation again;
    const velquor::physics::Settings settings =
        velquor::physics::SettingsAt(velquor::physics::StartPositions);
    if (c.joint)
        again.StartJointRun(settings);
    else
        again.StartSingleRun(c.kind, settings);
    // The take-off: the start state's velocity, and the acceleration the first step found
    // there.
    EXPECT_TRUE(SameBits(samples[0].velocity, again.jumper(c.kind).Velocity));
    EXPECT_TRUE(SameBits(samples[0].acceleration, samples[1].acceleration));
    const DefaultParameters parameters;
    const double step = r.settings.timeStep;
    double time = 0;
    for (std::size_t n = 1; n < samples.size(); ++n) {
        if (n > 1) { // on the floor only at the take-off
            ASSERT_FALSE(again.HasLanded(c.kind)) << "step " << n;
        }
        again.StepJumper(c.kind, step, parameters);
        time = PlusOneStep(time, step);
        const velquor::physics::JumperState& state = again.jumper(c.kind);
        ASSERT_TRUE(SameBits(samples[n].time, time)) << "step " << n;
        ASSERT_TRUE(SameBits(samples[n].height, again.HeightAboveFloor(c.kind, state.Position)))
            << "step " << n;
        ASSERT_TRUE(SameBits(samples[n].velocity, state.Velocity)) << "step " << n;
        ASSERT_TRUE(SameBits(samples[n].acceleration, state.Acceleration)) << "step " << n;
    }
    EXPECT_TRUE(SameBits(samples.back().time, r.flightTime));
    if (c.joint) {
        EXPECT_FALSE(again.HasLanded(c.kind));
        again.StepJumper(c.kind, step, parameters);
        EXPECT_TRUE(again.HasLanded(c.kind)) << "the joint run's landing step comes next";
    } else {
        EXPECT_TRUE(again.HasLanded(c.kind));
    }
}

// Independent of the models' code: the velocity is the rate of the height and the
// acceleration that of the velocity, both upwards and in m/s and m/s², and the acceleration
// follows the physics at the height where its step began (the step rule evaluates it
// there). The take-off row holds the physics at height 0.
TEST_P(RecordedMotion, VelocityAndAccelerationAreTheRatesOfTheHeight) {
    const MotionCase& c = GetParam();
    const JumpRecord* jump = Jump();
    ASSERT_NE(jump, nullptr);
    const JumpRecord& r = *jump;
    const auto& samples = *r.samples;
    ASSERT_GE(samples.size(), 2u);
    const double step = r.settings.timeStep;
    const double v0 = r.settings.takeOffSpeed;

    EXPECT_EQ(samples[0].time, 0.0);
    EXPECT_EQ(samples[0].height, 0.0);
    EXPECT_EQ(samples[0].velocity, v0);
    EXPECT_NEAR(samples[0].acceleration, c.accelerationAt(0), 1e-9);
    for (std::size_t n = 1; n < samples.size(); ++n) {
        const JumpSample& before = samples[n - 1];
        const JumpSample& after = samples[n];
        ASSERT_NEAR(after.time - before.time, step, 1e-12) << "step " << n;
        ASSERT_NEAR(after.acceleration, c.accelerationAt(before.height), 1e-9) << "step " << n;
        ASSERT_NEAR(after.velocity - before.velocity, after.acceleration * step, 1e-12)
            << "step " << n;
        // The landing step of a single run may have put the jumper back onto the floor.
        if (c.joint || n + 1 < samples.size()) {
            ASSERT_NEAR(after.height - before.height, after.velocity * step, 1e-12) << "step " << n;
        }
        if (c.uniform) {
            ASSERT_NEAR(after.velocity, v0 + c.accelerationAt(0) * after.time, 1e-9)
                << "step " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, RecordedMotion, ::testing::ValuesIn([] {
        std::vector<MotionCase> cases;
        for (const bool joint : {false, true}) {
            cases.push_back({SimulatorKind::Earth, joint, [](double) { return -G; }, true});
            cases.push_back({SimulatorKind::Moon, joint, [](double) { return -G / 6; }, true});
            cases.push_back({SimulatorKind::Spring, joint, SpringAt, false});
            cases.push_back(
                {SimulatorKind::Counterweight, joint, [](double) { return -G / 11; }, true});
            cases.push_back({SimulatorKind::Rope, joint, RopeAt, false});
        }
        return cases;
    }()),
    [](const auto& info) {
        return std::string(NameOf(info.param.kind)) + (info.param.joint ? "Joint" : "Single");
    });

// ---- The joint run -------------------------------------------------------------------------

// The joint run counts into a jump's flight time the steps that left the jumper in the air,
// not the one that finds him on the floor: the recorded flight ends at the flight time the
// table shows, one joint step within the floor.
TEST(RecordedJointRun, EachJumpEndsAtItsShownFlightTime) {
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
        EXPECT_EQ(ResultText(r.flightTime, QStringLiteral(",")), r.timeText);
        EXPECT_TRUE(SameBits(HighestSample(r), r.height));
        // The take-off and the passes before the landing pass; the passes after it step
        // the jumper again and record nothing.
        ASSERT_EQ(r.samples->size(), passes);
        EXPECT_TRUE(SameBits((*r.samples)[1].time, step));
        EXPECT_TRUE(SameBits(r.samples->back().time, r.flightTime));
        EXPECT_GT(r.samples->back().height, 0.0);
        EXPECT_LT(r.samples->back().height, 3 * step) << "one step's fall at most";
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
    EXPECT_EQ(records[1].samples->size(), 195u); // the take-off and 194 passes in the air
    EXPECT_EQ(records[2].samples->size(), 1174u);
    EXPECT_EQ(records[2].samples->front().time, 0.0);
    EXPECT_TRUE(SameBits((*records[2].samples)[1].time, bench.runs.JointTimeStep()));
}

// ---- Memory ----------------------------------------------------------------------------

TEST(RecorderBudget, DropsTheOldestCurvesButNeverAColumnsLastJump) {
    RecordingBench bench;
    // Two default Moon jumps (2349 samples each: the take-off and 2348 steps) fit, three do
    // not.
    JumpRecorder small(5000);
    bench.runs.SetRecorder(&small);
    bench.runs.RunMoonJump();
    bench.runs.RunMoonJump();
    bench.runs.RunMoonJump();
    bench.runs.RunEarthJump();

    const auto& records = small.Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].samples, nullptr);
    EXPECT_EQ(records[1].samples, nullptr); // with the Earth's 392 the Moon's second is too much
    ASSERT_NE(records[2].samples, nullptr);
    ASSERT_NE(records[3].samples, nullptr);
    EXPECT_EQ(small.KeptSamples(), 2349u + 392u);
    EXPECT_EQ(records[0].heightText, QStringLiteral("1,76")); // results stay
    EXPECT_EQ(small.Latest(SimulatorKind::Moon), &records[2]);

    // A budget smaller than one jump still keeps every column's last jump whole.
    JumpRecorder tiny(10);
    bench.runs.SetRecorder(&tiny);
    bench.runs.RunCounterweightJump();
    bench.runs.RunCounterweightJump();
    EXPECT_EQ(tiny.Records()[0].samples, nullptr);
    ASSERT_NE(tiny.Latest(SimulatorKind::Counterweight)->samples, nullptr);
    EXPECT_EQ(tiny.Latest(SimulatorKind::Counterweight)->samples->size(), 4306u);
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

// Jumps handed straight to the recorder as a run hands them over: four samples each, the
// take-off and three steps.
void LandJumps(JumpRecorder& recorder, SimulatorKind kind, std::size_t count, bool joint = false) {
    for (std::size_t i = 0; i < count; ++i) {
        recorder.TakeOff(kind, joint, {2.4, 0.00125, 327, 60});
        for (int step = 1; step <= 3; ++step)
            recorder.Step(kind, step * 0.00125, 0.003, 2.4, -9.81);
        recorder.Land(kind, 3 * 0.00125, 0.003, QStringLiteral("0,00"), QStringLiteral("0,00"));
    }
}

// ---- One flight, handed straight to the recorder -------------------------------------------

struct FlightCase {
    const char* name;
    int steps;         // made at 0.01 s, 0.02 s, ...
    double flightTime; // s
    std::size_t kept;  // samples the finished jump keeps
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordedFlight : public ::testing::TestWithParam<FlightCase> {};

// The take-off comes first, at time 0 with the launch speed and the first step's
// acceleration; the flight ends at the flight time the landing gives.
TEST_P(RecordedFlight, StartsAtTheTakeOffAndEndsAtTheFlightTime) {
    const FlightCase& c = GetParam();
    JumpRecorder recorder;
    recorder.TakeOff(SimulatorKind::Spring, false, {1.7, 0.01, 327, 60});
    const auto time = [](int step) { return step * 0.01; };
    for (int step = 1; step <= c.steps; ++step)
        recorder.Step(SimulatorKind::Spring, time(step), 0.1 * step, 1.7 - step, -1.0 - step);
    recorder.Land(SimulatorKind::Spring, c.flightTime, 0.3, QStringLiteral("0,03"),
                  QStringLiteral("0,30"));

    const JumpRecord* r = recorder.Latest(SimulatorKind::Spring);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->samples->size(), c.kept);
    EXPECT_EQ(recorder.KeptSamples(), c.kept);
    const JumpSample& takeOff = r->samples->front();
    EXPECT_EQ(takeOff.time, 0.0);
    EXPECT_EQ(takeOff.height, 0.0);
    EXPECT_EQ(takeOff.velocity, 1.7);
    EXPECT_EQ(takeOff.acceleration, -2.0) << "the first step's";
    for (std::size_t n = 1; n < c.kept; ++n) {
        const int step = static_cast<int>(n);
        const JumpSample& s = (*r->samples)[n];
        EXPECT_EQ(s.time, time(step));
        EXPECT_EQ(s.height, 0.1 * step);
        EXPECT_EQ(s.velocity, 1.7 - step);
        EXPECT_EQ(s.acceleration, -1.0 - step);
    }
    EXPECT_EQ(r->samples->back().time, c.flightTime);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, RecordedFlight,
    ::testing::Values(
        // A single run counts the landing step into the flight time.
        FlightCase{"LastStepAtTheFlightTime", 3, 3 * 0.01, 4},
        // A joint run does not: that step's sample goes.
        FlightCase{"LandingStepBeyondTheFlightTime", 3, 2 * 0.01, 3},
        // A joint jump at take-off speed 0 lands at its first step, after no time at all.
        FlightCase{"LandedAtTheFirstStep", 1, 0.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rows ------------------------------------------------------------------------------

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
    EXPECT_EQ(rope->samples->size(), 4u);
    std::size_t inTable = 0;
    for (const JumpRecord& r : records)
        inTable += r.samples ? r.samples->size() : 0;
    EXPECT_EQ(recorder.KeptSamples(), inTable + 4);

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
    const auto land = [&](SimulatorKind kind) { // after the last step of any flight
        recorder.Land(kind, 1.0, 0.1, QStringLiteral("1,00"), QStringLiteral("0,10"));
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

// The case's jump at the defaults, as recorded, and its exact motion.
class ExactBesideRecorded : public ::testing::TestWithParam<ExactCase> {
  protected:
    void SetUp() override {
        bench.runs.RunSingleJump(GetParam().kind);
        const JumpRecord& r = bench.recorder.Records().front();
        exact = velquor::physics::ExactJump::For(GetParam().kind, r.settings.takeOffSpeed,
                                                 r.settings.springConstant);
        ASSERT_TRUE(exact.has_value());
    }
    RecordingBench bench;
    std::optional<velquor::physics::ExactJump> exact;
};

TEST_P(ExactBesideRecorded, StaysWithinTakeOffSpeedTimesStep) {
    const JumpRecord& r = bench.recorder.Records().front();

    const double bound = r.settings.takeOffSpeed * r.settings.timeStep;
    double worst = 0;
    for (const JumpSample& s : *r.samples)
        worst = std::max(worst, std::abs(s.height - exact->HeightAt(s.time)));
    EXPECT_LE(worst, bound);
    EXPECT_GT(worst,
              bound / 10); // the step rule is visibly not exact: the comparison means something
    EXPECT_NEAR(exact->PeakHeight(), r.height, bound);
    EXPECT_NEAR(exact->FlightTime(), r.flightTime, r.settings.timeStep);
}

// The diagram's velocity and acceleration views draw the exact curves beside the recorded
// ones: each is the derivative of the one before (central differences), and the recorded
// values follow them within what one step of the largest acceleration changes.
TEST_P(ExactBesideRecorded, VelocityAndAccelerationAreTheExactDerivatives) {
    const JumpRecord& r = bench.recorder.Records().front();

    constexpr double h = 1e-5;
    for (int i = 1; i < 20; ++i) {
        const double t = exact->FlightTime() * i / 20;
        EXPECT_NEAR(exact->VelocityAt(t),
                    (exact->HeightAt(t + h) - exact->HeightAt(t - h)) / (2 * h), 1e-6)
            << "t = " << t;
        EXPECT_NEAR(exact->AccelerationAt(t),
                    (exact->VelocityAt(t + h) - exact->VelocityAt(t - h)) / (2 * h), 1e-5)
            << "t = " << t;
    }
    EXPECT_EQ(exact->VelocityAt(0), r.settings.takeOffSpeed);
    EXPECT_EQ(exact->VelocityAt(-1), exact->VelocityAt(0)); // held at the ends
    EXPECT_EQ(exact->VelocityAt(exact->FlightTime() + 1), exact->VelocityAt(exact->FlightTime()));

    double largest = 0;
    for (const JumpSample& s : *r.samples)
        largest = std::max(largest, std::abs(s.acceleration));
    const double bound = largest * r.settings.timeStep;
    for (const JumpSample& s : *r.samples) {
        if (s.time > exact->FlightTime())
            break; // the last step lands below the floor, past the exact landing
        EXPECT_NEAR(s.velocity, exact->VelocityAt(s.time), bound) << "t = " << s.time;
        // A sample keeps the acceleration its step moved with, taken where the step began.
        const double stepBegan = std::max(0.0, s.time - r.settings.timeStep);
        EXPECT_NEAR(s.acceleration, exact->AccelerationAt(stepBegan), bound) << "t = " << s.time;
    }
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

// ---- Each jump beside the Moon's ---------------------------------------------------------

// The question the simulators answer: how close does each come to the Moon's jump at the
// same take-off speed? The Earth's jump is a sixth of it in time and height, the
// counterweight's 11/6 (it accelerates 11/6 of the mass); the spring falls short, the rope
// comes closest. Each share is the recorded value over the Moon's closed form.
struct MoonShareCase {
    SimulatorKind kind;
    double timePercent, heightPercent;
};

class MoonShareOfJump : public ::testing::TestWithParam<MoonShareCase> {};

TEST_P(MoonShareOfJump, IsTheRecordedValueOverTheMoonsExactOne) {
    const MoonShareCase& c = GetParam();
    RecordingBench bench;
    bench.runs.RunSingleJump(c.kind);
    const JumpRecord& r = bench.recorder.Records().front();
    const velquor::run::MoonShare share = velquor::run::MoonShareOf(r);
    const double v = r.settings.takeOffSpeed, moon = 1.635; // g/6 in m/s²
    EXPECT_NEAR(share.moonFlightTime, 2 * v / moon, 1e-12);
    EXPECT_NEAR(share.moonHeight, v * v / (2 * moon), 1e-12);
    ASSERT_TRUE(share.timePercent && share.heightPercent);
    EXPECT_NEAR(*share.timePercent, c.timePercent, 0.5);
    EXPECT_NEAR(*share.heightPercent, c.heightPercent, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Defaults, MoonShareOfJump,
                         ::testing::Values(MoonShareCase{SimulatorKind::Earth, 16.7, 16.7},
                                           MoonShareCase{SimulatorKind::Moon, 100.0, 100.1},
                                           MoonShareCase{SimulatorKind::Spring, 48.7, 55.1},
                                           MoonShareCase{SimulatorKind::Counterweight, 183.0,
                                                         183.0},
                                           MoonShareCase{SimulatorKind::Rope, 90.0, 92.0}),
                         [](const auto& info) { return std::string(NameOf(info.param.kind)); });

TEST(MoonShareOfJump, HasNoShareWhereTheMoonsJumpIsNothing) {
    JumpRecord standing;
    standing.kind = SimulatorKind::Spring;
    standing.settings.takeOffSpeed = 0;
    standing.flightTime = 0.00125;
    const velquor::run::MoonShare share = velquor::run::MoonShareOf(standing);
    EXPECT_EQ(share.moonFlightTime, 0);
    EXPECT_FALSE(share.timePercent.has_value());
    EXPECT_FALSE(share.heightPercent.has_value());
}

} // namespace

namespace {

// What the title page says of the spring, in the program's own numbers: the higher the
// astronaut rises, the less the spring carries, so he always lands before he would on the
// Moon, at every position of its slider; the softer the spring, the closer he comes.
TEST(SpringBesideTheMoon, LandsEarlierThanTheMoonAndLaterTheSofterTheSpring) {
    const velquor::physics::SliderScale& scale = velquor::physics::SpringConstantScale;
    double later = 0; // the flight time at the next softer spring
    for (int k = scale.minimum; k <= scale.maximum; k += 10) {
        RecordingBench bench;
        bench.settings.SetPosition(velquor::physics::Slider::SpringConstant, k);
        bench.runs.RunSingleJump(SimulatorKind::Spring);
        const JumpRecord& r = bench.recorder.Records().front();
        ASSERT_EQ(r.settings.springConstant, k);
        const velquor::run::MoonShare share = velquor::run::MoonShareOf(r);
        EXPECT_LT(r.flightTime, share.moonFlightTime) << "k = " << k;
        if (k > scale.minimum) {
            EXPECT_LT(r.flightTime, later) << "k = " << k;
        }
        later = r.flightTime;
    }
}

} // namespace
