#pragma once
// The seam between the runs and the window. A run needs only these few things from the
// window, so a whole run can be driven and checked headless with a host of the test's own.

#include "physics/Simulation.h"
#include "physics/SliderScales.h"
#include "run/RunStates.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velquor::run {

using physics::SimulatorKind;
using physics::Slider;

class RunHost {
  public:
    virtual ~RunHost() = default;

    // The sixteen controls that start a run or open a panel.
    virtual void SetControlsEnabled(bool enabled) = 0;
    // "gemeinsamer Start" alone: it stays usable during a joint run, to restart it.
    virtual void SetJointStartEnabled(bool enabled) = 0;

    virtual void SetResultText(SimulatorKind kind, ResultField field, const QString& text) = 0;
    // The Moon run's computer time in seconds (nothing: blank while the Moon jumps); the
    // window writes it as it writes the results, and says what it is.
    virtual void ShowComputerTime(std::optional<double> seconds) = 0;
    virtual void SetTimingVisible(bool visible) = 0;
    virtual void HideInfoPanel(SimulatorKind kind) = 0;
    virtual bool IsSelected(SimulatorKind kind) const = 0; // the joint run's tick boxes

    virtual QString DecimalSeparator() const = 0;

    // Handles everything pending in the window's queue, then returns.
    virtual void ProcessEvents() = 0;
    // Handles what the window system itself asks for (repaints, a close request, the
    // desktop's "are you alive" pings) and leaves the user's input queued for later.
    virtual void ProcessWindowSystemEvents() = 0;
    // While paused: sleeps until an event arrives and handles what is pending, so that a
    // paused run costs no processor time.
    virtual void WaitForEvents() = 0;

    // Puts the scene's bitmap on the screen at once, without returning to the event loop.
    virtual void PresentScene() = 0;
    // The rest scene: five crouching figures on white, presented.
    virtual void RedrawScene() = 0;

    // The system's millisecond tick counter; it wraps around at 2^32.
    virtual std::uint32_t TickCount() = 0;

    // Real time ("Echtzeit", asked for in CurrentSettings): a monotonic wall clock; a pause
    // of the thread; and the note, after a run, that the machine could not keep up.
    virtual std::int64_t WallClockNanoseconds() = 0;
    virtual void Sleep(std::int64_t nanoseconds) = 0;
    virtual void ShowRealTimeMissed() = 0;
    // How many modal dialogs (a file dialog, a message box) have held the event loop so
    // far. A run stands still behind one, not by its own doing, so "Echtzeit" goes on from
    // where the run is once it closes, as when it is ticked during a run.
    virtual int ModalDialogsShown() const = 0;
};

} // namespace velquor::run
