// Where the diagram opens: docked right of the layout where the window has room beside it
// (a maximised window on 1920 × 1080), else in a window of its own over the main window,
// where it covers the scene least and, once moved, where the user left it.
#include "WindowFixture.h"

#include "Locale.h"
#include "TestApp.h"
#include "app/ScreenFit.h"
#include "physics/ExactJump.h"
#include "ui/diagram/DiagramLegend.h"
#include "ui/diagram/DiagramPlot.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/kit/JumpTable.h"
#include "ui/kit/ViewSettings.h"
#include "ui/window/WindowBounds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsItem>
#include <QHash>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

#include <functional>
#include <memory>
#include <optional>

namespace {

using velquor::ui::LeastCoveringPlace;

struct PlaceCase {
    const char* name;
    QSize size;
    QRect available;
    QRect covered;
    QRect expected;
};

class LeastCovering : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LeastCovering, TakesTheCornerThatCoversLeast) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(LeastCoveringPlace(c.size, c.available, c.covered), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, LeastCovering,
    ::testing::Values(
        // The scene in the upper left of 1280 × 1024: the lower right covers least.
        PlaceCase{
            "LowerRight", {960, 720}, {0, 0, 1280, 1024}, {16, 8, 950, 625}, {320, 304, 960, 720}},
        // Nothing to cover: the lower right, on the tie.
        PlaceCase{"TieGoesLowerRight", {400, 300}, {0, 0, 1280, 1024}, {}, {880, 724, 400, 300}},
        // The scene on the right: the left corners cover less.
        PlaceCase{"UpperLeftFree",
                  {400, 300},
                  {0, 0, 1280, 1024},
                  {600, 0, 680, 1024},
                  {0, 724, 400, 300}},
        // Larger than the screen (1366 × 768 with a panel): cut to the available area.
        PlaceCase{"CutToTheScreen",
                  {960, 900},
                  {0, 32, 1366, 736},
                  {16, 40, 950, 625},
                  {406, 32, 960, 736}}),
    [](const auto& info) { return std::string(info.param.name); });

class DiagramPlace : public velquor::testing::WindowFixture {
  protected:
    velquor::ui::DiagramWindow* OpenWithWidth(int width) {
        form->setGeometry(0, 0, width, 1000);
        EnterSimulation();
        QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
        velquor::ui::DiagramWindow* diagram = form->diagram();
        EXPECT_NE(diagram, nullptr);
        QApplication::processEvents();
        return diagram;
    }
    QRect GlobalRect(const QWidget* w) const { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }
};

TEST_F(DiagramPlace, DocksBesideTheSceneWhereTheWindowHasRoom) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1920);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isWindow());
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(GlobalRect(d).intersects(GlobalRect(Control("scenePanel"))));
    EXPECT_GE(d->width(), velquor::ui::MainWindow::DockedDiagramWidth);
    // A click in the scene, or a jump, leaves it where it is.
    Click("moonStart");
    ClickAt(Control("scenePanel")->geometry().center());
    EXPECT_TRUE(d->isVisible());
    // Its button floats it, and docks it again; Ctrl+D closes it.
    auto* dock = velquor::testing::Find<QPushButton>(*d, "diagramDock");
    QTest::mouseClick(dock, Qt::LeftButton);
    EXPECT_TRUE(d->isWindow());
    EXPECT_TRUE(d->isVisible());
    QTest::mouseClick(dock, Qt::LeftButton);
    EXPECT_FALSE(d->isWindow());
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(d->isVisible());
}

