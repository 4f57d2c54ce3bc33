#pragma once
// What a run does, told to whoever listens: which jumpers take off, the clock of the
// simulated time after each pass, each landing, what the playback controls can offer as
// the run starts, pauses, goes on and ends, and the end itself. The runs announce it; the
// window's clock and playback bar, the diagram and the window's close follow it, each
// connected on its own.

#include "physics/Simulation.h"
#include "run/RunStates.h"

#include <QList>
#include <QObject>

#include <optional>

namespace velquor::run {

class RunNews : public QObject {
    Q_OBJECT
  signals:
    // A run takes off: a single run, a joint run, or a joint run started over. The jumpers
    // in it, in the order of the columns. (A replay starts no run: nothing takes off.)
    void runStarted(QList<physics::SimulatorKind> jumpers);
    // A jumper has landed, once per jump: his flight time and jump height, the values his
    // result fields were just written from and the recorder was given.
    void jumpLanded(physics::SimulatorKind kind, double flightTime, double height);
    // The simulated time the current run has covered (nothing: no run yet), shown while
    // the jumpers fly and kept after the landing until the next start.
    void simulatedTimeShown(std::optional<double> seconds);
    // Started, paused, going on, or over (with a replay to offer or not).
    void playbackChanged(run::Playback state);
    // A run or a replay is over and the runs are idle again (Runs::IsRunning is false): the
    // place for what waits for the end, such as a close asked for during the run.
    void runOver();
};

} // namespace velquor::run
