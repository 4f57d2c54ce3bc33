// "Parameterstudie" as the user meets it: opened from the main window, computed off the
// window's thread, following the sliders, cancelled, closed with Escape, and saved.

#include "TickWatch.h"
#include "WindowFixture.h"

#include "physics/SliderScales.h"
#include "run/NumberText.h"
#include "ui/diagram/DiagramExport.h"
#include "ui/diagram/DiagramPlot.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/explanation/Explanation.h"
#include "ui/explanation/ExplanationWindow.h"
#include "ui/kit/ParameterSlider.h"
#include "ui/study/StudyWindow.h"

#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

using namespace velquor::testing;
using velquor::physics::SimulatorKind;
using velquor::run::StudiedSetting;
using velquor::ui::StudyWindow;

namespace {

class StudyWindowTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        EnterSimulation();
    }
    // Ctrl+R, and the study computed to its end.
    StudyWindow* Open() {
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        StudyWindow* study = form->study();
        EXPECT_NE(study, nullptr);
        if (study == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(study));
        WaitUntilSettled(study);
        return study;
    }
    static void WaitUntilSettled(StudyWindow* study) {
        EXPECT_TRUE(QTest::qWaitFor([study] { return !study->IsComputing(); }, 20000));
        QApplication::processEvents(); // the watcher's finished signal
    }
    template <typename W> static W* In(StudyWindow* study, const char* name) {
        W* widget = study->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

// The first study: the spring's constant over the slider's whole range, with the slider's
// own setting among the points and marked, and its numbers those of the spring's run.
TEST_F(StudyWindowTest, OpensOnTheSpringConstantWithTheSlidersPointMarked) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->Plan().kind, SimulatorKind::Spring);
    EXPECT_EQ(study->Plan().setting, StudiedSetting::SpringConstant);
    const auto& points = study->Points();
    ASSERT_GE(points.size(), 50u);
    EXPECT_EQ(points.front().value, 30);
    EXPECT_EQ(points.back().value, 500);
    auto* table = In<QTableWidget>(study, "studyTable");
    EXPECT_EQ(table->rowCount(), static_cast<int>(points.size()));

    const auto current = study->CurrentPoint();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->position, velquor::physics::SpringConstantScale.start);
    // Its row is in sight, in bold.
    const auto row = std::find_if(points.begin(), points.end(),
                                  [&](const auto& p) { return p.position == current->position; }) -
                     points.begin();
    QTableWidgetItem* item = table->item(static_cast<int>(row), 0);
    EXPECT_TRUE(item->font().bold());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return table->viewport()->rect().contains(table->visualItemRect(item)); }, 2000));

    Click("springStart");
    EXPECT_EQ(Text("springTime"), velquor::run::ResultText(current->jump.flightTime, ","));
    EXPECT_EQ(Text("springHeight"), velquor::run::ResultText(current->jump.height, ","));
}

// Moving a slider while the study is open computes it again with the new setting held
// still: a faster take-off gives every point a higher Moon's line.
TEST_F(StudyWindowTest, FollowsTheSliders) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    const double moonBefore = study->Points().front().moonHeight;
    Control<QScrollBar>("takeOffSpeed")->setValue(30);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return study->Points().front().moonHeight != moonBefore; }, 5000));
    WaitUntilSettled(study);
    EXPECT_DOUBLE_EQ(study->Points().front().moonHeight, 3.0 * 3.0 / (2 * 1.635));
}

TEST_F(StudyWindowTest, ChoosesTheSettingsTheSimulatorDependsOn) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    auto* simulator = In<QComboBox>(study, "studySimulator");
    auto* setting = In<QComboBox>(study, "studySetting");
    struct Case {
        SimulatorKind kind;
        QStringList settings;
    };
    const Case cases[] = {
        {SimulatorKind::Earth, {"Absprung-Geschwindigkeit"}},
        {SimulatorKind::Rope, {"Absprung-Geschwindigkeit", "Seillänge"}},
        {SimulatorKind::Spring, {"Absprung-Geschwindigkeit", "Federkonstante"}},
    };
    for (const Case& c : cases) {
        simulator->setCurrentIndex(simulator->findData(velquor::physics::indexOf(c.kind)));
        QStringList offered;
        for (int i = 0; i < setting->count(); ++i)
            offered << setting->itemText(i);
        EXPECT_EQ(offered, c.settings);
        WaitUntilSettled(study);
        EXPECT_EQ(study->Plan().kind, c.kind);
    }
}

