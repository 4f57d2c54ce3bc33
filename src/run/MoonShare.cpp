#include "MoonShare.h"

#include "physics/ExactJump.h"

namespace velquor::run {

MoonShare MoonShareOf(const JumpRecord& record) {
    const auto moon = physics::ExactJump::For(SimulatorKind::Moon, record.settings.launchSpeed, 0);
    MoonShare share;
    share.moonFlightTime = moon->FlightTime();
    share.moonHeight = moon->PeakHeight();
    if (share.moonFlightTime > 0)
        share.timePercent = 100 * record.flightTime / share.moonFlightTime;
    if (share.moonHeight > 0)
        share.heightPercent = 100 * record.height / share.moonHeight;
    return share;
}

} // namespace velquor::run
