#pragma once
// One jump from take-off to landing with the settings held still, computed by the very
// steps a single run makes, without drawing: for the tests, the benchmarks and any view
// that needs a whole jump's results.

#include "Simulation.h"

namespace velquor::physics {

// The spring constant and rope length held still through the jump.
class FixedParameters : public LiveParameters {
  public:
    explicit FixedParameters(const Settings& settings)
        : springConstant_(settings.springConstant), ropeLength_(settings.ropeLength) {}
    double springConstant() const override { return springConstant_; }
    double ropeLength() const override { return ropeLength_; }

  private:
    double springConstant_;
    double ropeLength_;
};

struct JumpOutcome {
    int steps = 0;
    double flightTime = 0; // every step counted, the landing step included
    double height = 0;     // the highest point above the floor
    JumperState state;     // as it landed
};

// Sets the values as a single run does at its start, then steps to the landing.
JumpOutcome JumpToLanding(SimulatorKind kind, const Settings& settings);

} // namespace velquor::physics
