// The window without a mouse and through a screen reader's eyes: the title page that
// holds the focus, Enter and Escape, the focus ring, the sliders' quantities in their
// units, the result fields as live status, the window as a frame, and Qt's German texts.
#include "Controls.h"
#include "WindowFixture.h"

#include "ui/kit/FocusStyle.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Widgets.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>

#include <iterator>
#include <memory>
#include <string>

using velquor::testing::ColumnControls;
using velquor::testing::kColumns;
using velquor::testing::WindowFixture;

namespace {

// Qt keeps ownership of the returned interface, so callers never delete it; the result is nullptr
// when Qt has no accessible interface for the object.
QAccessibleInterface* Face(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Gives "(none)" when no widget has the focus, so a name comparison then fails with a readable
// value instead of dereferencing null.
QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

// Base fixture for every test here: it adds key presses on the focused widget and a check, run
// after each press, that the focus stayed on a visible control.
class Keyboard : public WindowFixture {
  protected:
    // The focus is on a control the user can see: shown, and on the title page while that
    // is up.
    ::testing::AssertionResult FocusShowing() const {
        // Three failure cases, checked in order: no focus at all, a focused widget that is hidden,
        // or a focus outside the title page while the title page is visible.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return ::testing::AssertionFailure() << "nothing has the focus";
        if (!focus->isVisible())
            return ::testing::AssertionFailure()
                   << focus->objectName().toStdString() << " is hidden";
        if (velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isVisible() &&
            !velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isAncestorOf(focus))
            return ::testing::AssertionFailure()
                   << focus->objectName().toStdString() << " lies behind the title page";
        return ::testing::AssertionSuccess();
    }

    // One key press on whatever has the focus, as the keyboard gives it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        // A failing ASSERT returns only from this helper, so callers that must stop wrap Press in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        // The message names the widget that received the key, taken before the press, since the
        // press itself may move the focus elsewhere.
        ASSERT_TRUE(FocusShowing())
            << "after key " << key << " on " << focus->objectName().toStdString();
    }

    // Tab until the named control has the focus; fails after a full round.
    void TabTo(const char* name) {
        // The condition is checked before each press, so a control that already has the focus
        // costs no key at all; 80 presses bound the search and the ASSERT below reports a miss.
        for (int i = 0; i < 80 && FocusName() != QLatin1String(name); ++i)
            ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
        ASSERT_EQ(FocusName(), QLatin1String(name));
    }
};

// ---- The title page ---------------------------------------------------------------------

TEST_F(Keyboard, TabAndShiftTabStayOnTheTitlePage) {
    // While the title page is up, the fixture starts with the focus on its button.
    ASSERT_EQ(FocusName(), QStringLiteral("enterSimulation"));
    for (int i = 0; i < 6; ++i) {
        // Alternates Tab and Shift+Tab (Key_Backtab), three of each; neither may move the focus
        // off the title page's button.
        Press(i % 2 == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
        EXPECT_EQ(FocusName(), QStringLiteral("enterSimulation"));
    }
}

TEST_F(Keyboard, NothingBehindTheTitlePageKeepsTheFocus) {
    // A run that ends gives the focus back to its start button; a control that is
    // disabled passes it on. Behind the title page the page takes it back.
    for (const char* name : {"jointStart", "springJointStartBox", "simulationSpeed", "earthStart",
                             "takeOffSpeedField"}) {
        // Puts the control's name on any failure inside this loop, so one failing control is told
        // apart from the others.
        SCOPED_TRACE(name);
        Control(name)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(FocusName(), QStringLiteral("enterSimulation"));
    }
    // Space now presses "Zur Simulation", not the joint start behind it.
    Press(Qt::Key_Space);
    // An empty earth time shows that Space went to the title page's button and not to a start
    // button behind it.
    EXPECT_EQ(Text("earthTime"), QString());
    EXPECT_FALSE(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isVisible());
}

TEST_F(Keyboard, LeavingTheTitleFocusesTheFirstStartButtonAndInfoReturnsToIt) {
    // Space on the title page's button leaves the title page and must land on the earth start
    // button.
    Press(Qt::Key_Space);
    EXPECT_EQ(FocusName(), QStringLiteral("earthStart"));
    TabTo("showTitlePage");
    Press(Qt::Key_Return);
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isVisible());
    EXPECT_EQ(FocusName(), QStringLiteral("enterSimulation"));
}

TEST_F(Keyboard, BehindTheTitlePageNothingIsInTheAccessibilityTree) {
    QAccessibleInterface* window = Face(form.get());
    ASSERT_NE(window, nullptr);
    // With the title page up, exactly one accessible child is reported: the page itself.
    ASSERT_EQ(window->childCount(), 1);
    EXPECT_EQ(window->child(0)->object(),
              velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage"));
    // indexOfChild gives -1 for an interface that is not a direct child, so the earth start button
    // is absent from the tree here.
    EXPECT_EQ(window->indexOfChild(Face(velquor::testing::Find<QPushButton>(*form, "earthStart"))),
              -1);

    EnterSimulation();
    // After entering, the panels' controls appear as direct children of the window, so the count
    // rises well above one.
    EXPECT_GT(window->childCount(), 10);
    EXPECT_GE(window->indexOfChild(Face(velquor::testing::Find<QPushButton>(*form, "earthStart"))),
              0);
    EXPECT_GE(
        window->indexOfChild(Face(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage"))),
        0); // hidden, but there
}

TEST_F(Keyboard, TheWindowIsAFrameWithTheProgramsName) {
    QAccessibleInterface* window = Face(form.get());
    ASSERT_NE(window, nullptr);
    // The main window must present itself as a window whose name begins with the program's name.
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_TRUE(window->text(QAccessible::Name).startsWith(QStringLiteral("Velquor ")));
    // Panels are groups within it, not windows of their own.
    EXPECT_EQ(Face(velquor::testing::Find<velquor::ui::Panel>(*form, "scenePanel"))->role(),
              QAccessible::Pane);
}

// ---- Enter and Escape -------------------------------------------------------------------

struct EnterCase {
    // Used only as the test's name suffix, so it must contain letters, digits and underscores
    // alone.
    const char* name;
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Reads the window's state after the key; false before the press and true after means the key
    // did the work.
    bool (*pressed)(const velquor::ui::MainWindow&);
};

class EnterKey : public Keyboard, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesTheFocusedButton) {
    const EnterCase& c = GetParam();
    EnterSimulation();
    // TabTo is not used here; focusing with TabFocusReason gives the same focus reason as a Tab
    // press.
    Control(c.button)->setFocus(Qt::TabFocusReason);
    // Guards against a state that was already true, which would let the test pass without the key
    // doing anything.
    ASSERT_FALSE(c.pressed(*form));
    Press(c.key, c.modifiers);
    EXPECT_TRUE(c.pressed(*form));
}

bool HintShown(const velquor::ui::MainWindow& f) {
    return velquor::testing::Find<velquor::ui::Panel>(f, "simulationSpeedHint")->isVisible();
}
bool EarthOpen(const velquor::ui::MainWindow& f) {
    return velquor::testing::Find<velquor::ui::Panel>(f, "earthInfoPanel")->isVisible();
}
bool EarthJumped(const velquor::ui::MainWindow& f) {
    // The earth run's flight time, written with a German decimal comma.
    return velquor::testing::Find<QLineEdit>(f, "earthTime")->text() == QStringLiteral("0,49");
}

// Return and keypad Enter are distinct keys in Qt; keypad Enter arrives as Key_Enter with
// KeypadModifier, so both paths are covered.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EnterKey,
    ::testing::Values(
        EnterCase{"ReturnOnJustieren", "openHint", Qt::Key_Return, Qt::NoModifier, HintShown},
        EnterCase{"KeypadEnterOnJustieren", "openHint", Qt::Key_Enter, Qt::KeypadModifier,
                  HintShown},
        EnterCase{"ReturnOnInfo", "earthInfo", Qt::Key_Return, Qt::NoModifier, EarthOpen},
        EnterCase{"KeypadEnterOnErde", "earthStart", Qt::Key_Enter, Qt::KeypadModifier,
                  EarthJumped}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(Keyboard, EscapeClosesTheHintThenTheInfoPanelsLastOpenedFirst) {
    EnterSimulation();
    Click("earthInfo");        // Earth
    Click("ropeInfo");         // Rope
    Click("springInfo");       // Spring
    Click("openHint");         // the hint
    // After this line the open stack, from oldest to newest, is Earth, Rope, hint; the Spring has
    // left it.
    Click("springPanelClose"); // closes the Spring again: the Rope is now the last one open

    // The first Escape closes only the hint, which is newest, and leaves both info panels open.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(
        velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint")->isVisible());
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "ropeInfoPanel")->isVisible() &&
                velquor::testing::Find<velquor::ui::Panel>(*form, "earthInfoPanel")->isVisible());

    Press(Qt::Key_Escape);
    EXPECT_FALSE(velquor::testing::Find<velquor::ui::Panel>(*form, "ropeInfoPanel")->isVisible())
        << "the rope panel was opened last";
    EXPECT_TRUE(Control("ropeInfo")->isVisible()) << "its \"i\" is back";
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "earthInfoPanel")->isVisible());

