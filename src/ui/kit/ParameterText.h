#pragma once
// The texts of the parameter displays beside the sliders.

#include "physics/SliderScales.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velquor::ui {

// The decimal separator of the program's language (the default locale, app/Language.h),
// "." where the locale has none.
QString UserDecimalSeparator();

// A value given as a whole number of 10^-decimals, written with at most that many
// decimals, trailing zeros and a trailing separator dropped: (1362, 2) -> "13,62",
// (300, 2) -> "3", (24, 1) -> "2,4".
QString RealText(std::int64_t scaled, int decimals, const QString& decimalSeparator);

// 100 x pre-stretch rounded to the nearest integer, halves to even. The product of 100
// and a double is exact in long double, so halves that only appear after rounding the
// product to a double (981/200, 981/360) do not mislead the rounding.
std::int64_t PreStretchHundredths(double preStretch);

// The field beside a slider: the value at `position` in the scale's unit, with the
// scale's field decimals ("327", "60", "2,4").
QString SliderFieldText(const physics::SliderScale& scale, int position,
                        const QString& decimalSeparator);

// A typed take-off speed: a speed within the take-off slider's range (0 to 3 m/s) with at
// most one decimal, written with `decimalSeparator` or a point. Returns the slider
// position (tenths of m/s), or nothing for any other text.
std::optional<int> ParseTakeOffSpeed(const QString& text, const QString& decimalSeparator);

// What a typed take-off speed may be, for the user who typed another: "Erlaubt: 0 bis
// 3 m/s, z. B. 2,4".
QString TakeOffSpeedRule();

} // namespace velquor::ui
