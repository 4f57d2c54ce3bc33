// The page "Erklärung": its numbers follow the sliders; what it claims about the models holds
// where it says so, checked here against the jumps the program computes over the sliders'
// ranges; its links open the study; the window closes with Escape and prints.

#include "FullDisk.h"
#include "Locale.h"

#include "physics/ExactJump.h"
#include "physics/SingleJump.h"
#include "physics/SliderScales.h"
#include "ui/explanation/Explanation.h"
#include "ui/explanation/ExplanationWindow.h"
#include "ui/kit/ColumnTable.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

using velquor::physics::SimulatorKind;
using velquor::physics::SliderPositions;
using velquor::physics::StartPositions;
using velquor::run::StudiedSetting;
using velquor::testing::Lang;
using velquor::testing::LocaleOf;
using velquor::testing::ScopedLanguage;
namespace physics = velquor::physics;
namespace ui = velquor::ui;

namespace {

// ---- Reading the page ------------------------------------------------------------------

// The text as a reader sees it: no-break spaces as spaces, without the invisible word
// joiners that keep a formula's slash with what follows it.
QString Normalised(QString text) {
    return text.replace(QChar(QChar::Nbsp), QLatin1Char(' ')).remove(QChar(0x2060));
}

QString PlainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return Normalised(document.toPlainText());
}

// The page's text under each heading (a simulator's name), up to the next heading.
std::map<QString, QString> Sections(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    std::map<QString, QString> sections;
    QString current;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = Normalised(block.text());
        if (block.blockFormat().headingLevel() == 2)
            current = text.trimmed();
        else if (!current.isEmpty())
            sections[current] += text + QLatin1Char('\n');
    }
    return sections;
}

QString SectionOf(const QString& html, SimulatorKind kind) {
    const auto sections = Sections(html);
    const auto it = sections.find(ui::SimulatorName(kind));
    EXPECT_NE(it, sections.end()) << "no section " << ui::SimulatorName(kind).toStdString();
    return it == sections.end() ? QString() : it->second;
}

QString Page(const SliderPositions& positions) {
    return ui::ExplanationHtml(positions, LocaleOf(Lang::German));
}

QString German(double value, int decimals) {
    return LocaleOf(Lang::German).toString(value, 'f', decimals);
}

double MoonFlightTime(double speed) {
    return physics::ExactJump::For(SimulatorKind::Moon, speed, 0)->FlightTime();
}
double MoonHeight(double speed) {
    return physics::ExactJump::For(SimulatorKind::Moon, speed, 0)->PeakHeight();
}

// "T = 1,43 s (48,7 %": a jump's flight time and its share of the Moon's, as the page writes
// them for jumps of a tenth of a second and more.
QString FlightTimeText(SimulatorKind kind, const SliderPositions& positions) {
    const physics::Settings settings = physics::SettingsAt(positions);
    const double time = physics::JumpToLanding(kind, settings).flightTime;
    return QStringLiteral("T = %1 s (%2 %")
        .arg(German(time, 2), German(100 * time / MoonFlightTime(settings.takeOffSpeed), 1));
}

// Where a section gives the jump of the settings as they stand (the spring's and the rope's
// sections also give jumps at other settings).
QString CurrentJumpText(SimulatorKind kind, const SliderPositions& positions) {
    const bool constant = kind == SimulatorKind::Earth || kind == SimulatorKind::Counterweight;
    return (constant ? QStringLiteral("Das Programm rechnet ") : QStringLiteral("Hier: ")) +
           FlightTimeText(kind, positions);
}

// The Moon's section: how much less high the step rule climbs, about v₀·Δt/2.
QString MoonStepText(SimulatorKind, const SliderPositions& positions) {
    const physics::Settings settings = physics::SettingsAt(positions);
    return QStringLiteral("v0·Δt/2 = %1 mm")
        .arg(German(settings.takeOffSpeed * settings.timeStep / 2 * 1000, 2));
}

SliderPositions With(SliderPositions positions, int speed, int simulationSpeed) {
    positions.takeOffSpeed = speed;
    positions.simulationSpeed = simulationSpeed;
    return positions;
}

// ---- The numbers follow the sliders ----------------------------------------------------

