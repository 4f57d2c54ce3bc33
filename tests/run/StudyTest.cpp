// A parameter study's points: the slider positions it visits, and each point's jump, which
// must be the very jump an animated single run makes with those settings, bit for bit.

#include "FakeHost.h"

#include "physics/ExactJump.h"
#include "run/JumpRecorder.h"
#include "run/MoonShare.h"
#include "run/Study.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

using namespace velquor::testing;
using velquor::physics::Slider;
using velquor::physics::SliderPositions;
using velquor::physics::StartPositions;
using velquor::run::JumpRecorder;
using velquor::run::StudiedSetting;
using velquor::run::StudyPlan;

namespace {

// ---- The positions a study visits ----------------------------------------------------------

TEST(StudyPositions, WholeRangeSpreadsFiftyPointsFromEndToEnd) {
    const StudyPlan plan =
        WholeRangePlan(SimulatorKind::Spring, StudiedSetting::SpringConstant, StartPositions);
    const std::vector<int> positions = PositionsOf(plan);
    ASSERT_EQ(positions.size(), 50u);
    EXPECT_EQ(positions.front(), 30);
    EXPECT_EQ(positions.back(), 500);
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_GT(positions[i], positions[i - 1]);
        // Evenly spread: 470 N/m in 49 gaps of 9 or 10.
        EXPECT_NEAR(positions[i] - positions[i - 1], 470.0 / 49, 1.0);
    }
}

TEST(StudyPositions, ARangeWithFewerPositionsThanPointsGetsEachOnce) {
    const StudyPlan plan =
        WholeRangePlan(SimulatorKind::Moon, StudiedSetting::TakeOffSpeed, StartPositions);
    std::vector<int> every;
    for (int p = 0; p <= 30; ++p)
        every.push_back(p);
    EXPECT_EQ(PositionsOf(plan), every);
}

// The rope's slider runs from the longest rope to the shortest: the study still goes from
// the shortest rope to the longest, as its axis does.
TEST(StudyPositions, GoInAscendingOrderOfTheValueWhateverTheSliderDirection) {
    StudyPlan plan =
        WholeRangePlan(SimulatorKind::Rope, StudiedSetting::RopeLength, StartPositions);
    plan.points = 5;
    const std::vector<int> positions = PositionsOf(plan);
    std::vector<double> lengths;
    for (int p : positions)
        lengths.push_back(velquor::physics::ropeLengthFor(p));
    EXPECT_EQ(lengths, (std::vector<double>{8, 21, 34, 47, 60}));
    std::swap(plan.from, plan.to);
    EXPECT_EQ(PositionsOf(plan), positions);
}

TEST(StudyPositions, RoundToTheNearestPositionInsideTheRange) {
    StudyPlan plan{.kind = SimulatorKind::Spring,
                   .setting = StudiedSetting::SpringConstant,
                   .from = 100.4,
                   .to = 101.6,
                   .points = 3,
                   .base = StartPositions};
    EXPECT_EQ(PositionsOf(plan), (std::vector<int>{100, 101, 102}));
    plan.points = 1;
    EXPECT_EQ(PositionsOf(plan), (std::vector<int>{100}));
}

// ---- Each point is the animated run's jump ----------------------------------------------

struct PointCase {
    SimulatorKind kind;
    StudiedSetting setting;
    int position;        // of the studied slider
    int simulationSpeed; // the time step's slider
};

std::ostream& operator<<(std::ostream& out, const PointCase& c) {
    return out << "kind " << indexOf(c.kind) << ", setting " << static_cast<int>(c.setting)
               << " at " << c.position << ", step position " << c.simulationSpeed;
}

class StudyPointAgainstRun : public ::testing::TestWithParam<PointCase> {};

