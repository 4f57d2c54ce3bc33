#pragma once
// A top-level window that the window system destroys from outside (another program, such
// as `xdotool windowclose`, or a session that tears windows down) leaves Qt with a widget
// that still counts as shown but has no window on screen any more: showing or raising it
// again does nothing. Qt does not report it; the X server does, with a DestroyNotify.

#include <QWidget>

#include <functional>

namespace velquor::ui {

// Calls `then` on the next turn of the event loop after the window system has destroyed
// `window`'s native window, if anyone but Qt did. Nothing happens on other platforms.
void OnDestroyedFromOutside(QWidget& window, std::function<void()> then);

} // namespace velquor::ui
