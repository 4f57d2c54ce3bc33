// Start-up as the user meets it, the title screen, the five columns with their "i" and
// "X" buttons, the adjustment hint and "ENDE".

#include "Controls.h"
#include "WindowFixture.h"

#include "scene/Scene.h"
#include "ui/window/WindowBounds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <ostream>
#include <string>
#include <tuple>

using velquor::physics::SimulatorKind;
using velquor::testing::kColumns;
using velquor::testing::kRunStartingControls;
using velquor::testing::WindowFixture;
using ColumnCase = velquor::testing::ColumnControls;

namespace {

enum class CloseBy { PanelX, ColumnX };

const char* NameOf(CloseBy by) {
    return by == CloseBy::PanelX ? "PanelX" : "ColumnX";
}
void PrintTo(CloseBy by, std::ostream* os) {
    *os << NameOf(by);
}

const char* CloseButton(const ColumnCase& c, CloseBy by) {
    return by == CloseBy::PanelX ? c.panelClose : c.columnClose;
}

class Startup : public WindowFixture {
  protected:
    enum class State { Open, Closed, Mixed };

    // Open: panel and the "X" under the column shown, "i" hidden; closed: the reverse.
    // Judged on what the window would show without the title screen over it.
    State ColumnState(const ColumnCase& c) const {
        const bool panel = Control(c.panel)->isVisibleTo(form.get());
        const bool info = Control(c.info)->isVisibleTo(form.get());
        const bool close = Control(c.columnClose)->isVisibleTo(form.get());
        if (panel && close && !info)
            return State::Open;
        if (!panel && !close && info)
            return State::Closed;
        return State::Mixed;
    }

    void ExpectColumn(const ColumnCase& c, State expected) const {
        EXPECT_EQ(ColumnState(c), expected)
            << c.name << " column: panel " << Control(c.panel)->isVisibleTo(form.get()) << ", i "
            << Control(c.info)->isVisibleTo(form.get()) << ", X under it "
            << Control(c.columnClose)->isVisibleTo(form.get());
    }

    // Something in the scene that the rest scene does not have, presented as a run
    // presents its steps. By default in the middle column, partly under the adjustment
    // hint.
    void MarkTheScene(int column = 500) {
        form->scene().DrawStretchFigure(column, 150, velquor::scene::Black);
        form->PresentScene();
        ASSERT_FALSE(form->scene().presented() == RestScene());
    }

    QImage SceneOnScreen() const { return OnScreen(Control("scene")); }

    QPoint CentreOf(const char* name) const {
        QWidget* control = Control(name);
        return control->mapTo(form.get(), control->rect().center());
    }
};

// ---- Start-up -------------------------------------------------------------------------

TEST_F(Startup, OpensOnTheTitleScreenOnly) {
    EXPECT_TRUE(form->activated());
    QWidget* title = Control("titlePage");
    ASSERT_TRUE(title->isVisible());
    // Whatever point of the title screen's area the mouse is over, it is the title screen.
    for (int y = 8; y < 721; y += 23) {
        for (int x = 16; x < 1009; x += 29) {
            const QWidget* hit = form->childAt(QPoint(x, y));
            ASSERT_TRUE(Reaches(QPoint(x, y), title))
                << "(" << x << ", " << y << ") reaches "
                << (hit != nullptr ? hit->objectName().toStdString() : std::string("nothing"));
        }
    }
    // Clicks on the places of a start button, an "i" and "ENDE" reach nothing beneath.
    ClickAt(CentreOf("earthStart"));
    ClickAt(CentreOf("earthInfo"));
    ClickAt(CentreOf("quit"));
    EXPECT_TRUE(Text("earthTime").trimmed().isEmpty());
    EXPECT_FALSE(Control("earthInfoPanel")->isVisibleTo(form.get()));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Startup, ZurSimulationShowsTheSceneAtRest) {
    EnterSimulation();
    EXPECT_FALSE(Control("titlePage")->isVisible());
    const QImage rest = RestScene();
    EXPECT_TRUE(form->scene().presented() == rest);
    EXPECT_TRUE(SceneOnScreen() == rest) << "the screen does not show five crouching figures";
    for (const ColumnCase& c : kColumns)
        for (const char* field : {c.time, c.height}) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(Control(field)->isVisible());
            EXPECT_TRUE(Text(field).trimmed().isEmpty()) << Text(field).toStdString();
        }
    for (const ColumnCase& c : kColumns)
        ExpectColumn(c, State::Closed);
    EXPECT_FALSE(Control("simulationSpeedHint")->isVisible());
    EXPECT_FALSE(Control("computerTime")->isVisible());
}

