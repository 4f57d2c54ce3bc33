#pragma once
// What a screen reader learns of the window beyond what Qt's own interfaces tell: the
// window is a frame that, while the title page is up, holds nothing but the title page;
// the panels are panels; the parameter sliders report their quantities in the user's
// units; the result fields are read-only status fields whose new texts are announced.

class QLineEdit;
class QObject;
class QString;
class QWidget;

namespace velquor::ui {

// Registers the window's interfaces with Qt, once per process.
void InstallAccessibleInterfaces();

// Marks a field as a live, read-only status: a screen reader hears every new text.
void MarkAsLiveStatus(QLineEdit* field);

// Makes `window` a frame whose children are those of `content` (the layout inside its
// scroller, which a screen reader need not know of) followed by `beside` while it is
// shown, and, while `cover` is shown, only `cover`.
void ShowAsFrame(QWidget& window, QWidget& content, QWidget& cover, QWidget& beside);
// Adds `part` to what the frame lists after its content, while it is shown inside the
// window (the docked diagram); the parts beside the content follow in reading order.
void ShowBesideContent(QWidget& window, QWidget& part);

// Makes a window beside the main one a frame named by its title while it is a window of
// its own (a plain part of the main window while docked into it).
void ShowAsCompanionWindow(QWidget& window);

// Qt may have made its generic interface for a control while the control was still being
// built; this replaces such an interface with the window's own, for every control of
// `window` that has one. Call once the window is built.
void RefreshAccessibleInterfaces(QWidget& window);

// Tells a screen reader that a live field has a new value (its text Qt announces itself).
void AnnounceNewValue(QLineEdit* field);

// Tells a screen reader of a note on `control` (already its accessible description): what
// was wrong with the last thing done with it.
void AnnounceNote(QWidget* control);

} // namespace velquor::ui