TEST_P(StudyPointAgainstRun, IsTheJumpASingleRunMakesBitForBit) {
    const PointCase& c = GetParam();
    SliderPositions base = StartPositions;
    base.simulationSpeed = c.simulationSpeed;
    const StudyPlan plan = WholeRangePlan(c.kind, c.setting, base);
    const velquor::run::StudyPoint point = ComputePoint(plan, c.position);

    RunBench bench;
    JumpRecorder recorder;
    bench.runs.SetRecorder(&recorder);
    bench.settings.SetPosition(Slider::SpringConstant, base.springConstant);
    bench.settings.SetPosition(Slider::RopeLength, base.ropeLength);
    bench.settings.SetPosition(Slider::TakeOffSpeed, base.takeOffSpeed);
    bench.settings.SetPosition(Slider::SimulationSpeed, base.simulationSpeed);
    bench.settings.SetPosition(SliderOf(c.setting), c.position);
    bench.runs.RunSingleJump(c.kind);

    const velquor::run::JumpRecord* run = recorder.Latest(c.kind);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(SameBits(point.jump.flightTime, run->flightTime));
    EXPECT_TRUE(SameBits(point.jump.height, run->height));
    EXPECT_EQ(static_cast<std::size_t>(point.jump.steps) + 1, run->samples->size());
    EXPECT_TRUE(SameBits(point.value, ScaleOf(SliderOf(c.setting)).valueAt(c.position)));
    // The Moon's values beside it are the ones the table of runs gives that jump.
    const velquor::run::MoonShare moon = MoonShareOf(*run);
    EXPECT_TRUE(SameBits(point.moonFlightTime, moon.moonFlightTime));
    EXPECT_TRUE(SameBits(point.moonHeight, moon.moonHeight));
}

// The ends of each slider, a point between, and a smaller and a larger time step.
const PointCase pointCases[] = {
    {SimulatorKind::Earth, StudiedSetting::TakeOffSpeed, 30, 125},
    {SimulatorKind::Earth, StudiedSetting::TakeOffSpeed, 0, 125},
    {SimulatorKind::Moon, StudiedSetting::TakeOffSpeed, 13, 250},
    {SimulatorKind::Moon, StudiedSetting::TakeOffSpeed, 30, 40},
    {SimulatorKind::Counterweight, StudiedSetting::TakeOffSpeed, 7, 125},
    {SimulatorKind::Counterweight, StudiedSetting::TakeOffSpeed, 30, 250},
    {SimulatorKind::Spring, StudiedSetting::SpringConstant, 30, 125},
    {SimulatorKind::Spring, StudiedSetting::SpringConstant, 500, 125},
    {SimulatorKind::Spring, StudiedSetting::SpringConstant, 211, 40},
    {SimulatorKind::Spring, StudiedSetting::TakeOffSpeed, 30, 125},
    {SimulatorKind::Rope, StudiedSetting::RopeLength, 8, 125},
    {SimulatorKind::Rope, StudiedSetting::RopeLength, 60, 125},
    {SimulatorKind::Rope, StudiedSetting::RopeLength, 33, 40},
    {SimulatorKind::Rope, StudiedSetting::TakeOffSpeed, 5, 250},
};
INSTANTIATE_TEST_SUITE_P(Settings, StudyPointAgainstRun, ::testing::ValuesIn(pointCases));

// A study holds every other setting still: the spring's points depend on its constant, not
// on the rope's length, and the time step is the slider's.
TEST(StudyPoint, TakesEverySettingButTheStudiedOneFromTheBase) {
    SliderPositions base = StartPositions;
    const StudyPlan plan =
        WholeRangePlan(SimulatorKind::Spring, StudiedSetting::SpringConstant, base);
    base.ropeLength = 40;
    const StudyPlan otherRope =
        WholeRangePlan(SimulatorKind::Spring, StudiedSetting::SpringConstant, base);
    EXPECT_TRUE(SameBits(ComputePoint(plan, 100).jump.flightTime,
                         ComputePoint(otherRope, 100).jump.flightTime));
    base.simulationSpeed = 40;
    const StudyPlan otherStep =
        WholeRangePlan(SimulatorKind::Spring, StudiedSetting::SpringConstant, base);
    EXPECT_NE(ComputePoint(plan, 100).jump.steps, ComputePoint(otherStep, 100).jump.steps);
}

} // namespace
