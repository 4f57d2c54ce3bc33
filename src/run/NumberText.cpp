#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace velquor::run {

namespace {

constexpr int ResultSignificantDigits = 6;
constexpr int ResultDecimals = 2;
// SignificantDecimals never asks for more: a nanometre is far below anything a run shows.
constexpr int MostSignificantDecimals = 9;
// A double has at most 1074 binary, and so at most 1074 decimal, fractional digits: with
// that many the fixed notation is exact and no rounding happens before ours.
constexpr int ExactFractionDigits = 1074;

// The exact decimal expansion of |value| as integer digits and fraction digits.
// std::to_chars ignores the C library's locale, whose decimal comma would otherwise turn
// up in the digits.
// The buffer holds the largest finite double (309 integer digits); should a value ever
// need more room (value_too_large, the only error to_chars reports), it grows.
void exactDigits(double value, std::string& integer, std::string& fraction) {
    static thread_local std::string buffer(400 + ExactFractionDigits, '\0');
    const auto write = [value] {
        return std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                             std::chars_format::fixed, ExactFractionDigits);
    };
    std::to_chars_result written = write();
    while (written.ec == std::errc::value_too_large) {
        buffer.resize(2 * buffer.size());
        written = write();
    }
    const std::string_view text(buffer.data(), written.ptr - buffer.data());
    const std::size_t point = text.find('.');
    integer.assign(text.substr(0, point));
    fraction.assign(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));
}

// Adds one to the last digit of a string of decimal digits, carrying to the left.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

QString nonFiniteText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
}

} // namespace

QString ResultText(double value, const QString& decimalSeparator) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    std::string integer, fraction;
    exactDigits(value, integer, fraction);

    // Decimals kept: two, fewer (down to negative, i.e. tens and more) where the integer
    // part already has six significant digits or more.
    const int integerDigits = integer == "0" ? 0 : static_cast<int>(integer.size());
    const int kept = std::min(ResultDecimals, ResultSignificantDigits - integerDigits);

    std::string digits = integer + fraction;        // the value, times 10^fraction.size()
    const std::size_t keep = integer.size() + kept; // digits before the rounding position
    const bool roundUp = digits[keep] >= '5';       // exact, so a half is a true half
    digits.resize(keep);
    if (roundUp)
        incrementDigits(digits);
    digits.append(static_cast<std::size_t>(ResultDecimals - kept), '0');

    // digits now holds |value| in hundredths, rounded.
    if (digits.size() < ResultDecimals + 1)
        digits.insert(0, ResultDecimals + 1 - digits.size(), '0');
    const std::size_t integerEnd = digits.size() - ResultDecimals;
    std::size_t first = digits.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    first = std::min(zero ? integerEnd - 1 : first, integerEnd - 1);

    QString text =
        QString::fromLatin1(digits.data() + first, static_cast<qsizetype>(integerEnd - first));
    text += decimalSeparator;
    text += QString::fromLatin1(digits.data() + integerEnd, ResultDecimals);
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString HundredthsText(long long hundredths, const QString& decimalSeparator) {
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2%3%4")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(decimalSeparator)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString HeightMarkText(int centimetres, const QString& decimalSeparator) {
    return QStringLiteral("↑ ") + HundredthsText(centimetres, decimalSeparator) +
           QStringLiteral(" m");
}

std::int64_t ScaledValue(double value, int decimals) {
    long double unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    return static_cast<std::int64_t>(std::nearbyint(unit * value));
}

QString ScaledText(std::int64_t scaled, int decimals, const QString& decimalSeparator) {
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

QString RoundedText(double value, int decimals, const QLocale& locale) {
    const QString text = locale.toString(value, 'f', decimals);
    if (text.startsWith(locale.negativeSign()) && locale.toDouble(text) == 0)
        return locale.toString(0.0, 'f', decimals);
    return text;
}

QString TrimmedText(double value, int decimals, const QLocale& locale) {
    QString text = RoundedText(value, decimals, locale);
    const QString point = locale.decimalPoint();
    if (!text.contains(point))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

int SignificantDecimals(double value, int digits, int minDecimals) {
    if (value == 0 || !std::isfinite(value))
        return minDecimals;
    const int leading = static_cast<int>(std::floor(std::log10(std::abs(value))));
    return std::clamp(digits - 1 - leading, minDecimals, MostSignificantDecimals);
}

QString SignificantText(double value, int digits, int minDecimals, const QLocale& locale) {
    return RoundedText(value, SignificantDecimals(value, digits, minDecimals), locale);
}

QString SixDigitsText(double value, const QLocale& locale) {
    return locale.toString(value, 'g', 6);
}

QString ShortestText(double value, const QLocale& locale) {
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

QString ShortestFixedText(double value, const QLocale& locale) {
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString UserDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

} // namespace velquor::run
