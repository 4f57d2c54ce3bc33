// Window-level checks of the layout: where every control lies in window coordinates,
// what the user sees and can reach with the title screen up and after leaving it, the
// stacking of overlapping controls, texts and whether they fit, and the start state of
// the controls.

#include "Controls.h"
#include "Locale.h"
#include "PixelChecks.h"
#include "WindowFixture.h"

#include "physics/SliderScales.h"
#include "scene/Scene.h"
#include "ui/kit/ColumnTable.h"
#include "ui/kit/Widgets.h"
#include "ui/stage/Geometry.h"
#include "ui/stage/TitlePicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>

#include <cctype>
#include <map>
#include <string>
#include <vector>

using velquor::testing::ColumnControls;
using velquor::testing::Describe;
using velquor::testing::Hex;
using velquor::testing::kColumns;
using velquor::testing::kRunStartingControls;
using velquor::testing::SamePixels;
using velquor::testing::WindowFixture;
namespace ui = velquor::ui;

namespace {

// Each colour is written with its alpha byte set, because pixel() of an RGB32 image returns every
// pixel fully opaque. That lets the checks below compare with == against grabs converted by
// AsRgb32 or drawn into RGB32 grounds.
constexpr QRgb WindowGrey = 0xFF787878;
constexpr QRgb StripGrey = 0xFF555555;
constexpr QRgb PureWhite = 0xFFFFFFFF;
constexpr QRgb PureBlack = 0xFF000000;

// The area the title screen covers, in window coordinates.
constexpr QRect TitleArea = ui::geometry::TitlePage;

// Grabs can come back in a premultiplied or alpha format; converting every image to RGB32 first
// lets SamePixels and the pixel counters compare images of one format.
QImage AsRgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// What a control looks like when rendered by itself.
QImage Alone(QWidget* widget) {
    // The widget is painted on its own, with its children and without its siblings or parents. The
    // title-screen and strip checks compare this with the same area of the full window grab, so
    // any pixel from a control beneath or on top makes them differ.
    return AsRgb32(widget->grab().toImage());
}

// What a control looks like when rendered by itself over what lies beneath it; buttons
// leave their rounded corners to what is below.
QImage AloneOver(QWidget* widget, const QImage& beneath) {
    // Only DrawChildren is passed, not DrawWindowBackground, so the widget's own background is not
    // filled first. Pixels it leaves unpainted, such as a button's rounded corners, keep the
    // colour of `beneath`, which should be the widget's size and is drawn from the image's top
    // left corner.
    QImage image = beneath.convertToFormat(QImage::Format_RGB32);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A ground of one colour at the widget's size, for controls that stand on a plain panel colour
// such as StripGrey.
QImage AloneOver(QWidget* widget, QRgb beneath) {
    QImage ground(widget->size(), QImage::Format_RGB32);
    ground.fill(beneath);
    return AloneOver(widget, ground);
}

// Every pixel of the area, except those in `except`, has the colour.
::testing::AssertionResult AllPixels(const QImage& image, const QRect& area, QRgb colour,
                                     const QRegion& except = {}) {
    // The area's bounds are inclusive: left() to right() and top() to bottom() cover the whole
    // QRect, so an empty area passes without any check.
    int stray = 0;
    QPoint first;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Pixels in `except` are skipped before the colour is read, so controls or lines lying
            // inside the area do not count as strays.
            if (except.contains(QPoint(x, y)) || image.pixel(x, y) == colour)
                continue;
            // Only the first stray pixel is remembered, for the failure message; all later ones
            // are just counted.
            if (stray++ == 0)
                first = QPoint(x, y);
        }
    // The failure reports how many pixels differ, where the first one is and what colour it has,
    // so a one-pixel shift can be told from a wrong colour.
    if (stray == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << stray << " pixels of " << Describe(area) << " are not "
                                         << Hex(colour) << ", the first at (" << first.x() << ", "
                                         << first.y() << ") is " << Hex(image.pixel(first));
}

// Counts exact matches only: an antialiased edge pixel that is nearly the colour is not counted.
int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Pixels of white text, antialiased against a darker ground.
int CountWhitish(const QImage& image, const QRect& area) {
    // White text on a grey ground is antialiased, so few pixels are exactly white; a threshold on
    // each channel counts the light ones instead.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // All three channels must reach 0xC0, so a light but coloured pixel does not count.
            // StripGrey and WindowGrey fall below it on every channel.
            count += qRed(p) >= 0xC0 && qGreen(p) >= 0xC0 && qBlue(p) >= 0xC0 ? 1 : 0;
        }
    return count;
}

bool IsDrawnControl(const QWidget* widget) {
    // Labels, shapes, pictures and paint boxes only draw and take no clicks. The overlap and
    // stacking checks let these lie under or overlap other controls, while every other widget
    // counts as a control a user works.
    return qobject_cast<const QLabel*>(widget) != nullptr ||
           dynamic_cast<const ui::Shape*>(widget) != nullptr ||
           dynamic_cast<const ui::PictureBox*>(widget) != nullptr ||
           dynamic_cast<const ui::ScenePaintBox*>(widget) != nullptr ||
           dynamic_cast<const ui::RopePaintBox*>(widget) != nullptr;
}

// The controls of the layout directly inside a parent, bottom of the stacking order first
// (Qt keeps a widget's children in stacking order). Qt's own helper widgets are left out.
std::vector<QWidget*> LayoutChildren(const QWidget* parent) {
    // children() also lists non-widget objects such as actions and layouts; qobject_cast drops
    // those. Unnamed widgets and those named with the qt_ prefix are dropped too.
    std::vector<QWidget*> children;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_")))
            children.push_back(widget);
    }
    // The order of parent->children() is kept, so callers can compare indices to tell which of two
    // siblings lies above the other.
    return children;
}

// Fixture for the layout checks: it adds window coordinates, event settling, divider names and the
// opening of every panel on top of WindowFixture's form and controls.
class Layout : public WindowFixture {
  protected:
    // mapTo needs `form` to be an ancestor of the widget; the result is the widget's rect in the
    // coordinates the geometry table and Grab() use.
    QRect WindowRect(const QWidget* widget) const {
        return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    }
    // Looks the control up by object name through the fixture's Control.
    QRect WindowRect(const char* name) const { return WindowRect(Control(name)); }

