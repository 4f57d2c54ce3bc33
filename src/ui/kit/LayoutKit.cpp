/*
 * Each factory creates a child widget of `parent`, names it with Named, places it and sets its
 * font and colour. Ownership passes to `parent` through Qt's parent-child tree, so callers keep
 * only the returned pointer.
 */
#include "ui/kit/LayoutKit.h"

#include "ui/kit/Layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velquor::ui {

// Sets the colour in three palette roles, so labels, button captions and field text all take it,
// whatever kind the widget is.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

Panel* MakePanel(QWidget* parent, const QString& name, QRect bounds, const QColor& colour) {
    auto* p = Named(new Panel(parent, colour), name);
    p->setGeometry(bounds);
    return p;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, QRect bounds, const QString& text,
                        const QFont& font) {
    auto* b = Named(new QPushButton(text, parent), name);
    b->setGeometry(bounds);
    b->setFont(font);
    // Turned off so that gaining the focus in a dialog does not make the button the default one
    // that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QPushButton* MakePanelClose(QWidget* parent, const QString& name) {
    // Uses `parent`'s width at this call, so the parent must already have its final size. For
    // example, a 300 px wide panel gets the 25 px square at x = 275.
    constexpr int Size = 25;
    return MakeButton(parent, name, QRect(parent->width() - Size, 0, Size, Size),
                      QStringLiteral("X"), LayoutFont(11, true));
}

QLabel* MakeLabel(QWidget* parent, const QString& name, QPoint at, const QString& text,
                  const QFont& font, const QColor& colour) {
    auto* l = Named(new QLabel(text, parent), name);
    l->setFont(font);
    // The default, invalid QColor leaves the inherited palette.
    if (colour.isValid())
        SetTextColour(l, colour);
    l->move(at);
    // Sized after the font and text are set, so the label's box fits its text.
    l->adjustSize();
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QLabel* MakeWrappedLabel(QWidget* parent, const QString& name, QPoint at, int width,
                         const QString& text, const QFont& font, const QColor& colour) {
    auto* l = MakeLabel(parent, name, at, text, font, colour);
    l->setWordWrap(true);
    l->setFixedWidth(width);
    // Sized again once the width is fixed, so the height grows to fit the wrapped lines.
    l->adjustSize();
    return l;
}

QLineEdit* MakeField(QWidget* parent, const QString& name, QRect bounds, const QFont& font,
                     bool flat, bool readOnly) {
    QLineEdit* e = flat ? new FlatLineEdit(parent) : new QLineEdit(parent);
    Named(e, name);
    e->setGeometry(bounds);
    e->setFont(font);
    e->setReadOnly(readOnly);
    // Only plain fields lose their text margins; flat ones keep theirs.
    if (!flat)
        e->setTextMargins(0, 0, 0, 0);
    return e;
}

QCheckBox* MakeLabelledCheckBox(QWidget* parent, const QString& name, QRect bounds,
                                const QString& text, const QFont& font, const QColor& colour) {
    auto* c = Named(new QCheckBox(text, parent), name);
    c->setGeometry(bounds);
    c->setFont(font);
    QPalette colours = c->palette();
    colours.setColor(QPalette::WindowText, colour);
    c->setPalette(colours);
    return c;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, QPoint at, bool ticked) {
    auto* c = Named(new QCheckBox(parent), name);
    c->setGeometry(QRect(at, QSize(17, 17)));
    c->setChecked(ticked);
    return c;
}

Shape* MakeShape(QWidget* parent, const QString& name, QRect bounds, Shape::Form form,
                 const QColor& pen, const QColor& fill) {
    auto* s = Named(new Shape(parent, form, pen, fill), name);
    s->setGeometry(bounds);
    return s;
}

} // namespace velquor::ui
