#pragma once
// Geometry of the small side view of the rope simulator: a wall, the astronaut lying at
// its foot and the rope from his head up to an anchor on the wall. Plain C++ so that the
// numbers can be checked without a window.

#include "physics/SliderScales.h"

namespace velquor::scene {

struct RopeSetup {
    int ropeLength;      // metres
    double ropeFloor;    // metres of floor the rope's arc covers
    double anchorHeight; // metres from the floor to the anchor
    int bodyWidth;       // pixels
    int headLeft;        // pixels
    int headTop;         // pixels
    int ropeFromX, ropeFromY, ropeToX, ropeToY;
};

// For a rope length in whole metres, within the rope slider's range.
RopeSetup ComputeRopeSetup(double ropeLength);

} // namespace velquor::scene
