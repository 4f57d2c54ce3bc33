#pragma once
// The page "Erklärung": the five jump models explained to a teacher and a class, with every
// number computed for the sliders as they stand. The numbers come first, as a plain struct
// (ExplanationNumbersAt, no widgets), the page's HTML from them; the window that shows it
// is ExplanationWindow.
//
// Every jump on the page is a whole single run made by the very steps the animation makes
// (physics::JumpToLanding), compared with the Moon's exact jump at the same take-off speed.

#include "physics/SingleJump.h"
#include "physics/SliderScales.h"
#include "run/Study.h"

#include <QColor>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>

namespace velquor::ui {

struct Explanation {
    Q_DECLARE_TR_FUNCTIONS(Explanation)
};

// One stepped jump and its share of the Moon's exact one, in percent; no share where the
// Moon's jump is nothing (take-off speed 0).
struct ComparedJump {
    physics::Settings settings;
    physics::JumpOutcome jump;
    std::optional<double> timePercent;
    std::optional<double> heightPercent;
};

// How a slower take-off changes a simulator's share of the Moon: in the physics it always
// brings it closer, in the stepped numbers the step rule's error can outweigh that.
enum class Direction { Closer, NotCloser };

struct ExplanationNumbers {
    physics::SliderPositions positions;
    physics::Settings settings;
    // The Moon's exact jump at the take-off speed: the reference of every share.
    double moonFlightTime = 0;
    double moonHeight = 0;
    std::array<ComparedJump, physics::SimulatorCount> jumps;

    // The model's constants as the page writes them.
    double gravity = 0;           // m/s²
    double mass = 0;              // kg
    int moonDivisor = 0;          // g / |Moon's acceleration|
    int carriedSixths = 0;        // of the weight the spring and counterweight carry at rest
    int counterweightDivisor = 0; // g / |counterweight's acceleration|
    double counterweightMass = 0; // kg
    // The counterweight that would give g/6 in flight, and the share of his weight he would
    // then stand on the floor with.
    double counterweightMassForMoon = 0;
    double standingShareForMoon = 0; // of his weight, 0..1

    // The Moon: the step rule's shortfall in height, its estimate v₀·Δt/2, and the Moon's
    // stepped jump at the smallest time step the slider allows.
    double moonHeightShortfall = 0;
    double halfStepRise = 0;
    ComparedJump moonAtFinestStep;

    // The spring: pre-stretch, the stretch at which it carries his whole weight, and the
    // acceleration at take-off and at the peak; the jump with the softest spring.
    double preStretch = 0;
    double fullWeightStretch = 0;
    double springTakeOffAcceleration = 0;
    double springPeakAcceleration = 0;
    ComparedJump softestSpring;
    double softestPreStretch = 0;

    // The rope: the wall's place on the arc, the angles at take-off and at the peak (degrees),
    // the accelerations there; the jumps with the longest and the shortest rope.
    double ropeFloor = 0;
    double ropeRestAngle = 0;
    double ropePeakAngle = 0;
    double ropeTakeOffAcceleration = 0;
    double ropePeakAcceleration = 0;
    ComparedJump longestRope;
    ComparedJump shortestRope;

    // Spring and rope at half the take-off speed; none below two positions of the slider.
    std::optional<ComparedJump> slowerSpring;
    std::optional<ComparedJump> slowerRope;

    const ComparedJump& jump(physics::SimulatorKind kind) const {
        return jumps[physics::indexOf(kind)];
    }
    // True where someone jumps at all (take-off speed above 0).
    bool HasJump() const { return moonFlightTime > 0; }
};

ExplanationNumbers ExplanationNumbersAt(const physics::SliderPositions& positions);

// The jump of `kind` ended with its first step: it rose less in it than the margin within
// which the program counts a jumper as landed (the rope's 0.1 mm, the spring's 10 µm).
bool EndedInFirstStep(const ComparedJump& jump);
// The margin above the floor within which the program counts a jumper of `kind` as landed.
double LandingMargin(physics::SimulatorKind kind);

// Whether the slower jump is closer to the Moon than `now` in both flight time and height.
Direction SlowerDirection(const ComparedJump& now, const ComparedJump& slower);

// The page, for the sliders as they stand, in the locale's number format.
QString ExplanationHtml(const ExplanationNumbers& numbers, const QLocale& locale);
QString ExplanationHtml(const physics::SliderPositions& positions, const QLocale& locale);

// The links at the end of each section: "studie:<simulator>/<setting>", and back.
QUrl StudyUrl(physics::SimulatorKind kind, run::StudiedSetting setting);
struct StudyLink {
    physics::SimulatorKind kind;
    run::StudiedSetting setting;
};
std::optional<StudyLink> StudyLinkOf(const QUrl& url);

// The text on a heading band in a simulator's colour: black or white, whichever stands out
// more from it.
QColor TextColourOn(const QColor& background);

} // namespace velquor::ui
