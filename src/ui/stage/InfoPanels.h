#pragma once
// What each simulator's info panel holds beyond its "X": the Earth's and Moon's
// accelerations, the counterweight's masses, the spring-constant slider with the spring's
// pre-stretch, and the rope-length slider with a side view of the rope's set-up.

#include "scene/RopeSetup.h"

#include <QObject>

class QLineEdit;

namespace velquor::ui {

class ParameterSlider;
class RopePaintBox;
class Shape;
class SimulatorColumn;

// The side view of the rope's set-up: wall, astronaut and rope, as the rope slider sets it.
class RopeSetupView : public QObject {
  public:
    using QObject::QObject;
    void Build(QWidget* panel);     // beneath the panel's texts
    void BuildHead(QWidget* panel); // over them
    void Show(const scene::RopeSetup& setup);

  private:
    Shape* wall_ = nullptr;
    Shape* body_ = nullptr;
    Shape* head_ = nullptr;
    RopePaintBox* rope_ = nullptr;
};

// Fills the column's info panel (built, empty) with its contents and its "X". The spring's
// and rope's panels hold their sliders, made by `slider`; the spring's also the field of
// its pre-stretch, the rope's its set-up view.
void FillEarthPanel(SimulatorColumn& column);
void FillMoonPanel(SimulatorColumn& column);
QLineEdit* FillSpringPanel(SimulatorColumn& column, ParameterSlider& springConstant);
void FillCounterweightPanel(SimulatorColumn& column);
void FillRopePanel(SimulatorColumn& column, ParameterSlider& ropeLength, RopeSetupView& view);

} // namespace velquor::ui
