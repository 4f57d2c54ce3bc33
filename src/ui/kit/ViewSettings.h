#pragma once
// What the user chose to see beside the jumpers, kept from one start of the program to
// the next in the user's settings (Qt's QSettings: ~/.config/Velquor/velquor.conf).

#include <QByteArray>

namespace velquor::ui {

struct ViewOptions {
    bool heightScale = false; // "Höhenskala": metres along the scene's left edge
    bool trail = false;       // "Spur": faint marks every 0.1 s of a run
};

// Off, as at the first start, where nothing was saved yet.
ViewOptions LoadViewOptions();
void SaveViewOptions(const ViewOptions& options);

// Where the diagram's own window stood and how large it was (QWidget::saveGeometry),
// empty until it first floated.
QByteArray LoadDiagramGeometry();
void SaveDiagramGeometry(const QByteArray& geometry);

} // namespace velquor::ui
