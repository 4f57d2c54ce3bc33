#pragma once
// What every chart of the program shares: the simulators' colours, and axes whose ticks
// fit the pixels they have (the diagram, the study's two charts).

#include "physics/Simulation.h"

#include <QColor>

class QValueAxis;

namespace velquor::ui {

// Each simulator's colour wherever the program draws its curves: Okabe and Ito's palette,
// which readers with any common colour vision deficiency can tell apart (its yellow, too
// pale on white, is left out). The Moon's exact jump, the reference, is drawn in grey.
QColor CurveColour(physics::SimulatorKind kind);
QColor ReferenceColour();

// The tick interval from 1, 2 or 5 times a power of ten that puts ticks at least
// `leastPixels` apart over `pixels` pixels showing `span` units; and how many decimals its
// labels need.
double TickInterval(double span, double pixels, double leastPixels);
int DecimalsFor(double interval);

// ---- Axes -------------------------------------------------------------------------------
// Qt Charts lays out one tick per interval over an axis's range as soon as either changes:
// a range set wide while the interval is still that of a narrow one (a zoom reset, a study
// at a new speed, a file of huge values) builds a tick for every old interval, hundreds of
// thousands of them. Every axis is therefore set here, range and interval together.

// More ticks than any screen has room for: an axis never holds more.
inline constexpr int MostTicks = 200;

// A range an axis can show: both ends finite (an infinite end is the largest value an axis
// shows, a NaN end 0), the lower first, and wider than its ends' precision, so that ticks
// can be told apart: a single value is shown from itself to 1 above it, a sliver too narrow
// for the digits of its ends is widened about its middle.
struct AxisRange {
    double from = 0, to = 1;
};
AxisRange ShowableRange(double from, double to);

// Shows `from` to `to` (as ShowableRange makes them) on the axis with ticks TickInterval
// apart for `pixels` pixels, `leastPixels` at least between two, and labels with the
// decimals they need: first, where the axis's own interval would leave more than
// MostTicks over the old and the new range together, an interval as wide as both, then the
// range, then its interval.
void SetAxisRange(QValueAxis& axis, double from, double to, double pixels, double leastPixels);
// Before the axis's range changes to one `span` wide that holds the old range (a zoom out,
// or the old range and the new together): an interval as wide as that span, where the
// axis's own would leave more than MostTicks on it, until the right one is set.
void PrepareAxisForSpan(QValueAxis& axis, double span);

} // namespace velquor::ui
