#pragma once
// Where the window opens: maximised, with normal bounds that a window manager's "restore"
// goes back to.

#include "ui/stage/Geometry.h"

#include <QMargins>
#include <QRect>

class QWidget;

namespace velquor::ui {

// The window's outer bounds, frame included, when it is not maximised.
inline constexpr QRect RestoredFrame = geometry::RestoredFrame;

// RestoredFrame on a screen whose available area is `available`: as large as fits, and
// moved the least that keeps it inside.
QRect RestoredFrameWithin(const QRect& available);

// Room for the window manager's frame around the client area (left, title bar, right,
// bottom). The frame is not known before the window is shown, so the client area is given
// the restored frame less this much: room for a Windows frame and for the title bars of
// the common Linux desktops (up to 40 px).
inline constexpr QMargins FrameAllowance{8, 40, 8, 8};

// The client area when not maximised: RestoredFrameWithin(available) less FrameAllowance,
// so that the window with its frame stays inside the available area.
QRect RestoredClientWithin(const QRect& available);

// Where a window of `size` covers `covered` least: one of the corners of `available`,
// the lower right on a tie (the scene lies in the upper left of the layout). The size is
// cut to the available area.
QRect LeastCoveringPlace(QSize size, const QRect& available, const QRect& covered);

// A window's client area as it was kept (`kept`), on a screen whose available area is
// `available`: no smaller than `least`, no larger than the area less FrameAllowance, and
// moved the least that keeps it with its frame inside the area.
QRect KeptPlaceWithin(const QRect& kept, QSize least, const QRect& available);

// Gives the window its normal bounds and shows it maximised. Without a window manager
// nobody acts on the maximised state: the window then takes the available area itself.
void ShowMaximised(QWidget& window);

} // namespace velquor::ui