// Cancelled, the study keeps showing the last one computed to its end, and says so.
TEST_F(StudyWindowTest, ACancelledStudyLeavesTheLastResults) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    const std::size_t before = study->Points().size();
    const velquor::run::StudyPlan planBefore = study->Plan();
    // At the smallest time step the rope's sweep takes a tenth of a second and more: the
    // cancel comes long before its end.
    Control<QScrollBar>("simulationSpeed")
        ->setValue(velquor::physics::SimulationSpeedScale.minimum);
    study->Study(SimulatorKind::Rope, StudiedSetting::RopeLength);
    study->Cancel();
    WaitUntilSettled(study);
    EXPECT_EQ(study->Points().size(), before);
    EXPECT_EQ(study->Plan().kind, planBefore.kind);
    EXPECT_TRUE(In<QLabel>(study, "studyStatus")->text().startsWith("Abgebrochen"));
}

// Each study computed to its end, and each cancelled one, is told once: a listener learns
// when the window shows a settled result.
TEST_F(StudyWindowTest, TellsEachEndOfAStudyOnce) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    QSignalSpy settled(study, &StudyWindow::settled);
    study->Compute();
    WaitUntilSettled(study);
    EXPECT_EQ(settled.size(), 1);
    EXPECT_FALSE(In<QLabel>(study, "studyStatus")->text().startsWith("Abgebrochen"));
    Control<QScrollBar>("simulationSpeed")
        ->setValue(velquor::physics::SimulationSpeedScale.minimum);
    study->Study(SimulatorKind::Rope, StudiedSetting::RopeLength);
    study->Cancel();
    WaitUntilSettled(study);
    EXPECT_EQ(settled.size(), 2);
    EXPECT_TRUE(In<QLabel>(study, "studyStatus")->text().startsWith("Abgebrochen"));
}

TEST_F(StudyWindowTest, EscapeClosesItAndTabReachesEveryControl) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    QWidget* first = In<QWidget>(study, "studySimulator");
    first->setFocus();
    QStringList reached;
    QWidget* w = first;
    for (int i = 0; i < 20; ++i) {
        reached << w->objectName();
        w = w->nextInFocusChain();
        while (w != first &&
               (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)))
            w = w->nextInFocusChain();
        if (w == first)
            break;
    }
    for (const char* name :
         {"studySetting", "studyFrom", "studyTo", "studyPoints", "studyWholeRange", "studyTable",
          "studySaveCsv", "studySavePng", "studyClose"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name;

    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_FALSE(study->isVisible());
    EXPECT_TRUE(form->isVisible());
}

// The file a spreadsheet opens: a caption line, the header, a row per point, numbers in
// fixed notation with the German decimal comma.
TEST_F(StudyWindowTest, SavesTheTableAsCsv) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("studie.csv");
    ASSERT_TRUE(study->SaveCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(study->Points().size()) + 2);
    EXPECT_TRUE(lines[0].contains("Schraubenfeder"));
    EXPECT_TRUE(lines[1].startsWith("Federkonstante in N/m;Flugzeit (s)"));
    const QStringList first = lines[2].split(';');
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(first[0], "30");
    const auto& p = study->Points().front();
    EXPECT_EQ(first[1], QLocale(QLocale::German).toString(p.jump.flightTime, 'f', 4));
    for (const QString& line : lines.mid(2))
        EXPECT_FALSE(line.contains('e') || line.contains('E')) << line.toStdString();
}

TEST_F(StudyWindowTest, PictureHasBothChartsUnderACaptionAtTwiceTheSize) {
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    const QImage one = study->Picture(1), two = study->Picture(2);
    EXPECT_EQ(two.size(), one.size() * 2);
    auto* charts = In<QWidget>(study, "studyCharts");
    EXPECT_EQ(one.width(), charts->width());
    EXPECT_GT(one.height(), charts->height());
}

// A study's PNG goes onto the same worksheet as the diagram's: at each size it is saved in,
// it carries the resolution the diagram's PNG carries at that size, so that both print as
// large as they looked on screen.
TEST_F(StudyWindowTest, PngCarriesTheDiagramsResolution) {
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    velquor::ui::DiagramWindow* diagram = form->diagram();
    ASSERT_NE(diagram, nullptr);
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    QTemporaryDir dir;
    for (const double scale : {1.0, velquor::ui::DefaultPngScale, 3.0}) {
        SCOPED_TRACE(scale);
        const QString studyPath = dir.filePath("studie.png");
        const QString diagramPath = dir.filePath("diagramm.png");
        ASSERT_TRUE(study->SavePng(studyPath, scale));
        ASSERT_TRUE(diagram->SavePng(diagramPath, scale));
        const QImage studyPng(studyPath), diagramPng(diagramPath);
        ASSERT_FALSE(studyPng.isNull());
        ASSERT_FALSE(diagramPng.isNull());
        EXPECT_EQ(studyPng.dotsPerMeterX(), diagramPng.dotsPerMeterX());
        EXPECT_EQ(studyPng.dotsPerMeterY(), diagramPng.dotsPerMeterY());
    }
}

