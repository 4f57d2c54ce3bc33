#pragma once
// What each parameter slider sets, in the user's units: the quantity at a position, the
// unit's symbol and the position nearest to a quantity. Screen readers report the sliders
// through this table, so that they hear "60 m" instead of the raw position.

#include <QString>

#include <optional>

class QScrollBar;

namespace velquor::ui {

struct SliderUnit {
    const char* slider;               // objectName: "ScrollBar1" ... "ScrollBar4"
    const char* unit;                 // symbol after the number: "N/m", "m", "m/s", "ms"
    const char* description;          // the accessible description, with the unit
    double (*quantity)(int position); // the quantity the position sets, in `unit`
};

// The unit of a slider by its objectName, or nothing for another control.
std::optional<SliderUnit> SliderUnitFor(const QString& objectName);

double QuantityAt(const SliderUnit& unit, int position);
// The position of `bar` whose quantity lies nearest to `quantity` (the lower on a tie).
int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity);
// "2,4 m/s", "1,25 ms": the quantity in the user's number format and the unit.
QString QuantityText(const SliderUnit& unit, int position);

} // namespace velquor::ui
