/*
 * Builds the three panels of the strip under the scene and keeps their notes in step with the
 * settings and the sliders. The Build methods must run before any Show, Mark or query method,
 * since those use the widgets the Build methods create. The bars and fields belong to the window's
 * ParameterSlider objects, but they are built into these panels. "Echtzeit" and the settings are
 * linked both ways. Each change this class makes to real time, to the simulation-speed position or
 * to the computer-time field's visibility ends in ShowStepNote, which decides what shows in the
 * spot the note and the field share.
 */
#include "ui/stage/ControlStrip.h"

#include "run/NumberText.h"
#include "ui/kit/Accessibility.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/kit/ParameterSlider.h"
#include "ui/kit/ParameterText.h"
#include "ui/kit/SliderUnits.h"
#include "ui/stage/Geometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace velquor::ui {

namespace {

// Set on the take-off speed field while it holds a speed the slider did not take.
const char* const RejectedProperty = "velquorRejected";
// The notes stand out on the dark strip; the rejected field turns pale red.
const QColor NoteColour{0xFF, 0xE0, 0x60};
const QColor RejectedFieldColour{0xFF, 0xD0, 0xD0};

} // namespace

// The strip is a child of the window and is deleted with it; it keeps references, so the settings
// and both sliders must outlive it.
ControlStrip::ControlStrip(QWidget* window, run::CurrentSettings& settings,
                           ParameterSlider& takeOffSpeed, ParameterSlider& simulationSpeed)
    : QObject(window), window_(window), settings_(settings), takeOffSpeed_(takeOffSpeed),
      simulationSpeed_(simulationSpeed) {}

Panel* ControlStrip::BuildTakeOffSpeedPanel() {
    Panel* panel = takeOffSpeedPanel_ = MakePanel(window_, QStringLiteral("takeOffSpeedPanel"),
                                                  geometry::TakeOffSpeedPanel, StripColour);
    const QFont bold13 = LayoutFont(13, true);
    MakeWrappedLabel(panel, QStringLiteral("takeOffSpeedCaption"), {32, 9}, 224,
                     tr("Absprung-Geschwindigkeit (m/s)"), bold13, White);
    takeOffSpeed_.BuildBar(panel, QStringLiteral("takeOffSpeed"), Qt::Horizontal,
                           {32, 40, 201, 12});
    takeOffSpeed_.BuildField(panel, QStringLiteral("takeOffSpeedField"), {240, 35, 33, 22}, bold13,
                             true, true);
    // The separator is looked up on every parse, not once when the panel is built.
    takeOffSpeed_.AcceptTyped(
        [](const QString& text) { return ParseTakeOffSpeed(text, run::UserDecimalSeparator()); });
    takeOffSpeed_.ShowValue();
    // Under the slider, shown while the field holds a speed it did not take.
    takeOffSpeedNote_ = MakeNote(panel, QStringLiteral("takeOffSpeedNote"), {32, 58, 281, 17});
    // Both signals end in MarkTakeOffSpeed, which ignores a repeat, so a second rejection in a row
    // is not announced again.
    connect(&takeOffSpeed_, &ParameterSlider::rejected, this, [this] { MarkTakeOffSpeed(true); });
    connect(&takeOffSpeed_, &ParameterSlider::accepted, this, [this] { MarkTakeOffSpeed(false); });
    return panel;
}

Panel* ControlStrip::BuildJointStartPanel() {
    Panel* panel = jointStartPanel_ = MakePanel(window_, QStringLiteral("jointStartPanel"),
                                                geometry::JointStartPanel, StripColour);
    jointStart_ = MakeButton(panel, QStringLiteral("jointStart"), {32, 40, 160, 25},
                             tr("gemeinsamer Start"), LayoutFont(13, true));
    // Empty and hidden until ShowNoJumperTicked(true).
    jointStartNote_ = MakeNote(panel, QStringLiteral("jointStartNote"), {4, 65, 217, 14});
    return panel;
}

Panel* ControlStrip::BuildSimulationSpeedPanel() {
    Panel* panel = simulationSpeedPanel_ =
        MakePanel(window_, QStringLiteral("simulationSpeedPanel"), geometry::SimulationSpeedPanel,
                  StripColour);
    const QFont bold13 = LayoutFont(13, true);
    MakeWrappedLabel(panel, QStringLiteral("simulationSpeedCaption"), {25, 9}, 192,
                     tr("Simulationsgeschwindigkeit"), bold13, White);
    simulationSpeed_.BuildBar(panel, QStringLiteral("simulationSpeed"), Qt::Horizontal,
                              {24, 32, 193, 12});
    // Made right after the slider: the keyboard reaches it next.
    realTime_ = MakeLabelledCheckBox(panel, QStringLiteral("realTime"), {224, 54, 84, 19},
                                     tr("Echtzeit"), LayoutFont(11), White);
    showTitlePage_ =
        MakeButton(panel, QStringLiteral("showTitlePage"), {312, 8, 89, 25}, tr("Info"), bold13);
    quit_ = MakeButton(panel, QStringLiteral("quit"), {312, 40, 89, 25}, tr("ENDE"), bold13);
    openHint_ = MakeButton(panel, QStringLiteral("openHint"), {224, 24, 57, 25}, tr("Justieren"),
                           LayoutFont(11));
    // The computer-time field and the step note lie almost on the same spot, so at most one of
    // them may show. The field starts hidden, and ShowStepNote shows the note only while the field
    // is hidden.
    computerTime_ = MakeField(panel, QStringLiteral("computerTime"), {24, 52, 193, 19},
                              LayoutFont(11), true, true);
    computerTime_->hide();
    stepNote_ = MakeNote(panel, QStringLiteral("simulationStepNote"), {24, 54, 193, 17});
    // The box takes the setting before the connections exist, so this first setChecked writes
    // nothing back. Afterwards the round trip ends by itself: toggled sets the setting,
    // realTimeChanged calls setChecked, and setChecked with an unchanged state emits no second
    // toggled.
    realTime_->setChecked(settings_.realTime());
    connect(realTime_, &QCheckBox::toggled, &settings_, &run::CurrentSettings::SetRealTime);
    connect(&settings_, &run::CurrentSettings::realTimeChanged, realTime_, &QCheckBox::setChecked);
    connect(&settings_, &run::CurrentSettings::realTimeChanged, this, &ControlStrip::ShowStepNote);
    // positionChanged fires for every slider, so only the simulation-speed slider refreshes the
    // step.
    connect(&settings_, &run::CurrentSettings::positionChanged, this,
            [this](physics::Slider slider) {
                if (slider == physics::Slider::SimulationSpeed)
                    ShowStepNote();
            });

    realTime_->setAccessibleName(tr("Echtzeit"));
    realTime_->setAccessibleDescription(
        tr("Jeder Sprung dauert auf dem Bildschirm so lange wie seine berechnete Flugzeit."));
    computerTime_->setAccessibleName(tr("Computerzeit für Mondsprung"));
    // Makes the note and the slider's description match the starting setting.
    ShowStepNote();
    return panel;
}

