#pragma once
// The window's keyboard helpers: Enter presses buttons, and the focus goes to the first
// control of an area that can take it.

class QWidget;
template <typename T> class QList;

namespace velquor::ui {

// Enter and keypad Enter press the focused push button of `window`, as Space does. (Qt
// presses only a dialog's default button with Enter, and the window is no dialog.)
void PressButtonsWithEnter(QWidget& window);

// The controls of `area` that Tab can reach now, in the keyboard order, which within a
// panel is the order of creation.
QList<QWidget*> Tabbable(const QWidget* area);

// Gives the focus to the first control of `area` that can take it; false if none can.
bool FocusFirstIn(QWidget* area);

} // namespace velquor::ui
