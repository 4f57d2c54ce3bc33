// The chart of the diagram as a reader uses it: the three quantities with the Moon's
// exact jump beside them, peak labels that nothing covers, ticks and names that read
// well, the read-out under the pointer or the arrow keys, zooming and back, several rows
// laid over each other, and the keyboard's way through it all.

#include "DiagramFixture.h"
#include "Locale.h"
#include "TickWatch.h"

#include "physics/ExactJump.h"
#include "ui/diagram/DiagramLegend.h"
#include "ui/diagram/DiagramPlot.h"
#include "ui/diagram/DiagramView.h"
#include "ui/kit/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>
#include <set>

using velquor::physics::SimulatorKind;
using velquor::run::JumpRecord;
using velquor::testing::DiagramWindowTest;
namespace ui = velquor::ui;

namespace {

// ---- Ticks and names, apart from any window ----------------------------------------------

struct TickCase {
    double span, pixels, leastPixels;
    double interval;
};

class Ticks : public ::testing::TestWithParam<TickCase> {};

TEST_P(Ticks, AreOneTwoOrFiveTimesAPowerOfTenAndNoCloserThanAsked) {
    const TickCase& c = GetParam();
    const double interval = ui::TickInterval(c.span, c.pixels, c.leastPixels);
    EXPECT_DOUBLE_EQ(interval, c.interval);
    EXPECT_GE(interval / c.span * c.pixels, c.leastPixels * (1 - 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, Ticks,
    ::testing::Values(TickCase{2.94, 1900, 70, 0.2}, // a wide window: ticks every 0.2 s
                      TickCase{2.94, 400, 70, 1}, TickCase{2.94, 600, 70, 0.5},
                      TickCase{1.94, 700, 36, 0.1}, TickCase{0.0496, 300, 36, 0.01},
                      TickCase{100, 500, 50, 10}, TickCase{7, 140, 70, 5}));

TEST(TickLabels, HaveAsManyDecimalsAsTheIntervalNeeds) {
    EXPECT_EQ(ui::DecimalsFor(5), 0);
    EXPECT_EQ(ui::DecimalsFor(1), 0);
    EXPECT_EQ(ui::DecimalsFor(0.5), 1);
    EXPECT_EQ(ui::DecimalsFor(0.2), 1);
    EXPECT_EQ(ui::DecimalsFor(0.01), 2);
}

// ---- Axes set range and interval together -----------------------------------------------

struct AxisChange {
    const char* name;
    double fromBefore, toBefore; // the range the axis holds, with its ticks for 600 pixels
    double from, to;             // the range asked for
    double pixels;
    double shownFrom, shownTo; // the range it shows then
};

class AxisChanges : public ::testing::TestWithParam<AxisChange> {};

// Whatever range an axis held and whatever it is asked to show, it never holds more than
// a screenful of ticks on the way, and ends with a finite range and the ticks that fit it.
TEST_P(AxisChanges, NeverHoldMoreThanAScreenfulOfTicks) {
    const AxisChange& c = GetParam();
    QValueAxis axis;
    axis.setTickType(QValueAxis::TicksDynamic);
    if (c.toBefore > c.fromBefore) {
        axis.setRange(c.fromBefore, c.toBefore);
        axis.setTickInterval(ui::TickInterval(c.toBefore - c.fromBefore, 600, 36));
    }
    velquor::testing::TickWatch watch;
    watch.Watch(&axis);
    ui::SetAxisRange(axis, c.from, c.to, c.pixels, 36);
    EXPECT_LE(watch.MostTicks(), ui::MostTicks + 1);
    EXPECT_DOUBLE_EQ(axis.min(), c.shownFrom);
    EXPECT_DOUBLE_EQ(axis.max(), c.shownTo);
    const double span = axis.max() - axis.min();
    EXPECT_EQ(axis.tickInterval(),
              std::max(ui::TickInterval(span, c.pixels, 36), span / ui::MostTicks));
    EXPECT_EQ(axis.labelFormat(),
              QStringLiteral("%.%1f").arg(ui::DecimalsFor(axis.tickInterval())));
}

const double Zoomed = 5 * std::pow(0.8, 40); // 40 notches of the wheel into 5 m

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisChanges,
    ::testing::Values(
        AxisChange{"ZoomedInThenWhole", 1.2, 1.2 + Zoomed, 0, 5, 600, 0, 5},
        AxisChange{"WholeThenZoomedIn", 0, 5, 1.2, 1.2 + Zoomed, 600, 1.2, 1.2 + Zoomed},
        // The study's heights at a take-off speed of 0, then at 3 m/s.
        AxisChange{"NothingThenSomething", 0, 1.08e-17, 0, 0.5, 300, 0, 0.5},
        AxisChange{"HugeTime", 0, 2.94, 0, 1e9, 600, 0, 1e9},
        AxisChange{"FarAwayToNear", 1e6, 1e6 + 1, 0, 1, 600, 0, 1},
        AxisChange{"InfiniteEnds", 0, 2.94, -INFINITY, INFINITY, 600, -1e300, 1e300},
        AxisChange{"NaNEnd", 0, 2.94, NAN, 4, 600, 0, 4},
        AxisChange{"SingleValue", 0, 2.94, 3, 3, 600, 3, 4},
        AxisChange{"Reversed", 0, 2.94, 5, 1, 600, 1, 5},
        AxisChange{"SliverNarrowerThanItsDigits", 0, 2.94, 1, 1 + 1e-15, 600, 1 - 5e-10, 1 + 5e-10},
        // An axis never set, and a plot not laid out yet.
        AxisChange{"FreshAxis", 0, 0, 0, 2.94, 600, 0, 2.94},
        AxisChange{"NoPixelsYet", 0, 2.94, 0, 1e9, 0, 0, 1e9},
        AxisChange{"MorePixelsThanTicks", 0, 2.94, 0, 2.94, 1e7, 0, 2.94}),
    [](const auto& info) { return std::string(info.param.name); });

JumpRecord Jump(int number, SimulatorKind kind, double speed, double k, double step = 0.00125) {
    JumpRecord r;
    r.number = number;
    r.kind = kind;
    r.settings = {speed, step, k, 60};
    return r;
}

TEST(CurveNames, NameTheSettingInWhichJumpsOfOneSimulatorDiffer) {
    const velquor::testing::ScopedLanguage german(velquor::testing::Lang::German);
    const QLocale locale(QLocale::German);
    const JumpRecord a = Jump(1, SimulatorKind::Spring, 2.4, 30),
                     b = Jump(2, SimulatorKind::Spring, 2.4, 327),
                     c = Jump(3, SimulatorKind::Moon, 1.2, 327),
                     d = Jump(4, SimulatorKind::Moon, 2.4, 327),
                     e = Jump(5, SimulatorKind::Earth, 2.4, 30),
                     f = Jump(6, SimulatorKind::Earth, 2.4, 327),
                     g = Jump(7, SimulatorKind::Spring, 2.4, 30);
    const QString spring = ui::SimulatorName(SimulatorKind::Spring);
    // Alone, a jump is its simulator; the spring constant tells springs apart but not two
    // Earth jumps, which it does not move; alike in everything, the row's number does.
    EXPECT_EQ(ui::CurveNames({&a, &c, &e}, locale),
              QStringList({spring, QStringLiteral("Mond"), QStringLiteral("Erde")}));
    EXPECT_EQ(ui::CurveNames({&a, &b}, locale),
              QStringList({spring + ", k = 30 N/m", spring + ", k = 327 N/m"}));
    EXPECT_EQ(ui::CurveNames({&c, &d}, locale),
              QStringList({"Mond, v₀ = 1,2 m/s", "Mond, v₀ = 2,4 m/s"}));
    EXPECT_EQ(ui::CurveNames({&e, &f}, locale), QStringList({"Erde (Nr. 5)", "Erde (Nr. 6)"}));
    EXPECT_EQ(ui::CurveNames({&a, &b, &g}, locale),
              QStringList({spring + ", k = 30 N/m (Nr. 1)", spring + ", k = 327 N/m",
                           spring + ", k = 30 N/m (Nr. 7)"}));
}

// Two peaks close together, the second right under where the first's label would go:
// neither label may cover the other or a marker, and a curve through the first's natural
// place pushes it aside.
TEST(PeakLabels, AvoidEachOtherTheMarkersAndCurves) {
    const QSizeF size(50, 14);
    const std::vector<ui::LabelWish> wishes{
        {{200, 100}, size}, {{205, 80}, size}, {{210, 90}, size}};
    std::vector<QRectF> markers;
    for (const ui::LabelWish& w : wishes)
        markers.emplace_back(w.anchor - QPointF(5, 5), QSizeF(10, 10));
    const std::vector<std::vector<QPointF>> curves{{{150, 60}, {260, 60}}};
    const QRectF bounds(0, 0, 400, 300);
    const std::vector<QRectF> places = ui::PlaceLabels(wishes, markers, curves, bounds);
    ASSERT_EQ(places.size(), wishes.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(bounds.contains(places[i]));
        EXPECT_EQ(ui::CrossingsOf(curves[0], places[i]), 0) << i;
        for (const QRectF& marker : markers)
            EXPECT_FALSE(places[i].intersects(marker)) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " and " << j;
    }
}

// ---- The chart after real runs -------------------------------------------------------

class DiagramChart : public DiagramWindowTest {
  protected:
    // A joint run of all five.
    ui::DiagramWindow* JointRunThenOpen() {
        for (SimulatorKind kind : velquor::physics::AllKinds)
            velquor::testing::Find<QCheckBox>(*form,
                                              std::string(ui::ColumnOf(kind).id) + "JointStartBox")
                ->setChecked(true);
        Click("jointStart");
        return Open();
    }
    // Gives the diagram's own window a size, where it has one.
    void Resize(ui::DiagramWindow* d, QSize size) {
        if (d->isWindow()) {
            d->resize(size);
            QApplication::processEvents();
        }
    }
    static std::vector<double> Values(QLineSeries* series) {
        std::vector<double> values;
        for (const QPointF& p : series->points())
            values.push_back(p.y());
        return values;
    }
};

class PeakLabelsAtSize : public DiagramChart, public ::testing::WithParamInterface<QSize> {};

TEST_P(PeakLabelsAtSize, OfAJointRunOverlapNothingAndStayInThePlot) {
    ui::DiagramWindow* d = JointRunThenOpen();
    ASSERT_NE(d, nullptr);
    Resize(d, GetParam());
    const std::vector<QRectF> labels = d->PeakLabelRects();
    const std::vector<QRectF> markers = d->PeakMarkerRects();
    ASSERT_EQ(labels.size(), 5U) << "a label for each column's peak";
    const QRectF plot = d->chart()->plotArea();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(plot.contains(labels[i])) << i;
        for (const QRectF& marker : markers)
            EXPECT_FALSE(labels[i].intersects(marker))
                << i << ": " << labels[i].x() << "," << labels[i].y() << " " << labels[i].width()
                << "x" << labels[i].height() << " marker " << marker.x() << "," << marker.y();
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " and " << j;
    }
}

// Wherever the reader moves the read-out, its box leaves every peak label in sight.
TEST_P(PeakLabelsAtSize, StayInSightWhereverTheReadOutStands) {
    ui::DiagramWindow* d = JointRunThenOpen();
    ASSERT_NE(d, nullptr);
    Resize(d, GetParam());
    ui::DiagramView* view = d->diagramView();
    std::vector<QRectF> labels;
    for (const QRectF& label : d->PeakLabelRects())
        labels.push_back(d->chart()->mapRectToScene(label));
    ASSERT_EQ(labels.size(), 5U);
    const auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(time, nullptr);
    for (int i = 0; i < 40; ++i) {
        const double t = time->min() + (time->max() - time->min()) * (i + 0.5) / 40;
        view->ShowReadOutAt(t);
        const std::optional<QRectF> box = view->ReadOutBox();
        ASSERT_TRUE(box.has_value()) << t;
        for (std::size_t j = 0; j < labels.size(); ++j)
            EXPECT_FALSE(box->intersects(labels[j]))
                << "t = " << t << ": over the label of peak " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PeakLabelsAtSize,
                         ::testing::Values(QSize(560, 460), QSize(960, 720), QSize(1800, 1000)));

struct QuantityCase {
    ui::Quantity quantity;
    const char* axisTitle;
};

class Quantities : public DiagramChart, public ::testing::WithParamInterface<QuantityCase> {};

// Each view draws the recorded values of its quantity, with the Moon's exact values at the
// same take-off speed beside them.
TEST_P(Quantities, DrawTheRecordedValuesBesideTheMoonsExactOnes) {
    const QuantityCase& c = GetParam();
    Click("springStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    d->quantityChoice()->setCurrentIndex(static_cast<int>(c.quantity));
    EXPECT_EQ(d->ShownQuantity(), c.quantity);
    auto* axis = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).first());
    EXPECT_EQ(axis->titleText(), QString::fromUtf8(c.axisTitle));

    const JumpRecord* spring = form->recorder().Latest(SimulatorKind::Spring);
    ASSERT_NE(spring, nullptr);
    QLineSeries* curve = Series(d, ui::SimulatorName(SimulatorKind::Spring));
    ASSERT_NE(curve, nullptr);
    // The first point is the take-off, the last the landing, as recorded.
    EXPECT_EQ(curve->points().first().y(), ui::ValueOf(spring->samples->front(), c.quantity));
    EXPECT_EQ(curve->points().last().y(), ui::ValueOf(spring->samples->back(), c.quantity));
    // The axis holds the whole curve.
    for (const double v : Values(curve)) {
        EXPECT_GE(v, axis->min());
        EXPECT_LE(v, axis->max());
    }

    QLineSeries* moon = Series(d, QStringLiteral("Mond exakt, v₀ = 2,4 m/s"));
    ASSERT_NE(moon, nullptr);
    const auto exact = velquor::physics::ExactJump::For(SimulatorKind::Moon, 2.4, 0);
    for (const QPointF& p : moon->points())
        EXPECT_DOUBLE_EQ(p.y(), ui::ExactValueOf(*exact, c.quantity, p.x()));
    // Only heights have peaks to label.
    EXPECT_EQ(d->PeakLabelTexts().size(), c.quantity == ui::Quantity::Height ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Quantities,
    ::testing::Values(QuantityCase{ui::Quantity::Height, "Höhe in m"},
                      QuantityCase{ui::Quantity::Velocity, "Geschwindigkeit in m/s"},
                      QuantityCase{ui::Quantity::Acceleration, "Beschleunigung in m/s²"}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.quantity)); });

