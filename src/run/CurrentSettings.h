#pragma once
// The settings in effect: the four sliders' positions. The window's sliders write them;
// the runs, the study, the explanation and the diagram read them, and any number of views
// follow their changes.
// A jump in the air reads the spring constant and the rope length from here at each step,
// so a slider moved during a run changes the rest of that jump.

#include "physics/Simulation.h"
#include "physics/SliderScales.h"

#include <QObject>

namespace velquor::run {

class CurrentSettings : public QObject, public physics::LiveParameters {
    Q_OBJECT
  public:
    explicit CurrentSettings(QObject* parent = nullptr) : QObject(parent) {}

    const physics::SliderPositions& positions() const { return positions_; }
    int position(physics::Slider slider) const { return physics::PositionOf(positions_, slider); }
    // The values at the positions, as a jump started now takes them.
    physics::Settings values() const { return physics::SettingsAt(positions_); }
    // What a spring or rope step reads.
    double springConstant() const override;
    double ropeLength() const override;

    // Announces a change, and only a change.
    void SetPosition(physics::Slider slider, int position);
    void SetPositions(const physics::SliderPositions& positions);

  signals:
    void positionChanged(physics::Slider slider, int position);

  private:
    physics::SliderPositions positions_ = physics::StartPositions;
};

} // namespace velquor::run
