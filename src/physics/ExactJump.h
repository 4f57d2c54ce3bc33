#pragma once
// The exact motion of a jump where one exists in closed form, to compare with what the
// step rule makes of it: the Earth, Moon and counterweight jumps are parabolas, and the
// spring jump is a harmonic oscillation about the point where the spring carries the
// astronaut's whole weight. The rope's swing has no such elementary form.

#include "Simulation.h"

#include <optional>

namespace velquor::physics {

class ExactJump {
  public:
    // Height above the floor at time t after the take-off; 0 once the jump is over.
    double HeightAt(double t) const;
    // Its rate of change, upwards positive, and the rate of that, between the take-off
    // (t = 0) and the landing; outside that span, the value at its nearer end.
    double VelocityAt(double t) const;
    double AccelerationAt(double t) const;
    // When the jumper is back on his floor.
    double FlightTime() const { return flightTime_; }
    double PeakHeight() const;

    // The jump of `kind` at `takeOffSpeed` (m/s) with a spring of `springConstant` N/m;
    // nothing for the rope.
    static std::optional<ExactJump> For(SimulatorKind kind, double takeOffSpeed,
                                        double springConstant);

  private:
    enum class Shape { Parabola, Oscillation };
    Shape shape_ = Shape::Parabola;
    double speed_ = 0;        // take-off speed
    double acceleration_ = 0; // parabola: the constant acceleration
    double omega_ = 0;        // oscillation: angular frequency, sqrt(k / m)
    double offset_ = 0;       // oscillation: height of the floor above the rest point
    double flightTime_ = 0;
};

} // namespace velquor::physics