struct SliderCase {
    const char* name;
    SimulatorKind kind;
    SliderPositions after;
    QString (*text)(SimulatorKind, const SliderPositions&); // what the section shows
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

SliderPositions Moved(int spring, int rope, int speed, int simulationSpeed) {
    return {spring, rope, speed, simulationSpeed};
}

class NumbersFollowTheSliders : public ::testing::TestWithParam<SliderCase> {};

// A slider moved and Refresh called: the section shows the flight time the program computes
// for the new setting, with its share of the Moon's, and no longer the old one.
TEST_P(NumbersFollowTheSliders, SectionShowsTheJumpOfTheNewSetting) {
    const SliderCase& c = GetParam();
    SliderPositions positions = StartPositions;
    velquor::run::CurrentSettings settings;
    ui::ExplanationWindow window(settings, nullptr);
    window.show();
    const QString before = c.text(c.kind, StartPositions);
    const QString after = c.text(c.kind, c.after);
    ASSERT_NE(before, after) << "the case moves a slider that changes nothing";
    EXPECT_TRUE(SectionOf(window.PageHtml(), c.kind).contains(before));

    positions = c.after;
    settings.SetPositions(positions);
    window.Refresh();
    const QString section = SectionOf(window.PageHtml(), c.kind);
    EXPECT_TRUE(section.contains(after)) << after.toStdString() << "\n" << section.toStdString();
    EXPECT_FALSE(section.contains(before)) << section.toStdString();
    // What the browser shows is the page.
    EXPECT_EQ(Normalised(window.browser()->toPlainText()), PlainText(window.PageHtml()));
}

INSTANTIATE_TEST_SUITE_P(Sliders, NumbersFollowTheSliders,
                         ::testing::Values(SliderCase{"SpringConstant", SimulatorKind::Spring,
                                                      Moved(100, 8, 24, 125), CurrentJumpText},
                                           SliderCase{"RopeLength", SimulatorKind::Rope,
                                                      Moved(327, 40, 24, 125), CurrentJumpText},
                                           SliderCase{"TakeOffSpeed", SimulatorKind::Counterweight,
                                                      Moved(327, 8, 15, 125), CurrentJumpText},
                                           SliderCase{"EarthAtAnotherSpeed", SimulatorKind::Earth,
                                                      Moved(327, 8, 30, 125), CurrentJumpText},
                                           SliderCase{"SpringAtAnotherSpeed", SimulatorKind::Spring,
                                                      Moved(327, 8, 30, 125), CurrentJumpText},
                                           SliderCase{"TimeStep", SimulatorKind::Moon,
                                                      Moved(327, 8, 24, 250), MoonStepText}),
                         [](const auto& info) { return std::string(info.param.name); });

// The numbers are written in the language's format: a decimal point in English.
TEST(ExplanationPage, NumbersTakeTheProgramsDecimalSeparator) {
    const double moonTime = MoonFlightTime(physics::SettingsAt(StartPositions).takeOffSpeed);
    for (const Lang lang : {Lang::German, Lang::English}) {
        SCOPED_TRACE(velquor::testing::NameOf(lang));
        ScopedLanguage language(lang);
        velquor::run::CurrentSettings settings; // at the start positions
        ui::ExplanationWindow window(settings, nullptr);
        const QString text = PlainText(window.PageHtml());
        const QLocale locale = LocaleOf(lang);
        EXPECT_TRUE(
            text.contains(QStringLiteral("T = %1 s").arg(locale.toString(moonTime, 'f', 2))))
            << text.toStdString();
        const QString other = LocaleOf(lang == Lang::German ? Lang::English : Lang::German)
                                  .toString(moonTime, 'f', 2);
        EXPECT_FALSE(text.contains(other)) << text.toStdString();
    }
}

// ---- What the page writes --------------------------------------------------------------

class PageAt : public ::testing::TestWithParam<SliderPositions> {};

// Formulas are typeset: no programmer's asterisk or caret, and every minus sign is one
// (a hyphen before a digit would be a number formatted without care).
TEST_P(PageAt, WritesFormulasAsTypesetText) {
    const QString text = PlainText(Page(GetParam()));
    EXPECT_FALSE(text.contains(QLatin1Char('*'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('^'))) << text.toStdString();
    static const QRegularExpression hyphenMinus(QStringLiteral(R"((^|[\s(=])-\d)"));
    EXPECT_FALSE(text.contains(hyphenMinus)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("nan")) || text.contains(QStringLiteral("inf")))
        << text.toStdString();
}

// Each simulator has its section, in the order of the columns, whatever the settings.
TEST_P(PageAt, HasASectionPerSimulator) {
    const auto sections = Sections(Page(GetParam()));
    for (SimulatorKind kind : physics::AllKinds)
        EXPECT_EQ(sections.count(ui::SimulatorName(kind)), 1u)
            << ui::SimulatorName(kind).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, PageAt,
                         ::testing::Values(StartPositions, With(StartPositions, 0, 125),
                                           With(StartPositions, 1, 10),
                                           With(StartPositions, 30, 250),
                                           SliderPositions{30, 60, 4, 250},
                                           SliderPositions{500, 8, 30, 10}),
                         [](const auto& info) {
                             const SliderPositions& p = info.param;
                             return "k" + std::to_string(p.springConstant) + "_rope" +
                                    std::to_string(p.ropeLength) + "_speed" +
                                    std::to_string(p.takeOffSpeed) + "_step" +
                                    std::to_string(p.simulationSpeed);
                         });

// ---- The claims hold over the sliders' ranges --------------------------------------------

// The speeds and time steps the sweeps run at: the start, the ends of both sliders and a
// slow jump at the coarsest step, where the step rule's error weighs most.
const SliderPositions SweepBases[] = {StartPositions,
                                      With(StartPositions, 1, 250),
                                      With(StartPositions, 30, 10),
                                      With(StartPositions, 3, 250),
                                      With(StartPositions, 10, 10),
                                      With(StartPositions, 30, 250)};

// "Mit einer weicheren Feder werden Flugzeit und Höhe nie kleiner, und sie bleiben unter
// denen des Mondes": at every spring constant the slider offers, for every jump that lasts
// longer than its first step (the others are all the same jump of one step, their heights
// apart by rounding).
TEST(ExplanationClaims, SofterSpringNeverFartherFromTheMoon) {
    for (const SliderPositions& base : SweepBases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << base.takeOffSpeed << ", step " << base.simulationSpeed);
        EXPECT_TRUE(SectionOf(Page(base), SimulatorKind::Spring)
                        .contains(QStringLiteral("Mit einer weicheren Feder werden Flugzeit und "
                                                 "Höhe nie kleiner")));
        std::optional<physics::JumpOutcome> stiffer;
        for (int k = physics::SpringConstantScale.maximum;
             k >= physics::SpringConstantScale.minimum; --k) {
            SliderPositions positions = base;
            positions.springConstant = k;
            const physics::Settings settings = physics::SettingsAt(positions);
            const physics::JumpOutcome jump =
                physics::JumpToLanding(SimulatorKind::Spring, settings);
            EXPECT_LT(jump.flightTime, MoonFlightTime(settings.takeOffSpeed)) << "k = " << k;
            EXPECT_LT(jump.height, MoonHeight(settings.takeOffSpeed)) << "k = " << k;
            // A jump that ends with its first step is no jump: the page says so instead.
            if (stiffer && jump.steps > 1 && stiffer->steps > 1) {
                EXPECT_GE(jump.flightTime, stiffer->flightTime) << "k = " << k;
                EXPECT_GE(jump.height, stiffer->height) << "k = " << k;
            }
            stiffer = jump;
        }
    }
}