    Press(Qt::Key_Escape);
    EXPECT_FALSE(velquor::testing::Find<velquor::ui::Panel>(*form, "earthInfoPanel")->isVisible());
    EXPECT_TRUE(Control("earthInfo")->isVisible());

    // Two more Escapes with nothing open must be ignored rather than closing the window.
    Press(Qt::Key_Escape); // nothing left to close
    Press(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "Escape ended the program";
}

TEST_F(Keyboard, EscapeClosesAColumnAsItsXDoes) {
    EnterSimulation();
    Click("ropeInfo");
    // The new length is not applied while the panel is open; the shown cases pair position 28 with
    // 40 m and position 18 with about 50 m, so a higher position means a shorter rope.
    Control<QScrollBar>("ropeLength")->setValue(28); // a 40 m rope, active once closed
    Press(Qt::Key_Escape);
    // Escape must commit the slider value just as the column's X does, so the simulation now holds
    // 40 m.
    EXPECT_EQ(form->simulation().RopeLength, 40.0);
    EXPECT_FALSE(Control("ropeColumnClose")->isVisible());
}

TEST_F(Keyboard, EscapeOnTheTitlePageLeavesEverythingAsItIs) {
    EnterSimulation();
    Click("earthInfo");
    Click("openHint");
    Click("showTitlePage"); // back to the title page
    // Escape on the title page must neither close the title page nor reach the hint and panel
    // hidden behind it.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isVisible());
    // isVisibleTo(form) asks whether the panel is still marked as shown within the window, so the
    // check is about the panel not having been closed rather than about whether it is painted now.
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint")
                    ->isVisibleTo(form.get()));
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "earthInfoPanel")
                    ->isVisibleTo(form.get()));
}