TEST_F(DiagramChart, TicksComeAtOneTwoOrFiveTimesAPowerOfTenAndCloserInALargerChart) {
    ui::DiagramWindow* d = JointRunThenOpen();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isWindow());
    const auto ticks = [d] {
        auto* axis = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
        EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
        const double interval = axis->tickInterval();
        const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval)));
        EXPECT_TRUE(std::set<double>({1, 2, 5}).count(std::round(mantissa * 1e9) / 1e9))
            << interval;
        return d->chart()->plotArea().width() / ((axis->max() - axis->min()) / interval);
    };
    Resize(d, QSize(560, 460));
    const double smallSpacing = ticks();
    const auto labelHeight = [d] {
        return QFontMetricsF(d->chart()->axes(Qt::Horizontal).first()->labelsFont()).height();
    };
    const double smallFont = labelHeight();
    Resize(d, QSize(1800, 1000));
    const double largeSpacing = ticks();
    EXPECT_GE(smallSpacing, 70);
    // Fonts grow with the chart, and ticks come closer, but never closer than the labels.
    const double largeFont = labelHeight();
    EXPECT_GT(largeFont, smallFont);
    EXPECT_GE(largeSpacing, 70 * largeFont / smallFont);
    EXPECT_LT(largeSpacing / (1800 - 560) * 560, smallSpacing * 1.01)
        << "the large chart has more ticks";
}

