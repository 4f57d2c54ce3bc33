#pragma once
// The strip under the scene: the take-off speed, the joint start with its five boxes, and
// the simulation speed with "Echtzeit", "Justieren", "Info", "ENDE" and the field that
// shows the Moon jump's computer time.

#include "run/CurrentSettings.h"

#include <QCoreApplication>
#include <QObject>
#include <QRect>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velquor::ui {

class Panel;
class ParameterSlider;

class ControlStrip : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ControlStrip)

  public:
    // The sliders are the window's; the strip builds their controls in its panels.
    // "Echtzeit" shows and writes the settings' request (CurrentSettings::realTime).
    ControlStrip(QWidget* window, run::CurrentSettings& settings, ParameterSlider& takeOffSpeed,
                 ParameterSlider& simulationSpeed);

    // Built between the panels of the strip so that the boxes (the columns') come after
    // the joint start button, as the keyboard reaches them.
    Panel* BuildTakeOffSpeedPanel();
    Panel* BuildJointStartPanel();
    Panel* BuildSimulationSpeedPanel();

    Panel* takeOffSpeedPanel() const { return takeOffSpeedPanel_; }
    Panel* jointStartPanel() const { return jointStartPanel_; }
    Panel* simulationSpeedPanel() const { return simulationSpeedPanel_; }
    QPushButton* jointStart() const { return jointStart_; }
    QPushButton* showTitlePage() const { return showTitlePage_; }
    QPushButton* quit() const { return quit_; }
    QPushButton* openHint() const { return openHint_; }
    QCheckBox* realTime() const { return realTime_; }
    QLineEdit* computerTime() const { return computerTime_; }

    // "gemeinsamer Start" with no box ticked: the note under it that says what is missing.
    void ShowNoJumperTicked(bool shown);
    // Whether the take-off speed field holds a typed speed the slider did not take.
    bool IsTakeOffSpeedRejected() const;

    // The field under the simulation-speed slider: the Moon jump's computer time, or the
    // note that a run could not keep real time (with the advice in its tooltip).
    void ShowComputerTime(const QString& text);
    void ShowComputerTimeField(bool visible);
    void ShowRealTimeMissed();

  private:
    QLabel* MakeNote(QWidget* panel, const QString& name, QRect bounds);
    // With "Echtzeit" ticked, the step the simulation-speed slider sets, under it and in
    // its description for a screen reader.
    void ShowStepNote();
    // Marks the take-off speed field and shows the rule under the slider, or takes both back.
    void MarkTakeOffSpeed(bool rejected);

    QWidget* window_;
    run::CurrentSettings& settings_;
    ParameterSlider& takeOffSpeed_;
    ParameterSlider& simulationSpeed_;
    Panel* takeOffSpeedPanel_ = nullptr;
    Panel* jointStartPanel_ = nullptr;
    Panel* simulationSpeedPanel_ = nullptr;
    QPushButton* jointStart_ = nullptr;
    QPushButton* showTitlePage_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* openHint_ = nullptr;
    QCheckBox* realTime_ = nullptr;
    QLineEdit* computerTime_ = nullptr;
    QLabel* takeOffSpeedNote_ = nullptr;
    QLabel* jointStartNote_ = nullptr;
    QLabel* stepNote_ = nullptr;
};

} // namespace velquor::ui
