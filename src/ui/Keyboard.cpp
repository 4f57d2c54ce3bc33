// The window's keyboard: Enter presses buttons, Escape closes what was opened last, and
// the title page keeps the focus among its own controls while it is up.
#include "MainWindow.h"

#include "Widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

namespace velquor::ui {

namespace {

// Enter and keypad Enter press the focused push button, as Space does. (Qt presses only
// a dialog's default button with Enter, and the window is no dialog.)
class EnterPressesButtons : public QObject {
  public:
    using QObject::QObject;

  protected:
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

// The controls of `area` that Tab can reach now, in the keyboard order, which within a
// panel is the order of creation (SetKeyboardOrder).
QList<QWidget*> tabbable(const QWidget* area) {
    QList<QWidget*> controls;
    for (QWidget* w : area->findChildren<QWidget*>())
        if (takesTabFocus(w))
            controls.append(w);
    return controls;
}

} // namespace

void TForm1::SetUpKeyboard() {
    auto* enter = new EnterPressesButtons(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(enter);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TForm1::EscapePressed);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { KeepFocusOnTitle(now); });
}

bool TForm1::TitleShown() const {
    return Panel8->isVisible();
}

// Whatever moves the focus behind the title page (a run that ends and gives it back, a
// control that is disabled), it comes back to the page.
void TForm1::KeepFocusOnTitle(QWidget* focused) {
    if (releasingTitleFocus_ || focused == nullptr || !TitleShown() || focused->window() != this)
        return;
    if (focused == Panel8 || Panel8->isAncestorOf(focused))
        return;
    FocusFirstIn(Panel8);
}

void TForm1::FocusPastTitle(QWidget* control) {
    const QScopedValueRollback<bool> releasing(releasingTitleFocus_, true);
    control->setFocus(Qt::OtherFocusReason);
}

bool TForm1::FocusFirstIn(QWidget* area) {
    const QList<QWidget*> controls = tabbable(area);
    if (controls.isEmpty())
        return false;
    controls.first()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TForm1::focusNextPrevChild(bool next) {
    if (!TitleShown())
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget*> controls = tabbable(Panel8);
    if (controls.isEmpty())
        return true;
    const qsizetype count = controls.size();
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm1::EscapePressed() {
    // The title page lies over everything: what it covers stays as it is.
    if (TitleShown())
        return;
    if (Panel11->isVisible()) {
        Button21Click();
        return;
    }
    if (!openOrder_.empty())
        CloseColumn(openOrder_.back());
}

} // namespace velquor::ui
