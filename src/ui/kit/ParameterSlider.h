#pragma once
// A parameter slider: the scroll bar, the field beside it that shows its value (and, for
// the take-off speed, takes a typed one), and the labels that say what it sets. Its
// range, start position, unit and field format come from its scale
// (physics/SliderScales.h); what a position means for the simulation is the window's
// business, told by `moved`.

#include "physics/SliderScales.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace velquor::ui {

class ParameterSlider : public QObject {
    Q_OBJECT
  public:
    explicit ParameterSlider(const physics::SliderScale& scale, QObject* parent = nullptr);

    // Built in the order the panel stacks them.
    QScrollBar* BuildBar(QWidget* panel, const QString& name, Qt::Orientation orientation,
                         QRect bounds);
    QLineEdit* BuildField(QWidget* panel, const QString& name, QRect bounds, const QFont& font,
                          bool flat, bool editable);
    // A typed value that `parse` accepts (as a position) moves the slider; any other text
    // stays, the slider keeps its place and `rejected` tells of it. Whatever the field
    // shows next, typed and accepted or the slider's value, `accepted` tells of.
    void AcceptTyped(std::function<std::optional<int>(const QString&)> parse);

    const physics::SliderScale& scale() const { return scale_; }
    QScrollBar* bar() const { return bar_; }
    QLineEdit* field() const { return field_; }
    int position() const;
    // The value at the slider's position, in SI units.
    double value() const { return scale_.valueAt(position()); }
    void setPosition(int position);
    // The field shows the value at the slider's position (or the given text).
    void ShowValue();
    void ShowValueText(const QString& text);
    // From now on every position the slider passes is told by `moved`, also when a drag
    // jumps several at once, as if it had been moved one step at a time; the field
    // follows. Call once the window is built: no handler runs during creation.
    void StartReporting();

  signals:
    void moved(int position);
    void rejected(const QString& typed);
    void accepted();

  private:
    void TypedValueFinished();

    const physics::SliderScale& scale_;
    QScrollBar* bar_ = nullptr;
    QLineEdit* field_ = nullptr;
    std::function<std::optional<int>(const QString&)> parse_;
    int reported_ = 0;
};

// The slider a scroll bar belongs to, for the accessible interfaces; nothing for a bar
// that is no parameter slider.
std::optional<physics::Slider> SliderOf(const QScrollBar& bar);

} // namespace velquor::ui
