#include "ui/kit/Accessibility.h"

#include "ui/kit/ParameterSlider.h"
#include "ui/kit/SliderUnits.h"
#include "ui/kit/Widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velquor::ui {

namespace {

const char* const LiveStatusProperty = "velquorLiveStatus";

// Every interface of this file, so that a generic one of Qt's can be told apart.
class OwnInterface {
  public:
    virtual ~OwnInterface() = default;
};

const char* const ContentProperty = "velquorFrameContent";
const char* const CoverProperty = "velquorFrameCover";
const char* const BesideProperty = "velquorFrameBeside";

QWidget* widgetProperty(const QWidget* widget, const char* name) {
    return qobject_cast<QWidget*>(widget->property(name).value<QObject*>());
}

using Parts = QList<QPointer<QWidget>>;

// Where a part stands in the window, for reading order: top to bottom, then left to right.
QPoint placeIn(const QWidget& window, const QWidget& part) {
    return part.mapTo(&window, QPoint(0, 0));
}

// The window: a frame with the caption as its name, whose children are the layout's
// panels and controls. While the title page is up it has that page as its only child,
// so nothing behind the page is found, shown or pressed.
class FrameInterface : public QAccessibleWidget, public OwnInterface {
  public:
    explicit FrameInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override {
        if (coverShown())
            return 1;
        return contentCount() + static_cast<int>(besideShown().size());
    }
    QAccessibleInterface* child(int index) const override {
        if (coverShown())
            return index == 0 ? QAccessible::queryAccessibleInterface(cover()) : nullptr;
        if (index >= contentCount()) {
            const QList<QWidget*> beside = besideShown();
            const qsizetype at = index - contentCount();
            return at < beside.size() ? QAccessible::queryAccessibleInterface(beside[at]) : nullptr;
        }
        return content() != nullptr ? contentInterface()->child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        if (coverShown())
            return child->object() == cover() ? 0 : -1;
        const QList<QWidget*> beside = besideShown();
        for (qsizetype i = 0; i < beside.size(); ++i)
            if (child->object() == beside[i])
                return contentCount() + static_cast<int>(i);
        return content() != nullptr ? contentInterface()->indexOfChild(child) : -1;
    }

