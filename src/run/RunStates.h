#pragma once
// What a run shows in the window, named for the views that show it: which of a column's
// two result fields, and what the playback controls offer.

namespace velquor::run {

enum class ResultField { Time, Height };

// What the playback controls offer: between runs, a replay of the last run if there is
// one; during a run, a pause where the run handles input; while paused, going on and a
// single step.
enum class Playback { Idle, Replayable, Running, Pausable, Paused };

} // namespace velquor::run
