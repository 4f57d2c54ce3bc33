#include "ui/kit/FocusStyle.h"

#include "ui/kit/Layout.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace velquor::ui {

namespace {

constexpr int RingWidth = 2; // logical pixels, so that it doubles at scale 2

// A ring of RingWidth inside `box`: drawn as four bars, crisp at any scale.
void drawRing(QPainter* painter, const QRect& box) {
    const QRect inner = box.adjusted(RingWidth, RingWidth, -RingWidth, -RingWidth);
    painter->save();
    painter->fillRect(QRect(box.left(), box.top(), box.width(), RingWidth), FocusColour);
    painter->fillRect(QRect(box.left(), inner.bottom() + 1, box.width(), RingWidth), FocusColour);
    painter->fillRect(QRect(box.left(), inner.top(), RingWidth, inner.height()), FocusColour);
    painter->fillRect(QRect(inner.right() + 1, inner.top(), RingWidth, inner.height()),
                      FocusColour);
    painter->restore();
}

} // namespace

FocusStyle::FocusStyle(QStyle* base) : QProxyStyle(base) {}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    if (element == CE_PushButton) // inside the button's one-pixel outline
        drawRing(painter, option->rect.adjusted(1, 1, -1, -1));
    else if (element == CE_CheckBox) // over the box's own border
        drawRing(painter, subElementRect(SE_CheckBoxIndicator, option, widget));
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus))
        drawRing(painter, option->rect);
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus))
        drawRing(painter, option->rect);
}

void InstallFocusStyle() {
    if (dynamic_cast<FocusStyle*>(QApplication::style()) != nullptr)
        return;
    // A fresh instance of the current style as the base: the current one is the
    // application's, which deletes it when the new style takes its place.
    QApplication::setStyle(new FocusStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace velquor::ui
