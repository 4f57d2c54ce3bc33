#include "SliderUnits.h"

#include <QLocale>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace velquor::ui {

namespace {

const std::array<SliderUnit, physics::SliderCount> Units = {{
    {"ScrollBar1", &physics::SpringConstantScale, "Wert in Newton pro Meter (N/m)"},
    {"ScrollBar2", &physics::RopeLengthScale, "Wert in Metern (m)"},
    {"ScrollBar3", &physics::TakeOffSpeedScale, "Wert in Metern pro Sekunde (m/s)"},
    {"ScrollBar4", &physics::SimulationSpeedScale,
     "Zeitschritt der Rechnung in Millisekunden (ms); ein größerer Schritt lässt die "
     "Simulation schneller laufen"},
}};

} // namespace

std::optional<SliderUnit> SliderUnitFor(const QString& objectName) {
    for (const SliderUnit& unit : Units)
        if (objectName == QLatin1String(unit.slider))
            return unit;
    return std::nullopt;
}

double QuantityAt(const SliderUnit& unit, int position) {
    return physics::ShownValueAt(*unit.scale, position);
}

int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity) {
    int best = bar.minimum();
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
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(QuantityAt(unit, position), 'g', 15) + QLatin1Char(' ') +
           QString::fromUtf8(unit.scale->unit);
}

} // namespace velquor::ui
