/*
 * Fills the information panels of the simulator columns. The Earth, Moon, spring, counterweight
 * and rope columns each get fixed labels, the spring and rope panels also get their parameter
 * sliders, and RopeSetupView draws the rope panel's side view and moves it as the set-up changes.
 * Each Fill function adds widgets to the column's info panel in a fixed order, and that creation
 * order is also the stacking order and the default keyboard order. Each one calls the column's
 * BuildPanelClose after its labels, so in the spring and rope panels the close control is created
 * before the slider and its field.
 */
#include "ui/stage/InfoPanels.h"

#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/kit/ParameterSlider.h"
#include "ui/stage/SimulatorColumn.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace velquor::ui {

// Must run before BuildHead and before Show. The wall and the body are created first, so the rope
// surface, made after them, draws its line on top.
void RopeSetupView::Build(QWidget* panel) {
    wall_ = MakeShape(panel, QStringLiteral("ropeWall"), {56, 16, 9, 400}, Shape::Form::Rectangle,
                      Black, Grey);
    body_ = MakeShape(panel, QStringLiteral("ropeAstronautBody"), {64, 391, 9, 25},
                      Shape::Form::Rectangle, Black, Grey);
    rope_ = Named(new RopePaintBox(panel), QStringLiteral("ropeDiagram"));
    // The rope surface covers the whole panel and ignores the mouse, so the rope's end points are
    // in panel coordinates.
    rope_->setGeometry(panel->rect());
    rope_->setAccessibleName(QCoreApplication::translate("InfoPanels", "Seil-Aufbau"));
    rope_->setAccessibleDescription(QCoreApplication::translate(
        "InfoPanels", "Bild: Seitenansicht von Wand, Astronaut und Seil."));
}

void RopeSetupView::BuildHead(QWidget* panel) {
    // Created after the panel's labels so that it is drawn above them. It stays hidden until Show
    // places it for the first time.
    head_ = MakeShape(panel, QStringLiteral("ropeAstronautHead"), {136, 8, 16, 16},
                      Shape::Form::Circle, Black, QColor(0xFF, 0xFF, 0x00));
    head_->hide();
}

void RopeSetupView::Show(const scene::RopeSetup& setup) {
    // Only the body's width follows the set-up; its height stays at the 25 pixels it was built
    // with.
    body_->resize(setup.bodyWidth, body_->height());
    head_->show();
    head_->move(setup.headLeft, setup.headTop);
    // setRope repaints only when the line actually changes.
    rope_->setRope(QLine(setup.ropeFromX, setup.ropeFromY, setup.ropeToX, setup.ropeToY));
}

namespace {

QWidget* panelOf(const SimulatorColumn& column) {
    return column.infoPanel();
}

} // namespace

namespace {

// The Earth's and the Moon's panels: what accelerates a jumper there, in two lines.
void fillAccelerationPanel(SimulatorColumn& column, const QString& caption,
                           const QString& acceleration) {
    QWidget* panel = panelOf(column);
    // The column's id prefixes the object names, so the Earth panel and the Moon panel, built by
    // the same code, get distinct names.
    const QString id = QString::fromLatin1(column.entry().id);
    const QFont font = LayoutFont(13);
    MakeLabel(panel, id + QStringLiteral("GravityCaption"), {8, 48}, caption, font);
    MakeLabel(panel, id + QStringLiteral("Gravity"), {8, 64}, acceleration, font);
    // Each panel's close control is made after its labels.
    column.BuildPanelClose();
}

} // namespace

void FillEarthPanel(SimulatorColumn& column) {
    fillAccelerationPanel(column, QCoreApplication::translate("InfoPanels", "Erdbeschleunigung: "),
                          QCoreApplication::translate("InfoPanels", "g = 9,81 m/s^2"));
}

void FillMoonPanel(SimulatorColumn& column) {
    fillAccelerationPanel(column, QCoreApplication::translate("InfoPanels", "Mondbeschleunigung:"),
                          QCoreApplication::translate("InfoPanels", "1/6 g = 1,635 m/s^2"));
}

