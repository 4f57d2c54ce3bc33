#include "SliderUnits.h"

#include "physics/Simulation.h"

#include <QLocale>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace velquor::ui {

namespace {

constexpr double MillisecondsPerSecond = 1000.0;

// The spring slider's position is the spring constant itself (the runs take it as is).
double springConstant(int position) {
    return position;
}
double ropeLength(int position) {
    return physics::ropeLengthFor(position);
}
double takeOffSpeed(int position) {
    return physics::launchSpeedFor(position);
}
double timeStepMs(int position) {
    return physics::timeStepFor(position) * MillisecondsPerSecond;
}

const std::array<SliderUnit, 4> Units = {{
    {"ScrollBar1", "N/m", "Wert in Newton pro Meter (N/m)", springConstant},
    {"ScrollBar2", "m", "Wert in Metern (m)", ropeLength},
    {"ScrollBar3", "m/s", "Wert in Metern pro Sekunde (m/s)", takeOffSpeed},
    {"ScrollBar4", "ms",
     "Zeitschritt der Rechnung in Millisekunden (ms); ein größerer Schritt lässt die "
     "Simulation schneller laufen",
     timeStepMs},
}};

} // namespace

std::optional<SliderUnit> SliderUnitFor(const QString& objectName) {
    for (const SliderUnit& unit : Units)
        if (objectName == QLatin1String(unit.slider))
            return unit;
    return std::nullopt;
}

double QuantityAt(const SliderUnit& unit, int position) {
    return unit.quantity(position);
}

int NearestPosition(const SliderUnit& unit, const QScrollBar& bar, double quantity) {
    int best = bar.minimum();
    for (int position = bar.minimum() + 1; position <= bar.maximum(); ++position)
        if (std::abs(unit.quantity(position) - quantity) < std::abs(unit.quantity(best) - quantity))
            best = position;
    return best;
}

QString QuantityText(const SliderUnit& unit, int position) {
    // Fifteen significant digits drop the noise of the binary quotient (1.25 ms, not
    // 1.2500000000000002 ms).
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(unit.quantity(position), 'g', 15) + QLatin1Char(' ') +
           QString::fromUtf8(unit.unit);
}

} // namespace velquor::ui
