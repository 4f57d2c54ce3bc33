#pragma once
// What the program sets up around its window: the fonts it carries, its icon, and a
// plain message instead of a crash when there is no display.

#include <QIcon>
#include <QString>

namespace velquor::app {

// The application id, also the name of the desktop entry and of the icon.
inline const QString AppId = QStringLiteral("org.velquor.Velquor");

// Registers the fonts built into the program (Liberation Sans, Comic Neue), so that the
// layout looks the same whatever fonts the system has. Needs the application object.
void RegisterBundledFonts();

// The program's icon in every size it is rendered in.
QIcon ApplicationIcon();

// The one line printed when no window system can be reached.
QString NoDisplayMessage();

// While it lives, a failure to reach the window system prints NoDisplayMessage() and ends
// the process with status 1, instead of Qt's abort with its advice to reinstall. Other
// messages from that time are held back and passed on when it ends (or before any other
// fatal error).
class NoDisplayGuard {
  public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

} // namespace velquor::app
