#pragma once
// The main window with the seams through which a run reaches it observed. Both go on to
// the real implementation: a test only counts the calls and, from them, queues user input
// that the run's own event processing then delivers, as it delivers input the user gives
// during an animation.

#include "ui/window/MainWindow.h"

#include <functional>

namespace velquor::testing {

class ObservedForm : public ui::MainWindow {
  public:
    using MainWindow::MainWindow;
    std::function<void()> beforeProcessEvents;
    std::function<void()> beforePresent;
    std::function<void()> beforeWait;

    void ProcessEvents() override {
        if (beforeProcessEvents)
            beforeProcessEvents();
        MainWindow::ProcessEvents();
    }
    // A paused run waiting for the user.
    void WaitForEvents() override {
        if (beforeWait)
            beforeWait();
        MainWindow::WaitForEvents();
    }
    void PresentScene() override {
        if (beforePresent)
            beforePresent();
        MainWindow::PresentScene();
    }
};

} // namespace velquor::testing
