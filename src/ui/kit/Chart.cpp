#include "ui/kit/Chart.h"

#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velquor::ui {

QColor CurveColour(physics::SimulatorKind kind) {
    static const std::array<QColor, physics::SimulatorCount> colours{
        QColor(0x00, 0x72, 0xb2), QColor(0xe6, 0x9f, 0x00), QColor(0x00, 0x9e, 0x73),
        QColor(0xd5, 0x5e, 0x00), QColor(0xcc, 0x79, 0xa7)};
    return colours[physics::indexOf(kind)];
}

QColor ReferenceColour() {
    return QColor(0x55, 0x55, 0x55);
}

double TickInterval(double span, double pixels, double leastPixels) {
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    // A plot not laid out yet (no pixels) gets one tick over its span until it is.
    const double wanted = std::isfinite(pixels) && pixels > leastPixels && leastPixels > 0
                              ? span * leastPixels / pixels // the smallest interval allowed
                              : span;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double mantissa : {1.0, 2.0, 5.0})
        if (mantissa * power >= wanted * (1 - 1e-9))
            return mantissa * power;
    return 10 * power;
}

int DecimalsFor(double interval) {
    // 0.5 needs one decimal, 0.25 is never chosen, 20 needs none.
    return std::max(0, static_cast<int>(std::ceil(-std::log10(interval) - 1e-9)));
}

// ---- Axes --------------------------------------------------------------------------------

namespace {

// The largest value an axis shows: far beyond any jump, and its span still finite.
constexpr double LargestAxisValue = 1e300;
// The narrowest span, relative to the ends' size: its ticks' labels still differ in a few
// digits, and adding an interval to a tick still moves it.
constexpr double LeastRelativeSpan = 1e-9;

double ShowableValue(double value) {
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -LargestAxisValue, LargestAxisValue);
}

void SetTicks(QValueAxis& axis, double interval) {
    if (axis.tickInterval() != interval)
        axis.setTickInterval(interval);
    const QString format = QStringLiteral("%.%1f").arg(DecimalsFor(interval));
    if (axis.labelFormat() != format)
        axis.setLabelFormat(format);
}

} // namespace

AxisRange ShowableRange(double from, double to) {
    from = ShowableValue(from);
    to = ShowableValue(to);
    if (from > to)
        std::swap(from, to);
    const double size = std::max(std::abs(from), std::abs(to));
    if (from == to)
        return {from, from + std::max(1.0, size * LeastRelativeSpan)};
    const double least = size * LeastRelativeSpan;
    if (to - from >= least)
        return {from, to};
    const double middle = from / 2 + to / 2;
    return {middle - least / 2, middle + least / 2};
}

void PrepareAxisForSpan(QValueAxis& axis, double span) {
    if (axis.tickInterval() * MostTicks >= span) // false for an interval of 0 or NaN, too
        return;
    axis.setTickInterval(std::isfinite(span) ? span : std::numeric_limits<double>::max());
}

void SetAxisRange(QValueAxis& axis, double from, double to, double pixels, double leastPixels) {
    const AxisRange range = ShowableRange(from, to);
    const double span = range.to - range.from;
    const double interval = std::max(TickInterval(span, pixels, leastPixels), span / MostTicks);
    if (axis.min() != range.from || axis.max() != range.to) {
        // The range changes one end after the other: over the old range and the new
        // together.
        PrepareAxisForSpan(axis, std::max(axis.max(), range.to) - std::min(axis.min(), range.from));
        const double held = axis.tickInterval();
        axis.setRange(range.from, range.to);
        // The new range's labels can move the plot's edges, and the window's answer to that
        // has placed the ticks already, for the plot as it is now.
        if (axis.tickInterval() != held)
            return;
    }
    SetTicks(axis, interval);
}

} // namespace velquor::ui