// Docked, the diagram takes the width beside the layout, and its controls fit there whole
// (its buttons in two rows); floated, resized by the user and docked again, it takes that
// width again, whatever size its window had. The layout keeps its whole width, with no
// scroll bar and nothing of it cut off.
TEST_F(DiagramPlace, DockedAgainAfterAResizeLeavesTheLayoutWhole) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1920);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->isWindow());
    auto* dock = velquor::testing::Find<QPushButton>(*d, "diagramDock");
    auto* scroller = Control<QScrollArea>("layoutScroller");
    const auto expectBothWhole = [&] {
        EXPECT_EQ(scroller->width(),
                  velquor::ui::geometry::LayoutArea.width() + 2 * scroller->frameWidth());
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(Reachable("ropeInfo"));
        EXPECT_TRUE(Reachable("quit"));
        EXPECT_GE(d->width(), velquor::ui::MainWindow::DockedDiagramWidth);
        EXPECT_LE(d->geometry().right(), form->rect().right());
        for (QPushButton* button : d->findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            EXPECT_TRUE(d->rect().contains(QRect(button->mapTo(d, QPoint(0, 0)), button->size())))
                << button->text().toStdString();
        }
    };
    expectBothWhole();
    for (const QSize floated : {QSize(1700, 1000), QSize(400, 300)}) {
        SCOPED_TRACE(floated.width());
        QTest::mouseClick(dock, Qt::LeftButton);
        ASSERT_TRUE(d->isWindow());
        d->resize(floated);
        QApplication::processEvents();
        QTest::mouseClick(dock, Qt::LeftButton);
        ASSERT_FALSE(d->isWindow());
        QApplication::processEvents();
        expectBothWhole();
    }
}

// What a screen reader reaches from the window: every accessible object under its frame.
QList<QObject*> AccessibleTree(QWidget* window) {
    QList<QObject*> reached;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* face,
                                                               int depth) {
        if (face == nullptr || depth > 40)
            return;
        reached << face->object();
        for (int i = 0; i < face->childCount(); ++i)
            walk(face->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return reached;
}

// Docked, the diagram is a part of the main window to a screen reader too: its chart, its
// table and every control it shows are in the window's tree, after the layout and before
// the playback bar. Floated, it is a frame of its own again, and the window's tree lets go.
TEST_F(DiagramPlace, DockedItsEveryControlIsInTheWindowsAccessibleTree) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1920);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->isWindow());
    QList<QWidget*> shown{d->chartView(), d->table()};
    for (QWidget* w : d->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)))
            shown << w;
    ASSERT_GE(shown.size(), 10);
    const QList<QObject*> tree = AccessibleTree(form.get());
    for (QWidget* w : shown)
        EXPECT_TRUE(tree.contains(w))
            << w->objectName().toStdString() << " " << w->accessibleName().toStdString();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(d);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Diagramm"));
    ASSERT_NE(face->parent(), nullptr);
    EXPECT_EQ(face->parent()->object(), form.get()) << "a child of the window's frame";
    EXPECT_LT(tree.indexOf(Control("jointStart")), tree.indexOf(d));
    EXPECT_LT(tree.indexOf(d), tree.indexOf(Control("playbackBar")));

    QTest::mouseClick(velquor::testing::Find<QPushButton>(*d, "diagramDock"), Qt::LeftButton);
    ASSERT_TRUE(d->isWindow());
    EXPECT_FALSE(AccessibleTree(form.get()).contains(d->table()));
    EXPECT_TRUE(AccessibleTree(d).contains(d->table()));
}

TEST_F(DiagramPlace, FloatsOverTheWindowWhereItHasNoRoomAndKeepsItsPlace) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1280);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_TRUE(d->isWindow());
    EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "stays over the main window";
    EXPECT_EQ(d->parentWidget(), form.get());
    const QRect available = form->screen()->availableGeometry();
    EXPECT_EQ(d->geometry(),
              LeastCoveringPlace(d->size(), available, GlobalRect(Control("scenePanel"))));
    EXPECT_FALSE(velquor::testing::Find<QPushButton>(*d, "diagramDock")->isVisible())
        << "no room to dock it";
    // Moved by the user, it opens there next time; Escape closes it.
    d->move(100, 120);
    QApplication::setActiveWindow(d);
    d->table()->setFocus();
    QTest::keyClick(d->table(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    QApplication::setActiveWindow(form.get()); // as the window manager does
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->pos(), QPoint(100, 120));
}

// A place kept from an earlier start that no longer fits (another screen, a settings file
// edited by hand): the diagram opens within the screen's available area all the same, no
// smaller than its controls need; a place that fits is taken as it was kept.
struct KeptPlace {
    const char* name;
    QRect kept;
    bool fits;
};

