#pragma once
// The layout's look: its colours, fonts and the texts more than one part shows. Where
// things lie is in Geometry.h.

#include <QColor>
#include <QFont>
#include <QString>

namespace velquor::ui {

inline const QColor WindowColour{0x78, 0x78, 0x78};
inline const QColor StripColour{0x55, 0x55, 0x55};
inline const QColor InfoPanelColour{0xC0, 0xC0, 0xC0};
inline const QColor HintColour{0x80, 0x80, 0x80};
// The ring that marks the control with the keyboard focus: dark blue, which stands out
// from the light faces of buttons, boxes and scroll bars.
inline const QColor FocusColour{0x00, 0x3C, 0xB4};

// The credit on the title page, and the window's caption, which carries it.
QString AuthorCredit();
QString WindowCaption();

// Under the simulation-speed slider after a run that could not be paced in real time.
QString RealTimeMissedText();
QString RealTimeMissedAdvice();

// The layout's fonts at their pixel sizes; missing families fall back to the nearest
// installed ones (see InstallLayoutFonts).
QFont LayoutFont(int pixelSize, bool bold = false);
QFont InfoButtonFont();
// Installs the substitutes, and makes the layout's text font the application's, so that a
// control never loads the system's default font before it gets its own.
void InstallLayoutFonts();

} // namespace velquor::ui