    // Posted events are sent first, such as deferred layout and show events, and then the event
    // loop runs, so geometry and visibility are final before a grab or a Reaches check.
    static void Settle() {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    // The line between column i and the next.
    static const char* DividerName(int i) {
        // The divider's name joins column i's id with the next column's id, first letter
        // capitalised; with ids earth and moon this builds "earthMoonDivider".
        std::string right = ui::Columns[i + 1].id;
        right[0] = static_cast<char>(std::toupper(right[0]));
        // The built name goes through Kept rather than returning a pointer into `right` or into
        // the temporary result of the concatenation, both of which end with this function.
        return velquor::testing::Kept(ui::Columns[i].id + right + "Divider");
    }

    // Every info panel and the hint.
    void OpenEveryPanel() {
        // Clicks each column's info button and then the hint button, then settles so every panel
        // that can open shows before geometry or pixels are read.
        for (const ColumnControls& c : kColumns)
            Click(c.info);
        Click("openHint");
        Settle();
    }
};

// ---- Places ---------------------------------------------------------------------------
// The places themselves are the geometry table's (ui/Geometry.h, ui/ColumnTable.h); the
// golden screenshots hold every pixel. These tests check what a user would notice when a
// number in those tables goes wrong: a panel off its place, a control outside its panel
// or over another one, a column out of line.

struct PanelPlace {
    const char* name;
    // In window coordinates, the same ones WindowRect returns, so a test can compare the two with
    // EXPECT_EQ.
    QRect place; // in the window
};

std::vector<PanelPlace> PanelPlaces() {
    namespace g = ui::geometry;
    // The fixed panels of the layout, each paired with its rect from ui::geometry; the hint
    // panel's object name is simulationSpeedHint.
    std::vector<PanelPlace> places = {
        {"scenePanel", g::ScenePanel},
        {"titlePage", g::TitlePage},
        {"takeOffSpeedPanel", g::TakeOffSpeedPanel},
        {"jointStartPanel", g::JointStartPanel},
        {"simulationSpeedPanel", g::SimulationSpeedPanel},
        {"simulationSpeedHint", g::HintPanel},
    };
    // One info panel per column, placed by ColumnOf(kind).infoPanel, so a new column in kColumns
    // brings its panel into every panel check.
    for (const ColumnControls& c : kColumns)
        places.push_back({c.panel, ui::ColumnOf(c.kind).infoPanel});
    return places;
}

// A panel is a widget whose object name appears in PanelPlaces(); the list is rebuilt on each call
// and searched in order.
bool IsPanel(const QWidget* widget) {
    for (const PanelPlace& panel : PanelPlaces())
        if (widget->objectName() == QLatin1String(panel.name))
            return true;
    return false;
}

// The layout area starts at the window's top left corner with the size ui::geometry::LayoutArea
// gives.
TEST_F(Layout, PanelsLieWhereTheGeometryTablePutsThemInsideTheLayoutArea) {
    const QRect area(QPoint(0, 0), ui::geometry::LayoutArea);
    for (const PanelPlace& panel : PanelPlaces()) {
        SCOPED_TRACE(panel.name);
        // Each panel must stand exactly at its table rect, not just near it.
        EXPECT_EQ(WindowRect(panel.name), panel.place);
        // A place can match its table rect and still lie outside the layout area if the table
        // itself is wrong; this catches that.
        EXPECT_TRUE(area.contains(panel.place));
    }
    // The scene's picture fills the top of the scene panel.
    EXPECT_EQ(WindowRect("scene"),
              QRect(ui::geometry::ScenePanel.topLeft(),
                    QSize(velquor::scene::SceneWidth, velquor::scene::SceneHeight)));
}

// With every panel open: each named control lies inside its parent, so nothing is cut
// off at a panel's edge.
TEST_F(Layout, EveryControlLiesInsideItsParent) {
    // The title screen is left and every panel opened first, so controls inside hidden panels are
    // laid out and their geometry is checked too.
    EnterSimulation();
    OpenEveryPanel();
    int checked = 0;
    for (QWidget* control : Control("layout")->findChildren<QWidget*>()) {
        // Unnamed and qt_ widgets are Qt's own parts inside other controls, such as a scroll
        // area's viewport, and are not placed by the layout.
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QWidget* parent = control->parentWidget();
        // geometry() is in the parent's coordinates and rect() starts at (0, 0), so containment
        // means no part of the control lies past the parent's edge.
        EXPECT_TRUE(parent->rect().contains(control->geometry()))
            << Describe(control->geometry()) << " in " << parent->objectName().toStdString()
            << " of " << Describe(parent->rect());
        ++checked;
    }
    // More than a hundred controls must be checked, so a lookup of "layout" that finds few or no
    // children cannot pass silently.
    EXPECT_GT(checked, 100);
}

// No two controls a user clicks or reads a value from overlap among the children of one
// parent, with the panels closed and with every panel open. Shapes, labels and pictures
// may lie under them, and panels over other panels' parents.
::testing::AssertionResult NoShownControlsOverlap(const std::vector<QWidget*>& parents) {
    // All overlaps are gathered into one message, so a failure lists every pair at once.
    std::string overlaps;
    for (QWidget* parent : parents) {
        std::vector<QWidget*> controls;
        // isHidden() is true only for a widget hidden itself, not for one inside a hidden parent.
        // So controls inside closed panels are still compared, while controls hidden on their own,
        // such as a column's close button, are left out.
        for (QWidget* child : LayoutChildren(parent))
            if (!IsDrawnControl(child) && !child->isHidden() && !IsPanel(child))
                controls.push_back(child);
        // Each unordered pair is tested once, with j always after i.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (controls[i]->geometry().intersects(controls[j]->geometry()))
                    overlaps += controls[i]->objectName().toStdString() + " " +
                                Describe(controls[i]->geometry()) + " overlaps " +
                                controls[j]->objectName().toStdString() + " " +
                                Describe(controls[j]->geometry()) + "; ";
    }
    if (overlaps.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << overlaps;
}

TEST_F(Layout, NoTwoControlsOfAPanelOverlap) {
    EnterSimulation();
    // The layout itself and every panel are parents; info panels may lie over the layout's
    // controls, which IsPanel lets through.
    std::vector<QWidget*> parents = {Control("layout")};
    for (const PanelPlace& panel : PanelPlaces())
        parents.push_back(Control(panel.name));
    // With the panels closed, hidden-by-themselves controls drop out; the second pass, once every
    // panel is open, covers the controls that only show then.
    EXPECT_TRUE(NoShownControlsOverlap(parents)) << "panels closed";
    OpenEveryPanel();
    EXPECT_TRUE(NoShownControlsOverlap(parents)) << "every panel open";
}

// A column's controls stand in its cell of the result strip, between the dividers, at the
// offsets from its centre that the geometry table gives; equal controls of all columns
// share their top edge and size.
class ColumnAlignment : public Layout, public ::testing::WithParamInterface<ColumnControls> {
  protected:
    // The strip's cell of the column, in the window: between its dividers, or the panel's
    // edge for the outer columns.
    QRect Cell(velquor::physics::SimulatorKind kind) const {
        // The column's index in SimulatorKind order decides whether it is outermost and which
        // dividers bound it.
        const int i = velquor::physics::indexOf(kind);
        const QRect panel = ui::geometry::ScenePanel;
        // Left edge: the scene panel's left edge for the first column, otherwise the pixel just
        // right of the divider before it, so the divider itself is outside the cell.
        const int left = i == 0 ? panel.left() : WindowRect(DividerName(i - 1)).right() + 1;
        // Right edge: the panel's right edge for the last column, otherwise the pixel just left of
        // the divider after it.
        const int right = i + 1 == velquor::physics::SimulatorCount
                              ? panel.right()
                              : WindowRect(DividerName(i)).left() - 1;
        // The cell spans the whole height of the scene panel, so only the horizontal bounds are
        // tested by the containment check.
        return QRect(QPoint(left, panel.top()), QPoint(right, panel.bottom()));
    }
};

TEST_P(ColumnAlignment, ControlsStandInTheColumnsCellAtTheTablesOffsets) {
    namespace g = ui::geometry;
    const ColumnControls& c = GetParam();
    // The moon column is the reference every column's controls are compared with; for the moon
    // column itself those comparisons hold trivially.
    const ColumnControls& moon = velquor::testing::ColumnOf(velquor::physics::SimulatorKind::Moon);
    // Offsets from the table are measured from the column's centre in window coordinates, so every
    // control's left edge minus `centre` must equal its table offset.
    const int centre = g::ColumnCentreInWindow(c.kind);
    const std::string id = ui::ColumnOf(c.kind).id;
    const QRect cell = Cell(c.kind);
    // The units' names are built from the column id, for example earth gives earthTimeUnit and
    // earthHeightUnit.
    for (const std::string& name :
         {std::string(c.start), std::string(c.info), std::string(c.columnClose),
          std::string(c.time), std::string(c.height), id + "TimeUnit", id + "HeightUnit"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(cell.contains(WindowRect(name.c_str()))) << "cell " << Describe(cell);
    }
    EXPECT_EQ(WindowRect(c.start).left() - centre, g::StartButtonFromCentre);
    EXPECT_EQ(WindowRect(c.info).left() - centre, g::InfoButtonFromCentre);
    // The result fields' offset differs by column, so it comes from the column's entry; the start
    // and info offsets are shared by all columns.
    const int fieldOffset = ui::ColumnOf(c.kind).resultFieldFromCentre;
    EXPECT_EQ(WindowRect(c.time).left() - centre, fieldOffset);
    EXPECT_EQ(WindowRect(c.height).left() - centre, fieldOffset);
    // Member pointers pick the same control from this column and from the moon column, so one loop
    // checks top and size for all four kinds.
    for (auto member : {&ColumnControls::start, &ColumnControls::info, &ColumnControls::time,
                        &ColumnControls::height}) {
        SCOPED_TRACE(c.*member);
        EXPECT_EQ(WindowRect(c.*member).top(), WindowRect(moon.*member).top());
        EXPECT_EQ(WindowRect(c.*member).size(), WindowRect(moon.*member).size());
    }
}

// Each column runs as its own test, named after the column's name, so a failure says which column
// is out of line.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnAlignment, ::testing::ValuesIn(kColumns),
                         [](const ::testing::TestParamInfo<ColumnControls>& info) {
                             return std::string(info.param.name);
                         });

struct WindowSize {
    const char* name;
    int width, height;
};

// Runs MovesNoControl once for each window size below.
class Resizing : public Layout, public ::testing::WithParamInterface<WindowSize> {};

// The controls have fixed places: a larger window only shows more window colour, a
// smaller one scrolls them (from its top left corner, until the user scrolls). Only the
// scroller and the layout inside it follow the window's size.
TEST_P(Resizing, MovesNoControl) {
    // Positions are taken after leaving the title screen, once the simulation's controls are in
    // place.
    EnterSimulation();
    std::map<QString, QRect> before;
    const QWidget* layout = Control("layout");
    // Controls are keyed by object name; WindowRect gives their place in window coordinates before
    // the resize.
    for (QWidget* control : layout->findChildren<QWidget*>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
            before[control->objectName()] = WindowRect(control);
    ASSERT_GT(before.size(), 100u);

    // The window is resized, and after settling it must really have the asked size; otherwise the
    // checks below would test a different size.
    form->resize(GetParam().width, GetParam().height);
    Settle();
    ASSERT_EQ(form->size(), QSize(GetParam().width, GetParam().height));

    // Every control must keep its window rect exactly: a resize may grow the window's plain area
    // or scroll, but not move anything.
    for (const auto& [name, rect] : before) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(WindowRect(Control(name.toLatin1().constData())), rect);
    }
    const QImage window = Grab();
    // The bar under the layout follows the window's bottom edge.
    const QRegion bar = WindowRect("playbackBar");
    // The area right of the title area, clipped to the window; the large width and height reach
    // any edge, and & cuts them back to the grab's rect.
    const QRect beyond = window.rect() & QRect(TitleArea.right() + 1, 0, 10000, 10000);
    // With a window narrower than the title area, nothing lies beyond it and the check is skipped.
    if (!beyond.isEmpty()) {
        EXPECT_TRUE(AllPixels(window, beyond, WindowGrey, bar)) << "right of the controls";
    }
    // Likewise below the title area: the strip down to the window's bottom edge, clipped to the
    // grab.
    const QRect below = window.rect() & QRect(0, TitleArea.bottom() + 1, 10000, 10000);
    if (!below.isEmpty()) {
        EXPECT_TRUE(AllPixels(window, below, WindowGrey, bar)) << "below the controls";
    }
    // bottom() is inclusive, so the bar's last row must be the window's last row, height minus
    // one.
    EXPECT_EQ(WindowRect("playbackBar").bottom(), form->height() - 1);
}

// Three sizes: one larger than the layout, one smaller than it, and the one the test name calls
// Designed.
INSTANTIATE_TEST_SUITE_P(Sizes, Resizing,
                         ::testing::Values(WindowSize{"Larger", 1270, 1000},
                                           WindowSize{"Smaller", 700, 500},
                                           WindowSize{"Designed", 1063, 942}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::string(info.param.name);
                         });

// ---- The title screen ------------------------------------------------------------------

TEST_F(Layout, AtStartTheTitleScreenIsAllThatShowsInItsArea) {
    // No EnterSimulation here: the window is in its start state, with the title screen up.
    const QImage window = Grab();
    // Nothing of the controls beneath shows through or lies on top.
    EXPECT_TRUE(SamePixels(window.copy(TitleArea),
                           Alone(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage"))));

    // And the title screen is its picture, unscaled at its place, the button, the credit
    // and the panel colour.
    const QRect picture(29, 16, 966, 647);
    // Drawn at scale 1.0, so the picture must appear unscaled.
    EXPECT_TRUE(SamePixels(window.copy(picture), AsRgb32(ui::DrawTitlePicture(1.0))));
    const QRect button(456, 678, 139, 29);
    // The button is rendered over the panel colour because its corners leave what lies below
    // showing.
    EXPECT_TRUE(SamePixels(
        window.copy(button),
        AloneOver(velquor::testing::Find<QPushButton>(*form, "enterSimulation"), StripGrey)));
    const QRect credit = WindowRect(velquor::testing::Find<QLabel>(*form, "authorCredit"));
    EXPECT_EQ(credit.topLeft(), QPoint(848, 696));
    // More than forty whitish pixels must lie in the credit's rect, so an empty or dark credit
    // fails.
    EXPECT_GT(CountWhitish(window, credit), 40) << "the credit is white text";
    // Shrinking by one pixel on every side leaves out the panel's bevel, which is not StripGrey.
    const QRect inside = TitleArea.adjusted(1, 1, -1, -1); // within the panel's bevel
    // Everything inside the bevel apart from the picture, the button and the credit must be the
    // panel colour.
    EXPECT_TRUE(AllPixels(window, inside, StripGrey, QRegion(picture) + button + credit));
}

TEST_F(Layout, AroundTheTitleScreenShowsTheWindowColour) {
    const QImage window = Grab();
    // The window minus the title area is an L-shaped or framing region; iterating a QRegion yields
    // its rects one by one for AllPixels.
    const QRegion around = QRegion(window.rect()) - TitleArea;
    for (const QRect& part : around)
        EXPECT_TRUE(AllPixels(window, part, WindowGrey));
}

struct CoveredControl {
    // Returns true once the click on the control has had its effect, read from the main window's
    // state.
    const char* name;
    // Whether a click on the control has done what it does.
    bool (*clicked)(const ui::MainWindow&);
};

// Runs CannotBeReachedWithTheMouse once for each covered control listed below.
class BehindTheTitle : public Layout, public ::testing::WithParamInterface<CoveredControl> {};

TEST_P(BehindTheTitle, CannotBeReachedWithTheMouse) {
    const CoveredControl& c = GetParam();
    // The control's centre is taken while the title screen still covers it; the same point is used
    // before and after leaving it.
    const QPoint centre = WindowRect(c.name).center();
    // At the start the point must be reached by the title page, so a click there cannot land on
    // the control.
    EXPECT_TRUE(Reaches(centre, velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")));
    ClickAt(centre);
    Settle();
    // The predicate must still report no effect after the click on the title screen.
    EXPECT_FALSE(c.clicked(*form)) << "a click on the title screen reached " << c.name;

    // The same click reaches the control once the title screen is gone.
    EnterSimulation();
    EXPECT_TRUE(Reaches(centre, Control(c.name)));
    ClickAt(centre);
    Settle();
    EXPECT_TRUE(c.clicked(*form)) << "the click misses " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, BehindTheTitle,
    ::testing::Values(
        CoveredControl{
            "earthStart",
            [](const ui::MainWindow& f) {
                // A start fills the earth column's time field, which is empty at start.
                return !velquor::testing::Find<QLineEdit>(f, "earthTime")->text().isEmpty();
            }},
        CoveredControl{
            "earthInfo",
            [](const ui::MainWindow& f) {
                return velquor::testing::Find<velquor::ui::Panel>(f, "earthInfoPanel")->isVisible();
            }},
        CoveredControl{
            "ropeInfo",
            [](const ui::MainWindow& f) {
                return velquor::testing::Find<velquor::ui::Panel>(f, "ropeInfoPanel")->isVisible();
            }},
        CoveredControl{
            "jointStart",
            [](const ui::MainWindow& f) {
                // A joint start also fills earthTime; this relies on the earth column's box being
                // ticked at start.
                return !velquor::testing::Find<QLineEdit>(f, "earthTime")->text().isEmpty();
            }},
        CoveredControl{
            "springJointStartBox",
            [](const ui::MainWindow& f) {
                // The spring box starts unticked, so a click that reaches it ticks it.
                return velquor::testing::Find<QCheckBox>(f, "springJointStartBox")->isChecked();
            }},
        CoveredControl{"openHint",
                       [](const ui::MainWindow& f) {
                           return velquor::testing::Find<velquor::ui::Panel>(f,
                                                                             "simulationSpeedHint")
                               ->isVisible();
                       }},
        CoveredControl{"quit", [](const ui::MainWindow& f) { return !f.isVisible(); }}),
    [](const ::testing::TestParamInfo<CoveredControl>& info) {
        // Each test is named after its control.
        return std::string(info.param.name);
    });

// ---- The scene panel and the result strip --------------------------------------------

TEST_F(Layout, ResultStripShowsItsColourColumnLinesAndControls) {
    // Leaving the title screen uncovers the scene panel's strip.
    EnterSimulation();
    Settle();
    const QImage window = Grab();

    // White column lines from the scene's last row to the bottom of the panel.
    const QRect panel = ui::geometry::ScenePanel;
    QRegion lines;
    // There is one divider fewer than columns, one between each column and the next.
    for (int i = 0; i + 1 < velquor::physics::SimulatorCount; ++i) {
        const QRect line = WindowRect(DividerName(i));
        SCOPED_TRACE("column line at x = " + std::to_string(line.x()));
        // A divider starts on the scene's last row, SceneHeight minus one below the panel's top,
        // and runs to the panel's bottom row.
        EXPECT_EQ(line.top(), panel.top() + velquor::scene::SceneHeight - 1);
        EXPECT_EQ(line.bottom(), panel.bottom());
        // Every pixel of a divider must be white.
        EXPECT_TRUE(AllPixels(window, line, PureWhite));
        lines += line;
    }

    // Start and info buttons, result fields and unit labels, each showing at its place.
    QRegion controls;
    std::vector<const char*> shown;
    // Four controls per column: start, info, time and height.
    for (const ColumnControls& c : kColumns)
        shown.insert(shown.end(), {c.start, c.info, c.time, c.height});
    for (const char* name : shown) {
        SCOPED_TRACE(name);
        const QRect place = WindowRect(name);
        // Each control must look in the window as it does rendered alone over the strip colour,
        // corners included.
        EXPECT_TRUE(SamePixels(window.copy(place), AloneOver(Control(name), StripGrey)));
        controls += place;
    }
    const char* const labels[] = {
        "timeCaption",    "heightCaption",         "earthHeightUnit",         "earthTimeUnit",
        "ropeTimeUnit",   "counterweightTimeUnit", "springTimeUnit",          "moonTimeUnit",
        "moonHeightUnit", "springHeightUnit",      "counterweightHeightUnit", "ropeHeightUnit"};
    for (const char* name : labels) {
        SCOPED_TRACE(name);
        const QRect place = WindowRect(name);
        // Unit and caption labels must show some white text; five whitish pixels are the floor.
        EXPECT_GT(CountWhitish(window, place), 5) << "white text expected";
        controls += place;
    }

    // Everything else of the strip, inside the panel's bevel, is the strip colour.
    const QRect strip =
        QRect(QPoint(panel.left(), panel.top() + velquor::scene::SceneHeight), panel.bottomRight())
            .adjusted(1, 0, -1, -1);
    // The controls, labels and dividers are excluded; every other strip pixel must be StripGrey.
    EXPECT_TRUE(AllPixels(window, strip, StripGrey, controls + lines));
}

// A box with a one-pixel black border and a white ring inside it, which the text never
// reaches; `widget` must be showing.
::testing::AssertionResult ShowsBlackBorderedWhiteBox(const QImage& window, QWidget* widget) {
    // The box is mapped to the widget's own top-level window, which here is the grabbed form.
    const QRect box(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // The border is the outer one-pixel frame: for a 100 by 20 box, 2 times 100 plus 2 times 18
    // gives 236 pixels.
    const QRegion border = QRegion(box) - box.adjusted(1, 1, -1, -1);
    // The ring is the next pixel frame in; for that box, 2 times 98 plus 2 times 16 gives 228
    // pixels.
    const QRegion ring = QRegion(box.adjusted(1, 1, -1, -1)) - box.adjusted(2, 2, -2, -2);
    // Excluding everything but the border means only the border pixels are checked for black.
    if (auto black = AllPixels(window, box, PureBlack, QRegion(box) - border); !black)
        return black << " (border)";
    // The ring is checked for white, so text or a focus frame that reaches it fails.
    if (auto white = AllPixels(window, box, PureWhite, QRegion(box) - ring); !white)
        return white << " (inside the border)";
    return ::testing::AssertionSuccess();
}

TEST_F(Layout, FlatFieldsAndTheHintAreWhiteBoxesWithABlackBorder) {
    EnterSimulation();
    // The hint panel is opened, so its text box is showing.
    Click("openHint"); // the hint
    Settle();
    // computerTime is hidden at start; it is shown here so its box can be checked with the others.
    velquor::testing::Find<QLineEdit>(*form, "computerTime")->show();
    Settle();
    const QImage window = Grab();
    for (const char* name : {"earthTime", "earthHeight", "moonTime", "moonHeight", "springTime",
                             "springHeight", "counterweightTime", "counterweightHeight", "ropeTime",
                             "ropeHeight", "computerTime", "takeOffSpeedField", "hintText"}) {
        SCOPED_TRACE(name);
        // Fields are looked up in window coordinates against the same grab, so one grab serves all
        // thirteen boxes.
        EXPECT_TRUE(ShowsBlackBorderedWhiteBox(window, Control(name)));
    }
}

TEST_F(Layout, ControlStripShowsItsControlsAfterLeavingTheTitle) {
    EnterSimulation();
    Settle();
    const QImage window = Grab();
    // The three control panels under the scene must look exactly as when rendered alone after the
    // title screen leaves.
    for (const char* name : {"takeOffSpeedPanel", "jointStartPanel", "simulationSpeedPanel"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SamePixels(window.copy(WindowRect(name)), Alone(Control(name))));
    }
}

// ---- Stacking --------------------------------------------------------------------------

TEST_F(Layout, WindowedControlsLieAboveDrawnOnesOfTheSameParent) {
    // The form and every panel are the parents whose direct children are compared.
    std::vector<QWidget*> parents = {form.get()};
    for (const char* name :
         {"earthInfoPanel", "moonInfoPanel", "springInfoPanel", "counterweightInfoPanel",
          "ropeInfoPanel", "scenePanel", "takeOffSpeedPanel", "titlePage", "jointStartPanel",
          "simulationSpeedPanel", "simulationSpeedHint"})
        parents.push_back(Control(name));
    // Fails when a drawn control lies above a clickable one; so among the children of a parent
    // every drawn control must come before, that is below, every clickable one.
    for (QWidget* parent : parents) {
        const std::vector<QWidget*> children = LayoutChildren(parent);
        for (std::size_t lower = 0; lower < children.size(); ++lower)
            for (std::size_t upper = lower + 1; upper < children.size(); ++upper)
                EXPECT_FALSE(IsDrawnControl(children[upper]) && !IsDrawnControl(children[lower]))
                    << children[upper]->objectName().toStdString() << " lies above "
                    << children[lower]->objectName().toStdString() << " in "
                    << parent->objectName().toStdString();
    }
}

TEST_F(Layout, OverlappingDrawnControlsAreStackedInLayoutOrder) {
    struct Pair {
        const char* lower;
        const char* upper;
    };
    // The scene over its white background; the rope over the wall and the body, and the
    // rope panel's labels and the head over the rope.
    const Pair pairs[] = {
        {"sceneBackground", "scene"},         {"ropeWall", "ropeDiagram"},
        {"ropeAstronautBody", "ropeDiagram"}, {"ropeDiagram", "ropeLengthCaption"},
        {"ropeDiagram", "ropeLengthUnit"},    {"ropeDiagram", "ropeAstronautHead"}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.lower) + " beneath " + pair.upper);
        QWidget* lower = Control(pair.lower);
        QWidget* upper = Control(pair.upper);
        // Stacking order is only defined among siblings, so both must share a parent.
        ASSERT_EQ(lower->parentWidget(), upper->parentWidget());
        const QObjectList& order = lower->parentWidget()->children();
        // A lower index in the parent's children list is lower in the stacking order.
        EXPECT_LT(order.indexOf(lower), order.indexOf(upper));
    }
}

TEST_F(Layout, TitleScreenCoversOpenInfoPanelsAndTheHint) {
    // The columns' info panels, their close buttons and the hint are opened first.
    EnterSimulation();
    for (const ColumnControls& c : kColumns)
        Click(c.info);
    Click("openHint");
    // The title screen is brought back over all of them.
    Click("showTitlePage"); // "Info" brings the title screen back over all of them
    Settle();

    // The title area must show nothing but the title panel.
    EXPECT_TRUE(SamePixels(Grab().copy(TitleArea),
                           Alone(velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage"))));
    for (const char* covered :
         {"earthInfoPanel", "moonInfoPanel", "springInfoPanel", "counterweightInfoPanel",
          "ropeInfoPanel", "simulationSpeedHint", "earthColumnClose", "ropeColumnClose"}) {
        SCOPED_TRACE(covered);
        // Each panel stays visible under the title screen, and its centre is reached by the title
        // page, not by the panel.
        EXPECT_TRUE(Control(covered)->isVisible()) << "covered, not closed";
        EXPECT_TRUE(Reaches(WindowRect(covered).center(),
                            velquor::testing::Find<velquor::ui::Panel>(*form, "titlePage")));
    }
}

TEST_F(Layout, HintLiesAboveSpringAndCounterweightPanels) {
    EnterSimulation();
    // Spring, counterweight and the hint are opened, since the hint overlaps those two panels.
    Click("springInfo");
    Click("counterweightInfo");
    Click("openHint");
    Settle();
    const QImage window = Grab();
    const QImage hint =
        Alone(velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint"));
    const QRect hintRect =
        WindowRect(velquor::testing::Find<velquor::ui::Panel>(*form, "simulationSpeedHint"));
    for (const char* panel : {"springInfoPanel", "counterweightInfoPanel"}) {
        SCOPED_TRACE(panel);
        // The overlap must not be empty, or the check below would pass for nothing.
        const QRect overlap = hintRect & WindowRect(panel);
        ASSERT_FALSE(overlap.isEmpty());
        // The overlap's pixels must match the hint rendered alone, shifted into the hint's own
        // coordinates.
        EXPECT_TRUE(
            SamePixels(window.copy(overlap), hint.copy(overlap.translated(-hintRect.topLeft()))));
        // Both corners of the overlap, bottom right included, must be reached by the hint.
        EXPECT_TRUE(Reaches(overlap.topLeft(), velquor::testing::Find<velquor::ui::Panel>(
                                                   *form, "simulationSpeedHint")));
        EXPECT_TRUE(Reaches(overlap.bottomRight(), velquor::testing::Find<velquor::ui::Panel>(
                                                       *form, "simulationSpeedHint")));
    }
}

struct ColumnButtons {
    const ColumnControls* column;
    // True only for the first column; for every other column the close button's last pixel column
    // lies past the info button.
    bool wholly; // the close button lies wholly beneath the info button
    const char* info() const { return column->info; }
    const char* close() const { return column->columnClose; }
};

// Runs both button stacking tests once per column.
class ColumnButtonStack : public Layout, public ::testing::WithParamInterface<ColumnButtons> {};

TEST_P(ColumnButtonStack, OpenColumnShowsCloseButtonWhereTheInfoButtonWas) {
    EnterSimulation();
    // A click on the info button opens the column, hiding the info button and showing the close
    // button.
    Click(GetParam().info());
    Settle();
    QWidget* close = Control(GetParam().close());
    EXPECT_TRUE(close->isVisible());
    EXPECT_FALSE(Control(GetParam().info())->isVisible());
    const QRect infoPlace = WindowRect(GetParam().info());
    // The close button must be reachable at the info button's former centre.
    EXPECT_TRUE(Reaches(infoPlace.center(), close));
    // The black X must show at least a few black pixels in the info button's place.
    EXPECT_GT(CountPixels(Grab(), infoPlace, 0xFF000000), 5) << "a black X shows";
}

TEST_P(ColumnButtonStack, InfoButtonCoversCloseButtonWhenBothAreShown) {
    EnterSimulation();
    // After this click the info button is hidden and the close button shows.
    Click(GetParam().info());
    QWidget* info = Control(GetParam().info());
    QWidget* close = Control(GetParam().close());
    const QRect infoPlace = WindowRect(info);
    // The info button drawn over whatever shows at its place without it.
    const QImage expected = AloneOver(info, Grab().copy(infoPlace));
    // Showing the info button again makes both visible at once.
    info->show();
    Settle();
    ASSERT_TRUE(close->isVisible());

    const QRect closePlace = WindowRect(close);
    // Every pixel of the close button's place is tested: inside the info button's place the info
    // button must take it, elsewhere the close button.
    for (int x = closePlace.left(); x <= closePlace.right(); ++x)
        for (int y = closePlace.top(); y <= closePlace.bottom(); ++y) {
            const bool underInfo = infoPlace.contains(x, y);
            EXPECT_TRUE(Reaches({x, y}, underInfo ? info : close))
                << "at (" << x << ", " << y << ")";
        }
    // If the info right edge is x = 500 and the close right edge x = 501, one column of the X
    // stays uncovered.
    const int uncovered = closePlace.right() - infoPlace.right();
    EXPECT_EQ(uncovered, GetParam().wholly ? 0 : 1) << "columns of the X left uncovered";
    // The info button's place must look as computed before it was shown.
    EXPECT_TRUE(SamePixels(Grab().copy(infoPlace), expected));
}

// Only the first column's close button lies wholly beneath its info button.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnButtonStack,
                         ::testing::Values(ColumnButtons{&kColumns[0], true},
                                           ColumnButtons{&kColumns[1], false},
                                           ColumnButtons{&kColumns[2], false},
                                           ColumnButtons{&kColumns[3], false},
                                           ColumnButtons{&kColumns[4], false}),
                         [](const ::testing::TestParamInfo<ColumnButtons>& info) {
                             return std::string(info.param.column->name);
                         });

// ---- Texts and fonts -------------------------------------------------------------------

struct Caption {
    const char* name;
    // Converted with fromUtf8, since some texts carry letters outside ASCII.
    const char* text; // UTF-8
    int pixelSize;
    bool bold;
    // Only true is checked: a false entry sets no rule for the text's colour.
    bool white;
};

// The German texts are compared exactly, blanks included, such as the three spaces in the rope's
// caption and the blank after the earth's gravity caption.
const Caption Captions[] = {
    {"earthStart", "ERDE", 13, false, false},
    {"moonStart", "MOND", 13, false, false},
    {"springStart", "Schraubenfeder", 13, false, false},
    {"counterweightStart", "Gegengewicht", 13, false, false},
    {"ropeStart", "Seil   (Pendel)", 13, false, false},
    {"earthInfo", "i", 19, true, false},
    {"moonInfo", "i", 19, true, false},
    {"springInfo", "i", 19, true, false},
    {"counterweightInfo", "i", 19, true, false},
    {"ropeInfo", "i", 19, true, false},
    {"earthPanelClose", "X", 11, true, false},
    {"moonPanelClose", "X", 11, true, false},
    {"springPanelClose", "X", 11, true, false},
    {"counterweightPanelClose", "X", 11, true, false},
    {"ropePanelClose", "X", 11, true, false},
    {"earthColumnClose", "X", 16, true, false},
    {"moonColumnClose", "X", 16, true, false},
    {"springColumnClose", "X", 16, true, false},
    {"counterweightColumnClose", "X", 16, true, false},
    {"ropeColumnClose", "X", 16, true, false},
    {"jointStart", "gemeinsamer Start", 13, true, false},
    {"showTitlePage", "Info", 13, true, false},
    {"quit", "ENDE", 13, true, false},
    {"openHint", "Justieren", 11, false, false},
    {"closeHint", "X", 19, true, false},
    {"enterSimulation", "Zur Simulation", 13, true, false},
    {"timeCaption", "Zeit", 13, true, true},
    {"heightCaption", "Sprunghöhe", 13, true, true},
    {"earthHeightUnit", "m", 13, true, true},
    {"earthTimeUnit", "s", 13, true, true},
    {"ropeTimeUnit", "s", 13, true, true},
    {"counterweightTimeUnit", "s", 13, true, true},
    {"springTimeUnit", "s", 13, true, true},
    {"moonTimeUnit", "s", 13, true, true},
    {"moonHeightUnit", "m", 13, true, true},
    {"springHeightUnit", "m", 13, true, true},
    {"counterweightHeightUnit", "m", 13, true, true},
    {"ropeHeightUnit", "m", 13, true, true},
    {"earthGravityCaption", "Erdbeschleunigung: ", 13, false, false},
    {"earthGravity", "g = 9,81 m/s^2", 13, false, false},
    {"moonGravityCaption", "Mondbeschleunigung:", 13, false, false},
    {"moonGravity", "1/6 g = 1,635 m/s^2", 13, false, false},
    {"springMass", "Masse = 120 kg", 13, false, false},
    {"springTitle", "Schraubenfeder", 13, false, false},
    {"springSoftEnd", "weich", 13, false, false},
    {"springConstantCaption", "Federkonstante", 13, false, false},
    {"springConstantUnit", "in N/m", 13, false, false},
    {"preStretchCaption", "Verlängerung", 13, false, false},
    {"preStretchUnit", "der Feder in m", 13, false, false},
    {"springHardEnd", "hart", 13, false, false},
    {"astronautMass", "Masse des Astronauten:  M", 11, false, false},
    {"counterweightMassCaption", "Masse des ", 11, false, false},
    {"counterweightMass", "Gegengewichts: 5/6*M", 11, false, false},
    {"accelerationCaption", "Beschleunigung der", 11, false, false},
    {"acceleration", "Gesamtmasse:  1/11*g", 11, false, false},
    {"ropeLengthCaption", "Seillänge ", 13, false, false},
    {"ropeLengthUnit", "(in Metern)", 11, false, false},
    {"takeOffSpeedCaption", "Absprung-Geschwindigkeit (m/s)", 13, true, true},
    {"simulationSpeedCaption", "Simulationsgeschwindigkeit", 13, true, true},
};

// Only buttons and labels give a text; any other control gives an empty string.
QString TextOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

TEST_F(Layout, CaptionsAndLabelsHaveTheirTextsAndFonts) {
    for (const Caption& c : Captions) {
        SCOPED_TRACE(c.name);
        QWidget* control = Control(c.name);
        // Stops at a name that finds no control, instead of reading from a null pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TextOf(control), QString::fromUtf8(c.text));
        // Sizes are compared in pixels, so a font set in points would give -1 and fail.
        EXPECT_EQ(control->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(control->font().bold(), c.bold);
        // The foreground role's colour is read, which is the colour used to draw the text.
        if (c.white) {
            EXPECT_EQ(control->palette().color(control->foregroundRole()), QColor(Qt::white));
        }
    }
}

TEST_F(Layout, InfoButtonsUseTheirOwnTypeface) {
    // "i" is set in a rounded hand-lettered face, unlike every other text of the window.
    const QFontInfo info(velquor::testing::Find<QPushButton>(*form, "earthInfo")->font());
    const QFontInfo other(velquor::testing::Find<QPushButton>(*form, "earthStart")->font());
    EXPECT_NE(info.family(), other.family());
}

TEST_F(Layout, EveryButtonCaptionFitsItsButton) {
    EnterSimulation();
    // Unlike the checks with every panel open, all push buttons are measured here, hidden ones and
    // those with empty text included.
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString() + " \"" + button->text().toStdString() +
                     "\"");
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style gives the room it leaves inside the button for its contents.
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        // Width and height are compared separately: a wide text and a tall one both fail.
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width());
        EXPECT_LE(metrics.tightBoundingRect(button->text()).height(), room.height());
    }
}

TEST_F(Layout, EveryLabelLiesInsideItsPanelClearOfItsFieldsAndButtons) {
    // The playback bar is laid out only after it shows.
    EnterSimulation(); // the bar under the layout is laid out once shown
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // Unnamed labels are Qt's own, inside other widgets.
        if (label->objectName().isEmpty())
            continue; // Qt's own, inside other widgets
        SCOPED_TRACE(label->objectName().toStdString());
        QWidget* parent = label->parentWidget();
        // The parent's contentsRect leaves out its frame, so a label may not run into a panel's
        // border.
        EXPECT_TRUE(parent->contentsRect().contains(label->geometry()))
            << "label at " << Describe(label->geometry()) << " in "
            << parent->objectName().toStdString() << " of " << Describe(parent->contentsRect());
        // A label's text must not run beneath a field or button of its panel.
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The text's bounding rect is computed in the label's coordinates and moved into the
        // parent's, so it can be tested against siblings.
        const QRect inked = label->fontMetrics()
                                .boundingRect(label->contentsRect(), flags, label->text())
                                .translated(label->geometry().topLeft());
        // The label is itself a drawn control, so it is never tested against itself.
        for (QWidget* sibling : LayoutChildren(parent)) {
            // Hidden siblings are left out; drawn ones such as shapes may lie under text.
            if (!IsDrawnControl(sibling) && !sibling->isHidden()) {
                EXPECT_FALSE(inked.intersects(sibling->geometry()))
                    << "text " << Describe(inked) << " runs under "
                    << sibling->objectName().toStdString() << " " << Describe(sibling->geometry());
            }
        }
    }
}

TEST_F(Layout, SimulationSpeedLabelKeepsItsWordOnOneLine) {
    QLabel* label = velquor::testing::Find<QLabel>(*form, "simulationSpeedCaption");
    const QFontMetrics metrics(label->font());
    // Its width must be the table's, so the fit below is tested at the real width.
    EXPECT_EQ(label->width(), 192);
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
    // A height under two line spacings leaves room for one line only.
    EXPECT_LT(label->height(), 2 * metrics.lineSpacing()) << "the label wraps";
}

TEST_F(Layout, HintShowsItsEightLinesEachOnOneLine) {
    const char* const lines[] = {
        "Um die Bewegungsabläufe in realer Geschwindigkeit ablaufen ",
        "zu lassen, können Sie die Simulationsgeschwindigkeit so ",
        "einstellen, dass bei einem Mondsprung die angezeigte ",
        "Computerzeit für den Sprung mit der berechneten Zeit ungefähr ",
        "übereinstimmt.",
        "Ist die Computerzeit länger als die Flugzeit, schieben Sie ",
        "den Regler nach rechts, sonst nach links – oder kreuzen ",
        "Sie „Echtzeit“ an.",
    };
    // The hint only shows after the simulation starts and the hint panel opens.
    EnterSimulation();
    Click("openHint");
    Settle();
    (void)Grab(); // lays the memo's text out as it is painted

    QPlainTextEdit* memo = velquor::testing::Find<QPlainTextEdit>(*form, "hintText");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTextDocument* document = memo->document();
    // Each line of the hint is its own block.
    ASSERT_EQ(document->blockCount(), static_cast<int>(std::size(lines)));
    // The room is the viewport width minus the document margin on both sides.
    const int room = memo->viewport()->width() - 2 * int(document->documentMargin());
    const QFontMetrics metrics(memo->font());
    qreal textHeight = 2 * document->documentMargin();
    int index = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
        SCOPED_TRACE("line " + std::to_string(index + 1));
        EXPECT_EQ(block.text(), QString::fromUtf8(lines[index]));
        // The trailing blank of a line is trimmed, so it does not count toward the width.
        EXPECT_LE(metrics.horizontalAdvance(block.text().trimmed()), room);
        ASSERT_NE(block.layout(), nullptr);
        // Each block must wrap onto exactly one line.
        EXPECT_EQ(block.layout()->lineCount(), 1);
        textHeight += document->documentLayout()->blockBoundingRect(block).height();
    }
    // The summed block heights plus both margins must fit the viewport, or the last line is cut
    // off.
    EXPECT_LE(textHeight, memo->viewport()->height()) << "the last line is cut off";
}

TEST_F(Layout, WindowCaptionCarriesTheCreditShownOnTheTitleScreen) {
    // "Velquor" followed by exactly seven blanks.
    const QString prefix = QStringLiteral("Velquor") + QString(7, QLatin1Char(' '));
    const QString caption = form->windowTitle();
    ASSERT_TRUE(caption.startsWith(prefix)) << caption.toStdString();
    const QString credit = caption.mid(prefix.size());
    EXPECT_FALSE(credit.isEmpty());
    // A blank after the seventh means more than seven blanks.
    EXPECT_FALSE(credit.startsWith(QLatin1Char(' '))) << "more than seven blanks";
    // The rest of the caption must equal the credit label on the title screen.
    EXPECT_EQ(velquor::testing::Find<QLabel>(*form, "authorCredit")->text(), credit);
}

// ---- Start state -------------------------------------------------------------------------

TEST_F(Layout, ControlsShowAsLaidOutAtStart) {
    struct Shown {
        const char* name;
        bool visible;
    };
    const Shown start[] = {
        {"earthInfoPanel", false},
        {"moonInfoPanel", false},
        {"springInfoPanel", false},
        {"counterweightInfoPanel", false},
        {"ropeInfoPanel", false},
        {"simulationSpeedHint", false},
        {"scenePanel", true},
        {"takeOffSpeedPanel", true},
        {"titlePage", true},
        {"jointStartPanel", true},
        {"simulationSpeedPanel", true},
        {"computerTime", false},
        {"earthColumnClose", false},
        {"moonColumnClose", false},
        {"springColumnClose", false},
        {"counterweightColumnClose", false},
        {"ropeColumnClose", false},
        {"earthTime", true},
        {"ropeHeight", true},
        {"quit", true},
        {"showTitlePage", true},
        {"openHint", true},
        {"enterSimulation", true},
        {"authorCredit", true},
        {"realTime", true},
    };
    // isVisible is true only when the control and every ancestor are shown, so controls under the
    // title screen count as visible.
    for (const Shown& s : start) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Control(s.name)->isVisible(), s.visible);
    }
    // The run-starting controls must all be visible at start too.
    for (const char* name : kRunStartingControls) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Control(name)->isVisible());
    }
}

TEST_F(Layout, SelectionBoxesAreBareBoxesWithTheLeftTwoTicked) {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        SCOPED_TRACE(kColumns[i].box);
        auto* box = Control<QCheckBox>(kColumns[i].box);
        ASSERT_NE(box, nullptr);
        // Only the first two columns' boxes start ticked.
        EXPECT_EQ(box->isChecked(), i < 2);
        // The boxes carry no text; their captions are separate labels.
        EXPECT_TRUE(box->text().isEmpty());
    }
}

