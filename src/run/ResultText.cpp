#include "ResultText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace velquor::run {

namespace {

constexpr int SignificantDigits = 6;
constexpr int Decimals = 2;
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

QString FormatResult(double value, const QString& decimalSeparator) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    std::string integer, fraction;
    exactDigits(value, integer, fraction);

    // Decimals kept: two, fewer (down to negative, i.e. tens and more) where the integer
    // part already has six significant digits or more.
    const int integerDigits = integer == "0" ? 0 : static_cast<int>(integer.size());
    const int kept = std::min(Decimals, SignificantDigits - integerDigits);

    std::string digits = integer + fraction;        // the value, times 10^fraction.size()
    const std::size_t keep = integer.size() + kept; // digits before the rounding position
    const bool roundUp = digits[keep] >= '5';       // exact, so a half is a true half
    digits.resize(keep);
    if (roundUp)
        incrementDigits(digits);
    digits.append(static_cast<std::size_t>(Decimals - kept), '0');

    // digits now holds |value| in hundredths, rounded.
    if (digits.size() < Decimals + 1)
        digits.insert(0, Decimals + 1 - digits.size(), '0');
    const std::size_t integerEnd = digits.size() - Decimals;
    std::size_t first = digits.find_first_not_of('0');
    const bool zero = first == std::string::npos;
    first = std::min(zero ? integerEnd - 1 : first, integerEnd - 1);

    QString text =
        QString::fromLatin1(digits.data() + first, static_cast<qsizetype>(integerEnd - first));
    text += decimalSeparator;
    text += QString::fromLatin1(digits.data() + integerEnd, Decimals);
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

} // namespace velquor::run
