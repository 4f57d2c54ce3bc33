/*
 * Builds a study of one setting: WholeRangePlan spans the setting's full slider range, PositionsOf
 * turns a plan's range and point count into distinct slider positions, and ComputeStudy runs
 * ComputePoint on each. Every point keeps the plan's base sliders and changes only the studied
 * one.
 */
#include "Study.h"

#include "MoonShare.h"

#include <algorithm>
#include <cmath>

namespace velquor::run {

using physics::Slider;

// Spring and rope have a second setting to study; every other kind studies only the take-off
// speed.
std::vector<StudiedSetting> StudiedSettingsOf(SimulatorKind kind) {
    switch (kind) {
    case SimulatorKind::Spring:
        return {StudiedSetting::TakeOffSpeed, StudiedSetting::SpringConstant};
    case SimulatorKind::Rope:
        return {StudiedSetting::TakeOffSpeed, StudiedSetting::RopeLength};
    default:
        return {StudiedSetting::TakeOffSpeed};
    }
}

// TakeOffSpeed breaks out to the final return, so it maps to that slider.
physics::Slider SliderOf(StudiedSetting setting) {
    switch (setting) {
    case StudiedSetting::SpringConstant:
        return Slider::SpringConstant;
    case StudiedSetting::RopeLength:
        return Slider::RopeLength;
    case StudiedSetting::TakeOffSpeed:
        break;
    }
    return Slider::TakeOffSpeed;
}

namespace {

// The position whose value lies nearest to `value`; the first of two equally near.
int NearestPosition(const physics::SliderScale& scale, double value) {
    int best = scale.minimum;
    // A linear scan over every position; the strict comparison keeps the first of two equally
    // near.
    for (int p = scale.minimum + 1; p <= scale.maximum; ++p) {
        if (std::abs(scale.valueAt(p) - value) < std::abs(scale.valueAt(best) - value))
            best = p;
    }
    return best;
}

} // namespace

StudyPlan WholeRangePlan(SimulatorKind kind, StudiedSetting setting,
                         const physics::SliderPositions& base, int points) {
    const physics::SliderScale& scale = physics::ScaleOf(SliderOf(setting));
    // The scale's values need not grow with position, so the ends are ordered with min and max.
    const double a = scale.valueAt(scale.minimum), b = scale.valueAt(scale.maximum);
    return {.kind = kind,
            .setting = setting,
            .from = std::min(a, b),
            .to = std::max(a, b),
            .points = points,
            .base = base};
}

std::vector<int> PositionsOf(const StudyPlan& plan) {
    const physics::SliderScale& scale = physics::ScaleOf(SliderOf(plan.setting));
    const double low = std::min(plan.from, plan.to), high = std::max(plan.from, plan.to);
    std::vector<int> positions;
    // A count below 1 is treated as one point at the low end.
    const int points = std::max(plan.points, 1);
    for (int i = 0; i < points; ++i) {
        // For example, low 0, high 2 and 5 points give 0, 0.5, 1, 1.5 and 2.
        const double value = points == 1 ? low : low + (high - low) * i / (points - 1);
        positions.push_back(NearestPosition(scale, value));
    }
    const auto valueOf = [&scale](int p) { return scale.valueAt(p); };
    std::sort(positions.begin(), positions.end(),
              [&valueOf](int a, int b) { return valueOf(a) < valueOf(b); });
    // Sorting by value puts repeated positions side by side, so unique drops values that snapped
    // to the same position, and fewer than `points` positions may remain.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

StudyPoint ComputePoint(const StudyPlan& plan, int position) {
    physics::SliderPositions positions = plan.base;
    physics::PositionIn(positions, SliderOf(plan.setting)) = position;
    const physics::Settings settings = physics::SettingsAt(positions);
    StudyPoint point;
    point.position = position;
    point.value = physics::ScaleOf(SliderOf(plan.setting)).valueAt(position);
    point.jump = physics::JumpToLanding(plan.kind, settings);
    // The take-off speed comes from the settings built from the positions.
    const MoonShare moon =
        MoonShareOf(settings.takeOffSpeed, point.jump.flightTime, point.jump.height);
    point.moonFlightTime = moon.moonFlightTime;
    point.moonHeight = moon.moonHeight;
    return point;
}

std::vector<StudyPoint> ComputeStudy(const StudyPlan& plan) {
    std::vector<StudyPoint> points;
    for (int position : PositionsOf(plan))
        points.push_back(ComputePoint(plan, position));
    return points;
}

} // namespace velquor::run
