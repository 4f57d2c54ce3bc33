/*
 * Turns fixed-point integers and slider positions into text with the user's decimal separator, and
 * reads a take-off speed typed as a digit with an optional tenth. SliderFieldText scales the shown
 * value by ten to the field's decimals, rounds it and hands the integer to RealText.
 */
#include "ParameterText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace velquor::ui {

QString UserDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    // An empty separator from the locale falls back to a point.
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

QString RealText(std::int64_t scaled, int decimals, const QString& decimalSeparator) {
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const bool negative = scaled < 0;
    const std::int64_t magnitude = negative ? -scaled : scaled;
    QString text = QString::number(magnitude / unit);
    // The remainder is padded to `decimals` digits and its trailing zeros are then dropped: 1250
    // with 3 decimals gives 1 and "250", written "1,25"; 3000 gives "3".
    QString fraction = QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
    // The sign comes from `scaled`, not from the integer part, so -5 with 1 decimal reads "-0,5".
    if (negative && magnitude != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::int64_t PreStretchHundredths(double preStretch) {
    return static_cast<std::int64_t>(std::nearbyint(100.0L * preStretch));
}

QString SliderFieldText(const physics::SliderScale& scale, int position,
                        const QString& decimalSeparator) {
    long double unit = 1;
    for (int i = 0; i < scale.fieldDecimals; ++i)
        unit *= 10;
    const auto scaled =
        static_cast<std::int64_t>(std::nearbyint(unit * physics::ShownValueAt(scale, position)));
    return RealText(scaled, scale.fieldDecimals, decimalSeparator);
}

std::optional<int> ParseTakeOffSpeed(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d)(?:[.,](\\d))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // "2,4" gives 24 tenths, which must then lie within the take-off speed scale.
    const int tenths = match.captured(1).toInt() * 10 +
                       (match.captured(2).isEmpty() ? 0 : match.captured(2).toInt());
    if (tenths < physics::TakeOffSpeedScale.minimum || tenths > physics::TakeOffSpeedScale.maximum)
        return std::nullopt;
    return tenths;
}

} // namespace velquor::ui
