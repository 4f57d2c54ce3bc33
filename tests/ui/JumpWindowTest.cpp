// Runs started by clicks on the real window, and what the window does while one is in
// progress. Code that must act "during a run" comes in through the run's own event
// processing (zero timers), the Moon run's tick counter, or the scene's repaint.

#include "Controls.h"
#include "Locale.h"
#include "WindowFixture.h"

#include "physics/SliderScales.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using velquor::testing::ColumnControls;
using velquor::testing::EnglishWindow;
using velquor::testing::InLocale;
using velquor::testing::kColumns;
using velquor::testing::Lang;
using velquor::testing::WindowFixture;

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString blank = QStringLiteral("    ");

// The controls a run disables.
const std::set<std::string> runStartingControls(velquor::testing::kRunStartingControls.begin(),
                                                velquor::testing::kRunStartingControls.end());

// Runs `action` whenever the line edit's text changes, for as long as the hook lives.
class TextHook {
  public:
    TextHook(QWidget* lineEdit, std::function<void(const QString&)> action) {
        QObject::connect(qobject_cast<QLineEdit*>(lineEdit), &QLineEdit::textChanged, &scope_,
                         std::move(action));
    }

  private:
    QObject scope_; // disconnects on destruction
};

// A press and a release of the left button in the middle of `target`, queued as input
// that the window has not handled yet.
void postClick(QWidget* target) {
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target,
                                new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A tick counter that reads `start` first and `start + elapsed` ever after, modulo 2^32.
std::function<std::uint32_t()> twoReadings(std::uint32_t start, std::uint32_t elapsed) {
    auto reads = std::make_shared<int>(0);
    return [=] { return (*reads)++ == 0 ? start : start + elapsed; };
}

class JumpWindow : public WindowFixture {
  protected:
    // The layout's controls; the playback bar under it follows the run on purpose (its
    // own tests say how).
    std::map<std::string, bool> EnabledStates() const {
        std::map<std::string, bool> states;
        for (QWidget* w : Control("layout")->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                states[name.toStdString()] = w->isEnabled();
        }
        return states;
    }

    // Runs `action` at the next event processing, which a run in progress performs.
    void DuringRun(std::function<void()> action) {
        QTimer::singleShot(0, form.get(), [this, action] {
            ASSERT_TRUE(form->runs().IsRunning()) << "the timer fired outside a run";
            action();
        });
    }
};

// ---- Joint run ----------------------------------------------------------------------

TEST_F(JumpWindow, JointRunWithTheDefaultBoxesFillsEarthAndMoon) {
    EnterSimulation();
    ASSERT_TRUE(Control<QCheckBox>("earthJointStartBox")->isChecked());
    ASSERT_TRUE(Control<QCheckBox>("moonJointStartBox")->isChecked());
    Click("jointStart");

    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    EXPECT_EQ(Text("earthHeight"), QStringLiteral("0,29"));
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,93")) << "one step of 0.0025 s less than 2.935";
    EXPECT_EQ(Text("moonHeight"), QStringLiteral("1,76"));
    for (const char* field : {"springTime", "springHeight", "counterweightTime",
                              "counterweightHeight", "ropeTime", "ropeHeight"})
        EXPECT_EQ(Text(field), blank) << field;
    EXPECT_FALSE(Control("computerTime")->isVisible());
}

// Beside its number each result field says how the jump compares with the Moon's at the
// same take-off speed, to the eye (tooltip) and to a screen reader (description); the
// next run's blank fields have nothing to compare.
TEST_F(JumpWindow, ResultFieldsNameTheMoonsValueAndTheJumpsShareOfIt) {
    EnterSimulation();
    Click("springStart");
    ASSERT_EQ(Text("springTime"), QStringLiteral("1,43"));
    const struct {
        const char* field;
        const char* says;
    } fields[] = {{"springTime", "Mond bei 2,4 m/s: 2,94 s – dieser Sprung: 49 %"},
                  {"springHeight", "Mond bei 2,4 m/s: 1,76 m – dieser Sprung: 55 %"}};
    for (const auto& f : fields) {
        EXPECT_EQ(Control(f.field)->toolTip(), QString::fromUtf8(f.says)) << f.field;
        // First in what a screen reader hears of the field, before what the field is.
        EXPECT_TRUE(Control(f.field)->accessibleDescription().startsWith(QString::fromUtf8(f.says) +
                                                                         "; Ergebnis in "))
            << f.field;
        EXPECT_TRUE(Control("earthTime")->toolTip().isEmpty()) << "the Earth has not jumped";
    }
    Click("jointStart"); // the spring is not ticked: its fields are blanked
    for (const auto& f : fields) {
        EXPECT_EQ(Text(f.field), blank);
        EXPECT_TRUE(Control(f.field)->toolTip().isEmpty()) << f.field;
        EXPECT_TRUE(Control(f.field)->accessibleDescription().startsWith("Ergebnis in "))
            << f.field;
    }
    // The Moon's own jump differs from the exact one only by the time step, and says so.
    EXPECT_EQ(Control("moonTime")->toolTip(),
              QStringLiteral("Mond bei 2,4 m/s: 2,94 s – dieser Sprung: 100 % (Abweichung durch "
                             "den Zeitschritt)"));
}

TEST_F(JumpWindow, JointRunHidesTheMoonComputerTimeOfAnEarlierRun) {
    EnterSimulation();
    Click("moonStart");
    ASSERT_TRUE(Control("computerTime")->isVisible());
    Click("jointStart");
    EXPECT_FALSE(Control("computerTime")->isVisible());
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,93"));
}

// ---- Enabled controls during a run --------------------------------------------------

struct StartButton {
    const char* button;
    bool joint;
};

void PrintTo(const StartButton& c, std::ostream* os) {
    *os << c.button;
}

class ControlsDuringRun : public JumpWindow, public ::testing::WithParamInterface<StartButton> {};

TEST_P(ControlsDuringRun, DisablesExactlyTheRunStartingControlsUntilTheRunEnds) {
    const StartButton& c = GetParam();
    EnterSimulation();
    const auto before = EnabledStates();
    for (const std::string& name : runStartingControls)
        ASSERT_TRUE(before.at(name)) << name;

    std::map<std::string, bool> during;
    DuringRun([&] { during = EnabledStates(); });
    Click(c.button);

    ASSERT_FALSE(during.empty()) << "nothing ran during the run";
    std::set<std::string> disabled;
    for (const auto& [name, enabled] : during)
        if (enabled != before.at(name))
            disabled.insert(name);
    std::set<std::string> expected = runStartingControls;
    if (c.joint)
        expected.erase("jointStart"); // usable for a restart
    EXPECT_EQ(disabled, expected);
    EXPECT_EQ(EnabledStates(), before) << "everything is enabled again after the run";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ControlsDuringRun,
    ::testing::Values(StartButton{"jointStart", true}, StartButton{"earthStart", false},
                      StartButton{"moonStart", false}, StartButton{"springStart", false},
                      StartButton{"counterweightStart", false}, StartButton{"ropeStart", false}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(JumpWindow, MoonRunTickCounterShowsTheRunsControlsDisabled) {
    // The counter is read once the run has painted its disabled controls.
    EnterSimulation();
    int reads = 0;
    form->setTickSource([&] {
        ++reads;
        EXPECT_FALSE(Control("moonStart")->isEnabled());
        EXPECT_FALSE(Control("springJointStartBox")->isEnabled());
        EXPECT_TRUE(Control("quit")->isEnabled()) << "ENDE stays usable";
        return std::uint32_t{0};
    });
    Click("moonStart");
    EXPECT_GE(reads, 2);
}

// ---- The Moon run's computer time ---------------------------------------------------

TEST_F(JumpWindow, MoonRunComputerTimeSurvivesAWrappingTickCounter) {
    EnterSimulation();
    form->setTickSource(twoReadings(0xFFFFFA00u, 2940));
    Click("moonStart");

    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
    EXPECT_TRUE(Control("computerTime")->isVisible());
    EXPECT_EQ(Text("computerTime"), QStringLiteral("Computerzeit für Mondsprung: 2,94 s"));
}

// ---- "ENDE" during a run ------------------------------------------------------------

struct EndCase {
    const char* button;
    const char* timeField;
    const char* time;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.button;
}

class EndDuringRun : public JumpWindow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDuringRun, WindowStaysUntilTheRunEndsThenCloses) {
    const EndCase& c = GetParam();
    EnterSimulation();
    bool clicked = false;
    bool visibleAfterClick = false;
    bool visibleLater = false;
    DuringRun([&] {
        Click("quit");
        clicked = true;
        visibleAfterClick = form->isVisible();
        DuringRun([&] { visibleLater = form->isVisible(); });
    });
    Click(c.button);

    ASSERT_TRUE(clicked);
    EXPECT_TRUE(visibleAfterClick);
    EXPECT_TRUE(visibleLater);
    EXPECT_EQ(Text(c.timeField), QString::fromUtf8(c.time)) << "the run went on to its end";
    EXPECT_FALSE(form->isVisible()) << "closed once the run returned";
    EXPECT_FALSE(form->runs().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Runs, EndDuringRun,
                         ::testing::Values(EndCase{"moonStart", "moonTime", "2,94"},
                                           EndCase{"jointStart", "moonTime", "2,93"}),
                         [](const auto& info) { return std::string(info.param.button); });

// ---- Input that waited while a run handled no events --------------------------------

TEST_F(JumpWindow, PostedClickOnMoonStartsAMoonRunWhenIdle) {
    // The way the next test injects its click does start a run when nothing else runs.
    EnterSimulation();
    postClick(Control("moonStart"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
}

TEST_F(JumpWindow, ClickOnMoonMadeDuringAnEarthRunDoesNothingAfterIt) {
    EnterSimulation();
    const QString moonBefore = Text("moonTime");
    int moonTicks = 0;
    form->setTickSource([&] {
        ++moonTicks;
        return std::uint32_t{0};
    });
    bool posted = false;
    // The Earth run handles no events from its first step to its result; the click
    // arrives as its result is written, with the run still going.
    TextHook hook(Control("earthTime"), [&](const QString& text) {
        if (!posted && !text.isEmpty() && form->runs().IsRunning() &&
            !Control("earthStart")->isEnabled()) {
            posted = true;
            postClick(Control("moonStart"));
        }
    });
    Click("earthStart");
    ASSERT_TRUE(posted) << "no result was written during the run";
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    EXPECT_EQ(Text("moonTime"), moonBefore) << "a Moon run followed the Earth run";
    EXPECT_EQ(moonTicks, 0);
    EXPECT_TRUE(Control("moonStart")->isEnabled());
}

TEST_F(JumpWindow, EndClickedDuringAnEarthRunClosesTheWindowAfterIt) {
    EnterSimulation();
    bool posted = false;
    TextHook hook(Control("earthTime"), [&](const QString& text) {
        if (!posted && !text.isEmpty() && form->runs().IsRunning()) {
            posted = true;
            postClick(Control("quit"));
        }
    });
    Click("earthStart");
    ASSERT_TRUE(posted);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49")) << "the run went on to its end";
    EXPECT_FALSE(form->isVisible());
}

// ---- Information panels open when a run starts --------------------------------------

class OpenPanelAtRun : public JumpWindow, public ::testing::WithParamInterface<ColumnControls> {};

// A run hides the panel it would cover (its own column's in a single run, every one in a
// joint run); once it is over the column shows its "i" again, not an "X" for a panel that
// is gone, and the first click on the "i" opens the panel.
TEST_P(OpenPanelAtRun, SingleRunHidesThePanelAndGivesBackTheInfoButton) {
    const ColumnControls& c = GetParam();
    EnterSimulation();
    Click(c.info);
    ASSERT_TRUE(Control(c.panel)->isVisible());
    Click(c.start);

    EXPECT_FALSE(Control(c.panel)->isVisible());
    EXPECT_FALSE(Control(c.columnClose)->isVisible()) << "no close button for a hidden panel";
    ASSERT_TRUE(Control(c.info)->isVisible()) << "its info button is back";
    Click(c.info);
    EXPECT_TRUE(Control(c.panel)->isVisible());
}

TEST_P(OpenPanelAtRun, JointRunHidesThePanelAndGivesBackTheInfoButton) {
    const ColumnControls& c = GetParam();
    EnterSimulation();
    Click(c.info);
    ASSERT_TRUE(Control(c.panel)->isVisible());
    Click("jointStart");

    EXPECT_FALSE(Control(c.panel)->isVisible());
    EXPECT_FALSE(Control(c.columnClose)->isVisible());
    ASSERT_TRUE(Control(c.info)->isVisible());
    Click(c.info);
    EXPECT_TRUE(Control(c.panel)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Columns, OpenPanelAtRun, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.start); });

// ---- Sliders moved during a joint run -----------------------------------------------

TEST_F(JumpWindow, SpeedSlidersMovedDuringAJointRunApplyFromTheNextStart) {
    EnterSimulation();
    DuringRun([&] {
        Control<QScrollBar>("takeOffSpeed")->setValue(0);
        Control<QScrollBar>("simulationSpeed")->setValue(250);
    });
    Click("jointStart");
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    EXPECT_EQ(Text("earthHeight"), QStringLiteral("0,29"));
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,93"));
    EXPECT_EQ(Text("moonHeight"), QStringLiteral("1,76"));

    Click("jointStart");
    for (const char* field : {"earthTime", "earthHeight", "moonTime", "moonHeight"})
        EXPECT_EQ(Text(field), QStringLiteral("0,00")) << field;
}

// ---- "gemeinsamer Start" during a joint run -----------------------------------------

struct RestartCase {
    const char* name;
    std::vector<int> pressAt;   // event processings of the run, counted from 1
    int takeOffBeforeLastPress; // slider position, or -1 to leave it
    const char* texts[4];       // earthTime to moonHeight afterwards
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

class JointRestart : public JumpWindow, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(JointRestart, RepeatedPressesLeaveOneRunWithFreshResults) {
    const RestartCase& c = GetParam();
    EnterSimulation();
    int processings = 0;
    int presses = 0;
    std::function<void()> tick = [&] {
        ++processings;
        EXPECT_EQ(form->runs().Depth(), 1);
        EXPECT_TRUE(Control("jointStart")->isEnabled());
        if (std::find(c.pressAt.begin(), c.pressAt.end(), processings) != c.pressAt.end()) {
            if (presses + 1 == static_cast<int>(c.pressAt.size()) && c.takeOffBeforeLastPress >= 0)
                Control<QScrollBar>("takeOffSpeed")->setValue(c.takeOffBeforeLastPress);
            Click("jointStart");
            ++presses;
        }
        if (presses < static_cast<int>(c.pressAt.size()))
            DuringRun(tick);
    };
    DuringRun(tick);
    Click("jointStart");

    ASSERT_EQ(presses, static_cast<int>(c.pressAt.size()));
    EXPECT_EQ(form->runs().MaxDepth(), 1);
    EXPECT_GE(form->runs().Restarts(), 1);
    const char* fields[] = {"earthTime", "earthHeight", "moonTime", "moonHeight"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(fields[i]), QString::fromLatin1(c.texts[i])) << fields[i];
    for (const std::string& name : runStartingControls)
        EXPECT_TRUE(Control(name.c_str())->isEnabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, JointRestart,
    ::testing::Values(
        RestartCase{"Once", {100}, -1, {"0,49", "0,29", "2,93", "1,76"}},
        RestartCase{"InConsecutivePasses", {1, 2, 3, 4, 5}, -1, {"0,49", "0,29", "2,93", "1,76"}},
        RestartCase{"AfterEarthLanded", {20, 300, 301, 900}, -1, {"0,49", "0,29", "2,93", "1,76"}},
        RestartCase{"WithTakeOffSpeedZero", {30, 400, 401}, 0, {"0,00", "0,00", "0,00", "0,00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- English number format ----------------------------------------------------------

struct SingleRunCase {
    const ColumnControls* column;
    const char* time;
    const char* height;
};

void PrintTo(const SingleRunCase& c, std::ostream* os) {
    *os << c.column->start;
}

// The five default results, in the German form; under an English locale the same texts
// with a point.
const SingleRunCase kDefaultRuns[] = {{&kColumns[0], "0,49", "0,29"},
                                      {&kColumns[1], "2,94", "1,76"},
                                      {&kColumns[2], "1,43", "0,97"},
                                      {&kColumns[3], "5,38", "3,23"},
                                      {&kColumns[4], "2,65", "1,63"}};

class DefaultSingleRun : public velquor::testing::LocalisedWindow,
                         public ::testing::WithParamInterface<std::tuple<Lang, SingleRunCase>> {
  protected:
    void SetUp() override { StartUnder(std::get<0>(GetParam())); }
};

TEST_P(DefaultSingleRun, ShowsFlightTimeAndHeightInTheUsersNumberFormat) {
    const auto& [lang, c] = GetParam();
    EnterSimulation();
    Click(c.column->start);
    EXPECT_EQ(Text(c.column->time), InLocale(c.time, lang));
    EXPECT_EQ(Text(c.column->height), InLocale(c.height, lang));
}

INSTANTIATE_TEST_SUITE_P(Defaults, DefaultSingleRun,
                         ::testing::Combine(::testing::Values(Lang::German, Lang::English),
                                            ::testing::ValuesIn(kDefaultRuns)),
                         [](const auto& info) {
                             return std::string(NameOf(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).column->start;
                         });

TEST_F(EnglishWindow, JointRunAndMoonComputerTimeUseAPointInEnglishWords) {
    EnterSimulation();
    Click("jointStart");
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2.93"));
    EXPECT_EQ(Text("moonHeight"), QStringLiteral("1.76"));

    form->setTickSource(twoReadings(1000, 2940));
    Click("moonStart");
    EXPECT_EQ(Text("computerTime"), QStringLiteral("Computer time for the Moon jump: 2.94 s"));
}

} // namespace

// ---- The window system during a run, and the focus after it --------------------------

namespace {

// Calls `onEvent` for every event that reaches `target`, for as long as it lives.
class EventWatch : public QObject {
  public:
    EventWatch(QObject* target, std::function<void(QEvent::Type)> onEvent)
        : onEvent_(std::move(onEvent)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        onEvent_(event->type());
        return false;
    }

  private:
    std::function<void(QEvent::Type)> onEvent_;
};

} // namespace

// A long run without event processing freezes the window: it is neither repainted nor
// answers the desktop. Between steps every run now handles the window system's own events;
// the user's input still waits for the end of the run.
TEST_F(JumpWindow, EarthRunRepaintsAndTakesTheCloseRequestWhileInTheAir) {
    using velquor::physics::SimulatorKind;
    EnterSimulation();
    const QString moonBefore = Text("moonTime");
    const auto inTheAir = [this] {
        return form->runs().IsRunning() &&
               form->simulation().jumper(SimulatorKind::Earth).Position > 0;
    };
    int paintsInTheAir = 0;
    bool closeInTheAir = false;
    EventWatch scenePaints(Control("scene"), [&](QEvent::Type type) {
        paintsInTheAir += type == QEvent::Paint && inTheAir();
    });
    EventWatch closes(form.get(), [&](QEvent::Type type) {
        closeInTheAir |= type == QEvent::Close && inTheAir();
    });
    // Once the jumper is up: the scene's box needs a repaint (as when a window that
    // covered it goes), the window manager asks the window to close, and the user
    // clicks "MOND".
    QTimer request;
    QObject::connect(&request, &QTimer::timeout, [&] {
        if (!inTheAir())
            return;
        request.stop();
        Control("scene")->update();
        QCoreApplication::postEvent(form->windowHandle(), new QCloseEvent);
        postClick(Control("moonStart"));
    });
    request.start(0);
    Click("earthStart");
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_GT(paintsInTheAir, 0) << "the covered scene was not repainted during the jump";
    EXPECT_TRUE(closeInTheAir) << "the close request waited for the landing";
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49")) << "the run went on to its end";
    EXPECT_EQ(Text("moonTime"), moonBefore) << "the click on MOND started a run";
    EXPECT_FALSE(form->isVisible()) << "the close request ends the program after the run";
}

// The focus comes back to the start button only when the run took it away. A user who
// moved on keeps it, and a half-typed take-off speed is not applied behind their back.
TEST_F(JumpWindow, FocusMovedDuringAMoonRunStaysWhereTheUserPutIt) {
    EnterSimulation();
    auto* moon = Control("moonStart");
    auto* speedField = Control<QLineEdit>("takeOffSpeedField");
    moon->setFocus();
    DuringRun([&] {
        speedField->setFocus(Qt::TabFocusReason);
        speedField->selectAll();
        QTest::keyClick(speedField, Qt::Key_1);
    });
    QTest::keyClick(moon, Qt::Key_Space);

    ASSERT_EQ(Text("moonTime"), QStringLiteral("2,94")) << "the Moon run did not run";
    EXPECT_EQ(QApplication::focusWidget(), speedField);
    EXPECT_EQ(speedField->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QScrollBar>("takeOffSpeed")->value(),
              velquor::physics::TakeOffSpeedScale.start)
        << "the typed speed was applied";
}

// With the spring's panel open, its column closed while the jumper is in the air: the
// jump goes on undisturbed instead of ending on the floor with a shorter, lower result.
TEST_F(JumpWindow, ClosingTheSpringColumnInFlightLeavesTheJumpAlone) {
    using velquor::physics::SimulatorKind;
    EnterSimulation();
    Control<QCheckBox>("earthJointStartBox")->setChecked(false);
    Control<QCheckBox>("moonJointStartBox")->setChecked(false);
    Control<QCheckBox>("springJointStartBox")->setChecked(true);
    Click("jointStart");
    const QString undisturbedTime = Text("springTime");
    const QString undisturbedHeight = Text("springHeight");
    ASSERT_EQ(undisturbedTime, QStringLiteral("1,43"));
    ASSERT_EQ(undisturbedHeight, QStringLiteral("0,97"));

    Click("springInfo");
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        const auto& spring = form->simulation().jumper(SimulatorKind::Spring);
        if (!form->runs().IsRunning() || spring.Position < -2.5) // 0.5 m up, of 0.97
            return;
        closer.stop();
        Click("springColumnClose");
        closed = true;
    });
    closer.start(0);
    Click("jointStart");

    ASSERT_TRUE(closed);
    EXPECT_EQ(Text("springTime"), undisturbedTime);
    EXPECT_EQ(Text("springHeight"), undisturbedHeight);
    EXPECT_TRUE(form->scene().presented() == RestScene()) << "after the landing";
}

// ---- "Echtzeit" ------------------------------------------------------------------------

// The program starts with "Echtzeit" ticked and at real time (1 : 1).
TEST(RealTimeAtStart, IsTickedAtRealTime) {
    velquor::run::Model model(qApp->devicePixelRatio());
    velquor::ui::MainWindow window(model);
    EXPECT_TRUE(velquor::testing::Find<QCheckBox>(window, "realTime")->isChecked());
    EXPECT_TRUE(window.model().settings.realTime());
    EXPECT_EQ(window.model().settings.tempo(), 1);
}

// With no box ticked "gemeinsamer Start" has nothing to start: it says what is missing
// and leaves the results shown before as they are.
TEST_F(JumpWindow, JointStartWithNoBoxTickedKeepsTheResultsAndSaysWhy) {
    EnterSimulation();
    Click("earthStart");
    ASSERT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    for (const char* box : {"earthJointStartBox", "moonJointStartBox", "springJointStartBox",
                            "counterweightJointStartBox", "ropeJointStartBox"})
        Control<QCheckBox>(box)->setChecked(false);
    Click("jointStart");
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    EXPECT_EQ(Text("earthHeight"), QStringLiteral("0,29"));
    auto* note = Control<QLabel>("jointStartNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Mindestens ein Kästchen ankreuzen"));
    EXPECT_EQ(Control("jointStart")->accessibleDescription(), note->text());
    Control<QCheckBox>("moonJointStartBox")->setChecked(true);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(Control("jointStart")->accessibleDescription(), QString());
    Click("jointStart");
    // Now there is a run: it blanks the columns it leaves out, as joint runs do.
    EXPECT_TRUE(Text("earthTime").trimmed().isEmpty());
    EXPECT_FALSE(Text("moonTime").trimmed().isEmpty());
}

TEST_F(JumpWindow, EchtzeitFollowsTheSimulationSpeedOnTheKeyboard) {
    EnterSimulation();
    auto* realTime = Control<QCheckBox>("realTime");
    EXPECT_EQ(realTime->text(), QStringLiteral("Echtzeit"));
    ASSERT_FALSE(realTime->isChecked()) << "unticked by the fixture";
    EXPECT_FALSE(form->model().settings.realTime());
    // In reading order: the slider, then the column beside it, "Justieren" over "Echtzeit".
    Control("simulationSpeed")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control("openHint"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), realTime);
    QTest::keyClick(realTime, Qt::Key_Space);
    EXPECT_TRUE(form->model().settings.realTime());
}

// The clock under the layout: blank until the first run, then the run's simulated time,
// kept after the landing; at a single run's landing it reads the flight time.
TEST_F(JumpWindow, ClockShowsTheRunsSimulatedTimeAndKeepsIt) {
    EnterSimulation();
    auto* clock = Control<QLabel>("simulatedTime");
    ASSERT_TRUE(clock->isVisible());
    EXPECT_EQ(clock->text(), QString());
    QString duringFlight;
    // The run's first event handling comes before the take-off, the second in flight.
    DuringRun([&] { DuringRun([&] { duringFlight = clock->text(); }); });
    Click("moonStart");
    EXPECT_TRUE(duringFlight.startsWith(QStringLiteral("t = "))) << duringFlight.toStdString();
    EXPECT_NE(duringFlight, QStringLiteral("t = 2,94 s"));
    EXPECT_EQ(clock->text(), QStringLiteral("t = 2,94 s"));
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
    // A joint run of the Earth and the Moon: passes of two Moon steps until the Moon lands,
    // the landing pass not counted, as in the Moon's field.
    Click("jointStart");
    EXPECT_EQ(clock->text(), QStringLiteral("t = 2,93 s"));
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,93"));
}

// "Pause" by key and by mouse: the jumper stands still while the window answers, "Weiter"
// goes on, and the jump ends with its usual results; "Wiederholen" (key W) shows it again
// and leaves the results as they are.
TEST_F(JumpWindow, PauseHoldsTheMoonJumpAndReplayShowsItAgain) {
    EnterSimulation();
    auto* pause = Control<QPushButton>("pause");
    auto* clock = Control<QLabel>("simulatedTime");
    EXPECT_FALSE(pause->isEnabled()) << "nothing to pause between runs";
    QString whilePaused, pausedText, laterText;
    bool stepEnabled = false;
    DuringRun([&] {
        DuringRun([&] {
            QTest::keyClick(form.get(), Qt::Key_P);
            QTimer::singleShot(200, form.get(), [&] {
                whilePaused = pause->text();
                stepEnabled = Control("singleStep")->isEnabled();
                pausedText = clock->text();
                QTimer::singleShot(200, form.get(), [&] {
                    laterText = clock->text();
                    Click("pause");
                });
            });
        });
    });
    Click("moonStart");

    EXPECT_EQ(whilePaused, QStringLiteral("Weiter"));
    EXPECT_TRUE(stepEnabled);
    EXPECT_FALSE(pausedText.isEmpty());
    EXPECT_EQ(laterText, pausedText) << "the jump moved while paused";
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
    EXPECT_EQ(Text("moonHeight"), QStringLiteral("1,76"));
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
    ASSERT_TRUE(Control("replay")->isEnabled());

    const QImage end = form->scene().presented().copy();
    QTest::keyClick(form.get(), Qt::Key_W);
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
    EXPECT_EQ(Text("moonHeight"), QStringLiteral("1,76"));
    EXPECT_EQ(clock->text(), QStringLiteral("t = 2,94 s"));
    EXPECT_TRUE(form->scene().presented() == end);
}

// Closing the window while a jump is paused ends the jump at once, then the window.
TEST_F(JumpWindow, CloseWhilePausedFinishesTheJumpAndCloses) {
    EnterSimulation();
    Control<QCheckBox>("realTime")->setChecked(true);
    DuringRun([&] {
        DuringRun([&] {
            Click("pause");
            QTimer::singleShot(100, form.get(), [&] { form->close(); });
        });
    });
    Click("moonStart");
    EXPECT_EQ(Text("moonTime"), QStringLiteral("2,94"));
    EXPECT_FALSE(form->isVisible());
}

// Choosing slow motion ticks "Echtzeit": slow motion is a pace.
TEST_F(JumpWindow, SlowMotionTicksEchtzeit) {
    EnterSimulation();
    auto* tempo = Control<QComboBox>("tempo");
    ASSERT_FALSE(form->model().settings.realTime());
    EXPECT_EQ(tempo->currentText(), QStringLiteral("Echtzeit 1 : 1"));
    tempo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tempo, Qt::Key_Down); // a combo box changes on the arrow keys
    EXPECT_EQ(tempo->currentText(), QStringLiteral("Zeitlupe 1 : 2"));
    EXPECT_EQ(form->model().settings.tempo(), 2);
    EXPECT_TRUE(form->model().settings.realTime());
}

// "Echtzeit", the tempo and the step note show the pace the settings hold, whoever wrote
// it: a change in the model reaches the box, the tempo list and the note under the slider.
TEST_F(JumpWindow, PaceControlsFollowTheSettings) {
    EnterSimulation();
    velquor::run::CurrentSettings& settings = form->model().settings;
    auto* realTime = Control<QCheckBox>("realTime");
    auto* tempo = Control<QComboBox>("tempo");
    auto* note = Control<QLabel>("simulationStepNote");
    ASSERT_FALSE(realTime->isChecked()) << "unticked by the fixture";
    ASSERT_FALSE(note->isVisible());

    settings.SetRealTime(true);
    EXPECT_TRUE(realTime->isChecked());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Zeitschritt 1,25 ms"));
    const int step = settings.position(velquor::physics::Slider::SimulationSpeed);
    settings.SetPosition(velquor::physics::Slider::SimulationSpeed, step + 1);
    EXPECT_NE(note->text(), QStringLiteral("Zeitschritt 1,25 ms"));
    settings.SetPosition(velquor::physics::Slider::SimulationSpeed, step);
    EXPECT_EQ(note->text(), QStringLiteral("Zeitschritt 1,25 ms"));

    settings.SetTempo(5);
    EXPECT_EQ(tempo->currentText(), QStringLiteral("Zeitlupe 1 : 5"));
    settings.SetRealTime(false);
    EXPECT_FALSE(realTime->isChecked());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(settings.tempo(), 5) << "unticking keeps the tempo for the next tick";
}

// A run that could not keep up says so under the slider until the next run; the Moon
// run's computer time stays, as it shows by how much.
TEST_F(JumpWindow, RealTimeMissedShowsUnderTheSliderUntilTheNextRun) {
    EnterSimulation();
    Click("earthStart");
    form->ShowRealTimeMissed();
    auto* field = Control<QLineEdit>("computerTime");
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("Echtzeit nicht erreicht"));
    EXPECT_EQ(field->toolTip(),
              QStringLiteral("Echtzeit nicht erreicht: Simulationsgeschwindigkeit erhöhen"));
    Click("earthStart");
    EXPECT_FALSE(field->isVisible());

    Click("moonStart");
    const QString computerTime = field->text();
    form->ShowRealTimeMissed();
    EXPECT_EQ(field->text(), computerTime);
    EXPECT_FALSE(field->toolTip().isEmpty());
    Click("moonStart");
    EXPECT_TRUE(field->toolTip().isEmpty()) << "the next run's time is not behind";
}

// "Höhenskala" and "Spur": off at the first start; switched on, the scale appears at once
// on the idle scene and both boxes are ticked again in the next window the program opens.
TEST_F(JumpWindow, ViewOptionsShowAtOnceAndAreRememberedInTheNextWindow) {
    EnterSimulation();
    auto* heightScale = Control<QCheckBox>("heightScale");
    auto* trail = Control<QCheckBox>("trail");
    EXPECT_FALSE(heightScale->isChecked());
    EXPECT_FALSE(trail->isChecked());
    const QImage plain = form->scene().presented().copy();

    QTest::mouseClick(heightScale, Qt::LeftButton, {}, heightScale->rect().center());
    QTest::mouseClick(trail, Qt::LeftButton, {}, trail->rect().center());
    EXPECT_TRUE(form->scene().heightScaleShown());
    EXPECT_TRUE(form->runs().IsTrailShown());
    EXPECT_FALSE(form->scene().presented() == plain) << "no scale on the idle scene";
    EXPECT_TRUE(form->scene().presented() == RestScene());

    velquor::run::Model nextModel(qApp->devicePixelRatio());
    velquor::ui::MainWindow next(nextModel);
    EXPECT_TRUE(velquor::testing::Find<QCheckBox>(next, "heightScale")->isChecked());
    EXPECT_TRUE(velquor::testing::Find<QCheckBox>(next, "trail")->isChecked());
    EXPECT_TRUE(nextModel.scene.heightScaleShown());
    EXPECT_TRUE(nextModel.runs.IsTrailShown());

    // Switched off again, the scene is the plain rest scene once more.
    QTest::mouseClick(heightScale, Qt::LeftButton, {}, heightScale->rect().center());
    EXPECT_TRUE(form->scene().presented() == plain);
}