// Three spring constants laid over each other: three curves, one line style each, their
// names naming the spring constant, each whole in the legend however narrow the chart.
TEST_F(DiagramChart, SeveralSelectedRowsAreComparedWithTheSettingThatDiffers) {
    auto* stiffness = velquor::testing::Find<QScrollBar>(*form, "springConstant");
    std::vector<int> constants;
    for (const int position :
         {stiffness->minimum(), stiffness->maximum() / 2, stiffness->maximum()}) {
        stiffness->setValue(position);
        Click("springStart");
        constants.push_back(
            form->recorder().Latest(SimulatorKind::Spring)->settings.springConstant);
    }
    ASSERT_EQ(std::set<int>(constants.begin(), constants.end()).size(), 3U);
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    // Ctrl+click the three spring rows (newest first: rows 1, 2 and 3).
    QTableView* table = d->table();
    table->selectRow(1);
    for (const int row : {2, 3}) {
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    }
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 3);

    std::set<Qt::PenStyle> styles;
    for (const int k : constants) {
        QLineSeries* curve = Series(d, ui::SimulatorName(SimulatorKind::Spring) +
                                           QStringLiteral(", k = %1 N/m").arg(k));
        ASSERT_NE(curve, nullptr) << k;
        // Drawn, not merely named: a selection keeps the plot's size and axes, and the
        // new curves must be sampled all the same.
        EXPECT_GT(curve->count(), 100) << k;
        styles.insert(curve->pen().style());
    }
    EXPECT_EQ(styles.size(), 3U) << "each curve in its own line style";
    EXPECT_EQ(Series(d, QStringLiteral("Mond")), nullptr) << "only the rows compared";

    for (const QSize size : {QSize(960, 720), QSize(380, 460)}) {
        Resize(d, size);
        const ui::DiagramLegend* legend = d->legend();
        const std::vector<QRectF>& rects = legend->EntryRects();
        ASSERT_EQ(rects.size(), legend->Entries().size());
        const QRectF chart = d->chart()->rect();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // The whole name, inside the chart, clear of the other entries.
            EXPECT_GE(rects[i].width(), legend->NameWidth(i)) << i;
            EXPECT_TRUE(chart.contains(legend->mapRectToParent(rects[i])))
                << legend->Entries()[i].name.toStdString() << " at " << size.width();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " and " << j;
        }
        // The plot starts below the legend's last row.
        EXPECT_GE(d->chart()->plotArea().top(),
                  legend->mapRectToParent(legend->boundingRect()).bottom());
    }
}

