#pragma once
// The process-wide simulation values and the five jump models.
//
// Plain C++: nothing here knows of a window or of pixels. The Spring and Rope steps read
// the current spring constant and rope length at the start of every step; they reach them
// through LiveParameters, which the window implements and tests replace.
//
// In the program every value of Simulation is written only by the steps and by the named
// functions under "Writers" below, which the window and the runs call; tests set values
// directly to reach a state.

#include <array>
#include <limits>

// The step rules evaluate every right-hand side at x86 extended precision and round once
// when they store a double; the bit-exact results of the jumps depend on it.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the jump models need long double with a 64-bit significand (x86 extended "
              "precision): the steps evaluate at that precision and the bit-exact results "
              "depend on it");

namespace velquor::physics {

enum class SimulatorKind { Earth, Moon, Spring, Counterweight, Rope };

inline constexpr int SimulatorCount = 5;
inline constexpr std::array<SimulatorKind, SimulatorCount> AllKinds{
    SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring, SimulatorKind::Counterweight,
    SimulatorKind::Rope};

constexpr int indexOf(SimulatorKind kind) {
    return static_cast<int>(kind);
}

// One simulator's state in the kind's own coordinate (see HeightAboveFloor).
struct JumperState {
    double Position = 0;
    double Velocity = 0;
    double Acceleration = 0;
    double Peak = 0;
};

// The two parameters a step reads afresh each time, so that a change during a run takes
// effect at the next step.
class LiveParameters {
  public:
    virtual ~LiveParameters() = default;
    virtual double springConstant() const = 0; // N/m
    virtual double ropeLength() const = 0;     // m
};

// How far above his floor a jumper of `kind` counts as landed (HasLanded), in m.
long double LandingMarginOf(SimulatorKind kind);

// Where the rope jumper rests against the wall: RopeLength x arcsin(1/6), as an arc
// length, at extended precision.
long double RopeFloorFor(double ropeLength);

// The spring's and the rope's right-hand sides: the jumper's acceleration at `position` (m
// from his rest on the Earth's floor, or along the rope's arc), computed at extended
// precision and rounded once, as the steps store it.
double SpringAccelerationAt(double springConstant, long double position);
double RopeAccelerationAt(double ropeLength, long double position);

// The pre-stretch at which the spring carries five sixths of the astronaut's weight, for
// a spring constant in N/m; the double nearest to the exact quotient.
double PreStretchFor(double springConstant);

// The four settings a run reads at its start, in SI units. Where they come from (the
// sliders, SliderScales.h) is not the simulation's business.
struct Settings {
    double springConstant = 0; // N/m
    double ropeLength = 0;     // m
    double takeOffSpeed = 0;   // m/s
    double timeStep = 0;       // s per step of a single run
};

// The joint run's step: the single step times the number of jumpers it advances (each one
// in turn covers that time), evaluated at extended precision.
double JointTimeStep(int jumpers, double singleStep);

struct Simulation {
    double TakeOffSpeed = 0;     // m/s
    double TimeStep = 0;         // s per step of a single run
    double SpringConstant = 0;   // N/m
    double PreStretch = 0;       // m, follows the spring-constant slider at once
    double ActivePreStretch = 0; // m, the pre-stretch the scene and the spring step use
    double RopeLength = 0;       // m
    double TotalTime = 0;        // s, simulated time of the current single run
    std::array<JumperState, SimulatorCount> Jumpers{};

    JumperState& jumper(SimulatorKind kind) { return Jumpers[indexOf(kind)]; }
    const JumperState& jumper(SimulatorKind kind) const { return Jumpers[indexOf(kind)]; }

    // RopeLength x arcsin(1/6), at extended precision; never stored.
    long double RopeFloor() const;

    // Position, Velocity := TakeOffSpeed and Peak of a jump's start; Acceleration is left
    // alone because the first step writes it.
    void SetStartState(SimulatorKind kind);

    // ---- Writers: each sets the values one occasion changes -------------------------

    // Window creation: the spring constant and time step of the settings at start-up.
    void SetCreationValues(double springConstant, double timeStep);
    // The window's first activation: the rope, the active pre-stretch and the spring
    // constant, TotalTime 0, and every jumper at its start state. TakeOffSpeed and
    // PreStretch keep their initial 0 until their setting first changes or a run sets
    // them, so the spring's jumper stands on ActivePreStretch instead.
    void SetStartUpState(double springConstant, double ropeLength);

    // A setting changed. The spring constant itself is not stored here: the spring step
    // reads it afresh (LiveParameters); what changes at once is the pre-stretch that goes
    // with it (PreStretch, not yet ActivePreStretch), and the jumper stands on it. A new
    // rope length likewise puts the rope's jumper on his new floor.
    void ChooseSpringConstant(double springConstant);
    void ChooseRopeLength(double ropeLength);
    void ChooseTakeOffSpeed(double takeOffSpeed);
    void ChooseTimeStep(double timeStep);

    // An info panel closed. The spring's pre-stretch becomes the active one, and its
    // jumper stands on it unless he is in the air; the rope takes the chosen length.
    void SpringPanelClosed(bool jumperInFlight);
    void RopePanelClosed(double ropeLength);

    // A run starts: the parameters it uses from the settings, then the start state of
    // `kind` (a single run) or of every jumper (the joint run).
    void StartSingleRun(SimulatorKind kind, const Settings& settings);
    void StartJointRun(const Settings& settings);
    // A single run's step is done: TotalTime grows by dt.
    void AddToTotalTime(double dt);

    // ---- Steps -------------------------------------------------------------------------

    // Advances one step of dt seconds and returns the Position before the step. The
    // Spring step first takes over PreStretch and the spring constant, the Rope step the
    // rope length.
    double StepJumper(SimulatorKind kind, double dt, const LiveParameters& parameters);
    bool HasLanded(SimulatorKind kind) const;
    double HeightAboveFloor(SimulatorKind kind, double position) const;
};

} // namespace velquor::physics
