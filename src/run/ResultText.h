#pragma once

#include <QString>

namespace velquor::run {

// What an empty result field holds.
inline const QString BlankResult = QStringLiteral("    ");

// Fixed point with exactly two decimals: the exact binary value, rounded once, half away
// from zero. At most six significant digits, so values of 10 000 and above lose decimals
// (123456.789 shows as 123457,00); this limit never rounds a smaller value first. A value
// that shows as zero has no minus sign. Infinity and NaN, which no run produces, show as
// "∞", "-∞" and "NaN" rather than as digits.
QString FormatResult(double value, const QString& decimalSeparator);

// A whole number of hundredths with two decimals: 412 -> "4,12", -5 -> "-0,05".
QString HundredthsText(long long hundredths, const QString& decimalSeparator);

// The mark over a jumper above the picture, from his figure height in centimetres:
// "↑ 4,12 m". The figure height is the result's height rounded to whole centimetres, so
// the mark reads what the scale beside the figures would.
QString HeightMarkText(int centimetres, const QString& decimalSeparator);

} // namespace velquor::run
