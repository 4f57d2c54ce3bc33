#pragma once
// The scale of the whole window, chosen from the screen before the application object
// exists: Qt's high-DPI scaling then draws every control, text and picture at that
// scale, sharp, and the layout's own pixel places stay as they are.

#include <QSize>

namespace velquor::app {

// The client area the layout needs: the title screen from (16, 8) to (1009, 721), with
// the same margin on the right and below as on the left.
inline constexpr QSize LayoutClientArea{1009 + 16, 721 + 16};
// Room for the window manager's title bar above a maximised window's client area; the
// program cannot know it before the window exists.
inline constexpr int TitleBarAllowance = 40;
// Below this, text could not be read anyway: keep at least this scale.
inline constexpr double SmallestScale = 0.5;

enum class ScreenUse {
    Fit,  // shrink the window on a screen too small for it, otherwise scale 1
    Fill, // scale it to fill the screen, up or down
};

struct ScreenFit {
    double scale = 1.0;      // for QT_SCALE_FACTOR
    bool fullScreen = false; // no title bar and no panels: the whole screen for the layout
};

// The scale factor for a screen whose available area (without panels and docks) is
// `available` device-independent pixels, in steps of 0.01, rounded down so that the
// layout fits in a maximised window.
double ChooseScaleFactor(QSize available, ScreenUse use);

// The whole decision. `canShrink` says whether this Qt paints at a scale below 1 (see
// PainterScalesBelowOne); where it cannot, a screen too small for the maximised window
// gets the window full screen at scale 1 instead, which on 1366 x 768 holds the whole
// layout and on 1280 x 720 all its controls.
ScreenFit ChooseScreenFit(QSize available, ScreenUse use, bool canShrink);

// Whether QPainter honours a device pixel ratio below 1 (Qt 6.4 paints such a device
// at ratio 1, so a window scaled below 1 would be drawn too large and cut off).
bool PainterScalesBelowOne();

// Sets QT_SCALE_FACTOR for the application object about to be created, from the
// primary screen, unless the user has set it. Call before the application object exists.
// Asking the screen takes an application object of its own, so it is done only where
// the factor can be other than 1: with ScreenUse::Fill, or where Qt can shrink.
void ApplyScreenFit(ScreenUse use);

// Whether the maximised window is too large for an available area of `available`
// device-independent pixels at a device pixel ratio of `ratio` (the title bar is drawn in
// device pixels), so that it is better shown full screen. One pixel of slack each way:
// Qt rounds a scaled screen's size down.
bool NeedsFullScreen(QSize available, double ratio);

} // namespace velquor::app
