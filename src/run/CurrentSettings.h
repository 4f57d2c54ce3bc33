#pragma once
// The settings in effect: the four sliders' positions, and the pace of a run ("Echtzeit"
// and its tempo). The window's controls write them; the runs, the study, the explanation
// and the diagram read them, and any number of views follow their changes.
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

    // "Echtzeit": whether a run takes its simulated time on the wall clock. Ticked at
    // start: unpaced, a jump at the start settings flashes by many times faster than real
    // time on any machine, and a newcomer's first click shows nothing to watch.
    bool realTime() const { return realTime_; }
    // The tempo of a paced run: how many times its simulated time it takes on the wall
    // clock ("Zeitlupe"; 1 for real time).
    int tempo() const { return tempo_; }
    // A run reads both at every step, so a change takes effect during a run. Each
    // announces a change, and only a change.
    void SetRealTime(bool realTime);
    void SetTempo(int factor);

  signals:
    void positionChanged(physics::Slider slider, int position);
    void realTimeChanged(bool realTime);
    void tempoChanged(int factor);

  private:
    physics::SliderPositions positions_ = physics::StartPositions;
    bool realTime_ = true;
    int tempo_ = 1;
};

} // namespace velquor::run
