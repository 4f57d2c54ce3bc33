/*
 * Maps each parameter slider to its scale and accessible description, and turns positions into
 * quantities and quantity text in the user's number format. The table is indexed by the
 * physics::Slider value, so its entries must follow that enum's order.
 */
#include "SliderUnits.h"

#include <QLocale>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace velquor::ui {

namespace {

// In the order of physics::Slider.
const std::array<SliderUnit, physics::SliderCount> Units = {{
    {&physics::SpringConstantScale, "Wert in Newton pro Meter (N/m)"},
    {&physics::RopeLengthScale, "Wert in Metern (m)"},
    {&physics::TakeOffSpeedScale, "Wert in Metern pro Sekunde (m/s)"},
    {&physics::SimulationSpeedScale,
     "Zeitschritt der Rechnung in Millisekunden (ms); ein größerer Schritt lässt die "
     "Simulation schneller laufen"},
}};

} // namespace

const SliderUnit& UnitOf(physics::Slider slider) {
    return Units[static_cast<std::size_t>(slider)];
}

double QuantityAt(const SliderUnit& unit, int position) {
    return physics::ShownValueAt(*unit.scale, position);
}

int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity) {
    int best = bar.minimum();
    // Every position is scanned, and the strict less-than keeps the lower position on a tie.
    for (int position = bar.minimum() + 1; position <= bar.maximum(); ++position)
        if (std::abs(QuantityAt(unit, position) - quantity) <
            std::abs(QuantityAt(unit, best) - quantity))
            best = position;
    return best;
}

QString QuantityText(const SliderUnit& unit, int position) {
    // Fifteen significant digits drop the noise of the binary quotient (1.25 ms, not
    // 1.2500000000000002 ms).
    QLocale locale;
    // Without group separators a value such as 1500 reads as one number.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(QuantityAt(unit, position), 'g', 15) + QLatin1Char(' ') +
           QString::fromUtf8(unit.scale->unit);
}

} // namespace velquor::ui
