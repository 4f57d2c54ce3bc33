#pragma once
// The texts of the parameter displays beside the sliders.

#include "physics/SliderScales.h"

#include <QString>

#include <optional>

namespace velquor::ui {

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