TEST_F(Keyboard, OpeningMovesTheFocusIntoThePanelAndClosingBackToItsOpener) {
    EnterSimulation();
    Control("springInfo")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    // Opening moves the focus to the panel's close button first; one Tab then reaches its slider.
    EXPECT_EQ(FocusName(), QStringLiteral("springPanelClose")) << "the panel's X";
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), QStringLiteral("springConstant"));
    Press(Qt::Key_Escape);
    // Escape returns the focus to the "i" that opened the panel, not to some default control.
    EXPECT_EQ(FocusName(), QStringLiteral("springInfo"));

    Control("openHint")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    // Any control inside the hint may take the focus; only its containment is checked.
    EXPECT_TRUE(velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint")
                    ->isAncestorOf(QApplication::focusWidget()))
        << FocusName().toStdString();
    Press(Qt::Key_Escape);
    EXPECT_EQ(FocusName(), QStringLiteral("openHint"));
}

// ---- The focus ring ---------------------------------------------------------------------

struct RingCase {
    const char* control;
    const char* opener;          // "i" of the panel the control lies on, or nullptr
    // Aggregate initialisation with two values leaves this nullptr, so most cases start no run.
    const char* start = nullptr; // the run that gives a result field its value
};

class FocusRing : public Keyboard, public ::testing::WithParamInterface<RingCase> {
  protected:
    // Counts pixels exactly equal to the focus colour; QRect's bottom() and right() are the last
    // row and column, so the loops are inclusive. Anti-aliased ring pixels in other shades are not
    // counted.
    static int RingPixels(const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)) == velquor::ui::FocusColour ? 1 : 0;
        return count;
    }
    static QImage Picture(QWidget* w) {
        // Both grabs are converted to the same format, which QImage's == needs before it can
        // compare pixels meaningfully.
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_P(FocusRing, ShowsOnlyOnTheFocusedControlOnAllFourSides) {
    const RingCase& c = GetParam();
    EnterSimulation();
    if (c.opener != nullptr)
        Click(c.opener);
    if (c.start != nullptr)
        Click(c.start);
    QWidget* control = Control(c.control);
    // Moving the focus onto the quit button ensures the control under test is unfocused for the
    // first picture.
    velquor::testing::Find<QPushButton>(*form, "quit")->setFocus(Qt::TabFocusReason);
    const QImage unfocused = Picture(control);

    // Without the focus the control is drawn exactly as the plain style draws it.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    // QWidget::setStyle does not take ownership, so the unique_ptr keeps the style alive;
    // resetting to nullptr below restores the application style before the style object is
    // destroyed.
    control->setStyle(plain.get());
    const QImage byPlainStyle = Picture(control);
    control->setStyle(nullptr);
    // Equality with the plain Fusion rendering shows that the application's styling adds nothing
    // while the control lacks the focus.
    EXPECT_EQ(unfocused, byPlainStyle);
    EXPECT_EQ(RingPixels(unfocused, unfocused.rect()), 0);

    control->setFocus(Qt::TabFocusReason);
    const QImage focused = Picture(control);
    const QRect all = focused.rect();
    // Splits the image into halves; for a 100×30 control, midX is 50 and midY is 15, so the top
    // half covers rows 0 to 14 and the bottom half rows 15 to 29.
    const int midX = all.width() / 2;
    const int midY = all.height() / 2;
    // Each half must hold at least one ring pixel, so a ring drawn only along one edge fails on
    // the opposite side.
    EXPECT_GT(RingPixels(focused, QRect(0, 0, all.width(), midY)), 0) << "top";
    EXPECT_GT(RingPixels(focused, QRect(0, midY, all.width(), all.height() - midY)), 0) << "bottom";
    EXPECT_GT(RingPixels(focused, QRect(0, 0, midX, all.height())), 0) << "left";
    EXPECT_GT(RingPixels(focused, QRect(midX, 0, all.width() - midX, all.height())), 0) << "right";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRing,
    ::testing::Values(RingCase{"earthStart", nullptr}, RingCase{"closeHint", nullptr},
                      RingCase{"springJointStartBox", nullptr}, RingCase{"takeOffSpeed", nullptr},
                      RingCase{"simulationSpeed", nullptr},
                      RingCase{"springConstant", "springInfo"}, RingCase{"ropeLength", "ropeInfo"},
                      RingCase{"takeOffSpeedField", nullptr},
                      RingCase{"springConstantField", "springInfo"},
                      RingCase{"moonTime", nullptr, "moonStart"}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.control); });

