/*
 * Translates a quantity into its name, unit, axis title and sample member, and reads its value
 * from a recorded or exact jump. It also places labels near curve points by scoring fixed
 * candidate rectangles against the chart bounds, labels already placed and the curves' polylines,
 * and it names curves so that jumps of one simulator can be told apart. PlaceLabels depends on
 * CandidatesAround and CrossingsOf, and CurveNames depends on DifferingSettings.
 */
#include "ui/diagram/DiagramPlot.h"

#include "run/NumberText.h"
#include "ui/kit/ColumnTable.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace velquor::ui {

QString QuantityName(Quantity quantity) {
    switch (quantity) {
    case Quantity::Height:
        return DiagramText::tr("Höhe");
    case Quantity::Velocity:
        return DiagramText::tr("Geschwindigkeit");
    case Quantity::Acceleration:
        return DiagramText::tr("Beschleunigung");
    }
    // Each enumerator returns inside the switch, so this empty string is reached only for a value
    // outside them.
    return {};
}

QString UnitOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::Height:
        return QStringLiteral("m");
    case Quantity::Velocity:
        return QStringLiteral("m/s");
    case Quantity::Acceleration:
        return QStringLiteral("m/s²");
    }
    return {};
}

QString AxisTitle(Quantity quantity) {
    return DiagramText::tr("%1 in %2").arg(QuantityName(quantity), UnitOf(quantity));
}

SampleMember MemberOf(Quantity quantity) {
    switch (quantity) {
    case Quantity::Velocity:
        return &run::JumpSample::velocity;
    case Quantity::Acceleration:
        return &run::JumpSample::acceleration;
    case Quantity::Height:
        break;
    }
    // Height and any value the switch does not list read the height member, so the result is never
    // null.
    return &run::JumpSample::height;
}

double ValueOf(const run::JumpSample& sample, Quantity quantity) {
    return sample.*MemberOf(quantity);
}

double ExactValueOf(const physics::ExactJump& exact, Quantity quantity, double t) {
    switch (quantity) {
    case Quantity::Velocity:
        return exact.VelocityAt(t);
    case Quantity::Acceleration:
        return exact.AccelerationAt(t);
    case Quantity::Height:
        break;
    }
    // As in MemberOf, height is the fallback for every value that is not velocity or acceleration.
    return exact.HeightAt(t);
}

// Gives the value of the last sample at or before t. This needs samples sorted by time for
// upper_bound. For samples at 0, 0.01 and 0.02, t = 0.015 finds 0.02 and steps back to 0.01. t =
// 0.02 finds end() and steps back to the last sample. A t outside the recorded span, or no
// samples, gives nullopt.
std::optional<double> RecordedValueAt(const run::JumpSamples& samples, Quantity quantity,
                                      double t) {
    if (samples.empty() || t < samples.front().time || t > samples.back().time)
        return std::nullopt;
    const auto after =
        std::upper_bound(samples.begin(), samples.end(), t,
                         [](double time, const run::JumpSample& s) { return time < s.time; });
    return ValueOf(*std::prev(after), quantity);
}

// ---- Labels ------------------------------------------------------------------------------

namespace {

// A cheap bounding-box test rejects far segments first. An endpoint inside counts as a crossing.
// Otherwise the segment must cut one of the four edges.
bool SegmentCrosses(const QPointF& a, const QPointF& b, const QRectF& rect) {
    if (std::max(a.x(), b.x()) < rect.left() || std::min(a.x(), b.x()) > rect.right() ||
        std::max(a.y(), b.y()) < rect.top() || std::min(a.y(), b.y()) > rect.bottom())
        return false;
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const std::array<QLineF, 4> edges{
        QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.topRight(), rect.bottomRight()),
        QLineF(rect.bottomRight(), rect.bottomLeft()), QLineF(rect.bottomLeft(), rect.topLeft())};
    return std::any_of(edges.begin(), edges.end(), [&](const QLineF& edge) {
        return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

// The places tried around an anchor, nearest first: beside the marker above, to either
// side, below, then higher and higher above it (stacked over other labels).
std::vector<QRectF> CandidatesAround(const LabelWish& wish) {
    // This yields 8 nearby places and then 6 levels of 3 stacked places, 26 in all. Their index
    // order is the distance penalty that PlaceLabels adds.
    const double gap = wish.clearance;
    const double w = wish.size.width(), h = wish.size.height();
    const QPointF p = wish.anchor;
    std::vector<QRectF> places;
    const auto at = [&](double left, double top) { places.emplace_back(left, top, w, h); };
    at(p.x() - w / 2, p.y() - gap - h); // above
    at(p.x() + gap, p.y() - gap - h);   // above right
    at(p.x() - gap - w, p.y() - gap - h);
    at(p.x() + gap, p.y() - h / 2); // right
    at(p.x() - gap - w, p.y() - h / 2);
    at(p.x() + gap, p.y() + gap); // below right
    at(p.x() - gap - w, p.y() + gap);
    at(p.x() - w / 2, p.y() + gap);
    for (int level = 1; level <= 6; ++level) {
        const double top = p.y() - gap - h - level * (h + 2);
        at(p.x() - w / 2, top);
        at(p.x() + gap, top);
        at(p.x() - gap - w, top);
    }
    return places;
}

} // namespace

// Counts the segments of the polyline that touch or cross rect. A curve with fewer than two points
// counts 0.
int CrossingsOf(const std::vector<QPointF>& curve, const QRectF& rect) {
    int crossings = 0;
    for (std::size_t i = 1; i < curve.size(); ++i)
        crossings += SegmentCrosses(curve[i - 1], curve[i], rect);
    return crossings;
}

std::vector<QRectF> PlaceLabels(const std::vector<LabelWish>& wishes,
                                const std::vector<QRectF>& obstacles,
                                const std::vector<std::vector<QPointF>>& curves,
                                const QRectF& bounds) {
    std::vector<std::size_t> order(wishes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Labels are placed from the topmost anchor down, so higher anchors choose first. stable_sort
    // keeps the input order among equal heights.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return wishes[a].anchor.y() < wishes[b].anchor.y();
    });

    std::vector<QRectF> placed(wishes.size());
    std::vector<QRectF> taken = obstacles;
    for (const std::size_t i : order) {
        const std::vector<QRectF> candidates = CandidatesAround(wishes[i]);
        double best = std::numeric_limits<double>::infinity();
        // The index share c/26 stays below 1. So candidate 3 with one crossing (about 1.12) loses
        // to candidate 20 with none (about 0.77).
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const QRectF& rect = candidates[c];
            // An overlap or a label outside the chart is worse than any number of curves
            // running through it; each crossing is worse than any distance.
            double cost = static_cast<double>(c) / candidates.size();
            if (!bounds.contains(rect))
                cost += 1e6;
            for (const QRectF& other : taken)
                if (other.intersects(rect))
                    cost += 1e4;
            for (const std::vector<QPointF>& curve : curves)
                cost += CrossingsOf(curve, rect);
            // The strict comparison keeps the earliest of equally cheap places. The first
            // candidate always beats infinity, so placed[i] is always set, even where every place
            // overlaps or leaves the bounds.
            if (cost < best) {
                best = cost;
                placed[i] = rect;
            }
        }
        // Each placed label becomes an obstacle for the labels placed after it.
        taken.push_back(placed[i]);
    }
    return placed;
}

