/*
 * Reduces a jump's samples to what a plot of `columns` pixel columns can show. PixelColumnOf maps
 * a time onto a column. DownsampleMinMax walks the samples in order and groups each run of
 * consecutive samples that fall into the same column. From each group it keeps the lowest and
 * highest value, plus the very first and the very last sample of the whole recording.
 */
#include "ui/diagram/Downsample.h"

#include <algorithm>
#include <cmath>

namespace velquor::ui {

int PixelColumnOf(double t, double from, double to, int columns) {
    // Scales the time's offset into the span onto the column count. Example: from 0, to 2 and 100
    // columns put t = 0.5 at 0.5 / 2 · 100 = 25, so column 25.
    const double column = std::floor((t - from) / (to - from) * columns);
    // Times before `from` land in column 0. Times at or after `to` land in the last column: t = 2
    // above gives 100, which is clamped to 99.
    return static_cast<int>(std::clamp(column, 0.0, columns - 1.0));
}

std::vector<QPointF> DownsampleMinMax(const run::JumpSamples& samples, double from, double to,
                                      int columns, SampleMember value) {
    std::vector<QPointF> points;
    const auto keep = [&points, value](const run::JumpSample& s) {
        points.emplace_back(s.time, s.*value);
    };
    // No reduction happens with no columns, with an empty or reversed span (which would also
    // divide by zero or less), or when the whole curve has no more than two samples per column on
    // average.
    if (columns < 1 || to <= from || samples.size() <= 2 * static_cast<std::size_t>(columns)) {
        points.reserve(samples.size());
        for (const run::JumpSample& s : samples)
            keep(s);
        return points;
    }
    // At most two points per column, plus the first and the last sample.
    points.reserve(2 * static_cast<std::size_t>(columns) + 2);
    const auto columnOf = [&](double t) { return PixelColumnOf(t, from, to, columns); };
    const std::size_t last = samples.size() - 1;
    std::size_t begin = 0;
    while (begin <= last) {
        const int column = columnOf(samples[begin].time);
        std::size_t end = begin, low = begin, high = begin;
        // Extends the group while the next sample's time falls into the same column, tracking the
        // indices of its lowest and highest values. Ties keep the earlier sample.
        while (end + 1 <= last && columnOf(samples[end + 1].time) == column) {
            ++end;
            if (samples[end].*value < samples[low].*value)
                low = end;
            if (samples[end].*value > samples[high].*value)
                high = end;
        }
        // Samples in time order; the very first and last always, so the curve starts at
        // the take-off and ends at the landing.
        std::size_t kept[4] = {begin, std::min(low, high), std::max(low, high), end};
        // The group's first sample is kept only when it is the recording's first, and its last
        // only when it is the recording's last. Low and high are always kept.
        const bool edge[4] = {begin == 0, true, true, end == last};
        // Skips an index already emitted, so a group of one sample, or one whose low or high is
        // also its edge, gives no duplicate points.
        std::size_t previous = static_cast<std::size_t>(-1);
        for (int i = 0; i < 4; ++i) {
            if (edge[i] && kept[i] != previous) {
                keep(samples[kept[i]]);
                previous = kept[i];
            }
        }
        begin = end + 1;
    }
    return points;
}

} // namespace velquor::ui