// ---- The sliders' quantities ---------------------------------------------------------------

struct UnitCase {
    const char* slider;
    // All values are in the slider's own unit, not in raw scroll bar positions.
    double start, minimum, maximum, step;
    const char* startText;
    const char* unit;  // as the description names it
    double set;        // a quantity between positions
    // The scroll bar value that setCurrentValue must round the quantity to.
    int position;      // the nearest position to it
    const char* field; // shows the handler's work, or nullptr for the time step
    const char* fieldText;
};

class SliderUnits : public Keyboard, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(SliderUnits, ReportAndTakeTheQuantityInItsUnit) {
    const UnitCase& c = GetParam();
    EnterSimulation();
    auto* bar = Control<QScrollBar>(c.slider);
    QAccessibleInterface* face = Face(bar);
    ASSERT_NE(face, nullptr);
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Slider);
    // The value interface must report quantities in units; for example, the take-off speed reports
    // 2.4 m/s, not its position 24.
    EXPECT_NEAR(value->currentValue().toDouble(), c.start, 1e-9);
    EXPECT_NEAR(value->minimumValue().toDouble(), c.minimum, 1e-9);
    EXPECT_NEAR(value->maximumValue().toDouble(), c.maximum, 1e-9);
    EXPECT_NEAR(value->minimumStepSize().toDouble(), c.step, 1e-9);
    EXPECT_EQ(face->text(QAccessible::Value), QString::fromUtf8(c.startText));
    EXPECT_TRUE(face->text(QAccessible::Description).contains(QString::fromUtf8(c.unit)))
        << face->text(QAccessible::Description).toStdString();

    // Setting goes through the accessibility interface, as assistive tools do, and must round to
    // the nearest position.
    value->setCurrentValue(c.set);
    EXPECT_EQ(bar->value(), c.position);
    if (c.field != nullptr)
        EXPECT_EQ(Text(c.field), QString::fromUtf8(c.fieldText));
    else
        EXPECT_EQ(form->simulation().TimeStep, c.position / 100000.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderUnits,
    ::testing::Values(UnitCase{"springConstant", 327, 30, 500, 1, "327 N/m", "(N/m)", 400.4, 400,
                               "springConstantField", "400"},
                      UnitCase{"ropeLength", 60, 8, 60, 1, "60 m", "(m)", 49.6, 18,
                               "ropeLengthField", "50"},
                      UnitCase{"takeOffSpeed", 2.4, 0, 3, 0.1, "2,4 m/s", "(m/s)", 1.46, 15,
                               "takeOffSpeedField", "1,5"},
                      UnitCase{"simulationSpeed", 1.25, 0.1, 2.5, 0.01, "1,25 ms", "(ms)", 2.004,
                               200, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.slider); });

