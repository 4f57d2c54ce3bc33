#pragma once
// How a jump compares with the one every simulator stands in for: the Moon's jump at the
// same take-off speed, exactly (its closed form, no step rule), and this jump's flight time
// and height as percentages of the Moon's.

#include "JumpRecorder.h"

#include <optional>

namespace velquor::run {

struct MoonShare {
    double moonFlightTime = 0; // s
    double moonHeight = 0;     // m
    // This jump's values over the Moon's, times 100; none where the Moon's jump is nothing
    // (take-off speed 0).
    std::optional<double> timePercent;
    std::optional<double> heightPercent;
};

// A jump of `flightTime` and `height` taken off at `takeOffSpeed` (m/s), beside the Moon's.
MoonShare MoonShareOf(double takeOffSpeed, double flightTime, double height);
MoonShare MoonShareOf(const JumpRecord& record);

} // namespace velquor::run
