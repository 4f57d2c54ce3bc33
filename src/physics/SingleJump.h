#pragma once
// One jump from take-off to landing with the sliders held still, computed by the very
// steps a single run makes, without drawing: for the tests, the benchmarks and any view
// that needs a whole jump's results.

#include "Simulation.h"

namespace velquor::physics {

// The spring and rope sliders held at fixed positions.
class FixedParameters : public LiveParameters {
  public:
    explicit FixedParameters(const SliderPositions& sliders)
        : springConstant_(springConstantFor(sliders.springConstant)),
          ropeLength_(ropeLengthFor(sliders.ropeLength)) {}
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
JumpOutcome JumpToLanding(SimulatorKind kind, const SliderPositions& sliders);

} // namespace velquor::physics
