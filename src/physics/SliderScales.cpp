#include "SliderScales.h"

#include "Constants.h"

namespace velquor::physics {

double springConstantFor(int position) {
    return position;
}
double ropeLengthFor(int position) {
    return RopeLengthBase - position;
}
double launchSpeedFor(int position) {
    return position / LaunchSpeedPerPosition;
}
double timeStepFor(int position) {
    return position / TimeStepPerPosition;
}

Settings SettingsAt(const SliderPositions& positions) {
    return {.springConstant = springConstantFor(positions.springConstant),
            .ropeLength = ropeLengthFor(positions.ropeLength),
            .takeOffSpeed = launchSpeedFor(positions.takeOffSpeed),
            .timeStep = timeStepFor(positions.simulationSpeed)};
}

} // namespace velquor::physics
