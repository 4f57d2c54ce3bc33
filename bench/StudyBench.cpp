// The parameter study's cost: 50 points of each simulator's own setting at the smallest
// time step, on one thread and spread over the thread pool as the study window computes
// them, against the floor of the same jumps' steps alone; and how late the window's event
// loop answers while the longest sweep runs beside it.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen velquor_study_bench [repetitions]
#include "Report.h"

#include "physics/SliderScales.h"
#include "run/Study.h"
#include "ui/study/StudyWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace velquor;
using namespace velquor::bench;
using physics::SimulatorKind;
using run::StudiedSetting;

namespace {

const char* const KindNames[] = {"Earth", "Moon", "Spring", "Counterweight", "Rope"};

// Each simulator with the setting that shows most of it: its own where it has one.
StudiedSetting OwnSetting(SimulatorKind kind) {
    const std::vector<StudiedSetting> settings = run::StudiedSettingsOf(kind);
    return settings.back();
}

run::StudyPlan SmallestStepPlan(SimulatorKind kind) {
    physics::SliderPositions base = physics::StartPositions;
    base.simulationSpeed = physics::SimulationSpeedScale.minimum;
    run::StudyPlan plan = run::WholeRangePlan(kind, OwnSetting(kind), base, 50);
    if (plan.setting == StudiedSetting::TakeOffSpeed)
        plan.points = 31; // every position the speed slider has
    return plan;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double SerialSweepMs(const run::StudyPlan& plan) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<run::StudyPoint> points = run::ComputeStudy(plan);
    const double ms = MillisecondsSince(start);
    if (points.empty())
        std::abort();
    return ms;
}

double PooledSweepMs(const run::StudyPlan& plan) {
    const std::vector<int> positions = run::PositionsOf(plan);
    const auto start = std::chrono::steady_clock::now();
    auto future = QtConcurrent::mapped(QList<int>(positions.begin(), positions.end()),
                                       [plan](int p) { return run::ComputePoint(plan, p); });
    future.waitForFinished();
    const double ms = MillisecondsSince(start);
    if (future.resultCount() != static_cast<int>(positions.size()))
        std::abort();
    return ms;
}

// While the window computes the sweep, a zero timer asks the event loop again and again
// how late it answers: the delay a click would wait.
std::vector<double> EventDelaysDuringSweep(ui::StudyWindow& window, const run::StudyPlan& plan) {
    std::vector<double> delays;
    window.Study(plan.kind, plan.setting);
    QElapsedTimer asked;
    QTimer probe;
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (asked.isValid())
            delays.push_back(static_cast<double>(asked.nsecsElapsed()) / 1e6);
        asked.start();
        QTimer::singleShot(0, [&] {
            delays.push_back(static_cast<double>(asked.nsecsElapsed()) / 1e6);
            asked.invalidate();
        });
    });
    probe.start();
    while (window.IsComputing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    QApplication::processEvents();
    return delays;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    // Each simulator alone, on one thread: which sweep is the slowest.
    SimulatorKind slowest = SimulatorKind::Earth;
    double slowestMs = 0;
    for (SimulatorKind kind : physics::AllKinds) {
        const run::StudyPlan plan = SmallestStepPlan(kind);
        std::vector<double> samples;
        for (int i = 0; i < repetitions; ++i)
            samples.push_back(SerialSweepMs(plan));
        const Stats stats = StatsOf(samples);
        std::printf("%s: %zu points at the smallest step, one thread: %.1f ms (median)\n",
                    KindNames[physics::indexOf(kind)], run::PositionsOf(plan).size(), stats.median);
        if (stats.median > slowestMs) {
            slowestMs = stats.median;
            slowest = kind;
        }
    }

    const run::StudyPlan plan = SmallestStepPlan(slowest);
    std::vector<double> serial, pooled;
    for (int i = 0; i < repetitions; ++i) {
        serial.push_back(SerialSweepMs(plan));
        pooled.push_back(PooledSweepMs(plan));
    }
    const std::string name = KindNames[physics::indexOf(slowest)];
    PrintRow("study: 50 points of the slowest (" + name + "), smallest step, thread pool", "ms",
             StatsOf(pooled), "one thread", StatsOf(serial));

    run::CurrentSettings settings;
    settings.SetPosition(physics::Slider::SimulationSpeed, physics::SimulationSpeedScale.minimum);
    ui::StudyWindow window(settings);
    window.show();
    // The first sweep also lays out and paints the new window: not the sweep's cost.
    EventDelaysDuringSweep(window, plan);
    std::vector<double> delays;
    for (int i = 0; i < repetitions; ++i) {
        const std::vector<double> one = EventDelaysDuringSweep(window, plan);

        delays.insert(delays.end(), one.begin(), one.end());
    }
    const Stats delay = StatsOf(delays);
    std::sort(delays.begin(), delays.end());
    const auto over = [&delays](double ms) {
        return std::count_if(delays.begin(), delays.end(), [ms](double d) { return d > ms; });
    };
    std::printf("event delays: %zu probes, %td over 10 ms, %td over 50 ms, %td over 100 ms\n",
                delays.size(), over(10), over(50), over(100));
    PrintRow("study: event loop's delay during the slowest sweep", "ms", delay, "-", Stats{});
    PrintNote("study: the slowest sweep (" + name + ", " +
              std::to_string(run::PositionsOf(plan).size()) + " points at 0.1 ms) takes " +
              std::to_string(StatsOf(pooled).median) + " ms on the thread pool; the window " +
              "answered within " + std::to_string(delay.max) + " ms at worst");
    return 0;
}