// "Mit einem längeren Seil werden Flugzeit und Höhe nie kleiner, und sie bleiben unter denen
// des Mondes": at every rope length the slider offers, for every jump that lasts longer than
// its first step.
TEST(ExplanationClaims, LongerRopeNeverFartherFromTheMoon) {
    for (const SliderPositions& base : SweepBases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << base.takeOffSpeed << ", step " << base.simulationSpeed);
        EXPECT_TRUE(SectionOf(Page(base), SimulatorKind::Rope)
                        .contains(QStringLiteral("Mit einem längeren Seil werden Flugzeit und "
                                                 "Höhe nie kleiner")));
        std::optional<physics::JumpOutcome> shorter;
        // The largest position is the shortest rope.
        for (int p = physics::RopeLengthScale.maximum; p >= physics::RopeLengthScale.minimum; --p) {
            SliderPositions positions = base;
            positions.ropeLength = p;
            const physics::Settings settings = physics::SettingsAt(positions);
            const physics::JumpOutcome jump = physics::JumpToLanding(SimulatorKind::Rope, settings);
            EXPECT_LT(jump.flightTime, MoonFlightTime(settings.takeOffSpeed))
                << "L = " << settings.ropeLength;
            EXPECT_LT(jump.height, MoonHeight(settings.takeOffSpeed))
                << "L = " << settings.ropeLength;
            if (shorter && jump.steps > 1 && shorter->steps > 1) {
                EXPECT_GE(jump.flightTime, shorter->flightTime) << "L = " << settings.ropeLength;
                EXPECT_GE(jump.height, shorter->height) << "L = " << settings.ropeLength;
            }
            shorter = jump;
        }
    }
}

