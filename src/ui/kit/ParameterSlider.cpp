#include "ui/kit/ParameterSlider.h"

#include "run/NumberText.h"
#include "ui/kit/LayoutKit.h"
#include "ui/kit/ParameterText.h"
#include "ui/kit/SliderUnits.h"

#include <QLineEdit>
#include <QScrollBar>

namespace velquor::ui {

namespace {

const char* const SliderProperty = "velquorSlider";

} // namespace

ParameterSlider::ParameterSlider(const physics::SliderScale& scale, QObject* parent)
    : QObject(parent), scale_(scale) {}

QScrollBar* ParameterSlider::BuildBar(QWidget* panel, const QString& name,
                                      Qt::Orientation orientation, QRect bounds) {
    bar_ = Named(new QScrollBar(orientation, panel), name);
    bar_->setGeometry(bounds);
    bar_->setRange(scale_.minimum, scale_.maximum);
    bar_->setSingleStep(1);
    bar_->setPageStep(1);
    bar_->setValue(scale_.start);
    bar_->setFocusPolicy(Qt::StrongFocus); // reachable with Tab, moved with the arrow keys
    // A scroll bar inverts its arrow keys by default; on a horizontal one that makes the
    // left arrow increase the value, against what the thumb then does on screen.
    if (orientation == Qt::Horizontal)
        bar_->setInvertedControls(false);
    bar_->setProperty(SliderProperty, static_cast<int>(scale_.slider));
    bar_->setToolTip(SliderToolTip(scale_.slider, scale_.start));
    return bar_;
}

QLineEdit* ParameterSlider::BuildField(QWidget* panel, const QString& name, QRect bounds,
                                       const QFont& font, bool flat, bool editable) {
    field_ = MakeField(panel, name, bounds, font, flat, !editable);
    return field_;
}

void ParameterSlider::AcceptTyped(std::function<std::optional<int>(const QString&)> parse) {
    parse_ = std::move(parse);
    connect(field_, &QLineEdit::editingFinished, this, &ParameterSlider::TypedValueFinished);
}

int ParameterSlider::position() const {
    return bar_->value();
}

void ParameterSlider::setPosition(int position) {
    bar_->setValue(position);
}

void ParameterSlider::ShowValue() {
    ShowValueText(SliderFieldText(scale_, position(), run::UserDecimalSeparator()));
}

void ParameterSlider::ShowValueText(const QString& text) {
    if (field_ == nullptr)
        return;
    field_->setText(text);
    if (parse_)
        emit accepted();
}

void ParameterSlider::StartReporting() {
    reported_ = bar_->value();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int position) {
        const int direction = position > reported_ ? 1 : -1;
        for (int passed = reported_ + direction; passed != position; passed += direction) {
            ShowValueText(SliderFieldText(scale_, passed, run::UserDecimalSeparator()));
            emit moved(passed);
        }
        reported_ = position;
        bar_->setToolTip(SliderToolTip(scale_.slider, position));
        ShowValueText(SliderFieldText(scale_, position, run::UserDecimalSeparator()));
        emit moved(position);
    });
}

// A typed value moves the slider. Anything else stays in the field for the user to mend,
// and is told of: the slider, and so the next jump, keeps the value it had.
void ParameterSlider::TypedValueFinished() {
    if (!field_->isModified())
        return;
    field_->setModified(false);
    const std::optional<int> typed = parse_(field_->text());
    if (!typed) {
        emit rejected(field_->text());
        return;
    }
    if (*typed != position()) {
        setPosition(*typed);
        return;
    }
    ShowValue();
}

std::optional<physics::Slider> SliderOf(const QScrollBar& bar) {
    const QVariant slider = bar.property(SliderProperty);
    if (!slider.isValid())
        return std::nullopt;
    return static_cast<physics::Slider>(slider.toInt());
}

} // namespace velquor::ui
