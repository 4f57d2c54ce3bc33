/*
 * Turns slider positions into field text in the scale's format, and parses a typed take-off speed
 * back into a position. Both use the caller's decimal separator.
 */
#include "ui/kit/ParameterText.h"

#include "run/NumberText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velquor::ui {

QString TakeOffSpeedRule() {
    const physics::SliderScale& scale = physics::TakeOffSpeedScale;
    const QString separator = run::UserDecimalSeparator();
    // Built from the scale's own ends and start through SliderFieldText, so the rule reads as the
    // field would.
    return QCoreApplication::translate("ParameterText", "Erlaubt: %1 bis %2 m/s, z. B. %3")
        .arg(SliderFieldText(scale, scale.minimum, separator),
             SliderFieldText(scale, scale.maximum, separator),
             SliderFieldText(scale, scale.start, separator));
}

QString SliderFieldText(const physics::SliderScale& scale, int position,
                        const QString& decimalSeparator) {
    const double value = physics::ShownValueAt(scale, position);
    return run::ScaledText(run::ScaledValue(value, scale.fieldDecimals), scale.fieldDecimals,
                           decimalSeparator);
}

std::optional<int> ParseTakeOffSpeed(const QString& text, const QString& decimalSeparator) {
    // One digit, then optionally a point or comma and one digit, with blanks allowed around it.
    // "2,4" and " 3 " match; "12" and "2,45" do not.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d)(?:([.,])(\\d))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString separator = match.captured(2);
    if (separator == QLatin1String(",") && decimalSeparator != separator)
        return std::nullopt; // where the point is the separator, a comma groups thousands
    // Tenths of m/s: "2,4" gives 2 × 10 + 4 = 24, and "3" gives 30.
    const int tenths = match.captured(1).toInt() * 10 +
                       (match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (tenths < physics::TakeOffSpeedScale.minimum || tenths > physics::TakeOffSpeedScale.maximum)
        return std::nullopt;
    return tenths;
}

} // namespace velquor::ui
