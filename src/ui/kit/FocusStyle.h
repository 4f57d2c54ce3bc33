#pragma once
// A clear focus indicator for the window's push buttons, check boxes, scroll bars and
// fields, at every scale: a ring in the focus colour inside the focused control. Everything else is
// drawn by the application's style, unchanged; a control without the focus looks exactly
// as before.

#include <QProxyStyle>

namespace velquor::ui {

class FocusStyle : public QProxyStyle {
  public:
    // Wraps `base` (owned from then on).
    explicit FocusStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style a FocusStyle over it, once per process.
void InstallFocusStyle();

} // namespace velquor::ui
