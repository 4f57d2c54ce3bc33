/*
 * Runs one jump on a fresh Simulation, with the spring constant and rope length held by
 * FixedParameters, stepping as a single run does.
 */
#include "SingleJump.h"

namespace velquor::physics {

JumpOutcome JumpToLanding(SimulatorKind kind, const Settings& settings) {
    const FixedParameters parameters(settings);
    Simulation sim;
    sim.StartSingleRun(kind, settings);
    JumpOutcome outcome;
    // A do-while, because the jumper starts on his floor, where HasLanded may already hold.
    do {
        sim.StepJumper(kind, sim.TimeStep, parameters);
        sim.AddToTotalTime(sim.TimeStep);
        ++outcome.steps;
    } while (!sim.HasLanded(kind));
    outcome.flightTime = sim.TotalTime;
    outcome.height = sim.HeightAboveFloor(kind, sim.jumper(kind).Peak);
    outcome.state = sim.jumper(kind);
    return outcome;
}

} // namespace velquor::physics
