/*
 * Tests that slider positions convert to the right physical parameters and that each simulator
 * kind reproduces known jump figures. Most tests build their inputs as slider positions, turn them
 * into settings with SettingsAt and run a whole jump through JumpToLanding. A few drive a
 * Simulation by hand instead: they set its fields, call SetStartState, then take one StepJumper
 * with a FixedSliders as the live source. Those show which fields a step reads back from the
 * sliders and when the landing clamp applies.
 */
#include "physics/Simulation.h"
#include "physics/SingleJump.h"
#include "physics/SliderScales.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velquor::physics;

namespace {

// The spring and rope sliders held at fixed positions.
struct FixedSliders : LiveParameters {
    // Held at the start positions unless a test moves them, so a step reads the same values the
    // run started with.
    int spring = SpringConstantScale.start;
    int rope = RopeLengthScale.start;
    double springConstant() const override { return springConstantFor(spring); }
    double ropeLength() const override { return ropeLengthFor(rope); }
};

// Slider positions, at start-up by default.
struct Positions {
    int speed = TakeOffSpeedScale.start;
    int step = SimulationSpeedScale.start;
    int spring = SpringConstantScale.start;
    int rope = RopeLengthScale.start;
};

// SettingsAt takes the positions as spring, rope, speed, step, which is not the field order of
// Positions, so the brace order here matters.
JumpOutcome jump(SimulatorKind kind, Positions p) {
    return JumpToLanding(kind, SettingsAt({p.spring, p.rope, p.speed, p.step}));
}

// The array is indexed by indexOf, so its five names must follow the order indexOf gives the
// kinds.
const char* nameOf(SimulatorKind kind) {
    static const char* names[] = {"Earth", "Moon", "Spring", "Counterweight", "Rope"};
    return names[indexOf(kind)];
}

} // namespace

TEST(SliderConversion, DefaultsGiveTheDocumentedParameters) {
    EXPECT_EQ(takeOffSpeedFor(TakeOffSpeedScale.start), 2.4);
    EXPECT_EQ(timeStepFor(SimulationSpeedScale.start), 0.00125);
    EXPECT_EQ(PreStretchFor(springConstantFor(SpringConstantScale.start)), 3.0);
    EXPECT_EQ(ropeLengthFor(RopeLengthScale.start), 60.0);
    EXPECT_EQ(takeOffSpeedFor(0), 0.0);
    // At both checked ends the step is the position times 0.00001: 10 gives 0.0001 and 250 gives
    // 0.0025.
    EXPECT_EQ(timeStepFor(10), 0.0001);
    EXPECT_EQ(timeStepFor(250), 0.0025);
    EXPECT_EQ(PreStretchFor(springConstantFor(30)), 32.7);
    EXPECT_EQ(PreStretchFor(springConstantFor(500)), 1.962);
    EXPECT_EQ(ropeLengthFor(60), 8.0);
}

// Exact equality, not a tolerance: at position 30 the result must be the double nearest 981/30,
// which is 32.7.
TEST(SliderConversion, PreStretchIsTheDoubleNearestTheExactQuotientAtEveryPosition) {
    for (int position = 30; position <= 500; ++position)
        EXPECT_EQ(PreStretchFor(springConstantFor(position)), 981.0 / position)
            << "position " << position;
}

TEST(RopeFloor, FollowsTheRopeLength) {
    Simulation sim;
    sim.RopeLength = 60;
    // The two expected floors are in the ratio 60 to 8, the same as the rope lengths.
    EXPECT_NEAR(static_cast<double>(sim.RopeFloor()), 10.046884753, 5e-10);
    sim.RopeLength = 8;
    EXPECT_NEAR(static_cast<double>(sim.RopeFloor()), 1.339584634, 5e-10);
}

struct JumpCase {
    const char* name;
    SimulatorKind kind;
    Positions settings;
    int steps;
    double flightTime;
    double height; // to the seven decimals given
};

class JumpFigures : public testing::TestWithParam<JumpCase> {};

// The flight time is steps times the step: 391 × 0.00125 = 0.48875, and in the fastest cases 67278
// × 0.0001 = 6.7278.
TEST_P(JumpFigures, StepsFlightTimeAndHeight) {
    const JumpCase& c = GetParam();
    const JumpOutcome landing = jump(c.kind, c.settings);
    EXPECT_EQ(landing.steps, c.steps);
    EXPECT_NEAR(landing.flightTime, c.flightTime, 1e-9);
    // Heights are given to seven decimals, so they may differ by half the last digit, 5e-8, plus a
    // small margin.
    EXPECT_NEAR(landing.height, c.height, 5.01e-8);
}

