/*
 * Builds three panels of the window's control strip and keeps the widgets it makes, so later calls
 * can reach them: the take-off speed panel (caption, slider bar, typed field), the joint start
 * button, and the simulation speed panel (slider, real-time box, info, quit and hint buttons,
 * computer-time field). The two sliders belong to the caller; the strip only builds their bar and
 * field into its panels. The computer-time methods use the field that BuildSimulationSpeedPanel
 * makes, so that panel must be built before they are called.
 */
#include "ControlStrip.h"

#include "Geometry.h"
#include "Layout.h"
#include "LayoutKit.h"
#include "ParameterSlider.h"
#include "ParameterText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velquor::ui {

// The sliders are held by reference, so they must outlive the strip. The window is the QObject
// parent, so Qt deletes the strip with the window.
ControlStrip::ControlStrip(QWidget* window, ParameterSlider& takeOffSpeed,
                           ParameterSlider& simulationSpeed)
    : QObject(window), window_(window), takeOffSpeed_(takeOffSpeed),
      simulationSpeed_(simulationSpeed) {}

Panel* ControlStrip::BuildTakeOffSpeedPanel() {
    // The panel is kept in a member as well as returned, so the strip can reach it after building.
    Panel* panel = takeOffSpeedPanel_ = MakePanel(window_, QStringLiteral("takeOffSpeedPanel"),
                                                  geometry::TakeOffSpeedPanel, StripColour);
    const QFont bold13 = LayoutFont(13, true);
    MakeWrappedLabel(panel, QStringLiteral("takeOffSpeedCaption"), {32, 9}, 224,
                     QStringLiteral("Absprung-Geschwindigkeit (m/s)"), bold13, White);
    takeOffSpeed_.BuildBar(panel, QStringLiteral("takeOffSpeed"), Qt::Horizontal,
                           {32, 40, 201, 12});
    takeOffSpeed_.BuildField(panel, QStringLiteral("takeOffSpeedField"), {240, 35, 33, 22}, bold13,
                             true, true);
    // A typed value goes through ParseTakeOffSpeed before it reaches the slider.
    takeOffSpeed_.AcceptTyped(ParseTakeOffSpeed);
    // The start speed ("2,4"), with a comma whatever the locale: the slider writes the
    // user's separator from the first change on.
    takeOffSpeed_.ShowValueText(
        SliderFieldText(takeOffSpeed_.scale(), takeOffSpeed_.position(), QStringLiteral(",")));
    return panel;
}

Panel* ControlStrip::BuildJointStartPanel() {
    Panel* panel = jointStartPanel_ = MakePanel(window_, QStringLiteral("jointStartPanel"),
                                                geometry::JointStartPanel, StripColour);
    jointStart_ = MakeButton(panel, QStringLiteral("jointStart"), {32, 40, 160, 25},
                             QStringLiteral("gemeinsamer Start"), LayoutFont(13, true));
    return panel;
}

Panel* ControlStrip::BuildSimulationSpeedPanel() {
    Panel* panel = simulationSpeedPanel_ =
        MakePanel(window_, QStringLiteral("simulationSpeedPanel"), geometry::SimulationSpeedPanel,
                  StripColour);
    const QFont bold13 = LayoutFont(13, true);
    MakeWrappedLabel(panel, QStringLiteral("simulationSpeedCaption"), {25, 9}, 192,
                     QStringLiteral("Simulationsgeschwindigkeit"), bold13, White);
    simulationSpeed_.BuildBar(panel, QStringLiteral("simulationSpeed"), Qt::Horizontal,
                              {24, 32, 193, 12});
    // Made right after the slider: the keyboard reaches it next.
    realTime_ = MakeLabelledCheckBox(panel, QStringLiteral("realTime"), {224, 54, 84, 19},
                                     QStringLiteral("Echtzeit"), LayoutFont(11), White);
    showTitlePage_ = MakeButton(panel, QStringLiteral("showTitlePage"), {312, 8, 89, 25},
                                QStringLiteral("Info"), bold13);
    quit_ = MakeButton(panel, QStringLiteral("quit"), {312, 40, 89, 25}, QStringLiteral("ENDE"),
                       bold13);
    openHint_ = MakeButton(panel, QStringLiteral("openHint"), {224, 24, 57, 25},
                           QStringLiteral("Justieren"), LayoutFont(11));
    computerTime_ = MakeField(panel, QStringLiteral("computerTime"), {24, 52, 193, 19},
                              LayoutFont(11), true, true);
    // Hidden until ShowComputerTimeField(true) or ShowRealTimeMissed shows it.
    computerTime_->hide();
    // Ticked at start: unpaced, a jump at the start settings flashes by many times faster
    // than real time on any machine, and a newcomer's first click shows nothing to watch.
    realTime_->setChecked(true);

    realTime_->setAccessibleName(QStringLiteral("Echtzeit"));
    realTime_->setAccessibleDescription(
        QStringLiteral("Jeder Sprung dauert auf dem Bildschirm so lange wie seine berechnete "
                       "Flugzeit."));
    computerTime_->setAccessibleName(QStringLiteral("Computerzeit für Mondsprung"));
    return panel;
}

void ControlStrip::ShowComputerTime(const QString& text) {
    // The new time takes the place of the real-time-missed advice; clearing the tooltip and the
    // description drops any advice an earlier miss left behind.
    computerTime_->setText(text);
    computerTime_->setToolTip(QString());
    computerTime_->setAccessibleDescription(QString());
}

void ControlStrip::ShowComputerTimeField(bool visible) {
    computerTime_->setVisible(visible);
    // Only hiding clears the advice, so a later show starts without stale advice. Showing keeps
    // whatever text and advice the field already holds.
    if (!visible) {
        computerTime_->setToolTip(QString());
        computerTime_->setAccessibleDescription(QString());
    }
}

// The Moon run's computer time stays, since it shows by how much; the advice is in the
// tooltip.
void ControlStrip::ShowRealTimeMissed() {
    // A field that is already showing keeps its computer time. A hidden one gets the missed text,
    // since it has no time worth showing yet.
    if (!computerTime_->isVisible())
        computerTime_->setText(RealTimeMissedText);
    computerTime_->setToolTip(RealTimeMissedAdvice);
    computerTime_->setAccessibleDescription(RealTimeMissedAdvice);
    computerTime_->show();
}

} // namespace velquor::ui
