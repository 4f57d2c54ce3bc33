#pragma once
// What of a recorded curve is worth drawing: a jump has up to 67,279 samples, the plot a
// few hundred pixel columns. Each pixel column keeps the lowest and the highest sample
// that falls into it, in the order they were recorded, so no peak and no landing is lost
// and a line through the points covers exactly the pixels the full curve would.

#include "run/JumpRecorder.h"

#include <QPointF>

#include <vector>

namespace velquor::ui {

// Which of a sample's values a curve shows.
using SampleMember = double run::JumpSample::*;

// The pixel column, 0 to columns - 1, into which time t falls when `columns` columns share
// the time span [from, to].
int PixelColumnOf(double t, double from, double to, int columns);

// `columns` pixel columns share the time span [from, to]. The first and last samples are
// always kept; a curve with no more than two samples per column is returned whole.
std::vector<QPointF> DownsampleMinMax(const run::JumpSamples& samples, double from, double to,
                                      int columns, SampleMember value = &run::JumpSample::height);

} // namespace velquor::ui