const Positions Defaults{};
constexpr Positions SoftestSpring{.spring = 30};
// One set of positions serves both the Rope and the Spring cases, since each kind reads only its
// own slider.
constexpr Positions ShortRopeStiffSpring{.spring = 500, .rope = 60};
// With no take-off speed every kind lands after its first step, so each flight time is a single
// default step of 0.00125.
constexpr Positions AtRest{.speed = 0};
constexpr Positions FastestFinest{.speed = 30, .step = 10};

INSTANTIATE_TEST_SUITE_P(
    Models, JumpFigures,
    testing::Values(
        JumpCase{"DefaultEarth", SimulatorKind::Earth, Defaults, 391, 0.48875, 0.2920795},
        JumpCase{"DefaultMoon", SimulatorKind::Moon, Defaults, 2348, 2.935, 1.7599682},
        JumpCase{"DefaultSpring", SimulatorKind::Spring, Defaults, 1143, 1.42875, 0.9722473},
        JumpCase{"DefaultCounterweight", SimulatorKind::Counterweight, Defaults, 4305, 5.38125,
                 3.2278579},
        JumpCase{"DefaultRope", SimulatorKind::Rope, Defaults, 2122, 2.6525, 1.6293018},
        JumpCase{"SoftestSpring", SimulatorKind::Spring, SoftestSpring, 2026, 2.5325, 1.5712258},
        JumpCase{"ShortestRope", SimulatorKind::Rope, ShortRopeStiffSpring, 1484, 1.855, 1.2175691},
        JumpCase{"StiffestSpring", SimulatorKind::Spring, ShortRopeStiffSpring, 979, 1.22375,
                 0.8466327},
        JumpCase{"AtRestEarth", SimulatorKind::Earth, AtRest, 1, 0.00125, 0.0},
        JumpCase{"AtRestMoon", SimulatorKind::Moon, AtRest, 1, 0.00125, 0.0},
        JumpCase{"AtRestSpring", SimulatorKind::Spring, AtRest, 1, 0.00125, 0.0},
        JumpCase{"AtRestCounterweight", SimulatorKind::Counterweight, AtRest, 1, 0.00125, 0.0},
        // The rope takes its peak from the unclamped position, just below the wall.
        JumpCase{"AtRestRope", SimulatorKind::Rope, AtRest, 1, 0.00125, -0.0000026},
        JumpCase{"FastestCounterweight", SimulatorKind::Counterweight, FastestFinest, 67278, 6.7278,
                 5.0457216},
        JumpCase{"FastestMoon", SimulatorKind::Moon, FastestFinest, 36697, 3.6697, 2.7521436}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST(JumpFigures, RopeAtRestSinksByTheMoonAccelerationTimesTheStepSquared) {
    const JumpOutcome landing = jump(SimulatorKind::Rope, AtRest);
    EXPECT_LT(landing.height, 0.0);
    // -1.635 × 0.00125² is about -2.55e-6, which rounds to the table's -0.0000026 at seven
    // decimals.
    EXPECT_NEAR(landing.height, -1.635 * 0.00125 * 0.00125, 1e-10);
}

// The figures of a default jump, to the last bit. Plain double arithmetic gets some of
// them wrong: this fails if the extended precision of the step rules is lost.
struct ExactCase {
    SimulatorKind kind;
    int steps;
    double peak;
    double velocity;
};

class ExactJump : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactJump, PeakAndLandingVelocityAreBitExact) {
    const ExactCase& c = GetParam();
    const JumpOutcome landing = jump(c.kind, Defaults);
    EXPECT_EQ(landing.steps, c.steps);
    // Compared bit for bit; on failure the actual value is printed as a hex float so the differing
    // bits show.
    EXPECT_EQ(landing.state.Peak, c.peak) << std::hexfloat << landing.state.Peak;
    EXPECT_EQ(landing.state.Velocity, c.velocity) << std::hexfloat << landing.state.Velocity;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, ExactJump,
    testing::Values(
        ExactCase{SimulatorKind::Earth, 391, 0x1.2b16e58a32f4ap-2, -0x1.32837b4a23396p+1},
        ExactCase{SimulatorKind::Moon, 2348, 0x1.c28d460aa65ffp+0, -0x1.33096bb98c6c2p+1},
        ExactCase{SimulatorKind::Spring, 1143, -0x1.038d66a6556dfp+1, -0x1.32f0f3d6a6b54p+1},
        ExactCase{SimulatorKind::Counterweight, 4305, 0x1.9d2a724006a91p+1, -0x1.331598daf30d3p+1},
        ExactCase{SimulatorKind::Rope, 2122, 0x1.75a3520f67f97p+3, -0x1.32f813a42a94dp+1}),
    [](const testing::TestParamInfo<ExactCase>& info) {
        return std::string(nameOf(info.param.kind));
    });

// A step that the clamp puts back where it started reports no movement, so the run
// draws nothing for it.
class ClampedStep : public testing::TestWithParam<SimulatorKind> {};

TEST_P(ClampedStep, ReportsNoMovementAndKeepsThePeak) {
    const SimulatorKind kind = GetParam();
    FixedSliders sliders;
    Simulation sim;
    sim.TakeOffSpeed = 0;
    sim.PreStretch = PreStretchFor(springConstantFor(sliders.spring));
    sim.RopeLength = ropeLengthFor(sliders.rope);
    sim.SetStartState(kind);
    const double startPeak = sim.jumper(kind).Peak;
    // StepJumper returns the position before the step. With zero take-off speed the clamp puts the
    // jumper back there, so the two must match.
    const double previous = sim.StepJumper(kind, 0.00125, sliders);
    EXPECT_EQ(sim.jumper(kind).Position, previous);
    EXPECT_TRUE(sim.HasLanded(kind));
    // The rope is left out of the peak check because it takes its peak from the unclamped
    // position, which lies just below the wall.
    if (kind != SimulatorKind::Rope) {
        EXPECT_EQ(sim.jumper(kind).Peak, startPeak);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ClampedStep, testing::ValuesIn(AllKinds),
                         [](const testing::TestParamInfo<SimulatorKind>& info) {
                             return std::string(nameOf(info.param));
                         });

TEST(SpringStep, TakesOverPreStretchAndTheSliderAtEveryStep) {
    FixedSliders sliders;
    sliders.spring = 400;
    Simulation sim;
    sim.PreStretch = PreStretchFor(springConstantFor(400));
    // The active pre-stretch and spring constant start out stale. The step must replace them with
    // PreStretch and the slider's value, or the checks below still see 3.0 and the start position.
    sim.ActivePreStretch = 3.0;
    sim.SpringConstant = SpringConstantScale.start;
    sim.TakeOffSpeed = 1.0;
    sim.SetStartState(SimulatorKind::Spring);
    sim.StepJumper(SimulatorKind::Spring, 0.001, sliders);
    EXPECT_EQ(sim.ActivePreStretch, sim.PreStretch);
    EXPECT_EQ(sim.SpringConstant, 400.0);
}

TEST(RopeStep, ReadsTheRopeSliderAtEveryStep) {
    FixedSliders sliders;
    Simulation sim;
    sim.RopeLength = 60;
    sim.TakeOffSpeed = 1.0;
    sim.SetStartState(SimulatorKind::Rope);
    // Moving the slider after SetStartState shows the step reads it live: position 28 gives a
    // length of 40 instead of the 60 set above.
    sliders.rope = 28; // the slider moves after the start
    sim.StepJumper(SimulatorKind::Rope, 0.001, sliders);
    EXPECT_EQ(sim.RopeLength, 40.0);
    // The floor of the new length is far below the start position: no clamp.
    EXPECT_GT(sim.jumper(SimulatorKind::Rope).Position, static_cast<double>(sim.RopeFloor()));
}

TEST(HeightAboveFloor, MeasuresFromEachKindsFloor) {
    Simulation sim;
    sim.ActivePreStretch = 3.0;
    sim.RopeLength = 60;
    EXPECT_EQ(sim.HeightAboveFloor(SimulatorKind::Earth, 0.25), 0.25);
    EXPECT_EQ(sim.HeightAboveFloor(SimulatorKind::Counterweight, 1.5), 1.5);
    // The spring floor lies at minus the active pre-stretch, so -2.5 + 3.0 = 0.5. Earth and
    // Counterweight measure from zero.
    EXPECT_EQ(sim.HeightAboveFloor(SimulatorKind::Spring, -2.5), 0.5);
    // The rope floor comes from RopeFloor at length 60, about 10.046884753, so this position is
    // one unit above it.
    EXPECT_NEAR(sim.HeightAboveFloor(SimulatorKind::Rope, 11.046884753), 1.0, 1e-9);
}
