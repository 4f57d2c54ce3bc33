// Keyboard and screen-reader access: every action is reachable without a mouse, and every
// control that shows no text of its own has a German name.
#include "WindowFixture.h"

#include "physics/SliderScales.h"
#include "ui/kit/ColumnTable.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using velquor::testing::WindowFixture;
namespace physics = velquor::physics;

namespace {

class KeyboardAccess : public WindowFixture {
  protected:
    // The focus chain of the window from the focused control on, as Tab walks it; the
    // focus lands on a visible control after every key.
    QStringList TabWalk(int steps) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
            names << focus->objectName();
        }
        return names;
    }
};

TEST_F(KeyboardAccess, TheTitleScreensButtonHasTheFocusAtStart) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("enterSimulation"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(Control("titlePage")->isVisible());
}

// Start buttons, info buttons, then the panels, each in reading order; a blank result
// field is no stop.
TEST_F(KeyboardAccess, TabFollowsTheReadingOrder) {
    EnterSimulation();
    Control("earthStart")->setFocus();
    const QStringList expected = {"moonStart",
                                  "springStart",
                                  "counterweightStart",
                                  "ropeStart",
                                  "earthInfo",
                                  "moonInfo",
                                  "springInfo",
                                  "counterweightInfo",
                                  "ropeInfo",
                                  "takeOffSpeed",
                                  "takeOffSpeedField",
                                  "earthJointStartBox",
                                  "moonJointStartBox",
                                  "springJointStartBox",
                                  "counterweightJointStartBox",
                                  "ropeJointStartBox",
                                  "jointStart",
                                  "simulationSpeed",
                                  "openHint",
                                  "realTime",
                                  "showTitlePage",
                                  "quit"};
    EXPECT_EQ(TabWalk(int(expected.size())), expected);
}

// A result field is a stop once it holds a result, in its column's place.
TEST_F(KeyboardAccess, ResultFieldsAreStopsOnceTheyHoldAResult) {
    EnterSimulation();
    Click("moonStart");
    Control("ropeInfo")->setFocus();
    EXPECT_EQ(TabWalk(3), (QStringList{"moonTime", "moonHeight", "takeOffSpeed"}));
}

TEST_F(KeyboardAccess, SpacePressesTheFocusedButton) {
    EnterSimulation();
    auto* earth = Control<QPushButton>("earthStart");
    earth->setFocus();
    QTest::keyClick(earth, Qt::Key_Space);
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49"));
    // The focus comes back to the start button, ready for the next jump.
    EXPECT_EQ(QApplication::focusWidget(), earth);
}

struct SliderKey {
    const char* slider;
    Qt::Key key;
    int from;
    int to;
    const char* field; // shows the new value, or nullptr
    const char* text;
};

class SliderKeys : public WindowFixture, public ::testing::WithParamInterface<SliderKey> {};

