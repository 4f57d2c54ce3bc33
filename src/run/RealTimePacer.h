#pragma once
// Paces a run to the wall clock: after each step the run waits until the wall time since
// its start has caught up with the simulated time it has covered, times the slow-motion
// factor. The steps, and so the
// physics, the results and the figures, stay exactly those of an unpaced run; only when
// they happen changes. A machine that cannot keep up simply runs as fast as it can.

#include "CurrentSettings.h"
#include "RunHost.h"

#include <cstdint>
#include <functional>

namespace velquor::run {

class RealTimePacer {
  public:
    // Whether to pace, and how slowly, is read from `settings`; the clock from the host.
    explicit RealTimePacer(const CurrentSettings& settings) : settings_(settings) {}
    void AttachHost(RunHost* host) { host_ = host; }

    // Simulated time 0 is now. Whether the run is paced, and how slowly, is decided at
    // every step, so that ticking or unticking "Echtzeit" or choosing another tempo during
    // a run takes effect at once; pacing that begins or changes during a run goes on from
    // where the run is, instead of first catching up with the steps made at the old tempo.
    // The same holds after a modal dialog held the run: the time it was open counts as a
    // pause, not as the run falling behind.
    void Start();
    // Waits, handling events with `handleEvents` between short sleeps, until the wall
    // clock has caught up with `simulatedSeconds` times the slow-motion factor.
    void CatchUp(double simulatedSeconds, const std::function<void()>& handleEvents);
    // The run stood still (paused): the wall clock now stands where the run is, so that
    // the time it stood is no delay to catch up on.
    void Rebase(double simulatedSeconds);
    // After the run: true if it was paced and its last step came noticeably later than
    // real time. What the window does after that step (drawing the diagram anew, say) does
    // not count: the landing was shown in time.
    bool FellBehind(double simulatedSeconds) const;

    // Longest sleep between two event handlings: the window stays responsive.
    static constexpr std::int64_t MaxSleepNanoseconds = 4'000'000;
    // The last stretch is spun, not slept: a sleep can overshoot by about this much.
    static constexpr std::int64_t SpinNanoseconds = 250'000;

  private:
    // How far the wall clock is behind (positive) or ahead of the run at the current tempo.
    std::int64_t Lag(double simulatedSeconds) const;
    // Whether a modal dialog has held the run since the last look.
    bool HeldByDialog();

    const CurrentSettings& settings_;
    RunHost* host_ = nullptr;
    std::int64_t start_ = 0;
    bool paced_ = false;           // some step of this run was paced
    std::int64_t lastStepLag_ = 0; // of the last paced step, before its wait
    bool pacedLastStep_ = false;
    bool firstStep_ = true;
    int factor_ = 1; // the slow-motion factor of the last paced step
    int dialogsSeen_ = 0;
};

} // namespace velquor::run
