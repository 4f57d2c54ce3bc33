/*
 * Makes Enter click push buttons through one event filter shared by all of a window's buttons, and
 * finds the controls of an area that Tab can reach; FocusFirstIn gives the focus to the first of
 * these.
 */
#include "ui/kit/Keyboard.h"

#include <QKeyEvent>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace velquor::ui {

namespace {

class EnterPressesButtons : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true consumes the press. The other cases return false, so the event goes on as
    // usual. Auto-repeats are skipped, so holding Enter clicks only once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button == nullptr || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

} // namespace

void PressButtonsWithEnter(QWidget& window) {
    // The filter's parent is the window, so it is deleted with the window. Only buttons that exist
    // at this call get the filter.
    auto* enter = new EnterPressesButtons(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>())
        button->installEventFilter(enter);
}

QList<QWidget*> Tabbable(const QWidget* area) {
    QList<QWidget*> controls;
    for (QWidget* w : area->findChildren<QWidget*>())
        if (takesTabFocus(w))
            controls.append(w);
    return controls;
}

bool FocusFirstIn(QWidget* area) {
    const QList<QWidget*> controls = Tabbable(area);
    if (controls.isEmpty())
        return false;
    controls.first()->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace velquor::ui