TEST_F(Startup, RunStartingControlsAreThereAfterStartUp) {
    EnterSimulation();
    for (const char* name : kRunStartingControls) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Control(name)->isVisible());
        EXPECT_TRUE(Control(name)->isEnabled());
        EXPECT_TRUE(Reachable(name));
    }
}

// Creation sets the first values; the rest of start-up waits for the window's first
// showing, and until then the controls that start runs are hidden.
TEST_F(Startup, StartUpCompletesWhenTheWindowFirstShows) {
    velquor::run::Model model(qApp->devicePixelRatio());
    velquor::ui::MainWindow window(model);
    EXPECT_FALSE(window.activated());
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("springConstantField"))->text(),
              QStringLiteral("327"));
    EXPECT_EQ(window.simulation().TimeStep, 0.00125);
    for (const char* name : kRunStartingControls)
        EXPECT_FALSE(window.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&window))
            << name;

    window.setGeometry(0, 0, 1060, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.activated());
    EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("ropeLengthField"))->text(),
              QStringLiteral("60"));
    for (const char* name : kRunStartingControls)
        EXPECT_TRUE(window.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&window))
            << name;
}

TEST_F(Startup, PreparesTheStartValues) {
    const auto& sim = form->simulation();
    EXPECT_EQ(sim.TimeStep, 0.00125);
    EXPECT_EQ(sim.SpringConstant, 327);
    EXPECT_EQ(sim.ActivePreStretch, 3.0);
    EXPECT_EQ(sim.jumper(SimulatorKind::Spring).Position, -3.0);
    EXPECT_EQ(sim.RopeLength, 60);
    EXPECT_NEAR(sim.jumper(SimulatorKind::Rope).Position, 10.046884753, 1e-9);
    EXPECT_EQ(sim.TotalTime, 0);
}

TEST_F(Startup, FirstOpeningsShowTheStartTexts) {
    EnterSimulation();
    Click("springInfo");
    EXPECT_EQ(Text("springConstantField"), QStringLiteral("327"));
    EXPECT_EQ(Text("preStretchField"), QStringLiteral("3"));
    Click("ropeInfo");
    EXPECT_EQ(Text("ropeLengthField"), QStringLiteral("60"));
}

// ---- Columns --------------------------------------------------------------------------

class Column : public Startup,
               public ::testing::WithParamInterface<std::tuple<ColumnCase, CloseBy>> {};

TEST_P(Column, OpensAndClosesByItsButtons) {
    const auto& [c, by] = GetParam();
    EnterSimulation();
    MarkTheScene();
    const QImage marked = form->scene().presented().copy();

    Click(c.info);
    ExpectColumn(c, State::Open);
    EXPECT_TRUE(Control(c.panel)->isVisible());
    Click(CloseButton(c, by));
    ExpectColumn(c, State::Closed);
    Click(c.info);
    ExpectColumn(c, State::Open);

    for (const ColumnCase& other : kColumns)
        if (other.kind != c.kind)
            ExpectColumn(other, State::Closed);
    // Only the Rope column's closing redraws the scene; the others leave it as it was.
    if (c.kind == SimulatorKind::Rope) {
        EXPECT_TRUE(form->scene().presented() == RestScene());
    } else {
        EXPECT_TRUE(form->scene().presented() == marked);
    }
}

INSTANTIATE_TEST_SUITE_P(AllColumns, Column,
                         ::testing::Combine(::testing::ValuesIn(kColumns),
                                            ::testing::Values(CloseBy::PanelX, CloseBy::ColumnX)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_By" +
                                    NameOf(std::get<1>(info.param));
                         });

class RopeClosing : public Startup, public ::testing::WithParamInterface<CloseBy> {};

