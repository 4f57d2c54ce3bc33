#pragma once
// The scale of the whole window, chosen from the screen before the application object
// exists: Qt's high-DPI scaling then draws every control, text and picture at that
// scale, sharp, and the layout's own pixel places stay as they are.

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace velquor::app {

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

// Every decision here is for a window whose layout needs a client area of `layout`
// device-independent pixels at scale 1; the window's own geometry says how large that is
// (the program hands it over at start-up).

// The scale factor for a screen whose available area (without panels and docks) is
// `available` device-independent pixels, in steps of 0.01, rounded down so that the
// layout fits in a maximised window.
double ChooseScaleFactor(QSize layout, QSize available, ScreenUse use);

// The whole decision. `canShrink` says whether this Qt paints at a scale below 1 (see
// PainterScalesBelowOne); where it cannot, a screen too small for the maximised window
// gets the window full screen at scale 1 instead, which on 1366 x 768 holds the whole
// layout and on 1280 x 720 all its controls.
ScreenFit ChooseScreenFit(QSize layout, QSize available, ScreenUse use, bool canShrink);

// Whether QPainter honours a device pixel ratio below 1 (Qt 6.4 paints such a device
// at ratio 1, so a window scaled below 1 would be drawn too large and cut off).
bool PainterScalesBelowOne();

// The smallest scale this Qt paints correctly: SmallestScale where it paints below 1,
// else 1.
double SmallestPaintableScale(bool canShrink);

// The largest scale at which `layout` still fits an available area of `available`
// device-independent pixels (measured at scale 1); 0 for an empty area.
double LargestFittingScale(QSize layout, QSize available);

// What becomes of the user's own QT_SCALE_FACTOR.
struct UserScale {
    double scale = 1.0; // the scale the window gets
    QString complaint;  // why the value was refused, one German line; empty when it is taken
};

// Judges the value of QT_SCALE_FACTOR: nothing when it is unset or blank; the value itself
// when it is a finite number from `smallest` (see SmallestPaintableScale) up to
// LargestFittingScale(layout, available), or up to 1 where not even scale 1 fits; scale 1 and a
// complaint otherwise. Blanks around the number are ignored, as Qt does. `available` is
// read only for values above 1.
std::optional<UserScale> JudgeUserScale(QSize layout, const QByteArray& value, double smallest,
                                        QSize available);

// Whether JudgeUserScale needs the screen's available area for `value`.
bool UserScaleNeedsScreen(const QByteArray& value);

// Sets QT_SCALE_FACTOR for the application object about to be created. A value the user
// has set is judged by JudgeUserScale: taken as it is, or removed with the complaint on
// standard error, so that the window opens at scale 1. Without one, the scale comes from
// the primary screen. Call before the application object exists. Asking the screen takes
// an application object of its own, so it is done only where the factor can be other than
// 1: with ScreenUse::Fill, where Qt can shrink, or to check a user's scale above 1.
// `filled` is what ScreenUse::Fill scales to fill the screen, where it is more than the
// layout (the layout with a view docked beside it); a user's scale is judged by the layout.
void ApplyScreenFit(QSize layout, ScreenUse use, QSize filled = {});

// Whether the maximised window is too large for an available area of `available`
// device-independent pixels at a device pixel ratio of `ratio` (the title bar is drawn in
// device pixels), so that it is better shown full screen. One pixel of slack each way:
// Qt rounds a scaled screen's size down.
bool NeedsFullScreen(QSize layout, QSize available, double ratio);

} // namespace velquor::app
