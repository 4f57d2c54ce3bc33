#pragma once
// Watches the value axes of charts while they change: the most ticks any of them held at
// any moment, as Qt Charts lays them out (one per tick interval over the range, counted
// at every change of an end or of the interval). Qt lays them out at once, so a fault that
// sets a wide range over a fine interval would build millions of ticks and never let the
// test end: an axis about to hold more than `stopAt` gets its whole span as its interval
// instead, and the test fails on MostTicks rather than hangs.

#include <QChart>
#include <QObject>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquor::testing {

class TickWatch : public QObject {
  public:
    explicit TickWatch(double stopAt = 10'000) : stopAt_(stopAt) {}

    void Watch(QValueAxis* axis) {
        connect(axis, &QValueAxis::minChanged, this, [this, axis] { Check(*axis); });
        connect(axis, &QValueAxis::maxChanged, this, [this, axis] { Check(*axis); });
        connect(axis, &QValueAxis::tickIntervalChanged, this, [this, axis] { Check(*axis); });
        Check(*axis);
    }
    void Watch(QChart* chart) {
        for (QAbstractAxis* axis : chart->axes())
            if (auto* values = qobject_cast<QValueAxis*>(axis))
                Watch(values);
    }

    double MostTicks() const { return most_; }
    int Changes() const { return changes_; }

  private:
    static double TicksOf(const QValueAxis& axis) {
        const double span = axis.max() - axis.min();
        if (!(span > 0))
            return 1;
        return axis.tickInterval() > 0 ? span / axis.tickInterval()
                                       : std::numeric_limits<double>::infinity();
    }
    void Check(QValueAxis& axis) {
        if (axis.tickType() != QValueAxis::TicksDynamic)
            return;
        ++changes_;
        const double ticks = TicksOf(axis);
        most_ = std::max(most_, ticks);
        if (ticks > stopAt_)
            axis.setTickInterval(axis.max() - axis.min());
    }

    double stopAt_;
    double most_ = 0;
    int changes_ = 0;
};

} // namespace velquor::testing