TEST_F(Layout, FieldsStartWithTheirTextsAndEditability) {
    // The German start speed, with its decimal comma.
    EXPECT_EQ(Text("takeOffSpeedField"), QStringLiteral("2,4"));
    // Only the take-off speed can be edited; every other field is read-only.
    EXPECT_FALSE(velquor::testing::Find<QLineEdit>(*form, "takeOffSpeedField")->isReadOnly());
    for (const char* name :
         {"springConstantField", "preStretchField", "ropeLengthField", "earthTime", "earthHeight",
          "moonTime", "moonHeight", "springTime", "springHeight", "counterweightTime",
          "counterweightHeight", "ropeTime", "ropeHeight", "computerTime"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Control<QLineEdit>(name)->isReadOnly());
    }
    // Result fields start empty.
    for (const char* name :
         {"earthTime", "earthHeight", "moonTime", "moonHeight", "springTime", "springHeight",
          "counterweightTime", "counterweightHeight", "ropeTime", "ropeHeight", "computerTime"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Text(name), QString());
    }
}

TEST_F(Layout, TakeOffSpeedStartsInTheNumberFormatOfTheLanguage) {
    // One separator in the whole window: English writes the start speed with its point.
    const velquor::testing::ScopedLanguage english(velquor::testing::Lang::English);
    velquor::run::Model model(qApp->devicePixelRatio());
    ui::MainWindow window(model);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // English writes the start speed with a point.
    EXPECT_EQ(velquor::testing::Find<QLineEdit>(window, "takeOffSpeedField")->text(),
              QStringLiteral("2.4"));
}