// "Er steigt um ungefähr v₀·Δt/2 weniger hoch" and "Je kleiner der Zeitschritt, desto
// kleiner der Fehler der Höhe", at every take-off speed and every time step. The same
// step-rule error is all that separates the Earth's and the counterweight's jumps from
// their exact shares of the Moon's.
TEST(ExplanationClaims, StepRuleFallsShortByAboutHalfAStepsRiseLessForSmallerSteps) {
    for (SimulatorKind kind :
         {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Counterweight}) {
        for (int v = physics::TakeOffSpeedScale.minimum + 1;
             v <= physics::TakeOffSpeedScale.maximum; ++v) {
            std::optional<double> finerShortfall;
            for (int step = physics::SimulationSpeedScale.minimum;
                 step <= physics::SimulationSpeedScale.maximum; ++step) {
                const physics::Settings settings =
                    physics::SettingsAt(With(StartPositions, v, step));
                const double exact =
                    physics::ExactJump::For(kind, settings.takeOffSpeed, 0)->PeakHeight();
                const double shortfall = exact - physics::JumpToLanding(kind, settings).height;
                const double halfStepRise = settings.takeOffSpeed * settings.timeStep / 2;
                ASSERT_LE(shortfall, halfStepRise * (1 + 1e-9))
                    << ui::SimulatorName(kind).toStdString() << " v " << v << " step " << step;
                ASSERT_GE(shortfall, 0.9 * halfStepRise)
                    << ui::SimulatorName(kind).toStdString() << " v " << v << " step " << step;
                if (kind == SimulatorKind::Moon && finerShortfall) {
                    ASSERT_GE(shortfall, *finerShortfall) << "v " << v << " step " << step;
                }
                finerShortfall = shortfall;
            }
        }
    }
}

// "Exakt 16,7 %" and "exakt 183,3 %", "bei jeder Absprung-Geschwindigkeit": the exact
// jumps' shares of the Moon's are what the page says, at every speed.
TEST(ExplanationClaims, ExactSharesOfEarthAndCounterweightAreTheSameAtEverySpeed) {
    const auto sections = Sections(Page(StartPositions));
    for (SimulatorKind kind : {SimulatorKind::Earth, SimulatorKind::Counterweight}) {
        const QString section = sections.at(ui::SimulatorName(kind));
        static const QRegularExpression stated(QStringLiteral(R"(exakt (\d+,\d) %)"));
        const QRegularExpressionMatch match = stated.match(section);
        ASSERT_TRUE(match.hasMatch()) << section.toStdString();
        for (int v = 1; v <= physics::TakeOffSpeedScale.maximum; ++v) {
            const double speed = physics::takeOffSpeedFor(v);
            const auto jump = physics::ExactJump::For(kind, speed, 0);
            EXPECT_EQ(German(100 * jump->FlightTime() / MoonFlightTime(speed), 1),
                      match.captured(1));
            EXPECT_EQ(German(100 * jump->PeakHeight() / MoonHeight(speed), 1), match.captured(1));
        }
    }
}

// ---- A slower take-off: computed, not asserted -------------------------------------------

// The rope's swing solved finely, without the program's landing margin: its flight time.
double FineRopeFlightTime(double speed, double ropeLength) {
    const double g = 9.81, dt = 1e-5;
    const double floor = ropeLength * std::asin(1.0 / 6);
    double s = floor, v = speed, t = 0;
    while (true) {
        v -= g * std::sin(s / ropeLength) * dt;
        const double next = s + v * dt;
        if (next <= floor)
            return t + dt * (s - floor) / (s - next);
        s = next;
        t += dt;
    }
}

