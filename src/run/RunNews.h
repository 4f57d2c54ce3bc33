#pragma once
// What a run does, told to whoever listens: the clock of the simulated time after each
// pass, and what the playback controls can offer as the run starts, pauses, goes on and
// ends. The runs announce it; the window's clock and playback bar and the diagram's live
// curves follow it, each connected on its own.

#include "run/RunStates.h"

#include <QObject>

#include <optional>

namespace velquor::run {

class RunNews : public QObject {
    Q_OBJECT
  signals:
    // The simulated time the current run has covered (nothing: no run yet), shown while
    // the jumpers fly and kept after the landing until the next start.
    void simulatedTimeShown(std::optional<double> seconds);
    // Started, paused, going on, or over (with a replay to offer or not).
    void playbackChanged(run::Playback state);
};

} // namespace velquor::run
