#include "RealTimePacer.h"

#include <algorithm>
#include <cmath>

namespace velquor::run {

namespace {

constexpr double NanosecondsPerSecond = 1e9;
// A paced run counts as behind if it ends later than real time by more than this share of
// its simulated time, or by more than the floor for short jumps.
constexpr double BehindShare = 0.02;
constexpr std::int64_t BehindFloorNanoseconds = 10'000'000;

} // namespace

void RealTimePacer::Start() {
    start_ = host_->WallClockNanoseconds();
    paced_ = false;
    lastStepLag_ = 0;
    pacedLastStep_ = false;
    firstStep_ = true;
    factor_ = settings_.tempo();
    dialogsSeen_ = host_->ModalDialogsShown();
}

bool RealTimePacer::HeldByDialog() {
    const int shown = host_->ModalDialogsShown();
    const bool held = shown != dialogsSeen_;
    dialogsSeen_ = shown;
    return held;
}

std::int64_t RealTimePacer::Lag(double simulatedSeconds) const {
    const auto due =
        static_cast<std::int64_t>(std::llround(simulatedSeconds * factor_ * NanosecondsPerSecond));
    return (host_->WallClockNanoseconds() - start_) - due;
}

void RealTimePacer::CatchUp(double simulatedSeconds, const std::function<void()>& handleEvents) {
    const bool requested = settings_.realTime();
    const int factor = settings_.tempo();
    const bool held = HeldByDialog();
    const bool resumed =
        requested && (held || (!firstStep_ && (!pacedLastStep_ || factor != factor_)));
    firstStep_ = false;
    pacedLastStep_ = requested;
    if (!requested)
        return;
    if (resumed) { // the wall clock now stands where the simulation is, at the new tempo
        factor_ = factor;
        start_ += Lag(simulatedSeconds);
    }
    factor_ = factor;
    paced_ = true;
    lastStepLag_ = Lag(simulatedSeconds);
    for (std::int64_t ahead = -lastStepLag_; ahead > 0; ahead = -Lag(simulatedSeconds)) {
        if (ahead > SpinNanoseconds) {
            host_->Sleep(std::min(ahead - SpinNanoseconds, MaxSleepNanoseconds));
            handleEvents();
            if (HeldByDialog()) // the dialog's time is a pause: no catching up after it
                start_ += Lag(simulatedSeconds);
        }
    }
}

void RealTimePacer::Rebase(double simulatedSeconds) {
    start_ += Lag(simulatedSeconds);
}

bool RealTimePacer::FellBehind(double simulatedSeconds) const {
    if (!paced_)
        return false;
    const auto tolerance =
        std::max(BehindFloorNanoseconds, static_cast<std::int64_t>(BehindShare * simulatedSeconds *
                                                                   factor_ * NanosecondsPerSecond));
    return lastStepLag_ > tolerance;
}

} // namespace velquor::run