TEST_P(SliderKeys, ArrowKeysMoveByOneAndRunTheHandler) {
    const SliderKey& c = GetParam();
    EnterSimulation();
    Click("springInfo"); // the spring's panel with its slider
    Click("ropeInfo");   // the rope's panel
    auto* slider = Control<QScrollBar>(c.slider);
    slider->setFocus();
    ASSERT_EQ(slider->value(), c.from);
    QTest::keyClick(slider, c.key);
    EXPECT_EQ(slider->value(), c.to);
    if (c.field != nullptr) {
        EXPECT_EQ(Text(c.field), QString::fromUtf8(c.text));
    } else {
        EXPECT_EQ(form->simulation().TimeStep, c.to / 100000.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderKeys,
    // From each slider's start position one step on.
    ::testing::Values(SliderKey{"springConstant", Qt::Key_Down, physics::SpringConstantScale.start,
                                physics::SpringConstantScale.start + 1, "springConstantField",
                                "328"},
                      SliderKey{"ropeLength", Qt::Key_Down, physics::RopeLengthScale.start,
                                physics::RopeLengthScale.start + 1, "ropeLengthField", "59"},
                      SliderKey{"takeOffSpeed", Qt::Key_Left, physics::TakeOffSpeedScale.start,
                                physics::TakeOffSpeedScale.start - 1, "takeOffSpeedField", "2,3"},
                      SliderKey{"simulationSpeed", Qt::Key_Right,
                                physics::SimulationSpeedScale.start,
                                physics::SimulationSpeedScale.start + 1, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<SliderKey>& info) { return std::string(info.param.slider); });

class ScreenReader : public WindowFixture {
  protected:
    QString Name(const char* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control(control));
        return face != nullptr ? face->text(QAccessible::Name) : QString();
    }
    QString Value(const char* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control(control));
        if (face == nullptr)
            return {};
        // Line edits report their text as their value.
        return face->text(QAccessible::Value);
    }
};

TEST_F(ScreenReader, ControlsWithoutTextOfTheirOwnHaveGermanNames) {
    const struct {
        const char* control;
        const char* name;
    } names[] = {
        {"earthTime", "Flugzeit Erde"},
        {"earthHeight", "Sprunghöhe Erde"},
        {"moonHeight", "Sprunghöhe Mond"},
        {"springTime", "Flugzeit Schraubenfeder"},
        {"counterweightHeight", "Sprunghöhe Gegengewicht"},
        {"ropeTime", "Flugzeit Seil"},
        {"earthJointStartBox", "Erde beim gemeinsamen Start"},
        {"ropeJointStartBox", "Seil beim gemeinsamen Start"},
        {"springConstant", "Federkonstante in N/m"},
        {"simulationSpeed", "Simulationsgeschwindigkeit"},
        {"earthInfo", "Info Erde"},
        {"ropeInfo", "Info Seil"},
        {"springPanelClose", "Info Schraubenfeder schließen"},
        {"counterweightColumnClose", "Info Gegengewicht schließen"},
        {"scene", "Sprungszene"},
    };
    for (const auto& entry : names) {
        SCOPED_TRACE(entry.control);
        EXPECT_EQ(Name(entry.control), QString::fromUtf8(entry.name));
    }
    QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(Control("scene"));
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->text(QAccessible::Description).isEmpty());
}

// The five boxes over "gemeinsamer Start" show no text (their place under the columns
// says which is which); each names its simulator to the mouse, in its tooltip, and to a
// screen reader, in its name.
TEST_F(ScreenReader, EachJointStartBoxNamesItsSimulatorWithoutAText) {
    QStringList names;
    for (const auto& c : velquor::testing::kColumns) {
        SCOPED_TRACE(c.box);
        auto* box = Control<QCheckBox>(c.box);
        const QString simulator = velquor::ui::SimulatorName(c.kind);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(box->toolTip().endsWith(simulator)) << box->toolTip().toStdString();
        EXPECT_EQ(Name(c.box), simulator + QStringLiteral(" beim gemeinsamen Start"));
        names << Name(c.box);
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 5);
}

// With "Echtzeit" ticked the simulation-speed slider sets the time step, not the pace: the
// note under it and its description say which step; unticked it sets the speed again and
// the note goes.
TEST_F(ScreenReader, SimulationSpeedSaysItsStepWhenPaced) {
    EnterSimulation();
    auto* realTime = Control<QCheckBox>("realTime");
    auto* note = Control<QLabel>("simulationStepNote");
    auto* bar = Control<QScrollBar>("simulationSpeed");
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(slider, nullptr);
    realTime->setChecked(true); // the tests' windows start without it, for speed
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Zeitschritt 1,25 ms"));
    EXPECT_TRUE(slider->text(QAccessible::Description).startsWith(note->text()));
    bar->setValue(bar->value() + 1);
    EXPECT_NE(note->text(), QStringLiteral("Zeitschritt 1,25 ms"));
    EXPECT_TRUE(slider->text(QAccessible::Description).startsWith(note->text()));
    realTime->setChecked(false);
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(slider->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Zeitschritt der Rechnung")));
}

TEST_F(ScreenReader, EveryFocusableControlHasANameOrAText) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr) << widget->objectName().toStdString();
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << widget->objectName().toStdString() << " has no accessible name";
    }
}

TEST_F(ScreenReader, ResultFieldsAnnounceTheirValue) {
    EnterSimulation();
    Click("earthStart");
    EXPECT_EQ(Value("earthTime"), QStringLiteral("0,49"));
    EXPECT_EQ(Value("earthHeight"), QStringLiteral("0,29"));
}

} // namespace
