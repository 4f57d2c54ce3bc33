#pragma once
// Where the window opens: maximised, with normal bounds that a window manager's "restore"
// goes back to.

#include <QRect>

class QWidget;

namespace velquor::ui {

// The window's outer bounds, frame included, when it is not maximised.
inline constexpr QRect RestoredFrame{154, 389, 1079, 972};

// RestoredFrame on a screen whose available area is `available`: as large as fits, and
// moved the least that keeps it inside.
QRect RestoredFrameWithin(const QRect& available);

// Gives the window its normal bounds and shows it maximised. Without a window manager
// nobody acts on the maximised state: the window then takes the available area itself.
void ShowMaximised(QWidget& window);

} // namespace velquor::ui