// The take-off speed moved from one setting to the next with the study open, at the
// smallest time step: at 0 no jump leaves the floor, at 0.1 m/s they rise half a
// millimetre, at 3 m/s half a metre and more. Each time the charts follow without ever
// holding more ticks than they have room for: held over a wide range, the fine ticks of a
// narrow one made Qt Charts work for minutes, and while it did, the chart's labels read
// "…" and its legend lost its names. Their legends keep the room their names need.
struct SpeedSteps {
    const char* name;
    std::vector<int> positions; // of the take-off speed slider, 0.1 m/s each
};

class StudySpeeds : public StudyWindowTest, public ::testing::WithParamInterface<SpeedSteps> {};

TEST_P(StudySpeeds, ChartsFollowWithFewTicksAndWholeLegends) {
    const SpeedSteps& c = GetParam();
    auto* speed = Control<QScrollBar>("takeOffSpeed");
    speed->setValue(c.positions.front());
    Control<QScrollBar>("simulationSpeed")
        ->setValue(velquor::physics::SimulationSpeedScale.minimum);
    StudyWindow* study = Open();
    ASSERT_NE(study, nullptr);
    TickWatch watch;
    std::vector<QChart*> charts;
    for (const char* name : {"studyTimeChart", "studyHeightChart"})
        charts.push_back(In<QChartView>(study, name)->chart());
    for (QChart* chart : charts)
        watch.Watch(chart);
    for (std::size_t i = 1; i < c.positions.size(); ++i) {
        const int position = c.positions[i];
        SCOPED_TRACE(position);
        speed->setValue(position);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return study->Plan().base.takeOffSpeed == position; }, 20000));
        WaitUntilSettled(study);
        EXPECT_LE(watch.MostTicks(), velquor::ui::MostTicks + 1);
        for (QChart* chart : charts) {
            const QLegend* legend = chart->legend();
            EXPECT_GE(legend->size().width(), legend->effectiveSizeHint(Qt::PreferredSize).width())
                << "the legend's names are cut";
        }
    }
    EXPECT_GT(watch.Changes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, StudySpeeds,
                         ::testing::Values(SpeedSteps{"FromNothingToThreeMetresPerSecond", {0, 30}},
                                           SpeedSteps{"FromATenthToNothing", {1, 0}},
                                           SpeedSteps{"NothingThreeNothing", {0, 30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- "Erklärung" beside it --------------------------------------------------------------

// F1 opens the page with the sliders' numbers; a slider moved rewrites it with the new ones.
TEST_F(StudyWindowTest, TheExplanationFollowsTheSliders) {
    QTest::keyClick(form.get(), Qt::Key_F1);
    velquor::ui::ExplanationWindow* page = form->explanation();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    const QString before = page->PageHtml();
    EXPECT_EQ(before, velquor::ui::ExplanationHtml(form->CurrentPositions(), QLocale()));
    Control<QScrollBar>("springConstant")->setValue(30);
    EXPECT_EQ(form->CurrentPositions().springConstant, 30);
    EXPECT_NE(page->PageHtml(), before);
    EXPECT_EQ(page->PageHtml(), velquor::ui::ExplanationHtml(form->CurrentPositions(), QLocale()));
}

// A link at the end of a section opens the study set up to show it, over the page.
TEST_F(StudyWindowTest, TheExplanationsLinkOpensTheStudySetUp) {
    QTest::keyClick(form.get(), Qt::Key_F1);
    velquor::ui::ExplanationWindow* page = form->explanation();
    ASSERT_NE(page, nullptr);
    emit page->browser()->anchorClicked(
        velquor::ui::StudyUrl(SimulatorKind::Rope, StudiedSetting::RopeLength));
    StudyWindow* study = form->study();
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(study->isVisible());
    WaitUntilSettled(study);
    EXPECT_EQ(study->Plan().kind, SimulatorKind::Rope);
    EXPECT_EQ(study->Plan().setting, StudiedSetting::RopeLength);
    EXPECT_EQ(study->Points().front().value, 8);
    EXPECT_EQ(study->Points().back().value, 60);
}

// The main window's Escape reaches into the page too: there it closes the page alone.
TEST_F(StudyWindowTest, EscapeClosesTheExplanation) {
    QTest::keyClick(form.get(), Qt::Key_F1);
    velquor::ui::ExplanationWindow* page = form->explanation();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    page->browser()->setFocus();
    QTest::keyClick(page->browser(), Qt::Key_Escape);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(form->isVisible());
}

} // namespace
