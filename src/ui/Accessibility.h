#pragma once
// What a screen reader learns of the window beyond what Qt's own interfaces tell: the
// window is a frame that, while the title page is up, holds nothing but the title page;
// the panels are panels; the parameter sliders report their quantities in the user's
// units; the result fields are read-only status fields whose new texts are announced.

class QLineEdit;
class QObject;
class QString;

namespace velquor::ui {

class TForm1;

// Registers the window's interfaces with Qt, once per process.
void InstallAccessibleInterfaces();

// Marks a field as a live, read-only status: a screen reader hears every new text.
void MarkAsLiveStatus(QLineEdit* field);

// Qt may have made its generic interface for a control while the control was still being
// built; this replaces such an interface with the window's own, for every control of
// `form` that has one. Call once the window is built.
void RefreshAccessibleInterfaces(TForm1& form);

// Tells a screen reader that a live field has a new value (its text Qt announces itself).
void AnnounceNewValue(QLineEdit* field);

} // namespace velquor::ui
