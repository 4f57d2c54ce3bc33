#pragma once
// The four parameter sliders, as numbers: the range of positions, the position at
// start-up, the parameter a position sets and how the program writes it. This is the one
// place for those facts, and the conversions below are the only place where a slider
// position becomes a physical value; the window's layout and handlers, the typed-speed
// parser, the accessible values, the runs, the tests and the benchmarks read them here.
//
// Plain numbers, no widgets: which control shows a slider is the window's business
// (src/ui/SliderUnits.cpp). The simulation itself takes SI values (Simulation.h).

#include "Constants.h"
#include "Simulation.h"

#include <array>

namespace velquor::physics {

// Slider positions to parameters, in SI units; each is the double nearest to the exact
// quotient (the steps' bit-exact results start from these values).
// The position itself, in N/m.
constexpr double springConstantFor(int position) {
    return position;
}
// m; the longest rope at the smallest position.
constexpr double ropeLengthFor(int position) {
    return RopeLengthBase - position;
}
// m/s
constexpr double takeOffSpeedFor(int position) {
    return position / TakeOffSpeedPerPosition;
}
// s
constexpr double timeStepFor(int position) {
    return position / TimeStepPerPosition;
}

enum class Slider { SpringConstant, RopeLength, TakeOffSpeed, SimulationSpeed };
inline constexpr int SliderCount = 4;

struct SliderScale {
    Slider slider;
    int minimum;
    int maximum;
    int start; // the position at start-up
    // The parameter a position sets, in SI units: one of the conversions above.
    double (*valueAt)(int position);
    // How the program writes the value: its unit's symbol, the factor from the SI value to
    // that unit (a time step is written in ms), and the decimals of the field beside the
    // slider (NoField for the simulation speed, which has none).
    const char* unit;
    double unitsPerValue;
    int fieldDecimals;
};

inline constexpr int NoField = -1;

inline constexpr SliderScale SpringConstantScale{
    .slider = Slider::SpringConstant,
    .minimum = 30,
    .maximum = 500,
    .start = 327,
    .valueAt = springConstantFor,
    .unit = "N/m",
    .unitsPerValue = 1.0,
    .fieldDecimals = 0,
};
// The rope slider runs from the longest rope at the top (8: 60 m) to the shortest (60: 8 m).
inline constexpr SliderScale RopeLengthScale{
    .slider = Slider::RopeLength,
    .minimum = 8,
    .maximum = 60,
    .start = 8,
    .valueAt = ropeLengthFor,
    .unit = "m",
    .unitsPerValue = 1.0,
    .fieldDecimals = 0,
};
inline constexpr SliderScale TakeOffSpeedScale{
    .slider = Slider::TakeOffSpeed,
    .minimum = 0,
    .maximum = 30,
    .start = 24,
    .valueAt = takeOffSpeedFor,
    .unit = "m/s",
    .unitsPerValue = 1.0,
    .fieldDecimals = 1,
};
inline constexpr SliderScale SimulationSpeedScale{
    .slider = Slider::SimulationSpeed,
    .minimum = 10,
    .maximum = 250,
    .start = 125,
    .valueAt = timeStepFor,
    .unit = "ms",
    .unitsPerValue = 1000.0,
    .fieldDecimals = NoField,
};

inline constexpr std::array<SliderScale, SliderCount> SliderScales{
    SpringConstantScale, RopeLengthScale, TakeOffSpeedScale, SimulationSpeedScale};

static_assert(
    [] {
        for (int i = 0; i < SliderCount; ++i)
            if (static_cast<int>(SliderScales[i].slider) != i)
                return false;
        return true;
    }(),
    "SliderScales lists the sliders in the order of enum Slider");

constexpr const SliderScale& ScaleOf(Slider slider) {
    return SliderScales[static_cast<int>(slider)];
}

// The value a position sets, in the unit the program writes it in.
inline double ShownValueAt(const SliderScale& scale, int position) {
    return scale.valueAt(position) * scale.unitsPerValue;
}

// The four sliders' positions as a run or start-up reads them.
struct SliderPositions {
    int springConstant = 0;
    int ropeLength = 0;
    int takeOffSpeed = 0;
    int simulationSpeed = 0;
};

// The position of one slider among them.
int& PositionIn(SliderPositions& positions, Slider slider);
int PositionOf(const SliderPositions& positions, Slider slider);

// The settings the positions stand for.
Settings SettingsAt(const SliderPositions& positions);

// The positions at start-up.
inline constexpr SliderPositions StartPositions{SpringConstantScale.start, RopeLengthScale.start,
                                                TakeOffSpeedScale.start,
                                                SimulationSpeedScale.start};

} // namespace velquor::physics