TEST_F(DiagramChart, ReadOutSaysTheTimeAndEachCurvesValueThere) {
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ui::DiagramView* view = d->diagramView();
    const JumpRecord* moon = form->recorder().Latest(SimulatorKind::Moon);
    // At the time of the 800th step, about 1 s: that step's height as the program computed it.
    const double at = (*moon->samples)[800].time;
    const double recorded = (*moon->samples)[800].height;
    view->ShowReadOutAt(at);
    const QLocale locale;
    const auto exact = velquor::physics::ExactJump::For(SimulatorKind::Moon, 2.4, 0);
    EXPECT_EQ(view->ReadOutLines(),
              QStringList({"t = 1,000 s", "Mond: " + locale.toString(recorded, 'f', 3) + " m",
                           "Mond exakt, v₀ = 2,4 m/s: " +
                               locale.toString(exact->HeightAt(at), 'f', 3) + " m"}));
    EXPECT_EQ(view->accessibleDescription(), view->ReadOutLines().join(", "));

    // The pointer over the plot moves it; the arrow keys step it by 1 % of the span.
    const QRectF plot = d->chart()->plotArea();
    const QPoint middle = view->mapFromScene(d->chart()->mapToScene(plot.center()));
    QMouseEvent move(QEvent::MouseMove, middle, view->viewport()->mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_TRUE(view->ReadOutTime().has_value());
    const double t = *view->ReadOutTime();
    EXPECT_NEAR(t, d->chart()->mapToValue(plot.center()).x(), 0.02);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    EXPECT_NEAR(*view->ReadOutTime(), t + (time->max() - time->min()) / 100, 1e-9);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->ReadOutTime().has_value());
    EXPECT_TRUE(d->isVisible()) << "the first Escape only hides the read-out";
    // Past the landing a curve has nothing to say.
    view->ShowReadOutAt(moon->flightTime + 0.01);
    EXPECT_EQ(view->ReadOutLines().size(), 1);
}