class KeptPlaces : public DiagramPlace, public ::testing::WithParamInterface<KeptPlace> {};

TEST_P(KeptPlaces, OpenWithinTheScreen) {
    const KeptPlace& c = GetParam();
    QWidget probe; // saveGeometry writes a widget's place whether it was shown or not
    probe.setGeometry(c.kept);
    velquor::ui::SaveDiagramGeometry(probe.saveGeometry());
    velquor::ui::DiagramWindow* d = OpenWithWidth(1280);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isWindow());
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(d->frameGeometry()))
        << d->frameGeometry().x() << "," << d->frameGeometry().y() << " "
        << d->frameGeometry().width() << "x" << d->frameGeometry().height();
    EXPECT_GE(d->width(), d->minimumWidth());
    EXPECT_GE(d->height(), d->minimumHeight());
    if (c.fits) {
        EXPECT_EQ(d->geometry(), c.kept);
    }
    for (QPushButton* button : d->findChildren<QPushButton*>())
        if (button->isVisible())
            EXPECT_TRUE(
                available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << button->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeptPlaces,
    ::testing::Values(KeptPlace{"AsKept", {100, 120, 960, 720}, true},
                      KeptPlace{"Huge", {-5000, -5000, 40000, 30000}, false},
                      KeptPlace{"LeftOfTheScreen", {-3000, -2000, 960, 720}, false},
                      KeptPlace{"BelowTheScreen", {300, 5000, 960, 720}, false},
                      KeptPlace{"OnePixel", {500, 400, 1, 1}, false},
                      KeptPlace{"TallerThanTheScreen", {200, 0, 960, 3000}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Its controls never get cut off: it does not shrink below what they need.
TEST_F(DiagramPlace, NeverSmallerThanItsControls) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1280);
    ASSERT_NE(d, nullptr);
    d->resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(d->width(), d->minimumSizeHint().width());
    EXPECT_GE(d->height(), d->minimumSizeHint().height());
    for (QPushButton* button : d->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->minimumSizeHint().width());
        EXPECT_TRUE(d->rect().contains(QRect(button->mapTo(d, QPoint(0, 0)), button->size())));
    }
}

// While the jumpers fly, their curves grow in the diagram; a landing in the middle of a
// joint run gives the table its row and rebuilds nothing: the Moon's growing curve stays
// the same series, only longer. The chart is looked at twice by the run's own time, while
// the Earth still flies (it lands at 0.49 s) and after its landing. How often the run grows
// the curves in between depends on the wall clock (GrowLiveCurvesWhenDue): at each look
// the curves are grown as the run grows them whenever that is due.
TEST_F(DiagramPlace, CurvesGrowWhileTheJumpersFly) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1280);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    // A hook at every time a run shows, after each of its passes, once the window and the
    // diagram have taken it: the run's own frames, wherever the wall clock stands meanwhile.
    std::function<void(double)> atFrame;
    QObject::connect(&model->runs.news(), &velquor::run::RunNews::simulatedTimeShown, d,
                     [&atFrame](std::optional<double> seconds) {
                         if (seconds && atFrame)
                             atFrame(*seconds);
                     });
    struct Seen {
        QLineSeries* moon = nullptr;
        qsizetype points = 0;
        int rows = 0;
        bool seenFirst = false; // the series marked at the first frame
        bool seenEarly = false; // the series marked 0.3 s into the run
        bool looked = false;
    };
    // A mark marks this very series: a new one at its address lacks it.
    const auto look = [d] {
        Seen seen;
        for (QAbstractSeries* s : d->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s); line && line->name() == "Mond")
                seen = {line, line->count(), 0, line->property("seenFirst").toBool(),
                        line->property("seenEarly").toBool()};
        seen.rows = d->table()->model()->rowCount();
        seen.looked = true;
        return seen;
    };
    Seen first, early, late;
    atFrame = [&](double t) {
        if (!first.looked) {
            first = look(); // what the run's first frame grew by itself
            if (first.moon != nullptr)
                first.moon->setProperty("seenFirst", true);
        }
        if (!early.looked && t >= 0.3) {
            d->GrowLiveCurves();
            early = look();
            if (early.moon != nullptr)
                early.moon->setProperty("seenEarly", true);
        }
        if (!late.looked && t >= 1.2) {
            d->GrowLiveCurves();
            late = look();
        }
    };
    Click("jointStart");
    atFrame = nullptr;
    EXPECT_NE(first.moon, nullptr) << "the run's first frame began no growing Moon curve";
    ASSERT_NE(early.moon, nullptr) << "no growing Moon curve 0.3 s into the run";
    EXPECT_TRUE(early.seenFirst) << "the run's own curve, grown on";
    EXPECT_GT(early.points, 1);
    EXPECT_EQ(early.rows, 0);
    // (The series themselves are gone by now: the chart is drawn anew after the run.)
    ASSERT_TRUE(late.looked) << "the run ended before 1.2 s";
    ASSERT_NE(late.moon, nullptr);
    EXPECT_TRUE(late.seenEarly) << "the chart was rebuilt in the run";
    EXPECT_GT(late.points, early.points);
    EXPECT_EQ(late.rows, 1) << "the Earth's landing is in the table at once";
}

