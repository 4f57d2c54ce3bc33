/*
 * Maps each slider onto its field of SliderPositions and turns a set of positions into Settings
 * through the header's conversions.
 */
#include "SliderScales.h"

#include "Constants.h"

namespace velquor::physics {

int& PositionIn(SliderPositions& positions, Slider slider) {
    switch (slider) {
    case Slider::SpringConstant:
        return positions.springConstant;
    case Slider::RopeLength:
        return positions.ropeLength;
    case Slider::TakeOffSpeed:
        return positions.takeOffSpeed;
    // SimulationSpeed, and any value outside the enum, falls through to the simulation speed's
    // field.
    case Slider::SimulationSpeed:
        break;
    }
    return positions.simulationSpeed;
}

int PositionOf(const SliderPositions& positions, Slider slider) {
    // The cast only lets the lookup be shared; the reference it returns is read here, never
    // written.
    return PositionIn(const_cast<SliderPositions&>(positions), slider);
}

Settings SettingsAt(const SliderPositions& positions) {
    return {.springConstant = springConstantFor(positions.springConstant),
            .ropeLength = ropeLengthFor(positions.ropeLength),
            .takeOffSpeed = takeOffSpeedFor(positions.takeOffSpeed),
            .timeStep = timeStepFor(positions.simulationSpeed)};
}

} // namespace velquor::physics
