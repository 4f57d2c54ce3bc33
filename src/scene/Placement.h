#pragma once
// Where the scene puts a jumper: the column of his simulator and the height of his figure,
// in pixels. The physics speaks in metres; this is where metres become pixels.

#include "physics/Simulation.h"

namespace velquor::scene {

// Horizontal centre of a simulator's column in the scene, in pixels.
constexpr int ColumnX(physics::SimulatorKind kind) {
    return 100 + 200 * physics::indexOf(kind);
}

// A figure height in pixels from a height above the floor in metres: one pixel per
// centimetre, ties to even.
int FigureHeight(double heightAboveFloor);

} // namespace velquor::scene
