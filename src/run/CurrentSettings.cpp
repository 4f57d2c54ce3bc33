/*
 * Keeps the positions and the pace that the controls set, and emits a signal only when a value
 * actually changes.
 */
#include "CurrentSettings.h"

namespace velquor::run {

double CurrentSettings::springConstant() const {
    // Converted at each call, so a spring step reads the slider as it stands at that moment.
    return physics::springConstantFor(position(physics::Slider::SpringConstant));
}

double CurrentSettings::ropeLength() const {
    return physics::ropeLengthFor(position(physics::Slider::RopeLength));
}

void CurrentSettings::SetPosition(physics::Slider slider, int position) {
    int& held = physics::PositionIn(positions_, slider);
    if (held == position)
        return;
    held = position;
    emit positionChanged(slider, position);
}

void CurrentSettings::SetPositions(const physics::SliderPositions& positions) {
    // One signal for each slider whose position differs, in the order of SliderScales.
    for (const physics::SliderScale& scale : physics::SliderScales)
        SetPosition(scale.slider, physics::PositionOf(positions, scale.slider));
}

void CurrentSettings::SetRealTime(bool realTime) {
    if (realTime_ == realTime)
        return;
    realTime_ = realTime;
    emit realTimeChanged(realTime);
}

void CurrentSettings::SetTempo(int factor) {
    if (tempo_ == factor)
        return;
    tempo_ = factor;
    emit tempoChanged(factor);
}

} // namespace velquor::run
