// What the runs announce beyond the clock and the playback state: the take-off of a run
// with its jumpers, each landing once with the values its result fields show, and the end
// of the run once the runs are idle again. Driven headless (FakeHost), with every
// announcement logged in the order it came.

#include "FakeHost.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velquor::testing;
using velquor::run::ResultText;
using velquor::run::RunNews;

namespace {

// One announcement, with what the window showed at that moment.
struct Told {
    enum class What { Started, Landed, Over } what;
    QList<SimulatorKind> jumpers; // Started
    SimulatorKind kind{};         // Landed
    double flightTime = 0;
    double height = 0;
    QString timeShown; // the result fields as the landing found them
    QString heightShown;
    bool running = false; // Runs::IsRunning as the announcement found it
};

// Logs every announcement of `bench`'s runs.
class NewsLog {
  public:
    explicit NewsLog(RunBench& bench) : bench_(bench) {
        const RunNews& news = bench.runs.news();
        QObject::connect(&news, &RunNews::runStarted, [this](QList<SimulatorKind> jumpers) {
            told.push_back({Told::What::Started, jumpers, {}, 0, 0, {}, {}, Running()});
        });
        QObject::connect(&news, &RunNews::jumpLanded,
                         [this](SimulatorKind kind, double flightTime, double height) {
                             told.push_back({Told::What::Landed,
                                             {},
                                             kind,
                                             flightTime,
                                             height,
                                             bench_.host.Text(kind, ResultField::Time),
                                             bench_.host.Text(kind, ResultField::Height),
                                             Running()});
                         });
        QObject::connect(&news, &RunNews::runOver, [this] {
            told.push_back({Told::What::Over, {}, {}, 0, 0, {}, {}, Running()});
        });
    }
    std::vector<Told> told;

  private:
    bool Running() const { return bench_.runs.IsRunning(); }
    RunBench& bench_;
};

// A landing as the result fields show it.
void ExpectShownAsAnnounced(const Told& landing) {
    EXPECT_EQ(ResultText(landing.flightTime, QStringLiteral(",")), landing.timeShown)
        << "flight time of " << NameOf(landing.kind);
    EXPECT_EQ(ResultText(landing.height, QStringLiteral(",")), landing.heightShown)
        << "height of " << NameOf(landing.kind);
}

struct NewsCase {
    const char* name;
    Kinds selected; // empty: a single run of `single`
    SimulatorKind single;
};

void PrintTo(const NewsCase& c, std::ostream* os) {
    *os << c.name;
}

class RunNewsOfARun : public ::testing::TestWithParam<NewsCase> {};

// Started with its jumpers, then each jumper's landing once, in the order of their flight
// times and as his fields show it, then over, with the runs idle.
TEST_P(RunNewsOfARun, TellsTheStartEachLandingOnceAndTheEnd) {
    const NewsCase& c = GetParam();
    RunBench bench;
    NewsLog log(bench);
    QSignalSpy started(&bench.runs.news(), &RunNews::runStarted);
    QSignalSpy landed(&bench.runs.news(), &RunNews::jumpLanded);
    QSignalSpy over(&bench.runs.news(), &RunNews::runOver);
    const Kinds jumpers = c.selected.empty() ? Kinds{c.single} : c.selected;
    if (c.selected.empty()) {
        bench.runs.RunSingleJump(c.single);
    } else {
        bench.host.SelectOnly(c.selected);
        bench.runs.StartJointRun();
    }

    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.front().front().value<QList<SimulatorKind>>(),
              QList<SimulatorKind>(jumpers.begin(), jumpers.end()));
    ASSERT_EQ(landed.size(), static_cast<qsizetype>(jumpers.size()));
    ASSERT_EQ(over.size(), 1);