TEST_F(Layout, SlidersHaveTheirRangesPositionsAndSteps) {
    namespace physics = velquor::physics;
    struct Slider {
        const char* name;
        Qt::Orientation orientation;
        int minimum, maximum, position;
    };
    // Ranges and start positions from the sliders' scales; the accessible values
    // (KeyboardTest) hold the ranges to their quantities in N/m, m, m/s and ms.
    const auto slider = [](const char* name, Qt::Orientation orientation,
                           const physics::SliderScale& scale) {
        return Slider{name, orientation, scale.minimum, scale.maximum, scale.start};
    };
    const Slider sliders[] = {
        slider("springConstant", Qt::Vertical, physics::SpringConstantScale),
        slider("ropeLength", Qt::Vertical, physics::RopeLengthScale),
        slider("takeOffSpeed", Qt::Horizontal, physics::TakeOffSpeedScale),
        slider("simulationSpeed", Qt::Horizontal, physics::SimulationSpeedScale),
    };
    for (const Slider& s : sliders) {
        SCOPED_TRACE(s.name);
        // QScrollBar is used as the slider control.
        auto* bar = Control<QScrollBar>(s.name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), s.orientation);
        EXPECT_EQ(bar->minimum(), s.minimum);
        EXPECT_EQ(bar->maximum(), s.maximum);
        EXPECT_EQ(bar->value(), s.position);
        // Both steps are one, so a key or a page click moves one position.
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
        // The minimum lies at the top or on the left.
        EXPECT_FALSE(bar->invertedAppearance());
        EXPECT_EQ(bar->layoutDirection(), Qt::LeftToRight);
    }
}

} // namespace

namespace {

// Every tick box shows its tick: ticking it darkens pixels of its box (a tick in the
// caption's white on the white box would not).
TEST_F(Layout, EveryTickShowsDarkOnItsBox) {
    EnterSimulation();
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        const bool was = box->isChecked();
        // Signals are blocked so the ticking and unticking do not start anything.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        const QImage unticked = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        box->setChecked(true);
        const QImage ticked = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The box's state is restored after both grabs.
        box->setChecked(was);
        int darkened = 0;
        for (int y = 0; y < ticked.height(); ++y)
            for (int x = 0; x < ticked.width(); ++x)
                if (qGray(ticked.pixel(x, y)) < 128 && qGray(unticked.pixel(x, y)) >= 128)
                    ++darkened;
        // At least four pixels must darken.
        EXPECT_GE(darkened, 4);
    }
}

} // namespace
