/*
 * Compares a jump with the Moon's exact jump at the same take-off speed, giving the Moon's flight
 * time and height and this jump's share of each in percent.
 */
#include "MoonShare.h"

#include "physics/ExactJump.h"

namespace velquor::run {

MoonShare MoonShareOf(double takeOffSpeed, double flightTime, double height) {
    const auto moon = physics::ExactJump::For(SimulatorKind::Moon, takeOffSpeed, 0);
    MoonShare share;
    share.moonFlightTime = moon->FlightTime();
    share.moonHeight = moon->PeakHeight();
    // A zero Moon value leaves the percentage empty instead of dividing by it; otherwise 0.5 s
    // beside a Moon flight of 2 s gives 25.
    if (share.moonFlightTime > 0)
        share.timePercent = 100 * flightTime / share.moonFlightTime;
    if (share.moonHeight > 0)
        share.heightPercent = 100 * height / share.moonHeight;
    return share;
}

MoonShare MoonShareOf(const JumpRecord& record) {
    return MoonShareOf(record.settings.takeOffSpeed, record.flightTime, record.height);
}

} // namespace velquor::run
