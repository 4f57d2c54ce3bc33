#pragma once
// What the diagram draws, apart from drawing it: the quantity over time it shows, where
// the peak labels go so that nothing covers
// them, and the names that tell several jumps of one simulator apart.

#include "physics/ExactJump.h"
#include "run/JumpRecorder.h"
#include "ui/diagram/Downsample.h"
#include "ui/kit/Chart.h"

#include <QColor>
#include <QCoreApplication>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace velquor::ui {

// The three views of a jump: height, velocity and acceleration over time.
enum class Quantity { Height, Velocity, Acceleration };
inline constexpr Quantity AllQuantities[] = {Quantity::Height, Quantity::Velocity,
                                             Quantity::Acceleration};

struct DiagramText {
    Q_DECLARE_TR_FUNCTIONS(DiagramText)
};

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