// Returns the pre-stretch field, which this function only creates. Its text is filled by the
// caller, not by any slider here.
QLineEdit* FillSpringPanel(SimulatorColumn& column, ParameterSlider& springConstant) {
    QWidget* panel = panelOf(column);
    const QFont font = LayoutFont(13);
    MakeLabel(panel, QStringLiteral("springMass"), {16, 24},
              QCoreApplication::translate("InfoPanels", "Masse = 120 kg"), font);
    MakeLabel(panel, QStringLiteral("springTitle"), {16, 48}, SimulatorName(column.kind()), font);
    MakeLabel(panel, QStringLiteral("springSoftEnd"), {16, 64},
              QCoreApplication::translate("InfoPanels", "weich"), font);
    MakeLabel(panel, QStringLiteral("springConstantCaption"), {64, 96},
              QCoreApplication::translate("InfoPanels", "Federkonstante"), font);
    MakeLabel(panel, QStringLiteral("springConstantUnit"), {88, 112},
              QCoreApplication::translate("InfoPanels", "in N/m"), font);
    MakeLabel(panel, QStringLiteral("preStretchCaption"), {72, 184},
              QCoreApplication::translate("InfoPanels", "Verlängerung"), font);
    MakeLabel(panel, QStringLiteral("preStretchUnit"), {72, 200},
              QCoreApplication::translate("InfoPanels", "der Feder in m"), font);
    MakeLabel(panel, QStringLiteral("springHardEnd"), {16, 296},
              QCoreApplication::translate("InfoPanels", "hart"), font);
    // The close control comes before the spring-constant slider and its field in creation order.
    column.BuildPanelClose();
    springConstant.BuildBar(panel, QStringLiteral("springConstant"), Qt::Vertical,
                            {24, 88, 9, 201});
    springConstant.BuildField(panel, QStringLiteral("springConstantField"), {80, 136, 57, 21},
                              LayoutFont(11), false, false);
    return MakeField(panel, QStringLiteral("preStretchField"), {80, 224, 57, 21}, LayoutFont(11),
                     false, true);
}

// Text only: the counterweight panel has no slider and no field.
void FillCounterweightPanel(SimulatorColumn& column) {
    QWidget* panel = panelOf(column);
    const QFont font = LayoutFont(11);
    MakeLabel(panel, QStringLiteral("astronautMass"), {8, 40},
              QCoreApplication::translate("InfoPanels", "Masse des Astronauten:  M"), font);
    MakeLabel(panel, QStringLiteral("counterweightMassCaption"), {8, 64},
              QCoreApplication::translate("InfoPanels", "Masse des "), font);
    MakeLabel(panel, QStringLiteral("counterweightMass"), {8, 80},
              QCoreApplication::translate("InfoPanels", "Gegengewichts: 5/6*M"), font);
    MakeLabel(panel, QStringLiteral("accelerationCaption"), {8, 112},
              QCoreApplication::translate("InfoPanels", "Beschleunigung der"), font);
    MakeLabel(panel, QStringLiteral("acceleration"), {8, 128},
              QCoreApplication::translate("InfoPanels", "Gesamtmasse:  1/11*g"), font);
    column.BuildPanelClose();
}

void FillRopePanel(SimulatorColumn& column, ParameterSlider& ropeLength, RopeSetupView& view) {
    QWidget* panel = panelOf(column);
    // The view builds the wall, the body and the rope surface first, so the labels and the head
    // that follow lie above them.
    view.Build(panel);
    MakeLabel(panel, QStringLiteral("ropeLengthCaption"), {16, 432},
              QCoreApplication::translate("InfoPanels", "Seillänge "), LayoutFont(13));
    MakeLabel(panel, QStringLiteral("ropeLengthUnit"), {16, 448},
              QCoreApplication::translate("InfoPanels", "(in Metern)"), LayoutFont(11));
    // The head is made after the labels so that it draws over them when it moves near the panel's
    // bottom.
    view.BuildHead(panel);
    column.BuildPanelClose();
    // A 393-pixel bar beside the 400-pixel wall. Its field comes last in creation order, after the
    // close control.
    ropeLength.BuildBar(panel, QStringLiteral("ropeLength"), Qt::Vertical, {24, 24, 9, 393});
    ropeLength.BuildField(panel, QStringLiteral("ropeLengthField"), {88, 432, 41, 28},
                          LayoutFont(16), false, false);
}

} // namespace velquor::ui
