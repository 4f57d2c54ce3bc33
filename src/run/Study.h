#pragma once
// A parameter study: one simulator's jump computed again and again while one setting runs
// through a range, to see its flight time and height approach the Moon's or leave them.
//
// Every point is a whole single jump made by the very steps an animated single run makes
// (physics::JumpToLanding), at slider positions only: each point is a jump the user can
// also start and watch, and its numbers are the ones that run writes, bit for bit.
//
// Plain C++: the window computes the points on other threads; a point reads nothing but
// its plan.

#include "physics/SingleJump.h"
#include "physics/SliderScales.h"

#include <vector>

namespace velquor::run {

using physics::SimulatorKind;

// The settings a study can vary: the take-off speed for every simulator, the spring
// constant for the spring, the rope length for the rope.
enum class StudiedSetting { TakeOffSpeed, SpringConstant, RopeLength };

// The settings a simulator's jump depends on, the take-off speed first.
std::vector<StudiedSetting> StudiedSettingsOf(SimulatorKind kind);
physics::Slider SliderOf(StudiedSetting setting);

struct StudyPlan {
    SimulatorKind kind = SimulatorKind::Moon;
    StudiedSetting setting = StudiedSetting::TakeOffSpeed;
    // The range, as values of the setting in SI units (either order), and how many points
    // to spread over it.
    double from = 0;
    double to = 0;
    int points = 50;
    // Every other setting, as the sliders stand; also the position marked as "today's".
    physics::SliderPositions base;
};

// The plan over the slider's whole range with `points` points.
StudyPlan WholeRangePlan(SimulatorKind kind, StudiedSetting setting,
                         const physics::SliderPositions& base, int points = 50);

// The slider positions a plan visits, in ascending order of the setting's value: the
// positions nearest to `points` values spread evenly over the range, ends included, each
// position once (a range with fewer positions than points gets every position in it).
std::vector<int> PositionsOf(const StudyPlan& plan);

struct StudyPoint {
    int position = 0; // the slider's position
    double value = 0; // the setting's value there, SI
    physics::JumpOutcome jump;
    // The Moon's exact jump at the same take-off speed (its closed form).
    double moonFlightTime = 0;
    double moonHeight = 0;
};

// One point: the plan's base settings with the studied slider at `position`.
StudyPoint ComputePoint(const StudyPlan& plan, int position);

// Every point of the plan, in the order of PositionsOf, on the calling thread.
std::vector<StudyPoint> ComputeStudy(const StudyPlan& plan);

} // namespace velquor::run
