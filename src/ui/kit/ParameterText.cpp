#include "ui/kit/ParameterText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace velquor::ui {

QString TakeOffSpeedRule() {
    const physics::SliderScale& scale = physics::TakeOffSpeedScale;
    const QString separator = UserDecimalSeparator();
    return QCoreApplication::translate("ParameterText", "Erlaubt: %1 bis %2 m/s, z. B. %3")
        .arg(SliderFieldText(scale, scale.minimum, separator),
             SliderFieldText(scale, scale.maximum, separator),
             SliderFieldText(scale, scale.start, separator));
}

QString UserDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

QString RealText(std::int64_t scaled, int decimals, const QString& decimalSeparator) {
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const bool negative = scaled < 0;
    const std::int64_t magnitude = negative ? -scaled : scaled;
    QString text = QString::number(magnitude / unit);
    QString fraction = QStringLiteral("%1").arg(magnitude % unit, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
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

std::optional<int> ParseTakeOffSpeed(const QString& text, const QString& decimalSeparator) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d)(?:([.,])(\\d))?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString separator = match.captured(2);
    if (separator == QLatin1String(",") && decimalSeparator != separator)
        return std::nullopt; // where the point is the separator, a comma groups thousands
    const int tenths = match.captured(1).toInt() * 10 +
                       (match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (tenths < physics::TakeOffSpeedScale.minimum || tenths > physics::TakeOffSpeedScale.maximum)
        return std::nullopt;
    return tenths;
}

} // namespace velquor::ui