// A series of runs saved and opened in a fresh window: the same table, and the same
// samples bit for bit. A cut-off file or another program's gets its message and changes
// nothing.
TEST_F(DiagramPlace, SeriesSavedAndOpenedInAFreshWindowIsTheSame) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1280);
    ASSERT_NE(d, nullptr);
    for (const char* start : {"earthStart", "moonStart", "springStart", "counterweightStart",
                              "ropeStart", "jointStart", "moonStart", "earthStart"})
        Click(start);
    const velquor::run::JumpRecords& saved = form->recorder().Records();
    ASSERT_EQ(saved.size(), 9U);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reihe.json"));
    ASSERT_TRUE(d->SaveSeriesFile(path));

    velquor::run::Model model(qApp->devicePixelRatio());
    velquor::ui::MainWindow fresh(model);
    fresh.show();
    fresh.ShowDiagram();
    ASSERT_NE(fresh.diagram(), nullptr);
    // Broken files first: each is refused with its message and leaves the table empty.
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    struct Broken {
        const char* name;
        QByteArray content;
        const char* says;
    };
    for (const Broken& b : {Broken{"cut", bytes.left(bytes.size() / 2), "beschädigt"},
                            Broken{"foreign", R"({"format":"other","version":1})", "keine"}}) {
        SCOPED_TRACE(b.name);
        const QString brokenPath = dir.filePath(QString::fromLatin1(b.name));
        QFile file(brokenPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(b.content);
        file.close();
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        EXPECT_FALSE(fresh.diagram()->OpenSeriesFile(brokenPath));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(b.says))) << shown.toStdString();
        EXPECT_TRUE(model.recorder.Records().empty());
    }

    ASSERT_TRUE(fresh.diagram()->OpenSeriesFile(path));
    QApplication::processEvents();
    const QLocale locale;
    EXPECT_EQ(velquor::ui::JumpTableText(model.recorder.Records(), locale).rows,
              velquor::ui::JumpTableText(saved, locale).rows);
    EXPECT_EQ(fresh.diagram()->table()->model()->rowCount(), 9);
    ASSERT_EQ(model.recorder.Records().size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& a = saved[i].samples;
        const auto& b = model.recorder.Records()[i].samples;
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a == nullptr)
            continue;
        ASSERT_EQ(a->size(), b->size());
        for (std::size_t k = 0; k < a->size(); ++k) {
            EXPECT_EQ((*a)[k].time, (*b)[k].time);
            EXPECT_EQ((*a)[k].height, (*b)[k].height);
            EXPECT_EQ((*a)[k].velocity, (*b)[k].velocity);
            EXPECT_EQ((*a)[k].acceleration, (*b)[k].acceleration);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return velquor::testing::RunAllTests(argc, argv, {1920, 1080, 1.0});
}