// ---- Names -------------------------------------------------------------------------------

QString SpeedText(double speed, const QLocale& locale) {
    return DiagramText::tr("v₀ = %1 m/s").arg(run::SixDigitsText(speed, locale));
}

QString MoonReferenceName(double speed, const QLocale& locale) {
    return DiagramText::tr("Mond exakt, %1").arg(SpeedText(speed, locale));
}

namespace {

// The settings in which the jumps of one simulator differ, each as "k = 30 N/m".
QStringList DifferingSettings(const run::JumpRecord& record,
                              const std::vector<const run::JumpRecord*>& sameKind,
                              const QLocale& locale) {
    // True where any jump of the same simulator has a different value than record. The record
    // itself is in sameKind and never differs from itself.
    const auto differ = [&](auto value) {
        return std::any_of(sameKind.begin(), sameKind.end(),
                           [&](const run::JumpRecord* r) { return value(*r) != value(record); });
    };
    QStringList parts;
    if (differ([](const run::JumpRecord& r) { return r.settings.takeOffSpeed; }))
        parts << SpeedText(record.settings.takeOffSpeed, locale);
    if (differ([](const run::JumpRecord& r) { return r.settings.timeStep; }))
        parts << DiagramText::tr("Δt = %1 ms")
                     .arg(run::SixDigitsText(record.settings.timeStep * 1000, locale));
    // The spring constant is compared only for spring jumps and the rope length only for rope
    // jumps, since the other simulators do not use them.
    if (record.kind == physics::SimulatorKind::Spring &&
        differ([](const run::JumpRecord& r) { return r.settings.springConstant; }))
        parts << DiagramText::tr("k = %1 N/m")
                     .arg(run::RoundedText(record.settings.springConstant, 0, locale));
    if (record.kind == physics::SimulatorKind::Rope &&
        differ([](const run::JumpRecord& r) { return r.settings.ropeLength; }))
        parts << DiagramText::tr("L = %1 m")
                     .arg(run::SixDigitsText(record.settings.ropeLength, locale));
    return parts;
}

} // namespace

// Names come out in the same order as records, one each. Every record pointer is dereferenced, so
// none may be null.
QStringList CurveNames(const std::vector<const run::JumpRecord*>& records, const QLocale& locale) {
    std::map<physics::SimulatorKind, std::vector<const run::JumpRecord*>> byKind;
    for (const run::JumpRecord* r : records)
        byKind[r->kind].push_back(r);
    QStringList names;
    for (const run::JumpRecord* r : records) {
        const std::vector<const run::JumpRecord*>& sameKind = byKind[r->kind];
        QString name = SimulatorName(r->kind);
        // A simulator with a single jump drawn is named by the simulator alone.
        if (sameKind.size() > 1) {
            const QStringList parts = DifferingSettings(*r, sameKind, locale);
            // Jumps of one simulator that differ in none of the compared settings fall back to
            // their row number.
            name = parts.isEmpty() ? DiagramText::tr("%1 (Nr. %2)").arg(name).arg(r->number)
                                   : name + QStringLiteral(", ") + parts.join(QStringLiteral(", "));
        }
        names << name;
    }
    // Jumps alike in the settings that tell the others apart keep their rows' numbers.
    const QStringList plain = names;
    // Names that still coincide get the row number appended. For example, three spring jumps that
    // differ only in k, two of them with k = 30, give "…, k = 30 N/m (Nr. 4)" and "…, k = 30 N/m
    // (Nr. 7)". Counting in the copy keeps the first appended suffix from hiding the duplicate
    // from its twin.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (plain.count(plain[i]) > 1)
            names[i] += DiagramText::tr(" (Nr. %1)").arg(records[i]->number);
    return names;
}

} // namespace velquor::ui