// "Exakt gerechnet käme er näher": in the physics, a slower take-off brings both the spring
// (its closed form) and the rope (solved finely) closer to the Moon, at every speed.
TEST(ExplanationClaims, InThePhysicsSlowerTakeOffComesCloser) {
    for (int k : {30, 100, 327, 500}) {
        double slowerShare = 1;
        for (int v = 1; v <= physics::TakeOffSpeedScale.maximum; ++v) {
            const double speed = physics::takeOffSpeedFor(v);
            const double share =
                physics::ExactJump::For(SimulatorKind::Spring, speed, k)->FlightTime() /
                MoonFlightTime(speed);
            EXPECT_LT(share, slowerShare) << "k = " << k << ", v = " << speed;
            slowerShare = share;
        }
    }
    for (int p : {physics::RopeLengthScale.minimum, 34, physics::RopeLengthScale.maximum}) {
        const double length = physics::ropeLengthFor(p);
        double slowerShare = 1;
        for (int v = 1; v <= physics::TakeOffSpeedScale.maximum; v += 2) {
            const double speed = physics::takeOffSpeedFor(v);
            const double share = FineRopeFlightTime(speed, length) / MoonFlightTime(speed);
            EXPECT_LT(share, slowerShare) << "L = " << length << ", v = " << speed;
            slowerShare = share;
        }
    }
}

// What the program's own jumps show at half the take-off speed.
enum class Slower { Closer, NotCloser, EndsWithItsFirstStep };

struct SlowerCase {
    const char* name;
    SliderPositions positions;
    SimulatorKind kind;
    Slower slower;
};