  private:
    QWidget* content() const { return widgetProperty(widget(), ContentProperty); }
    QWidget* cover() const { return widgetProperty(widget(), CoverProperty); }
    int contentCount() const { return content() != nullptr ? contentInterface()->childCount() : 0; }
    // The parts beside the content that are shown in the window now (not as windows of
    // their own), in reading order.
    QList<QWidget*> besideShown() const {
        QList<QWidget*> shown;
        for (const QPointer<QWidget>& part : widget()->property(BesideProperty).value<Parts>())
            if (part != nullptr && part->isVisible() && !part->isWindow())
                shown << part;
        std::stable_sort(shown.begin(), shown.end(), [this](QWidget* a, QWidget* b) {
            const QPoint p = placeIn(*widget(), *a), q = placeIn(*widget(), *b);
            return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
        });
        return shown;
    }
    QAccessibleInterface* contentInterface() const {
        return QAccessible::queryAccessibleInterface(content());
    }
    bool coverShown() const { return cover() != nullptr && cover()->isVisible(); }
};

const char* const CompanionProperty = "velquorCompanionWindow";

// A window beside the main one ("Parameterstudie", "Erklärung", the floating diagram): a
// frame named by its title, as a screen reader announces a window; docked into the main
// window, the same widget is a plain part of it again.
class CompanionInterface : public QAccessibleWidget, public OwnInterface {
  public:
    explicit CompanionInterface(QWidget* window) : QAccessibleWidget(window) {}
    QAccessible::Role role() const override {
        return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
    }
    // Docked, it is a child of the main window's frame, which lists it beside the layout.
    QAccessibleInterface* parent() const override {
        if (widget()->isWindow())
            return QAccessibleWidget::parent();
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// A panel of the layout is a plain grouping, not a window (Qt reports frames as such).
class PanelInterface : public QAccessibleWidget, public OwnInterface {
  public:
    explicit PanelInterface(Panel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
};

// A parameter slider: its value is the quantity it sets, in the unit of its scale
// (SliderUnits.cpp, physics/SliderScales.h).
class SliderInterface : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public OwnInterface {
  public:
    SliderInterface(QScrollBar* bar, const SliderUnit& unit)
        : QAccessibleWidget(bar, QAccessible::Slider), unit_(unit) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QuantityText(unit_, bar()->value());
        // A description of its own (the simulation speed's, paced) says what the slider
        // sets now.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return DescriptionOf(unit_);
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return QuantityAt(unit_, bar()->value()); }
    // Moves the slider as the user would: its change handler runs for the new position.
    void setCurrentValue(const QVariant& value) override {
        bar()->setValue(NearestPosition(unit_, *bar(), value.toDouble()));
    }
    // The rope slider's quantity falls as its position rises: take the ends as they come.
    QVariant minimumValue() const override { return std::min(atMinimum(), atMaximum()); }
    QVariant maximumValue() const override { return std::max(atMinimum(), atMaximum()); }
    QVariant minimumStepSize() const override {
        return std::abs(QuantityAt(unit_, bar()->minimum() + 1) - atMinimum());
    }

  private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
    double atMinimum() const { return QuantityAt(unit_, bar()->minimum()); }
    double atMaximum() const { return QuantityAt(unit_, bar()->maximum()); }

    SliderUnit unit_;
};

// A result field: a read-only status line. Its text is what a screen reader reads and
// hears anew at each change (Qt reports the change of a line edit's text itself); its
// value is the number it shows.
class StatusInterface : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleValueInterface,
                        public OwnInterface {
  public:
    explicit StatusInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    // Text: the whole field, with no selection and a caret that only reads.
    QString text(int start, int end) const override {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Value: the number shown, nothing while the field is blank; the program sets it.
    QVariant currentValue() const override {
        bool ok = false;
        const double value = QLocale().toDouble(field()->text().trimmed(), &ok);
        return ok ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

  private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* createInterface(const QString&, QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget != nullptr && widget->property(ContentProperty).isValid())
        return new FrameInterface(widget);
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget != nullptr && widget->property(CompanionProperty).toBool())
        return new CompanionInterface(widget);
    if (auto* panel = dynamic_cast<Panel*>(object))
        return new PanelInterface(panel);
    if (auto* bar = qobject_cast<QScrollBar*>(object)) {
        if (const std::optional<physics::Slider> slider = SliderOf(*bar))
            return new SliderInterface(bar, UnitOf(*slider));
    }
    if (auto* field = qobject_cast<QLineEdit*>(object);
        field && field->property(LiveStatusProperty).toBool())
        return new StatusInterface(field);
    return nullptr;
}

void refresh(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (face == nullptr || dynamic_cast<OwnInterface*>(face) != nullptr)
        return;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    QAccessible::queryAccessibleInterface(object);
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

void MarkAsLiveStatus(QLineEdit* field) {
    field->setProperty(LiveStatusProperty, true);
}

void ShowAsFrame(QWidget& window, QWidget& content, QWidget& cover, QWidget& beside) {
    window.setProperty(ContentProperty, QVariant::fromValue<QObject*>(&content));
    window.setProperty(CoverProperty, QVariant::fromValue<QObject*>(&cover));
    window.setProperty(BesideProperty, QVariant::fromValue(Parts{&beside}));
}

void ShowBesideContent(QWidget& window, QWidget& part) {
    Parts parts = window.property(BesideProperty).value<Parts>();
    parts.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); }); // deleted since
    if (!parts.contains(&part))
        parts << &part;
    window.setProperty(BesideProperty, QVariant::fromValue(parts));
}

void ShowAsCompanionWindow(QWidget& window) {
    window.setProperty(CompanionProperty, true);
    refresh(&window);
}

void RefreshAccessibleInterfaces(QWidget& window) {
    refresh(&window);
    for (QFrame* frame : window.findChildren<QFrame*>()) // Panel has no meta-object of its own
        if (dynamic_cast<Panel*>(frame) != nullptr)
            refresh(frame);
    for (QScrollBar* bar : window.findChildren<QScrollBar*>())
        if (SliderOf(*bar))
            refresh(bar);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (field->property(LiveStatusProperty).toBool())
            refresh(field);
}

void AnnounceNote(QWidget* control) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent changed(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(control, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void AnnounceNewValue(QLineEdit* field) {
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    if (face == nullptr || face->valueInterface() == nullptr)
        return;
    // A blanked field has no value to tell of.
    const QVariant value = face->valueInterface()->currentValue();
    if (!value.isValid())
        return;
    QAccessibleValueChangeEvent event(field, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace velquor::ui
