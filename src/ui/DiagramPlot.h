#pragma once
// What the diagram draws, apart from drawing it: the quantity over time it shows, the
// tick interval that fits its axes, where the peak labels go so that nothing covers
// them, and the names that tell several jumps of one simulator apart.

#include "Downsample.h"
#include "physics/ExactJump.h"
#include "run/JumpRecorder.h"

#include <QColor>
#include <QCoreApplication>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QValueAxis;

namespace velquor::ui {

// The three views of a jump: height, velocity and acceleration over time.
enum class Quantity { Height, Velocity, Acceleration };
inline constexpr Quantity AllQuantities[] = {Quantity::Height, Quantity::Velocity,
                                             Quantity::Acceleration};

struct DiagramText {
    Q_DECLARE_TR_FUNCTIONS(DiagramText)
};

// Each simulator's colour wherever the program draws its curves: Okabe and Ito's palette,
// which readers with any common colour vision deficiency can tell apart (its yellow, too
// pale on white, is left out). The Moon's exact jump, the reference, is drawn in grey.
QColor CurveColour(physics::SimulatorKind kind);
QColor ReferenceColour();

QString QuantityName(Quantity quantity); // "Höhe"
QString AxisTitle(Quantity quantity);    // "Höhe in m"
QString UnitOf(Quantity quantity);       // "m"

// The recorded value of a sample, and the exact one at time t.
double ValueOf(const run::JumpSample& sample, Quantity quantity);
double ExactValueOf(const physics::ExactJump& exact, Quantity quantity, double t);
// The member of a sample that holds the quantity, for code that walks many samples.
SampleMember MemberOf(Quantity quantity);

// The recorded value at time t: the sample of the last step at or before t (the value
// the program computed there, not an interpolation), or nothing outside the flight.
std::optional<double> RecordedValueAt(const run::JumpSamples& samples, Quantity quantity, double t);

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

// A label wants a place near its anchor (a curve's peak marker), at least `clearance` away
// from it (the marker's radius and a little air).
struct LabelWish {
    QPointF anchor;
    QSizeF size;
    double clearance = 6;
};
// Places each label near its anchor where it overlaps no label placed before it and no
// obstacle (the markers), stays inside `bounds`, and is crossed by as few curve segments
// as possible; nearer places win among equals. The highest anchor is placed first.
// Returns the rectangles in the order of `wishes`.
std::vector<QRectF> PlaceLabels(const std::vector<LabelWish>& wishes,
                                const std::vector<QRectF>& obstacles,
                                const std::vector<std::vector<QPointF>>& curves,
                                const QRectF& bounds);
// How many segments of the polyline run through the rectangle.
int CrossingsOf(const std::vector<QPointF>& curve, const QRectF& rect);

// The names of jumps drawn together: the simulator's name, and where two or more jumps of
// one simulator are drawn, the settings in which they differ ("Schraubenfeder, k = 30 N/m")
// or, where none does, the row's number ("Mond (Nr. 3)").
QString SpeedText(double speed, const QLocale& locale); // "v₀ = 2,4 m/s"
// The Moon's exact jump at that take-off speed, the reference in every view.
QString MoonReferenceName(double speed, const QLocale& locale);
QStringList CurveNames(const std::vector<const run::JumpRecord*>& records, const QLocale& locale);

} // namespace velquor::ui
