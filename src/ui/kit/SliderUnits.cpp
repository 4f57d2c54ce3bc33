/*
 * Holds, for each slider, its scale and an untranslated unit description in a table indexed by
 * physics::Slider. From it, it builds the translated description, the value at a position, and the
 * tooltips that show it.
 */
#include "ui/kit/SliderUnits.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace velquor::ui {

namespace {

// In the order of physics::Slider.
const std::array<SliderUnit, physics::SliderCount> Units = {{
    {&physics::SpringConstantScale,
     QT_TRANSLATE_NOOP("SliderUnits", "Wert in Newton pro Meter (N/m)")},
    {&physics::RopeLengthScale, QT_TRANSLATE_NOOP("SliderUnits", "Wert in Metern (m)")},
    {&physics::TakeOffSpeedScale,
     QT_TRANSLATE_NOOP("SliderUnits", "Wert in Metern pro Sekunde (m/s)")},
    {&physics::SimulationSpeedScale,
     QT_TRANSLATE_NOOP("SliderUnits",
                       "Zeitschritt der Rechnung in Millisekunden (ms); ein größerer "
                       "Schritt lässt die Simulation schneller laufen")},
}};

} // namespace

// Indexes the table by the enum's value, which is why the table must keep the enum's order.
const SliderUnit& UnitOf(physics::Slider slider) {
    return Units[static_cast<std::size_t>(slider)];
}

QString DescriptionOf(const SliderUnit& unit) {
    // Strings marked with QT_TRANSLATE_NOOP are translated only here, under the same context.
    return QCoreApplication::translate("SliderUnits", unit.description);
}

double QuantityAt(const SliderUnit& unit, int position) {
    return physics::ShownValueAt(*unit.scale, position);
}

int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity) {
    int best = bar.minimum();
    // Scans every position of the bar. The strict comparison keeps the lower position on a tie, so
    // a quantity exactly halfway between two positions picks the first.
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
    // Leaves out group separators, so large values show no thousands separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format also drops trailing zeros, so a whole value shows without decimals.
    return locale.toString(QuantityAt(unit, position), 'g', 15) + QLatin1Char(' ') +
           QString::fromUtf8(unit.scale->unit);
}

QString SliderToolTip(physics::Slider slider, int position) {
    const QString value = QuantityText(UnitOf(slider), position);
    switch (slider) {
    case physics::Slider::SpringConstant:
        return QCoreApplication::translate("SliderUnits", "Federkonstante: %1 – oben weich, "
                                                          "unten hart")
            .arg(value);
    case physics::Slider::RopeLength:
        return QCoreApplication::translate("SliderUnits", "Seillänge: %1 – oben lang, unten kurz")
            .arg(value);
    case physics::Slider::TakeOffSpeed:
        return QCoreApplication::translate("SliderUnits", "Absprung-Geschwindigkeit: %1")
            .arg(value);
    case physics::Slider::SimulationSpeed:
        return QCoreApplication::translate("SliderUnits",
                                           "Zeitschritt der Rechnung: %1 – nach rechts größer, "
                                           "die Simulation läuft schneller")
            .arg(value);
    }
    // Reached only for a value outside the enum's cases; the bare quantity then stands alone.
    return value;
}

} // namespace velquor::ui
