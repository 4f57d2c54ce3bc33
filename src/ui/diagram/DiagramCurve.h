#pragma once
// A curve the diagram draws: a recorded one with the samples it shows downsampled, or an
// exact one (a simulator's exact solution, or the Moon's as the reference).

#include "physics/ExactJump.h"
#include "run/JumpRecorder.h"

#include <memory>
#include <optional>

class QLineSeries;

namespace velquor::ui {

struct DiagramCurve {
    QLineSeries* series = nullptr;
    std::shared_ptr<const run::JumpSamples> samples;
    std::optional<physics::ExactJump> exact;
};

} // namespace velquor::ui
