#pragma once
// What each parameter slider sets, in the user's units, for screen readers: the quantity
// at a position, the unit's symbol and the position nearest to a quantity, so that they
// hear "60 m" instead of the raw position. Range, value and unit come from the slider's
// scale (physics/SliderScales.h); this file adds the control and the spoken description.

#include "physics/SliderScales.h"

#include <QString>

class QScrollBar;

namespace velquor::ui {

struct SliderUnit {
    const physics::SliderScale* scale; // range, value at a position, unit
    const char* description;           // the accessible description, with the unit (German)
};

const SliderUnit& UnitOf(physics::Slider slider);

// The accessible description in the program's language.
QString DescriptionOf(const SliderUnit& unit);
// The quantity the position sets, in the scale's unit.
double QuantityAt(const SliderUnit& unit, int position);
// The position of `bar` whose quantity lies nearest to `quantity` (the lower on a tie).
int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity);
// "2,4 m/s", "1,25 ms": the quantity in the program's number format and the unit.
QString QuantityText(const SliderUnit& unit, int position);

// The slider's tooltip at `position`: what it sets, its value, and which way is which
// ("Seillänge: 60 m – oben lang, unten kurz").
QString SliderToolTip(physics::Slider slider, int position);

} // namespace velquor::ui