// ---- The result fields --------------------------------------------------------------------

// Whether a screen reader hears each new result over the bus is tested there
// (tests/atspi); here, what it finds when it looks.
TEST_F(Keyboard, ResultFieldsAreReadOnlyStatusWithTheirResultAsValue) {
    // Runs before EnterSimulation, so the field is inspected while it is still blank.
    QAccessibleInterface* time = Face(velquor::testing::Find<QLineEdit>(*form, "earthTime"));
    ASSERT_NE(time, nullptr);
    // Read-only and not editable, so a screen reader presents the field as status output, not as
    // an input.
    EXPECT_EQ(time->role(), QAccessible::StatusBar);
    EXPECT_TRUE(time->state().readOnly);
    EXPECT_FALSE(time->state().editable);
    EXPECT_TRUE(time->text(QAccessible::Description).contains(QStringLiteral("Sekunden")));
    EXPECT_TRUE(Face(velquor::testing::Find<QLineEdit>(*form, "earthHeight"))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("Metern")));
    ASSERT_NE(time->valueInterface(), nullptr);
    // A blank field must yield an invalid QVariant rather than zero.
    EXPECT_FALSE(time->valueInterface()->currentValue().isValid()) << "a blank field has no value";

    EnterSimulation();
    Click("earthStart");
    ASSERT_NE(time->textInterface(), nullptr);
    // Reads the whole text through the text interface, from offset 0 to characterCount.
    EXPECT_EQ(time->textInterface()->text(0, time->textInterface()->characterCount()),
              QStringLiteral("0,49"));
    // The value is the number behind the comma-formatted text, 0,49 read as 0.49.
    EXPECT_DOUBLE_EQ(time->valueInterface()->currentValue().toDouble(), 0.49);
    EXPECT_DOUBLE_EQ(Face(velquor::testing::Find<QLineEdit>(*form, "earthHeight"))
                         ->valueInterface()
                         ->currentValue()
                         .toDouble(),
                     0.29);
}

// ---- Qt's own texts -----------------------------------------------------------------------