TEST_F(DiagramChart, WheelAndBoxZoomInAndADoubleClickShowsTheWholeJumpAgain) {
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ui::DiagramView* view = d->diagramView();
    auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    const double whole = time->max();
    auto* reset = velquor::testing::Find<QPushButton>(*d, "diagramZoomReset");
    EXPECT_FALSE(reset->isEnabled());

    const QPoint middle =
        view->mapFromScene(d->chart()->mapToScene(d->chart()->plotArea().center()));
    QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), {}, {0, 240}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_TRUE(d->IsZoomed());
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_NEAR(time->max() - time->min(), whole * 0.64, whole * 0.01);
    // The curve is sampled anew for the part in view: finer than before.
    QLineSeries* moon = Series(d, QStringLiteral("Mond"));
    int inView = 0;
    for (const QPointF& p : moon->points())
        inView += p.x() >= time->min() && p.x() <= time->max();
    const int columns = qRound(d->chart()->plotArea().width() * d->devicePixelRatioF());
    EXPECT_GT(inView, columns);

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_FALSE(d->IsZoomed());
    EXPECT_DOUBLE_EQ(time->min(), 0);
    EXPECT_DOUBLE_EQ(time->max(), whole);

    // A box dragged over the first half.
    const QRectF plot = d->chart()->plotArea();
    const auto at = [&](double x, double y) {
        return view->mapFromScene(d->chart()->mapToScene(QPointF(x, y)));
    };
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      at(plot.left() + 2, plot.top() + 2));
    QTest::mouseMove(view->viewport(), at(plot.center().x(), plot.bottom() - 2));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                        at(plot.center().x(), plot.bottom() - 2));
    EXPECT_TRUE(d->IsZoomed());
    EXPECT_NEAR(time->max(), whole / 2, whole * 0.02);
    reset->click();
    EXPECT_DOUBLE_EQ(time->max(), whole);
}