    const std::vector<Told>& told = log.told;
    ASSERT_EQ(told.size(), jumpers.size() + 2);
    EXPECT_EQ(told.front().what, Told::What::Started);
    EXPECT_TRUE(told.front().running);
    EXPECT_EQ(told.back().what, Told::What::Over);
    EXPECT_FALSE(told.back().running) << "over only once the runs are idle";
    Kinds landedKinds;
    for (std::size_t i = 1; i + 1 < told.size(); ++i) {
        const Told& landing = told[i];
        ASSERT_EQ(landing.what, Told::What::Landed) << "announcement " << i;
        EXPECT_TRUE(landing.running);
        ExpectShownAsAnnounced(landing);
        // The spy saw the same values, in the same order.
        EXPECT_EQ(landed[static_cast<qsizetype>(i - 1)][0].value<SimulatorKind>(), landing.kind);
        EXPECT_TRUE(
            SameBits(landed[static_cast<qsizetype>(i - 1)][1].toDouble(), landing.flightTime));
        if (i > 1) {
            EXPECT_GE(landing.flightTime, told[i - 1].flightTime) << NameOf(landing.kind);
        }
        landedKinds.push_back(landing.kind);
    }
    std::sort(landedKinds.begin(), landedKinds.end());
    Kinds expected = jumpers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(landedKinds, expected) << "each jumper lands once";
    // After the run the fields still hold what the landings announced.
    for (std::size_t i = 1; i + 1 < told.size(); ++i) {
        EXPECT_EQ(bench.host.Text(told[i].kind, ResultField::Time), told[i].timeShown);
        EXPECT_EQ(bench.host.Text(told[i].kind, ResultField::Height), told[i].heightShown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunNewsOfARun,
    ::testing::Values(NewsCase{"Earth", {}, SimulatorKind::Earth},
                      NewsCase{"Moon", {}, SimulatorKind::Moon},
                      NewsCase{"Spring", {}, SimulatorKind::Spring},
                      NewsCase{"Counterweight", {}, SimulatorKind::Counterweight},
                      NewsCase{"Rope", {}, SimulatorKind::Rope},
                      NewsCase{"JointEarthAndMoon",
                               {SimulatorKind::Earth, SimulatorKind::Moon},
                               SimulatorKind::Earth},
                      NewsCase{"JointSpringAndRope",
                               {SimulatorKind::Spring, SimulatorKind::Rope},
                               SimulatorKind::Earth},
                      NewsCase{"JointAllFive", everyKind, SimulatorKind::Earth}),
    [](const ::testing::TestParamInfo<NewsCase>& info) { return std::string(info.param.name); });

// A single run's landing is at the run's simulated time: the clock and the field agree.
TEST(RunNewsOfASingleRun, LandsAtTheRunsSimulatedTime) {
    RunBench bench;
    QSignalSpy landed(&bench.runs.news(), &RunNews::jumpLanded);
    bench.runs.RunMoonJump();
    ASSERT_EQ(landed.size(), 1);
    EXPECT_TRUE(SameBits(landed.front()[1].toDouble(), bench.sim.TotalTime));
    EXPECT_EQ(bench.host.Text(SimulatorKind::Moon, ResultField::Time), QStringLiteral("2,94"));
}

// Started over in flight, a joint run takes off again: the landings of the interrupted
// run were announced as they came, and the new run's jumpers each land once more.
TEST(RunNewsOfARestartedJointRun, TellsEachStart) {
    RunBench bench;
    NewsLog log(bench);
    bench.host.SelectOnly(everyKind);
    bench.onPass = [&](int call) {
        if (call == 200) // the Earth has landed, the Moon not yet
            bench.runs.StartJointRun();
    };
    bench.runs.StartJointRun();

    int starts = 0, overs = 0;
    std::vector<Told> afterLastStart;
    for (const Told& t : log.told) {
        if (t.what == Told::What::Started) {
            ++starts;
            afterLastStart.clear();
        } else if (t.what == Told::What::Over) {
            ++overs;
        } else {
            afterLastStart.push_back(t);
        }
    }
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(overs, 1) << "one run, started over, ends once";
    ASSERT_GT(log.told.size(), 2u);
    EXPECT_EQ(log.told[1].what, Told::What::Landed) << "the Earth landed before the restart";
    ASSERT_EQ(afterLastStart.size(), everyKind.size());
    for (const Told& landing : afterLastStart)
        ExpectShownAsAnnounced(landing);
}

// A replay shows pictures again: nothing takes off or lands, but it is over when it is.
TEST(RunNewsOfAReplay, TellsOnlyTheEnd) {
    RunBench bench;
    bench.runs.RunEarthJump();
    NewsLog log(bench);
    bench.runs.ReplayLastRun();
    ASSERT_EQ(log.told.size(), 1u);
    EXPECT_EQ(log.told.front().what, Told::What::Over);
    EXPECT_FALSE(log.told.front().running);
}

} // namespace
