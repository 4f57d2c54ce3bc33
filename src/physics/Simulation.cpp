/*
 * Holds the values the jump models share and steps each jumper by the semi-implicit Euler rule:
 * first the new acceleration, then the velocity from it, then the position from the new velocity.
 * Each right-hand side is evaluated in long double and rounded once by store. The writers set what
 * an occasion changes, StepJumper reads the spring constant and rope length afresh through
 * LiveParameters, and HasLanded and HeightAboveFloor measure a position against its kind's floor:
 * the spring's pre-stretch below zero, RopeFloor for the rope, 0 for the others.
 */
#include "Simulation.h"

#include "Constants.h"

#include <cmath>

namespace velquor::physics {

namespace {

using Extended = long double;

// Rounds an extended-precision right-hand side once, as the step rules store it.
inline double store(Extended value) {
    // The only rounding; callers build the whole expression in Extended before it reaches here.
    return static_cast<double>(value);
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
    // Velocity first, so the position below moves with the updated velocity; the other order would
    // be explicit Euler and change every result. Example: v = 5, a = -10, dt = 0.1 gives v = 4,
    // then x = 0 + 0.4 = 0.4.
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

long double LandingMarginOf(SimulatorKind kind) {
    switch (kind) {
    case SimulatorKind::Spring:
        return LandingMarginSpring;
    case SimulatorKind::Rope:
        return LandingMarginRope;
    default:
        return LandingMarginFree;
    }
}

// The stiffer the spring, the smaller the pre-stretch; the quotient is rounded once by store.
double PreStretchFor(double springConstant) {
    return store(SpringCarriedForce / springConstant);
}

double JointTimeStep(int jumpers, double singleStep) {
    return store(static_cast<Extended>(jumpers) * singleStep);
}

// The position is measured from the spring's unstretched end, so the spring's pull -(k/m) x and
// gravity add; the acceleration is zero at x = -m g / k, where the spring carries the whole
// weight.
double SpringAccelerationAt(double springConstant, long double position) {
    return store(-(Extended{springConstant} / AstronautMass) * position - Gravity);
}

// The position is an arc length, so position / ropeLength is the swing angle in radians, and the
// pull along the arc is -g times its sine.
double RopeAccelerationAt(double ropeLength, long double position) {
    return store(std::sin(position / ropeLength) * -Gravity);
}

long double RopeFloorFor(double ropeLength) {
    // Left in long double so the landing test and the floor clamp compare against the unrounded
    // floor.
    return Extended{ropeLength} * RopeRestAngle;
}

long double Simulation::RopeFloor() const {
    return RopeFloorFor(RopeLength);
}

void Simulation::SetStartState(SimulatorKind kind) {
    JumperState& s = jumper(kind);
    s.Velocity = TakeOffSpeed;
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

void Simulation::SetCreationValues(double springConstant, double timeStep) {
    SpringConstant = springConstant;
    TimeStep = timeStep;
}

// PreStretch is still 0 here, so the spring's jumper skips SetStartState, which would put him at
// -PreStretch, and stands on ActivePreStretch; his Peak is left as it is.
void Simulation::SetStartUpState(double springConstant, double ropeLength) {
    RopeLength = ropeLength;
    ActivePreStretch = PreStretchFor(springConstant);
    SpringConstant = springConstant;
    TotalTime = 0;
    for (SimulatorKind kind : AllKinds) {
        if (kind != SimulatorKind::Spring)
            SetStartState(kind);
    }
    JumperState& spring = jumper(SimulatorKind::Spring);
    spring.Velocity = TakeOffSpeed;
    spring.Position = -ActivePreStretch;
}

void Simulation::ChooseSpringConstant(double springConstant) {
    // Only PreStretch follows at once; ActivePreStretch waits for the panel to close or the next
    // spring step, while the jumper already stands on the new floor.
    PreStretch = PreStretchFor(springConstant);
    jumper(SimulatorKind::Spring).Position = -PreStretch;
}

void Simulation::ChooseRopeLength(double ropeLength) {
    RopeLength = ropeLength;
    jumper(SimulatorKind::Rope).Position = store(RopeFloor());
}

void Simulation::ChooseTakeOffSpeed(double takeOffSpeed) {
    TakeOffSpeed = takeOffSpeed;
}

void Simulation::ChooseTimeStep(double timeStep) {
    TimeStep = timeStep;
}

void Simulation::SpringPanelClosed(bool jumperInFlight) {
    ActivePreStretch = PreStretch;
    // A jumper in the air stays there: putting him on the floor would end his jump
    // early, with results that look like a clean jump.
    if (!jumperInFlight)
        jumper(SimulatorKind::Spring).Position = -ActivePreStretch;
}

void Simulation::RopePanelClosed(double ropeLength) {
    RopeLength = ropeLength;
}

void Simulation::StartSingleRun(SimulatorKind kind, const Settings& settings) {
    // A single run takes over only its own kind's parameter; the spring constant itself is not
    // stored, as the step reads it afresh.
    if (kind == SimulatorKind::Spring)
        PreStretch = PreStretchFor(settings.springConstant);
    if (kind == SimulatorKind::Rope)
        RopeLength = settings.ropeLength;
    TakeOffSpeed = settings.takeOffSpeed;
    TimeStep = settings.timeStep;
    TotalTime = 0;
    SetStartState(kind);
}

void Simulation::StartJointRun(const Settings& settings) {
    TimeStep = settings.timeStep;
    PreStretch = PreStretchFor(settings.springConstant);
    TakeOffSpeed = settings.takeOffSpeed;
    RopeLength = settings.ropeLength;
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
        // Taken over first, so the floor below and HeightAboveFloor use the same pre-stretch that
        // HasLanded reads from PreStretch.
        ActivePreStretch = PreStretch;
        SpringConstant = parameters.springConstant();
        s.Acceleration = SpringAccelerationAt(SpringConstant, s.Position);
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
        s.Acceleration = RopeAccelerationAt(RopeLength, s.Position);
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

// Landed means strictly below the floor plus the kind's margin, tested against the position as the
// last step left it.
bool Simulation::HasLanded(SimulatorKind kind) const {
    const double position = jumper(kind).Position;
    switch (kind) {
    case SimulatorKind::Spring:
        return position < -Extended{PreStretch} + LandingMarginOf(kind);
    case SimulatorKind::Rope:
        return position < RopeFloor() + LandingMarginOf(kind);
    default:
        return position < LandingMarginOf(kind);
    }
}

// Example: with ActivePreStretch 0.5 m, a spring position of -0.2 m is 0.3 m above the floor; for
// the parabola kinds the position already is the height.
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
