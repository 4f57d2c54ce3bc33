#include "ExactJump.h"

#include "Constants.h"

#include <algorithm>
#include <cmath>

namespace velquor::physics {

std::optional<ExactJump> ExactJump::For(SimulatorKind kind, double takeOffSpeed,
                                        double springConstant) {
    ExactJump jump;
    jump.speed_ = takeOffSpeed;
    switch (kind) {
    case SimulatorKind::Earth:
        jump.acceleration_ = EarthAcceleration;
        break;
    case SimulatorKind::Moon:
        jump.acceleration_ = MoonAcceleration;
        break;
    case SimulatorKind::Counterweight:
        jump.acceleration_ = CounterweightAcceleration;
        break;
    case SimulatorKind::Spring: {
        // y'' = -(k/m) y - g about the unstretched end; at rest the spring carries the
        // whole weight, m g / k below it. The floor lies PreStretch below that end, so
        // the jump starts `offset` above the rest point with the take-off speed.
        jump.shape_ = Shape::Oscillation;
        jump.omega_ = static_cast<double>(std::sqrt(springConstant / AstronautMass));
        const double restStretch = static_cast<double>(AstronautMass * Gravity / springConstant);
        jump.offset_ = restStretch - static_cast<double>(SpringCarriedForce / springConstant);
        // Back at the floor after the phase has run through twice the angle between the
        // start and the top.
        jump.flightTime_ = 2 * std::atan2(takeOffSpeed / jump.omega_, jump.offset_) / jump.omega_;
        return jump;
    }
    case SimulatorKind::Rope:
        return std::nullopt;
    }
    jump.flightTime_ = 2 * takeOffSpeed / -jump.acceleration_;
    return jump;
}

double ExactJump::HeightAt(double t) const {
    if (t <= 0 || t >= flightTime_)
        return 0;
    double height = 0;
    if (shape_ == Shape::Parabola) {
        height = speed_ * t + acceleration_ * t * t / 2;
    } else {
        const double fromRest =
            offset_ * std::cos(omega_ * t) + speed_ / omega_ * std::sin(omega_ * t);
        height = fromRest - offset_;
    }
    return std::max(height, 0.0);
}

double ExactJump::VelocityAt(double t) const {
    t = std::clamp(t, 0.0, flightTime_);
    if (shape_ == Shape::Parabola)
        return speed_ + acceleration_ * t;
    return -offset_ * omega_ * std::sin(omega_ * t) + speed_ * std::cos(omega_ * t);
}

double ExactJump::AccelerationAt(double t) const {
    t = std::clamp(t, 0.0, flightTime_);
    if (shape_ == Shape::Parabola)
        return acceleration_;
    const double fromRest = offset_ * std::cos(omega_ * t) + speed_ / omega_ * std::sin(omega_ * t);
    return -omega_ * omega_ * fromRest;
}

double ExactJump::PeakHeight() const {
    if (shape_ == Shape::Parabola)
        return speed_ * speed_ / (-2 * acceleration_);
    const double amplitude = std::hypot(offset_, speed_ / omega_);
    return amplitude - offset_;
}

} // namespace velquor::physics