// Closing the Rope column puts the scene back at rest, on screen as well, also where the
// panel lay over it.
TEST_P(RopeClosing, RedrawsTheSceneAtRest) {
    const ColumnCase& rope = kColumns[4];
    EnterSimulation();
    Click(rope.info);
    MarkTheScene(900); // in the Rope column, largely under its panel
    Click(CloseButton(rope, GetParam()));
    const QImage rest = RestScene();
    EXPECT_TRUE(form->scene().presented() == rest);
    EXPECT_TRUE(SceneOnScreen() == rest);
}

INSTANTIATE_TEST_SUITE_P(BothButtons, RopeClosing,
                         ::testing::Values(CloseBy::PanelX, CloseBy::ColumnX),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Opening and closing one column leaves the other columns as they are.
TEST_F(Startup, ColumnsOpenAndCloseIndependently) {
    EnterSimulation();
    for (const ColumnCase& c : kColumns)
        Click(c.info);
    for (const ColumnCase& c : kColumns)
        ExpectColumn(c, State::Open);
    bool byPanel = true;
    int closed = 0;
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(std::string("closing ") + c.name);
        Click(byPanel ? c.panelClose : c.columnClose);
        byPanel = !byPanel;
        ++closed;
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
            ExpectColumn(kColumns[i], i < closed ? State::Closed : State::Open);
    }
}

class SpringClosing : public Startup,
                      public ::testing::WithParamInterface<std::tuple<int, CloseBy>> {};

