#pragma once
// What the whole application looks like, for every window it makes: the focus ring
// (FocusStyle), the program's own accessible interfaces (Accessibility), and the layout's
// fonts with their substitutes as the application's font (Layout). Application-wide, so
// set once at start, after the application object and before the first window: the
// program's start calls it, and so does every test and benchmark program that makes the
// window, so that the windows they make look and read as the program's.

namespace velquor::ui {

void InstallApplicationLook();

} // namespace velquor::ui