// The program speaking German (as the test runner makes it) loads Qt's German texts too
// (qtbase_de, Debian: qt6-translations-l10n).
TEST_F(Keyboard, QtsOwnMenusSpeakGerman) {
    // createStandardContextMenu hands ownership to the caller, so the unique_ptr deletes the menu.
    std::unique_ptr<QMenu> menu(
        velquor::testing::Find<QLineEdit>(*form, "takeOffSpeedField")->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0); // without the shortcut
    EXPECT_TRUE(texts.contains(QStringLiteral("&Kopieren"))) << texts.join(u'|').toStdString();
    for (const char* english :
         {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    // Also checks a text from another Qt class, so a partial translation load would still be
    // caught.
    EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"),
              QStringLiteral("Hierher scrollen"));
}

// ---- Done: the whole program with the keyboard alone ---------------------------------------

TEST_F(Keyboard, WholeProgramWithKeysAlone) {
    ASSERT_TRUE(FocusShowing());
    // On the title page Tab cannot leave the title page's button, so Return then presses it.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Return); // "Zur Simulation"
    ASSERT_FALSE(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")->isVisible());

    // Every info panel, opened with its "i" and closed with Escape, its "X" or the "X"
    // under the column.
    enum class CloseBy { Escape, PanelX, ColumnX };
    constexpr CloseBy closings[] = {CloseBy::Escape, CloseBy::PanelX, CloseBy::Escape,
                                    CloseBy::ColumnX, CloseBy::Escape}; // column by column
    // Ties the number of closing ways to the number of columns, so adding a column forces a choice
    // here.
    static_assert(std::size(closings) == kColumns.size());
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const ColumnControls& c = kColumns[i];
        SCOPED_TRACE(c.info);
        ASSERT_NO_FATAL_FAILURE(TabTo(c.info));
        Press(Qt::Key_Return);
        // A panel that failed to open would make the closing check below meaningless, hence
        // ASSERT.
        ASSERT_TRUE(Control(c.panel)->isVisible());
        if (closings[i] == CloseBy::Escape) {
            Press(Qt::Key_Escape);
        } else {
            // Reaches either the panel's own X or the X under the column, depending on this
            // column's entry in closings.
            ASSERT_NO_FATAL_FAILURE(
                TabTo(closings[i] == CloseBy::PanelX ? c.panelClose : c.columnClose));
            Press(Qt::Key_Space);
        }
        EXPECT_FALSE(Control(c.panel)->isVisible());
    }

    // The hint, shown and closed with its "X".
    ASSERT_NO_FATAL_FAILURE(TabTo("openHint"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(
        velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint")->isVisible());
    ASSERT_NO_FATAL_FAILURE(TabTo("closeHint"));
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(
        velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint")->isVisible());

    // The four sliders: two on their panels, two in the strip.
    ASSERT_NO_FATAL_FAILURE(TabTo("springInfo"));
    Press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(TabTo("springConstant"));
    // Each Down adds one N/m here, so 327 becomes 329.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(Text("springConstantField"), QStringLiteral("329"));
    Press(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(TabTo("ropeInfo"));
    Press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(TabTo("ropeLength"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Text("ropeLengthField"), QStringLiteral("59"));
    Press(Qt::Key_Escape);
    // The rope length is applied only once Escape closes its panel: 60 m minus one step is 59.
    EXPECT_EQ(form->simulation().RopeLength, 59.0);
    ASSERT_NO_FATAL_FAILURE(TabTo("takeOffSpeed"));
    Press(Qt::Key_Right);
    EXPECT_EQ(Text("takeOffSpeedField"), QStringLiteral("2,5"));
    ASSERT_NO_FATAL_FAILURE(TabTo("simulationSpeed"));
    Press(Qt::Key_Left);
    // 1.25 ms is position 125, so one Left step gives 124.
    EXPECT_EQ(velquor::testing::Find<QScrollBar>(*form, "simulationSpeed")->value(), 124);

    // Every single run, each result read from its field as the focus reaches it.
    for (const ColumnControls& r : kColumns) {
        SCOPED_TRACE(r.start);
        ASSERT_NO_FATAL_FAILURE(TabTo(r.start));
        Press(Qt::Key_Space);
        ASSERT_NO_FATAL_FAILURE(TabTo(r.time));
        // What a screen reader hears as the field's value must equal its visible text.
        const QString heard = Face(QApplication::focusWidget())->text(QAccessible::Value);
        EXPECT_FALSE(heard.trimmed().isEmpty()) << "no flight time";
        EXPECT_EQ(heard, Text(r.time));
        ASSERT_NO_FATAL_FAILURE(TabTo(r.height));
        EXPECT_FALSE(Text(r.height).trimmed().isEmpty()) << "no jump height";
    }

    // Tick the spring as well and start the joint run.
    ASSERT_NO_FATAL_FAILURE(TabTo("springJointStartBox"));
    Press(Qt::Key_Space);
    EXPECT_TRUE(velquor::testing::Find<QCheckBox>(*form, "springJointStartBox")->isChecked());
    velquor::testing::Find<QLineEdit>(*form, "springTime")
        ->clear(); // to see that the joint run writes the spring's result again
    ASSERT_NO_FATAL_FAILURE(TabTo("jointStart"));
    Press(Qt::Key_Return);
    EXPECT_FALSE(Text("springTime").trimmed().isEmpty());
    // The spring's result field must still be reachable by Tab after the joint run.
    ASSERT_NO_FATAL_FAILURE(TabTo("springTime"));

    // And the end.
    ASSERT_NO_FATAL_FAILURE(TabTo("quit"));
    // Uses keyClick directly instead of Press, since after closing the window nothing keeps the
    // focus and Press's focus check would fail.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible()) << "\"ENDE\" did not close the window";
}

} // namespace