// Closing the Spring column makes the pre-stretch of the slider's position the active
// one and stands the spring's jumper on it.
TEST_P(SpringClosing, ActivatesThePreStretchOfTheSlider) {
    const auto& [position, by] = GetParam();
    const ColumnCase& spring = kColumns[2];
    auto& sim = form->simulation();
    EnterSimulation();
    Click(spring.info);
    Control<QScrollBar>("springConstant")->setValue(position);
    ASSERT_EQ(sim.ActivePreStretch, 3.0) << "moving the slider alone must not activate it";

    Click(CloseButton(spring, by));
    const double expected = 981.0 / position;
    EXPECT_EQ(sim.PreStretch, expected);
    EXPECT_EQ(sim.ActivePreStretch, expected);
    EXPECT_EQ(sim.jumper(SimulatorKind::Spring).Position, -expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, SpringClosing,
                         ::testing::Combine(::testing::Values(30, 72, 400, 500),
                                            ::testing::Values(CloseBy::PanelX, CloseBy::ColumnX)),
                         [](const auto& info) {
                             return "At" + std::to_string(std::get<0>(info.param)) + "_By" +
                                    NameOf(std::get<1>(info.param));
                         });

// ---- Hint, title screen, end ----------------------------------------------------------

// "Justieren" lays the hint over the scene; its "X" takes it away without a redraw, so
// the scene shows exactly as it was presented.
TEST_F(Startup, AdjustmentHintShowsAndHidesWithoutRedrawing) {
    EnterSimulation();
    Click("springInfo"); // the hint overlaps the Spring and Counterweight panels
    Click("counterweightInfo");
    MarkTheScene();
    const QImage marked = form->scene().presented().copy();

    Click("openHint");
    EXPECT_TRUE(Control("simulationSpeedHint")->isVisible());
    // It lies over the panels it overlaps: its close button and text are what the mouse
    // reaches there.
    EXPECT_TRUE(Reachable("closeHint"));
    EXPECT_TRUE(Reachable("hintText"));
    Click("closeHint");
    EXPECT_FALSE(Control("simulationSpeedHint")->isVisible());
    EXPECT_TRUE(Control("springInfoPanel")->isVisible());
    EXPECT_TRUE(Control("counterweightInfoPanel")->isVisible());
    EXPECT_TRUE(form->scene().presented() == marked);
    Click("springPanelClose"); // the Spring and Counterweight panels out of the way of the scene
    Click("counterweightPanelClose");
    EXPECT_TRUE(SceneOnScreen() == marked);
}

// "Info" covers everything with the title screen and changes nothing beneath it;
// "Zur Simulation" uncovers it again with the scene at rest.
TEST_F(Startup, InfoShowsTheTitleOverUnchangedState) {
    EnterSimulation();
    Click("earthStart"); // an Earth jump, for results to keep
    const QString time = Text("earthTime"), height = Text("earthHeight");
    ASSERT_FALSE(time.trimmed().isEmpty());
    Click("earthInfo");
    Click("counterweightInfo");
    Click("openHint");
    MarkTheScene();
    const QImage marked = form->scene().presented().copy();

    Click("showTitlePage");
    EXPECT_TRUE(Control("titlePage")->isVisible());
    EXPECT_FALSE(Reachable("earthPanelClose"));
    EXPECT_FALSE(Reachable("closeHint"));
    ClickAt(CentreOf("earthPanelClose")); // covered: it must not close the Earth column
    for (const ColumnCase& c : kColumns) {
        const bool open = c.kind == SimulatorKind::Earth || c.kind == SimulatorKind::Counterweight;
        ExpectColumn(c, open ? State::Open : State::Closed);
    }
    EXPECT_TRUE(Control("simulationSpeedHint")->isVisibleTo(form.get()));
    EXPECT_EQ(Text("earthTime"), time);
    EXPECT_EQ(Text("earthHeight"), height);
    EXPECT_TRUE(form->scene().presented() == marked);

    Click("enterSimulation");
    EXPECT_FALSE(Control("titlePage")->isVisible());
    EXPECT_TRUE(Control("earthInfoPanel")->isVisible());
    EXPECT_TRUE(Control("counterweightInfoPanel")->isVisible());
    EXPECT_TRUE(Control("simulationSpeedHint")->isVisible());
    EXPECT_EQ(Text("earthTime"), time);
    EXPECT_EQ(Text("earthHeight"), height);
    EXPECT_TRUE(form->scene().presented() == RestScene());
}

TEST_F(Startup, EndeClosesTheWindow) {
    EnterSimulation();
    Click("quit");
    EXPECT_FALSE(form->isVisible());
}

// ---- Start-up happens once ------------------------------------------------------------

enum class Disturbance { HiddenAndShown, MinimisedAndRestored, OtherWindowActivated };

const char* NameOf(Disturbance d) {
    switch (d) {
    case Disturbance::HiddenAndShown:
        return "HiddenAndShown";
    case Disturbance::MinimisedAndRestored:
        return "MinimisedAndRestored";
    case Disturbance::OtherWindowActivated:
        return "OtherWindowActivated";
    }
    return "";
}
void PrintTo(Disturbance d, std::ostream* os) {
    *os << NameOf(d);
}

class OnceOnly : public Startup, public ::testing::WithParamInterface<Disturbance> {
  protected:
    void Disturb() {
        switch (GetParam()) {
        case Disturbance::HiddenAndShown:
            ASSERT_NO_FATAL_FAILURE(HideWindow());
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            break;
        case Disturbance::MinimisedAndRestored:
            ASSERT_NO_FATAL_FAILURE(MinimiseWindow());
            form->showNormal();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            break;
        case Disturbance::OtherWindowActivated: {
            QWidget other;
            other.setGeometry(100, 100, 200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            break;
        }
        }
    }
};

// The window's start-up work is done once: nothing the user set up is reset when the
// window is shown or activated again.
TEST_P(OnceOnly, ShowingAgainResetsNothing) {
    auto& sim = form->simulation();
    EnterSimulation();
    Click("earthInfo");                                   // Earth open
    Click("springInfo");                                  // Spring open
    Control<QScrollBar>("springConstant")->setValue(400); // not yet active
    Click("ropeInfo");                                    // Rope open
    Control<QScrollBar>("ropeLength")->setValue(28);      // 40 m
    Click("openHint");                                    // hint shown
    MarkTheScene();
    const QImage marked = form->scene().presented().copy();
    ASSERT_TRUE(form->activated());

    Disturb();

    EXPECT_TRUE(form->activated());
    EXPECT_FALSE(Control("titlePage")->isVisible());
    for (const ColumnCase& c : kColumns) {
        const bool open = c.kind == SimulatorKind::Earth || c.kind == SimulatorKind::Spring ||
                          c.kind == SimulatorKind::Rope;
        ExpectColumn(c, open ? State::Open : State::Closed);
    }
    EXPECT_TRUE(Control("simulationSpeedHint")->isVisible());
    EXPECT_EQ(Text("springConstantField"), QStringLiteral("400"));
    EXPECT_EQ(Text("preStretchField"), QStringLiteral("2,45"));
    EXPECT_EQ(Text("ropeLengthField"), QStringLiteral("40"));
    EXPECT_EQ(sim.ActivePreStretch, 3.0);
    EXPECT_EQ(sim.RopeLength, 40);
    EXPECT_TRUE(form->scene().presented() == marked);
    // The start buttons and selection boxes stay; the "i" buttons were judged with their
    // columns above.
    EXPECT_TRUE(Control("jointStart")->isVisible());
    for (const ColumnCase& c : kColumns)
        for (const char* name : {c.start, c.box})
            EXPECT_TRUE(Control(name)->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(Disturbances, OnceOnly,
                         ::testing::Values(Disturbance::HiddenAndShown,
                                           Disturbance::MinimisedAndRestored,
                                           Disturbance::OtherWindowActivated),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// ---- Bounds when not maximised ---------------------------------------------------------

struct BoundsCase {
    const char* name;
    QRect available;
    QRect restored; // the frame
    QRect client;   // the client area inside it
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class RestoredBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(RestoredBounds, KeepTheLayoutsBoundsAsFarAsTheScreenAllows) {
    const BoundsCase& c = GetParam();
    EXPECT_EQ(velquor::ui::RestoredFrameWithin(c.available), c.restored);
}

// The client area leaves room for the window manager's frame: with a frame of up to
// FrameAllowance the window stays inside the available area.
TEST_P(RestoredBounds, LeaveRoomForTheWindowManagersFrame) {
    const BoundsCase& c = GetParam();
    const QRect client = velquor::ui::RestoredClientWithin(c.available);
    EXPECT_EQ(client, c.client);
    EXPECT_TRUE(c.available.contains(client.marginsAdded(velquor::ui::FrameAllowance)))
        << "client area " << client.x() << "," << client.y() << " " << client.width() << "x"
        << client.height();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RestoredBounds,
    ::testing::Values(
        BoundsCase{"LargeScreen", {0, 0, 2560, 1440}, {154, 389, 1079, 972}, {162, 429, 1063, 924}},
        BoundsCase{
            "FullHdWithPanel", {0, 0, 1920, 1050}, {154, 78, 1079, 972}, {162, 118, 1063, 924}},
        BoundsCase{"FullHdWithA40pxPanel",
                   {0, 0, 1920, 1040},
                   {154, 68, 1079, 972},
                   {162, 108, 1063, 924}},
        BoundsCase{
            "PanelOnTheLeft", {48, 0, 1872, 1080}, {154, 108, 1079, 972}, {162, 148, 1063, 924}},
        BoundsCase{"Laptop", {0, 0, 1280, 720}, {154, 0, 1079, 720}, {162, 40, 1063, 672}},
        BoundsCase{"Small", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {8, 40, 1008, 720}},
        BoundsCase{"SecondScreenOnTheRight",
                   {1920, 0, 1920, 1200},
                   {1920, 228, 1079, 972},
                   {1928, 268, 1063, 924}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// The window opens maximised; "restore" gives the layout's bounds, not the whole screen.
TEST(WindowStart, OpensMaximisedWithTheRestoredBoundsAsItsNormalGeometry) {
    velquor::run::Model model(qApp->devicePixelRatio());
    velquor::ui::MainWindow form(model);
    velquor::ui::ShowMaximised(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.isMaximized());
    const QRect expected = velquor::ui::RestoredFrameWithin(form.screen()->availableGeometry());
    // The client area leaves room for the frame; there is no frame here, so the client area
    // starts where the frame would.
    EXPECT_EQ(form.normalGeometry().size(),
              velquor::ui::RestoredClientWithin(form.screen()->availableGeometry()).size());
    EXPECT_EQ(form.normalGeometry().topLeft(), expected.topLeft());
    EXPECT_EQ(form.frameGeometry(), form.screen()->availableGeometry());
}

} // namespace
