#include "scene/Placement.h"

#include <cmath>

namespace velquor::scene {

int FigureHeight(double heightAboveFloor) {
    // The product is exact in long double; nearbyint rounds ties to even in the default
    // rounding mode.
    return static_cast<int>(std::nearbyint(100.0L * heightAboveFloor));
}

} // namespace velquor::scene
