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

// Whether the window system has destroyed `window`'s native window from outside: true from
// the moment the news arrives, before `then` runs, so that input that came with it (a key
// pressed right after) does not take the widget for shown.
bool WasDestroyedFromOutside(const QWidget& window);

} // namespace velquor::ui
