#pragma once
// The building blocks of the layout: each makes one control at its place, with its
// objectName, text, font and colour, as child of `parent`. The parts of the window build
// their controls with these, so that every control of the same kind looks the same.

#include "ui/kit/Widgets.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace velquor::ui {

inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Black{0, 0, 0};
inline const QColor Grey{0x80, 0x80, 0x80};

template <typename W> W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

void SetTextColour(QWidget* widget, const QColor& colour);

Panel* MakePanel(QWidget* parent, const QString& name, QRect bounds, const QColor& colour);
QPushButton* MakeButton(QWidget* parent, const QString& name, QRect bounds, const QString& text,
                        const QFont& font);
// A close button "X" of a panel, at its top right corner.
QPushButton* MakePanelClose(QWidget* parent, const QString& name);
// A label sized to its text; clicks go through it to what lies beneath.
QLabel* MakeLabel(QWidget* parent, const QString& name, QPoint at, const QString& text,
                  const QFont& font, const QColor& colour = QColor());
QLabel* MakeWrappedLabel(QWidget* parent, const QString& name, QPoint at, int width,
                         const QString& text, const QFont& font, const QColor& colour);
// A single-line field; flat ones are drawn white with a one-pixel black border.
QLineEdit* MakeField(QWidget* parent, const QString& name, QRect bounds, const QFont& font,
                     bool flat, bool readOnly);
// A check box that shows its own text, unticked at start.
QCheckBox* MakeLabelledCheckBox(QWidget* parent, const QString& name, QRect bounds,
                                const QString& text, const QFont& font, const QColor& colour);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, QPoint at, bool ticked);
Shape* MakeShape(QWidget* parent, const QString& name, QRect bounds, Shape::Form form,
                 const QColor& pen, const QColor& fill);

} // namespace velquor::ui
