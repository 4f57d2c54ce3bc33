#include "Simulation.h"

#include "Constants.h"

#include <cmath>

namespace velquor::physics {

namespace {

using Extended = long double;

// Rounds an extended-precision right-hand side once, as the step rules store it.
inline double store(Extended value) {
    return static_cast<double>(value);
}

Extended landingMargin(SimulatorKind kind) {
    switch (kind) {
    case SimulatorKind::Spring:
        return LandingMarginSpring;
    case SimulatorKind::Rope:
        return LandingMarginRope;
    default:
        return LandingMarginFree;
    }
}

double constantAcceleration(SimulatorKind kind) {
    switch (kind) {
    case SimulatorKind::Moon:
        return MoonAcceleration;
    case SimulatorKind::Counterweight:
        return CounterweightAcceleration;
    default:
        return EarthAcceleration;
    }
}

// Velocity from the new acceleration, then Position from the new velocity.
inline double advance(JumperState& s, double dt) {
    s.Velocity = store(Extended{s.Acceleration} * dt + s.Velocity);
    const double previous = s.Position;
    s.Position = store(Extended{s.Velocity} * dt + s.Position);
    return previous;
}

inline void followPeak(JumperState& s) {
    if (s.Position > s.Peak)
        s.Peak = s.Position;
}

} // namespace

double springConstantFor(int position) {
    return position;
}
double launchSpeedFor(int position) {
    return position / LaunchSpeedPerPosition;
}
double timeStepFor(int position) {
    return position / TimeStepPerPosition;
}
double preStretchFor(int springConstantPosition) {
    return store(SpringCarriedForce / springConstantPosition);
}
double ropeLengthFor(int ropePosition) {
    return RopeLengthBase - ropePosition;
}

long double RopeFloorFor(double ropeLength) {
    return Extended{ropeLength} * RopeRestAngle;
}

long double Simulation::RopeFloor() const {
    return RopeFloorFor(RopeLength);
}

void Simulation::SetStartState(SimulatorKind kind) {
    JumperState& s = jumper(kind);
    s.Velocity = LaunchSpeed;
    switch (kind) {
    case SimulatorKind::Spring:
        s.Position = -PreStretch;
        s.Peak = -PreStretch;
        break;
    case SimulatorKind::Rope:
        s.Position = store(RopeFloor());
        s.Peak = 0;
        break;
    default:
        s.Position = 0;
        s.Peak = 0;
        break;
    }
}

void Simulation::SetCreationValues(int springConstantPosition, int simulationSpeedPosition) {
    SpringConstant = springConstantFor(springConstantPosition);
    TimeStep = timeStepFor(simulationSpeedPosition);
}

void Simulation::SetStartUpState(int springConstantPosition, int ropeLengthPosition) {
    RopeLength = ropeLengthFor(ropeLengthPosition);
    ActivePreStretch = preStretchFor(springConstantPosition);
    SpringConstant = springConstantFor(springConstantPosition);
    TotalTime = 0;
    for (SimulatorKind kind : AllKinds) {
        if (kind != SimulatorKind::Spring)
            SetStartState(kind);
    }
    JumperState& spring = jumper(SimulatorKind::Spring);
    spring.Velocity = LaunchSpeed;
    spring.Position = -ActivePreStretch;
}

void Simulation::SpringConstantSliderMoved(int position) {
    PreStretch = preStretchFor(position);
    jumper(SimulatorKind::Spring).Position = -PreStretch;
}

void Simulation::RopeLengthSliderMoved(int position) {
    RopeLength = ropeLengthFor(position);
    jumper(SimulatorKind::Rope).Position = store(RopeFloor());
}

void Simulation::TakeOffSpeedSliderMoved(int position) {
    LaunchSpeed = launchSpeedFor(position);
}

void Simulation::SimulationSpeedSliderMoved(int position) {
    TimeStep = timeStepFor(position);
}

void Simulation::SpringPanelClosed(bool jumperInFlight) {
    ActivePreStretch = PreStretch;
    // A jumper in the air stays there: putting him on the floor would end his jump
    // early, with results that look like a clean jump.
    if (!jumperInFlight)
        jumper(SimulatorKind::Spring).Position = -ActivePreStretch;
}

void Simulation::RopePanelClosed(int ropeLengthPosition) {
    RopeLength = ropeLengthFor(ropeLengthPosition);
}

void Simulation::StartSingleRun(SimulatorKind kind, const SliderPositions& sliders) {
    if (kind == SimulatorKind::Spring)
        PreStretch = preStretchFor(sliders.springConstant);
    if (kind == SimulatorKind::Rope)
        RopeLength = ropeLengthFor(sliders.ropeLength);
    LaunchSpeed = launchSpeedFor(sliders.takeOffSpeed);
    TimeStep = timeStepFor(sliders.simulationSpeed);
    TotalTime = 0;
    SetStartState(kind);
}

void Simulation::StartJointRun(const SliderPositions& sliders) {
    TimeStep = timeStepFor(sliders.simulationSpeed);
    PreStretch = preStretchFor(sliders.springConstant);
    LaunchSpeed = launchSpeedFor(sliders.takeOffSpeed);
    RopeLength = ropeLengthFor(sliders.ropeLength);
    for (SimulatorKind kind : AllKinds)
        SetStartState(kind); // every jumper, ticked or not, back on its floor
}

void Simulation::AddToTotalTime(double dt) {
    TotalTime = store(Extended{TotalTime} + dt);
}

double Simulation::StepJumper(SimulatorKind kind, double dt, const LiveParameters& parameters) {
    JumperState& s = jumper(kind);
    switch (kind) {
    case SimulatorKind::Spring: {
        ActivePreStretch = PreStretch;
        SpringConstant = parameters.springConstant();
        s.Acceleration = store(-(Extended{SpringConstant} / AstronautMass) * s.Position - Gravity);
        const double previous = advance(s, dt);
        // The spring clamps to its floor before it follows the peak.
        const Extended floor = -Extended{ActivePreStretch};
        if (s.Position < floor)
            s.Position = store(floor);
        followPeak(s);
        return previous;
    }
    case SimulatorKind::Rope: {
        RopeLength = parameters.ropeLength();
        s.Acceleration = store(std::sin(Extended{s.Position} / RopeLength) * -Gravity);
        const double previous = advance(s, dt);
        followPeak(s);
        const Extended floor = RopeFloor();
        if (floor > s.Position)
            s.Position = store(floor);
        return previous;
    }
    default: {
        s.Acceleration = constantAcceleration(kind);
        const double previous = advance(s, dt);
        followPeak(s);
        if (s.Position < 0)
            s.Position = 0;
        return previous;
    }
    }
}

bool Simulation::HasLanded(SimulatorKind kind) const {
    const double position = jumper(kind).Position;
    switch (kind) {
    case SimulatorKind::Spring:
        return position < -Extended{PreStretch} + landingMargin(kind);
    case SimulatorKind::Rope:
        return position < RopeFloor() + landingMargin(kind);
    default:
        return position < landingMargin(kind);
    }
}

double Simulation::HeightAboveFloor(SimulatorKind kind, double position) const {
    switch (kind) {
    case SimulatorKind::Spring:
        return store(Extended{position} + ActivePreStretch);
    case SimulatorKind::Rope:
        return store(position - RopeFloor());
    default:
        return position;
    }
}

} // namespace velquor::physics