// Paced, the slider no longer sets the speed of the animation, only the step the jumps
// are computed with: the note under it says so in place of the computer time.
void ControlStrip::ShowStepNote() {
    // For example, "Zeitschritt 1,25 ms" when the slider's position gives 1,25 ms.
    const bool paced = settings_.realTime();
    const QString step =
        tr("Zeitschritt %1")
            .arg(QuantityText(UnitOf(physics::Slider::SimulationSpeed),
                              settings_.position(physics::Slider::SimulationSpeed)));
    stepNote_->setText(step);
    // The text is kept current even while the note is hidden, so showing it later needs no extra
    // step.
    stepNote_->setVisible(paced && computerTime_->isHidden());
    // Without "Echtzeit" the description is cleared, so a screen reader hears only the slider's
    // own unit description.
    simulationSpeed_.bar()->setAccessibleDescription(
        paced ? tr("%1; bei „Echtzeit“ bestimmt er die Genauigkeit der Rechnung, nicht das Tempo "
                   "(das stellt „Tempo“ ein)")
                    .arg(step)
              : QString());
}

QLabel* ControlStrip::MakeNote(QWidget* panel, const QString& name, QRect bounds) {
    QLabel* note = MakeLabel(panel, name, bounds.topLeft(), QString(), LayoutFont(11), NoteColour);
    note->setFixedSize(bounds.size());
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Created hidden with no text; the Show and Mark methods fill it and make it visible.
    note->lower(); // drawn text under the panel's controls, as every label of the layout
    note->hide();
    return note;
}

void ControlStrip::MarkTakeOffSpeed(bool rejected) {
    QLineEdit* field = takeOffSpeed_.field();
    // The property holds the state. A field that was never marked reads as false, so an early
    // accepted() changes nothing.
    if (field->property(RejectedProperty).toBool() == rejected)
        return;
    field->setProperty(RejectedProperty, rejected);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, rejected ? RejectedFieldColour : White);
    field->setPalette(colours);
    // The same rule text goes under the slider and into the field's accessible description, and
    // both are cleared once a speed is taken.
    const QString rule = rejected ? TakeOffSpeedRule() : QString();
    takeOffSpeedNote_->setText(rule);
    takeOffSpeedNote_->setVisible(rejected);
    field->setAccessibleDescription(rule);
    // Announced only on the change to rejected, never when the mark is removed.
    if (rejected)
        AnnounceNote(field);
}

void ControlStrip::ShowNoJumperTicked(bool shown) {
    // An empty string clears both the note and the button's description when the note goes away.
    const QString note = shown ? tr("Mindestens ein Kästchen ankreuzen") : QString();
    jointStartNote_->setText(note);
    jointStartNote_->setVisible(shown);
    jointStart_->setAccessibleDescription(note);
    if (shown)
        AnnounceNote(jointStart_);
}

bool ControlStrip::IsTakeOffSpeedRejected() const {
    return takeOffSpeed_.field()->property(RejectedProperty).toBool();
}

// A fresh time replaces the missed-real-time advice that ShowRealTimeMissed left in the tooltip
// and the description.
void ControlStrip::ShowComputerTime(const QString& text) {
    computerTime_->setText(text);
    computerTime_->setToolTip(QString());
    computerTime_->setAccessibleDescription(QString());
}

void ControlStrip::ShowComputerTimeField(bool visible) {
    // Hiding the field also drops the advice. The step note is recomputed afterwards because its
    // visibility depends on whether this field is hidden.
    computerTime_->setVisible(visible);
    if (!visible) {
        computerTime_->setToolTip(QString());
        computerTime_->setAccessibleDescription(QString());
    }
    ShowStepNote();
}

// The Moon run's computer time stays, since it shows by how much; the advice is in the
// tooltip.
void ControlStrip::ShowRealTimeMissed() {
    // If the field is already on screen, for example with the Moon run's time, its text stays;
    // otherwise it gets the missed-real-time text.
    if (!computerTime_->isVisible())
        computerTime_->setText(RealTimeMissedText());
    computerTime_->setToolTip(RealTimeMissedAdvice());
    computerTime_->setAccessibleDescription(RealTimeMissedAdvice());
    computerTime_->show();
    // The field is now shown, so this call hides the step note.
    ShowStepNote();
}

} // namespace velquor::ui