// Turned far into a jump and shown whole again (a double click, "0", the button, or the
// next run's curves), the chart never holds more than a screenful of ticks on the way.
class DeepZooms;

struct DeepZoom {
    const char* name;
    int notchesPerTurn; // > 0 zooms in
    int turns;
    int notchesOutPerTurn; // then zooms out so far, or not at all
    void (*wholeAgain)(DeepZooms&, ui::DiagramWindow&);
};

class DeepZooms : public DiagramChart, public ::testing::WithParamInterface<DeepZoom> {
  public:
    void Wheel(ui::DiagramView* view, QPoint at, int notches) {
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, 120 * notches},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
    }
    void ClickStart(const char* name) { Click(name); }
};

TEST_P(DeepZooms, HoldNoMoreTicksThanTheScreenHasRoomFor) {
    const DeepZoom& c = GetParam();
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ui::DiagramView* view = d->diagramView();
    auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).first());
    auto* value = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).first());
    velquor::testing::TickWatch watch;
    watch.Watch(d->chart());
    // Left of the middle: the zoom closes in on the Moon's rise, not on its peak.
    const QRectF plot = d->chart()->plotArea();
    const QPoint at = view->mapFromScene(
        d->chart()->mapToScene(QPointF(plot.left() + plot.width() / 4, plot.center().y())));
    for (int turn = 0; turn < c.turns; ++turn)
        Wheel(view, at, c.notchesPerTurn);
    ASSERT_TRUE(d->IsZoomed());
    EXPECT_LT(time->max() - time->min(), 0.01);
    if (c.notchesOutPerTurn != 0) {
        Wheel(view, at, -c.notchesOutPerTurn);
        EXPECT_GT(time->max() - time->min(), 1);
    }
    c.wholeAgain(*this, *d);
    QApplication::processEvents();
    EXPECT_FALSE(d->IsZoomed());
    EXPECT_DOUBLE_EQ(time->min(), 0);
    EXPECT_GE(time->max(), form->recorder().Latest(SimulatorKind::Moon)->flightTime);
    EXPECT_LE(watch.MostTicks(), ui::MostTicks + 1);
    // And the ticks it ends with are those of the whole jump.
    for (QValueAxis* axis : {time, value})
        EXPECT_LE((axis->max() - axis->min()) / axis->tickInterval(), 20);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, DeepZooms,
    ::testing::Values(
        DeepZoom{"NotchByNotchThenDoubleClick", 1, 40, 0,
                 [](DeepZooms&, ui::DiagramWindow& d) {
                     ui::DiagramView* view = d.diagramView();
                     QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                        view->viewport()->rect().center());
                 }},
        DeepZoom{"AtOnceThenTheKey0", 40, 1, 0,
                 [](DeepZooms&, ui::DiagramWindow& d) {
                     d.diagramView()->setFocus();
                     QTest::keyClick(d.diagramView(), Qt::Key_0);
                 }},
        DeepZoom{"InThenOutAtOnceThenTheButton", 1, 40, 80,
                 [](DeepZooms&, ui::DiagramWindow& d) {
                     velquor::testing::Find<QPushButton>(d, "diagramZoomReset")->click();
                 }},
        DeepZoom{"NotchByNotchThenARopeRun", 1, 40, 0,
                 [](DeepZooms& t, ui::DiagramWindow&) { t.ClickStart("ropeStart"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Values no run produces (a series opened from a file): the chart shows them, and holds
// no more ticks on the way than the screen has room for.
struct HugeValues {
    const char* name;
    double lastTime, height;
};

class HugeSeries : public DiagramChart, public ::testing::WithParamInterface<HugeValues> {};

TEST_P(HugeSeries, HoldsNoMoreTicksThanTheScreenHasRoomFor) {
    const HugeValues& c = GetParam();
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    velquor::testing::TickWatch watch;
    watch.Watch(d->chart());
    JumpRecord r = Jump(1, SimulatorKind::Moon, 2.4, 327);
    r.flightTime = c.lastTime;
    r.height = c.height;
    r.timeText = QStringLiteral("1");
    r.heightText = QStringLiteral("1");
    r.samples = std::make_shared<const velquor::run::JumpSamples>(velquor::run::JumpSamples{
        {0, 0, 2.4, -1.6}, {c.lastTime / 2, c.height, 0, -1.6}, {c.lastTime, 0, -2.4, -1.6}});
    form->recorder().Restore({r});
    QApplication::processEvents();
    EXPECT_EQ(d->table()->model()->rowCount(), 1);
    EXPECT_FALSE(d->IsChartStale());
    EXPECT_LE(watch.MostTicks(), ui::MostTicks + 1);
    for (QAbstractAxis* axis : d->chart()->axes()) {
        auto* values = qobject_cast<QValueAxis*>(axis);
        EXPECT_TRUE(std::isfinite(values->min()) && std::isfinite(values->max()));
        EXPECT_GT(values->max(), values->min());
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HugeSeries,
                         ::testing::Values(HugeValues{"ALongTime", 1e9, 1.7},
                                           HugeValues{"AGreatHeight", 2.94, 1e308},
                                           HugeValues{"AGreatDepth", 2.94, -1e308},
                                           HugeValues{"AThousandTimesTheRope", 3.5, 1700}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab walks every control of the diagram once, in reading order, and leaves the table
// rather than walking its cells.
TEST_F(DiagramChart, TabReachesEveryControlInReadingOrder) {
    Click("moonStart");
    Click("earthStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isWindow());
    d->activateWindow();
    d->quantityChoice()->setFocus();
    QApplication::processEvents();
    QStringList walk;
    for (int i = 0; i < 20; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        walk << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    const QStringList start = walk.mid(0, 4);
    EXPECT_EQ(start,
              QStringList({"diagramQuantity", "moonReference", "DiagramChart", "Messreihe"}));
    EXPECT_EQ(walk.count("Messreihe"), walk.count("diagramQuantity"))
        << walk.join(" ").toStdString();
    for (const char* name : {"earthExact", "springExact", "counterweightExact", "diagramDock"}) {
        QWidget* control = d->findChild<QWidget*>(name);
        if (control != nullptr && control->isVisible()) {
            EXPECT_TRUE(walk.contains(name)) << name;
        }
    }
}

} // namespace