void PrintTo(const SlowerCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowerTakeOff : public ::testing::TestWithParam<SlowerCase> {};

// The page says a slower take-off brings the jump closer where the program's jumps at half
// the speed are closer in both flight time and height, says it does not where they are not,
// and says where the slower jump would end with its first step.
TEST_P(SlowerTakeOff, PageSaysWhatTheJumpsAtHalfTheSpeedShow) {
    const SlowerCase& c = GetParam();
    const physics::Settings now = physics::SettingsAt(c.positions);
    const physics::Settings slower = physics::SettingsAt(
        With(c.positions, c.positions.takeOffSpeed / 2, c.positions.simulationSpeed));
    const auto distance = [&](const physics::Settings& s, bool time) {
        const physics::JumpOutcome jump = physics::JumpToLanding(c.kind, s);
        const double share = time ? jump.flightTime / MoonFlightTime(s.takeOffSpeed)
                                  : jump.height / MoonHeight(s.takeOffSpeed);
        return std::abs(1 - share);
    };
    Slower shown = Slower::NotCloser;
    if (physics::JumpToLanding(c.kind, slower).steps == 1)
        shown = Slower::EndsWithItsFirstStep;
    else if (distance(slower, true) < distance(now, true) &&
             distance(slower, false) < distance(now, false))
        shown = Slower::Closer;
    ASSERT_EQ(shown, c.slower) << "the case no longer shows what it was chosen for";

    const QString section = SectionOf(Page(c.positions), c.kind);
    const struct {
        Slower slower;
        const char* text;
    } sentences[] = {
        {Slower::Closer, "Auch ein langsamerer Absprung bringt ihn näher"},
        {Slower::NotCloser, "Ein langsamerer Absprung bringt ihn bei diesem Zeitschritt nicht "
                            "näher"},
        {Slower::EndsWithItsFirstStep, "endete der Sprung bei diesem Zeitschritt schon mit dem "
                                       "ersten Schritt"}};
    for (const auto& sentence : sentences)
        EXPECT_EQ(section.contains(QString::fromUtf8(sentence.text)), sentence.slower == shown)
            << sentence.text << "\n"
            << section.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SlowerTakeOff,
    ::testing::Values(
        SlowerCase{"SpringAtTheStart", StartPositions, SimulatorKind::Spring, Slower::Closer},
        SlowerCase{"RopeAtTheStart", StartPositions, SimulatorKind::Rope, Slower::Closer},
        SlowerCase{"SlowSpringCoarseStep", SliderPositions{327, 8, 4, 250}, SimulatorKind::Spring,
                   Slower::Closer},
        SlowerCase{"SlowSoftSpringCoarseStep", SliderPositions{30, 8, 4, 250},
                   SimulatorKind::Spring, Slower::NotCloser},
        SlowerCase{"SlowShortRopeCoarseStep", SliderPositions{327, 60, 4, 250}, SimulatorKind::Rope,
                   Slower::Closer},
        SlowerCase{"SlowLongRopeCoarseStep", SliderPositions{327, 8, 4, 250}, SimulatorKind::Rope,
                   Slower::NotCloser},
        SlowerCase{"SlowRopeFineStep", SliderPositions{327, 8, 3, 70}, SimulatorKind::Rope,
                   Slower::EndsWithItsFirstStep}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A jump that ends with its first step ------------------------------------------------

struct FirstStepCase {
    const char* name;
    SliderPositions positions;
    SimulatorKind kind;
};

void PrintTo(const FirstStepCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstStep : public ::testing::TestWithParam<FirstStepCase> {};

// Where the first step rises less than the landing margin, the program ends the jump there;
// the section says so instead of comparing a jump that did not happen.
TEST_P(FirstStep, SectionSaysSoExactlyWhereTheJumpEndsWithItsFirstStep) {
    const FirstStepCase& c = GetParam();
    const physics::JumpOutcome jump =
        physics::JumpToLanding(c.kind, physics::SettingsAt(c.positions));
    const QString section = SectionOf(Page(c.positions), c.kind);
    const bool noted = section.contains(QStringLiteral("endet der Sprung mit dem ersten Schritt"));
    EXPECT_EQ(noted, jump.steps == 1) << section.toStdString();
    EXPECT_EQ(section.contains(QStringLiteral("Hier: T =")), jump.steps > 1)
        << section.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FirstStep,
    ::testing::Values(
        FirstStepCase{"RopeAtTheStart", StartPositions, SimulatorKind::Rope},
        FirstStepCase{"SlowSpringFinestStep", With(StartPositions, 1, 10), SimulatorKind::Spring},
        FirstStepCase{"SlowRopeFinestStep", With(StartPositions, 1, 10), SimulatorKind::Rope},
        FirstStepCase{"RopeAtOneMetrePerSecondFinestStep", With(StartPositions, 10, 10),
                      SimulatorKind::Rope},
        FirstStepCase{"RopeJustAboveTheMargin", With(StartPositions, 11, 10), SimulatorKind::Rope},
        FirstStepCase{"SpringJustAboveTheMargin", With(StartPositions, 2, 10),
                      SimulatorKind::Spring}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Links -------------------------------------------------------------------------------

// Every link leads to the study of its own simulator and setting; anything else leads
// nowhere.
TEST(StudyLinks, ReadBackAsTheyWereMadeAndRefuseOthers) {
    for (SimulatorKind kind : physics::AllKinds)
        for (StudiedSetting setting : velquor::run::StudiedSettingsOf(kind)) {
            const auto link = ui::StudyLinkOf(ui::StudyUrl(kind, setting));
            ASSERT_TRUE(link.has_value());
            EXPECT_EQ(link->kind, kind);
            EXPECT_EQ(link->setting, setting);
        }
    for (const char* url :
         {"studie:spring", "studie:spring/", "studie:/springconstant", "studie:planet/takeoffspeed",
          "studie:rope/springconstant/x", "https://example.org/spring/springconstant", ""})
        EXPECT_FALSE(ui::StudyLinkOf(QUrl(QString::fromLatin1(url))).has_value()) << url;
}

class ExplanationWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<ui::ExplanationWindow>(settings, nullptr);
        QObject::connect(window.get(), &ui::ExplanationWindow::studyRequested,
                         [this](SimulatorKind kind, StudiedSetting setting) {
                             opened.push_back({kind, setting});
                         });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QPushButton* Button(const char* name) const {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    SliderPositions positions = StartPositions;
    velquor::run::CurrentSettings settings; // follows `positions` before each Refresh
    std::unique_ptr<ui::ExplanationWindow> window;
    std::vector<ui::StudyLink> opened;
};

// Tab walks the links in the page's order, Enter follows one; after the last link Tab
// reaches "Drucken…" and "Schließen".
TEST_F(ExplanationWindowTest, KeyboardWalksTheLinksAndEachOpensItsStudy) {
    QTextBrowser* browser = window->findChild<QTextBrowser*>(QStringLiteral("explanationText"));
    ASSERT_NE(browser, nullptr);
    browser->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), browser);
    const std::vector<ui::StudyLink> expected{
        {SimulatorKind::Earth, StudiedSetting::TakeOffSpeed},
        {SimulatorKind::Moon, StudiedSetting::TakeOffSpeed},
        {SimulatorKind::Spring, StudiedSetting::SpringConstant},
        {SimulatorKind::Spring, StudiedSetting::TakeOffSpeed},
        {SimulatorKind::Counterweight, StudiedSetting::TakeOffSpeed},
        {SimulatorKind::Rope, StudiedSetting::RopeLength},
        {SimulatorKind::Rope, StudiedSetting::TakeOffSpeed}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), browser) << "link " << i;
        QTest::keyClick(browser, Qt::Key_Return);
        ASSERT_EQ(opened.size(), i + 1) << "link " << i << " opened nothing";
        EXPECT_EQ(opened[i].kind, expected[i].kind) << "link " << i;
        EXPECT_EQ(opened[i].setting, expected[i].setting) << "link " << i;
    }
    QTest::keyClick(browser, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button("explanationPrint"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button("explanationClose"));
    EXPECT_EQ(opened.size(), expected.size());
}

TEST_F(ExplanationWindowTest, EscapeCloses) {
    for (const char* focus : {"explanationText", "explanationPrint"}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(focus));
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << focus;
    }
}

TEST_F(ExplanationWindowTest, CloseButtonCloses) {
    QTest::mouseClick(Button("explanationClose"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// A slider that moves while the reader is halfway down the page leaves him where he is.
TEST_F(ExplanationWindowTest, RefreshKeepsTheScrollPosition) {
    QScrollBar* bar = window->browser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page fits the window: nothing to scroll";
    const int middle = bar->maximum() / 2;
    bar->setValue(middle);
    const QString before = window->PageHtml();
    positions.springConstant = 100;
    settings.SetPositions(positions);
    window->Refresh();
    EXPECT_NE(window->PageHtml(), before);
    EXPECT_EQ(bar->value(), middle);
}

// Hidden, the window leaves the page as it is while the sliders move, and shows the
// numbers of the sliders as they stand when it is shown again.
TEST_F(ExplanationWindowTest, HiddenWindowCatchesUpWhenShown) {
    window->hide();
    const QString before = window->PageHtml();
    positions.springConstant = 100;
    settings.SetPositions(positions);
    window->Refresh();
    EXPECT_EQ(window->PageHtml(), before);
    window->show();
    EXPECT_EQ(window->PageHtml(), ui::ExplanationHtml(positions, QLocale()));
    EXPECT_TRUE(SectionOf(window->PageHtml(), SimulatorKind::Spring)
                    .contains(CurrentJumpText(SimulatorKind::Spring, positions)));
}

// ---- Printing ----------------------------------------------------------------------------

std::optional<QString> PdfText(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The print holds the whole page: its title, every section and the numbers of the settings
// as they stand.
TEST_F(ExplanationWindowTest, PrintsThePageAsPdf) {
    positions.springConstant = 100;
    settings.SetPositions(positions);
    window->Refresh();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("explanation.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(window->Print(printer));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    EXPECT_GE(QString::fromLatin1(bytes).count(page), 2);

    const std::optional<QString> text = PdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils)";
    const QString words = text->simplified();
    EXPECT_TRUE(words.contains(QStringLiteral("Erklärung: fünf Sprünge im Vergleich")));
    for (SimulatorKind kind : physics::AllKinds)
        EXPECT_TRUE(words.contains(ui::SimulatorName(kind)))
            << ui::SimulatorName(kind).toStdString();
    EXPECT_TRUE(words.contains(FlightTimeText(SimulatorKind::Spring, positions)))
        << words.toStdString();
}

// Printed into a file on a disk without room, the page says why and leaves no cut-off PDF.
TEST_F(ExplanationWindowTest, PrintingOnAFullDiskSaysWhyAndLeavesNoFile) {
    const velquor::testing::FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs to fill: " << disk.Why().toStdString();
    const QString path = disk.FilePath(QStringLiteral("explanation.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + u'|' + box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(window->Print(printer));
    EXPECT_EQ(shown.toStdString(),
              QStringLiteral("Drucken fehlgeschlagen|„%1“ wurde nicht gedruckt.\nBeim Schreiben "
                             "trat ein Fehler auf. (Kein Platz auf dem Datenträger)")
                  .arg(path)
                  .toStdString());
    EXPECT_TRUE(disk.Left().isEmpty()) << disk.Left().join(u' ').toStdString();
}

} // namespace
