#pragma once
// Every number the program writes as text, in one family: each function names what it
// formats and states its rounding rule once. The window, the tables, the files, the
// captions and the explanation all write their numbers through these.

#include <QLocale>
#include <QString>

#include <cstdint>

namespace velquor::run {

// ---- With the window's decimal separator: result fields, slider fields, the clock -------

// The decimal separator of the program's language (the default locale, app/Language.h),
// "." where the locale has none.
QString UserDecimalSeparator();

// What an empty result field holds.
inline const QString BlankResult = QStringLiteral("    ");

// A flight time or height as the result fields and the table's columns show it: fixed
// point with exactly two decimals, the exact binary value rounded once, half away from
// zero. At most six significant digits, so values of 10 000 and above lose decimals
// (123456.789 shows as 123457,00); this limit never rounds a smaller value first. A value
// that shows as zero has no minus sign. Infinity and NaN, which no run produces, show as
// "∞", "-∞" and "NaN" rather than as digits. No group separators.
QString ResultText(double value, const QString& decimalSeparator);

// A whole number of hundredths with two decimals, no rounding: 412 -> "4,12", -5 -> "-0,05".
QString HundredthsText(long long hundredths, const QString& decimalSeparator);

// The mark over a jumper above the picture, from his figure height in centimetres:
// "↑ 4,12 m". The figure height is the result's height rounded to whole centimetres, so
// the mark reads what the scale beside the figures would.
QString HeightMarkText(int centimetres, const QString& decimalSeparator);

// value x 10^decimals rounded to the nearest integer, halves to even. For up to three
// decimals the product is exact in long double, so halves that only appear after rounding
// the product to a double (981/200 x 100, 981/360 x 100) do not mislead the rounding.
std::int64_t ScaledValue(double value, int decimals);

// A value given exactly as a whole number of 10^-decimals, written with at most that many
// decimals, trailing zeros and a trailing separator dropped: (1362, 2) -> "13,62",
// (300, 2) -> "3", (24, 1) -> "2,4". No rounding, no group separators.
QString ScaledText(std::int64_t scaled, int decimals, const QString& decimalSeparator);

// ---- In a locale: tables, files, captions, the explanation -------------------------------
// All of them round as Qt does: the exact binary value once, exact halves away from zero
// (0.125 -> 0,13; 1.005, stored below the half, -> 1,00). Group separators are the
// locale's (QLocale::OmitGroupSeparator leaves them out).

// Fixed notation with `decimals` places. A value that rounds to zero is written without a
// sign: "-0,0000" would read as a jumper below the floor.
QString RoundedText(double value, int decimals, const QLocale& locale);

// The same, with trailing zeros and a trailing separator dropped: 9,810 -> 9,81;
// 100,0 -> 100.
QString TrimmedText(double value, int decimals, const QLocale& locale);

// The decimals that show at least `digits` significant digits of `value`, but no fewer
// than `minDecimals` and no more than nine: (1.4321, 2, 2) -> 2, (0.0031, 2, 2) -> 4. They
// follow the value before rounding, so a carry keeps them: 0.0999 to two digits is 0,100.
int SignificantDecimals(double value, int digits, int minDecimals);

// RoundedText with SignificantDecimals: 1,43 and 0,0031.
QString SignificantText(double value, int digits, int minDecimals, const QLocale& locale);

// At most six significant digits, trailing zeros dropped, an exponent below 10^-4 and from
// 10^6 on: a setting as a caption or a curve's name gives it (1,25 ms; 327 N/m).
QString SixDigitsText(double value, const QLocale& locale);

// The shortest text that reads back as the same double, with an exponent where Qt's 'g'
// takes one (0,00125; 1E-05).
QString ShortestText(double value, const QLocale& locale);

// The same, always in fixed notation: for files read by programs that may not take an
// exponent (0,00001).
QString ShortestFixedText(double value, const QLocale& locale);

} // namespace velquor::run