// While the curves grow, the chart's still parts are drawn from pictures of themselves;
// when the growth or the chart's layout moves an axis, the picture on the screen must
// still be the chart as it now is: its labels at the new ticks, not none or the old ones.
// Compared around the plot, where the axes are (inside it, a thick curve drawn into a
// picture may differ in its edge pixels from one drawn straight onto the screen).
TEST_F(DiagramPlace, AxesReadTheSameWhileTheCurvesGrowAsDrawnAnew) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1920);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* view = d->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
    auto* height = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(time != nullptr && height != nullptr);
    // Everything but the plot (and the curves' thickness beyond it) and the legend's
    // samples of the curves, where they lie on the screen.
    const auto axesOnly = [&](QImage picture) {
        QPainter painter(&picture);
        painter.scale(picture.devicePixelRatio(), picture.devicePixelRatio());
        for (const QRectF& curves :
             {d->chart()->plotArea().adjusted(-6, -6, 6, 6), d->chart()->legend()->geometry()})
            painter.fillRect(view->mapFromScene(d->chart()->mapToScene(curves)).boundingRect(),
                             Qt::black);
        return picture;
    };
    QList<qreal> shownAxes;
    double comparedAt = -1;
    QStringList compared, differing;
    auto connection = QObject::connect(
        &model->runs.news(), &velquor::run::RunNews::simulatedTimeShown, d,
        [&](std::optional<double> seconds) {
            if (!seconds)
                return;
            d->GrowLiveCurves();
            QApplication::sendPostedEvents(); // the chart lays itself out
            const QRectF plot = d->chart()->plotArea();
            const QList<qreal> axes{time->min(),   time->max(),   time->tickInterval(),
                                    height->min(), height->max(), height->tickInterval(),
                                    plot.width(),  plot.height()};
            if (axes == shownAxes && *seconds < comparedAt + 0.25)
                return;
            shownAxes = axes;
            comparedAt = *seconds;
            const QImage cached = axesOnly(view->grab().toImage());
            QHash<QGraphicsItem*, QGraphicsItem::CacheMode> modes;
            for (QGraphicsItem* item : view->scene()->items()) {
                modes[item] = item->cacheMode();
                item->setCacheMode(QGraphicsItem::NoCache);
            }
            const QImage drawn = axesOnly(view->grab().toImage());
            for (auto it = modes.cbegin(); it != modes.cend(); ++it)
                it.key()->setCacheMode(it.value());
            compared << QString::number(*seconds);
            if (cached != drawn)
                differing << QString::number(*seconds);
        });
    Click("jointStart");
    QObject::disconnect(connection);
    EXPECT_GT(compared.size(), 4) << "looked at only " << compared.join(", ").toStdString();
    EXPECT_TRUE(differing.isEmpty()) << "stale at t = " << differing.join(", ").toStdString();
}

// The Moon's exact jump stands in the chart from a run's take-off, whole, so that the class
// sees the growing curve against it; without "Mond exakt als Bezug" it does not.
TEST_F(DiagramPlace, TheMoonsBandIsThereFromTheTakeOff) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(1920);
    ASSERT_NE(d, nullptr);
    auto* reference = velquor::testing::Find<QCheckBox>(*d, "moonReference");
    auto* time = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(time, nullptr);
    const double speed = model->settings.values().takeOffSpeed;
    const auto moon =
        velquor::physics::ExactJump::For(velquor::physics::SimulatorKind::Moon, speed, 0);
    ASSERT_TRUE(moon.has_value());
    const QString band = velquor::ui::MoonReferenceName(speed, QLocale());
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        reference->setChecked(ticked);
        struct {
            bool looked = false, band = false;
            double timeTo = 0;
        } first;
        auto connection =
            QObject::connect(&model->runs.news(), &velquor::run::RunNews::simulatedTimeShown, d,
                             [&](std::optional<double> seconds) {
                                 if (!seconds || *seconds == 0 || first.looked)
                                     return; // (the clock shows 0 before the take-off)
                                 d->GrowLiveCurves();
                                 first.looked = true;
                                 first.timeTo = time->max();
                                 for (QAbstractSeries* s : d->chart()->series())
                                     first.band = first.band || s->name() == band;
                             });
        Click("springStart");
        QObject::disconnect(connection);
        ASSERT_TRUE(first.looked);
        EXPECT_EQ(first.band, ticked);
        if (ticked)
            EXPECT_GE(first.timeTo, moon->FlightTime());
    }
}

