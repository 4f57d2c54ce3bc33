// No jumper lost from view: a jumper whose head the picture's top edge cuts off has a
// height mark at the top of his column, and the trail marks his height every 0.1 s of the
// run. Driven headless on FakeHost with the real scene.

#include "FakeHost.h"
#include "run/JumpRecorder.h"
#include "scene/Placement.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

using namespace velquor::testing;
using velquor::physics::AllKinds;
using velquor::physics::indexOf;
using velquor::run::HeightMarkText;
using velquor::scene::ColumnX;
using velquor::scene::HeadAbovePicture;
using velquor::scene::Scene;

namespace {

constexpr int FastestTakeOff = 30; // 3 m/s: the counterweight's jumper rises 5.04 m

// The top of a column, where its height mark goes, left of its trail.
QRect TopOfColumn(SimulatorKind kind) {
    return QRect(ColumnX(kind) - 45, 0, 80, 24);
}

// The top of a column as it must look with the stretched figure at height b alone in the
// column: with its mark over it if the top edge cuts off his head.
QImage ExpectedTop(SimulatorKind kind, int b) {
    Scene expected;
    expected.DrawStretchFigure(ColumnX(kind), b, velquor::scene::Black);
    if (HeadAbovePicture(b))
        expected.DrawHeightMark(ColumnX(kind), HeightMarkText(b, QStringLiteral(",")));
    expected.Present();
    return expected.presented().copy(TopOfColumn(kind));
}

int FigureHeightOf(const RunBench& bench, SimulatorKind kind) {
    return velquor::scene::FigureHeight(
        bench.sim.HeightAboveFloor(kind, bench.sim.jumper(kind).Position));
}

// At every picture of a joint run of all five at 3 m/s, each jumper high in the air
// (certainly drawn, stretched) shows in the top of his column either his whole head or
// his mark with his height; with the height scale on, which must not change that.
class EveryJumperVisibleOrMarked : public ::testing::TestWithParam<bool> {};

TEST_P(EveryJumperVisibleOrMarked, InAJointRunAtTheFastestTakeOff) {
    RunBench bench;
    bench.scene.ShowHeightScale(GetParam());
    bench.settings.SetPosition(Slider::TakeOffSpeed, FastestTakeOff);
    bench.host.SelectOnly(std::vector<SimulatorKind>(AllKinds.begin(), AllKinds.end()));
    int checked = 0;
    int marked = 0;
    bench.host.onPresent = [&] {
        for (SimulatorKind kind : AllKinds) {
            const int b = FigureHeightOf(bench, kind);
            if (!bench.runs.IsInFlight(kind) || b < 250)
                continue;
            ++checked;
            marked += HeadAbovePicture(b);
            ASSERT_TRUE(bench.scene.presented().copy(TopOfColumn(kind)) == ExpectedTop(kind, b))
                << "column " << indexOf(kind) << " at height " << b << " px";
        }
    };
    bench.runs.StartJointRun();
    EXPECT_GT(marked, 0) << "the counterweight's jumper never rose above the picture";
    EXPECT_GT(checked, marked) << "no jumper was checked below the top edge";
    // After the landing no mark is left.
    for (SimulatorKind kind : AllKinds)
        EXPECT_TRUE(bench.scene.presented().copy(TopOfColumn(kind)) ==
                    [&] {
                        Scene blank;
                        blank.Present();
                        return blank.presented().copy(TopOfColumn(kind));
                    }())
            << "column " << indexOf(kind);
}

INSTANTIATE_TEST_SUITE_P(HeightScale, EveryJumperVisibleOrMarked, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// ---- Trail ----------------------------------------------------------------------------

// The strip right of a column where its trail marks lie, the whole height of the picture.
QRect TrailStrip(SimulatorKind kind) {
    return QRect(ColumnX(kind) + 30, 0, 20, velquor::scene::SceneHeight);
}

// The trail a recorded jump must leave: at the first step at or after each tenth of a
// second, a mark at the jumper's height then, except at the landing step, where he is
// back on the floor.
QImage ExpectedTrail(SimulatorKind kind, const velquor::run::JumpSamples& samples) {
    Scene expected;
    int tenth = 1;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (static_cast<long double>(samples[i].time) < tenth / 10.0L)
            continue;
        while (static_cast<long double>(samples[i].time) >= tenth / 10.0L)
            ++tenth;
        expected.DrawTrailMark(ColumnX(kind), velquor::scene::FigureHeight(samples[i].height));
    }
    expected.Present();
    return expected.presented().copy(TrailStrip(kind));
}

TEST(Trail, MarksTheHeightEveryTenthOfASecondAndGoesAtTheNextStart) {
    RunBench bench;
    velquor::run::JumpRecorder recorder;
    bench.runs.SetRecorder(&recorder);
    bench.runs.SetTrailShown(true);
    bench.runs.RedrawScene();
    bench.runs.RunSingleJump(SimulatorKind::Moon);

    const QImage trail = bench.scene.presented().copy(TrailStrip(SimulatorKind::Moon));
    EXPECT_TRUE(trail ==
                ExpectedTrail(SimulatorKind::Moon, *recorder.Latest(SimulatorKind::Moon)->samples));
    EXPECT_FALSE(trail == Scene().presented().copy(TrailStrip(SimulatorKind::Moon)))
        << "the Moon jump left no trail";

    // The next run starts without it, whichever column it is in.
    bool firstPresent = true;
    bench.host.onPresent = [&] {
        if (!firstPresent)
            return;
        firstPresent = false;
        EXPECT_TRUE(bench.scene.presented().copy(TrailStrip(SimulatorKind::Moon)) ==
                    Scene().presented().copy(TrailStrip(SimulatorKind::Moon)));
    };
    bench.runs.RunSingleJump(SimulatorKind::Earth);
    EXPECT_FALSE(firstPresent);
}

TEST(Trail, SwitchedOffGoesAtOnceAndLeavesNoMarks) {
    RunBench bench;
    bench.runs.SetTrailShown(true);
    bench.runs.RedrawScene();
    bench.runs.RunSingleJump(SimulatorKind::Moon);
    const QImage blank = Scene().presented().copy(TrailStrip(SimulatorKind::Moon));
    ASSERT_FALSE(bench.scene.presented().copy(TrailStrip(SimulatorKind::Moon)) == blank);

    bench.runs.SetTrailShown(false);
    EXPECT_TRUE(bench.scene.presented().copy(TrailStrip(SimulatorKind::Moon)) == blank);
    bench.runs.RunSingleJump(SimulatorKind::Moon);
    EXPECT_TRUE(bench.scene.presented().copy(TrailStrip(SimulatorKind::Moon)) == blank);
}

} // namespace