// The legend stands inside the chart's white frame, not across its top edge: just above
// its corners lies the frame's white, not the window's grey, at every width the diagram
// takes (floating beside a narrow window, docked beside a wide one).
class LegendPlace : public DiagramPlace, public ::testing::WithParamInterface<int> {};

TEST_P(LegendPlace, InsideTheChartsFrame) {
    velquor::ui::DiagramWindow* d = OpenWithWidth(GetParam());
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d->window()));
    Click("jointStart");
    QApplication::processEvents();
    QChartView* view = d->chartView();
    const QImage picture = view->grab().toImage();
    const QRect legend =
        view->mapFromScene(d->legend()->mapToScene(d->legend()->boundingRect())).boundingRect();
    ASSERT_FALSE(legend.isEmpty());
    const qreal ratio = picture.devicePixelRatio();
    for (const QPoint above :
         {legend.topLeft() + QPoint(1, -2), legend.topRight() + QPoint(-1, -2)}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(above.x()).arg(above.y()).toStdString());
        ASSERT_TRUE(view->rect().contains(above));
        EXPECT_EQ(picture.pixelColor((QPointF(above) * ratio).toPoint()), QColor(Qt::white));
    }
}

INSTANTIATE_TEST_SUITE_P(FloatingAndDocked, LegendPlace, ::testing::Values(1280, 1920));

// The room the window keeps for a docked diagram holds all of the diagram's controls, in
// German and in English: docked in that room it squeezes neither itself nor the layout
// (which would then need a sideways scroll).
class DockedRoom : public velquor::testing::LocalisedWindow,
                   public ::testing::WithParamInterface<velquor::testing::Lang> {
  protected:
    void SetUp() override { StartUnder(GetParam()); }
};

TEST_P(DockedRoom, HoldsEveryControlOfTheDiagram) {
    form->setGeometry(0, 0, 1920, 1000);
    EnterSimulation();
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    velquor::ui::DiagramWindow* d = form->diagram();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->isWindow());
    QApplication::processEvents();
    EXPECT_LE(d->minimumSizeHint().width(), velquor::ui::MainWindow::DockedDiagramWidth);
    EXPECT_LE(d->minimumWidth(), velquor::ui::MainWindow::DockedDiagramWidth);
}

INSTANTIATE_TEST_SUITE_P(Languages, DockedRoom,
                         ::testing::Values(velquor::testing::Lang::German,
                                           velquor::testing::Lang::English),
                         [](const auto& info) { return velquor::testing::NameOf(info.param); });

// Filling a projector's screen, the window is scaled so that the diagram docks beside the
// whole layout: scene and graph side by side, neither over the other, the layout without a
// sideways scroll, on the common 16 : 9 and 16 : 10 screens.
class ProjectorScreen : public DiagramPlace, public ::testing::WithParamInterface<QSize> {};

TEST_P(ProjectorScreen, SceneAndDiagramSideBySide) {
    const double scale =
        velquor::app::ChooseScaleFactor(velquor::ui::MainWindow::LayoutBesideDockedDiagram(),
                                        GetParam(), velquor::app::ScreenUse::Fill);
    ASSERT_GE(scale, 1.0);
    velquor::ui::DiagramWindow* d = OpenWithWidth(int(GetParam().width() / scale));
    ASSERT_NE(d, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(d->isWindow());
    EXPECT_FALSE(GlobalRect(d).intersects(GlobalRect(Control("scenePanel"))));
    EXPECT_TRUE(GlobalRect(form.get()).contains(GlobalRect(d)));
    EXPECT_FALSE(Control<QScrollArea>("layoutScroller")->horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, ProjectorScreen,
                         ::testing::Values(QSize(1920, 1080), QSize(1920, 1200), QSize(2560, 1440),
                                           QSize(2560, 1600), QSize(3840, 2160)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
