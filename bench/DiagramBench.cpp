// The diagram's costs: what recording adds to a run's moving step, and how long opening
// the diagram and redrawing it on resize take with the longest jump of every column.
//
//   velquor_diagram_bench [--xvfb] record [runs-per-block] [blocks]
//   velquor_diagram_bench [--xvfb] open [repeats]
//   velquor_diagram_bench [--xvfb] landing [landings]
//   velquor_diagram_bench [--xvfb] memory [joint-runs]
//   velquor_diagram_bench [--xvfb] companions [width] [height] [joint-runs]
//   velquor_diagram_bench [--xvfb] realtime [rows] [runs]
//   velquor_diagram_bench [--xvfb] live [runs-per-block] [blocks]
//
// record: whole Counterweight runs at the default settings (4305 steps, nearly all of
// them moving) on the real window, in alternating blocks with the recorder set and unset;
// the figure is the time per step. The recording calls alone (a height readout and one
// stored sample of time, height, velocity and acceleration per step) are also timed in a
// loop of their own.
// open: the five columns' longest jumps are recorded (3 m/s, the smallest step, the
// softest spring, the longest rope: about 171,000 samples), then a new diagram window is
// opened until it is painted, and resized back and forth between three sizes.
// landing: the diagram open over a table of 10 rows, then over one of 10,000; each landing
// is an Earth jump (391 samples) handed to the recorder as a run hands it over. Timed
// apart: the landing itself, which a run waits for (the recorder and the table's new
// row), and what follows on the next turn of the event loop (the curves drawn again, the
// table and chart painted).
// memory: the program's resident memory (RSS) over joint runs of all five at the defaults
// with the diagram open, as a user would make them (five rows each): before the first,
// every 1,000 runs, and at the end, with the highest it reached.
// companions: the same with every companion window open at once and as large as asked
// (diagram floating, study computed, explanation): each window holds a picture of its own
// size, so this is the program's memory as a user with a large screen can make it.
// live: whole Moon runs at the smallest step (29,353 moving steps, "Echtzeit" off) with
// the recording on, in alternating blocks with the diagram shown, its curves growing while
// the jumper flies, and hidden; the figure is the time per step.
// realtime: "Echtzeit" ticked, Earth-only joint runs with the diagram open over a table of
// 5,000 rows: wall time against simulated time, and how many said "Echtzeit nicht erreicht".

#include "Report.h"
#include "XvfbDisplay.h"

#include "run/JumpRecorder.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/explanation/ExplanationWindow.h"
#include "ui/kit/ApplicationLook.h"
#include "ui/study/StudyWindow.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using velquor::bench::Exactly;
using velquor::bench::PrintNote;
using velquor::bench::PrintRow;
using velquor::bench::StatsOf;
using velquor::physics::SimulatorKind;
using velquor::ui::DiagramWindow;
using velquor::ui::MainWindow;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Settle(int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void WaitExposed(QWidget& widget) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline &&
           (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();
}

std::string Platform() {
    return QGuiApplication::platformName().toStdString();
}

void ShowPastTitle(MainWindow& form) {
    form.setGeometry(0, 0, 1063, 942);
    form.show();
    WaitExposed(form);
    Settle(200);
    form.findChild<QPushButton*>(QStringLiteral("enterSimulation"))->click();
    Settle(200);
}

int RunRecord(int runsPerBlock, int blocks) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    velquor::run::JumpRecorder recorder;
    std::vector<double> on, off; // microseconds per step
    constexpr double Steps = 4305;
    for (int block = 0; block < 2 * blocks; ++block) {
        const bool recording = block % 2 == 1;
        form.runs().SetRecorder(recording ? &recorder : nullptr);
        for (int i = 0; i < runsPerBlock; ++i) {
            const auto t0 = Clock::now();
            form.runs().RunCounterweightJump();
            (recording ? on : off).push_back(Milliseconds(Clock::now() - t0) * 1000 / Steps);
        }
    }
    const auto offStats = StatsOf(off), onStats = StatsOf(on);

    // The recording calls alone, as Runs::RecordStep makes them.
    velquor::physics::Simulation& sim = form.simulation();
    std::vector<double> calls;
    for (int block = 0; block < 20; ++block) {
        velquor::run::JumpRecorder alone;
        alone.TakeOff(SimulatorKind::Rope, false, {});
        const auto t0 = Clock::now();
        constexpr int N = 67278;
        for (int i = 0; i < N; ++i) {
            const velquor::physics::JumperState& state = sim.jumper(SimulatorKind::Rope);
            alone.Step(SimulatorKind::Rope, i * 1e-4,
                       sim.HeightAboveFloor(SimulatorKind::Rope, state.Position), state.Velocity,
                       state.Acceleration);
        }
        calls.push_back(Milliseconds(Clock::now() - t0) * 1e6 / N);
    }
    const auto callStats = StatsOf(calls);
    std::printf("%s: step %.2f us without recording, %.2f us with; recording calls %.1f ns\n",
                Platform().c_str(), offStats.median, onStats.median, callStats.median);
    PrintRow("moving step with recording (Counterweight run, " + Platform() + ")", "us", onStats,
             "without recording", offStats);
    PrintRow("recording calls of one step (height readout, one 32-byte sample)", "ns", callStats,
             "moving step without recording (ns)",
             {offStats.min * 1000, offStats.median * 1000, offStats.max * 1000, true});
    // On a busy machine whole runs vary by far more than recording can cost; the minima
    // are the runs least disturbed, and the calls alone are the cost itself.
    PrintNote("recording on " + Platform() + ": whole runs " +
              std::to_string(100 * (onStats.median / offStats.median - 1)) + " % (medians), " +
              std::to_string(100 * (onStats.min / offStats.min - 1)) +
              " % (minima); the recording calls alone " +
              std::to_string(100 * callStats.median / (offStats.median * 1000)) +
              " % of the moving step");
    return 0;
}

int RunLive(int runsPerBlock, int blocks) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(false); // unpaced steps
    form.ShowDiagram();
    DiagramWindow* diagram = form.diagram();
    WaitExposed(*diagram);
    Settle(200);
    // The smallest step: 29,353 steps, a run of a few seconds, in which the curve grows
    // many times.
    form.findChild<QScrollBar*>(QStringLiteral("simulationSpeed"))->setValue(10); // 0.0001 s
    std::vector<double> shown, hidden; // microseconds per step
    double steps = 0;
    for (int block = 0; block < 2 * blocks; ++block) {
        const bool live = block % 2 == 1;
        diagram->setVisible(live);
        Settle(100);
        for (int i = 0; i < runsPerBlock; ++i) {
            const auto t0 = Clock::now();
            form.runs().RunSingleJump(SimulatorKind::Moon);
            const auto took = Clock::now() - t0;
            steps = static_cast<double>(
                form.recorder().Latest(SimulatorKind::Moon)->samples->size() - 1);
            (live ? shown : hidden).push_back(Milliseconds(took) * 1000 / steps);
            Settle(20); // the chart drawn anew after the run, outside the timed part
        }
    }
    const auto hiddenStats = StatsOf(hidden), shownStats = StatsOf(shown);
    std::printf("%s: step %.2f us with the diagram hidden, %.2f us with its curves growing\n",
                Platform().c_str(), hiddenStats.median, shownStats.median);
    PrintRow("moving step with the live diagram (Moon run, " + Platform() + ")", "us", shownStats,
             "diagram hidden", hiddenStats);
    PrintNote("live diagram on " + Platform() + ": " +
              std::to_string(100 * (shownStats.median / hiddenStats.median - 1)) +
              " % of the moving step (medians), " +
              std::to_string(100 * (shownStats.min / hiddenStats.min - 1)) + " % (minima)");
    return 0;
}

void RecordLongestJumps(MainWindow& form) {
    form.findChild<QScrollBar*>(QStringLiteral("takeOffSpeed"))->setValue(30);    // 3 m/s
    form.findChild<QScrollBar*>(QStringLiteral("simulationSpeed"))->setValue(10); // 0.0001 s
    form.findChild<QScrollBar*>(QStringLiteral("springConstant"))
        ->setValue(30);                                                     // the softest spring
    form.findChild<QScrollBar*>(QStringLiteral("ropeLength"))->setValue(8); // the longest rope
    for (SimulatorKind kind : velquor::physics::AllKinds)
        form.runs().RunSingleJump(kind);
}

int RunOpen(int repeats) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    form.hide(); // the runs then present nothing, and take a second instead of a minute
    RecordLongestJumps(form);
    form.show();
    WaitExposed(form);
    std::size_t samples = 0;
    for (const auto& r : form.recorder().Records())
        samples += r.samples->size();

    std::vector<double> open, resize;
    const QSize sizes[] = {{960, 720}, {1200, 900}, {700, 520}};
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = Clock::now();
        DiagramWindow diagram(form.recorder(), &form);
        diagram.show();
        WaitExposed(diagram);
        diagram.repaint();
        open.push_back(Milliseconds(Clock::now() - t0));
        Settle(100);
        for (int j = 0; j < 9; ++j) {
            const auto r0 = Clock::now();
            diagram.resize(sizes[(j + 1) % 3]);
            QApplication::processEvents();
            diagram.repaint();
            resize.push_back(Milliseconds(Clock::now() - r0));
        }
    }
    std::printf("%s: %zu samples; open %.1f ms, resize %.1f ms (median)\n", Platform().c_str(),
                samples, StatsOf(open).median, StatsOf(resize).median);
    PrintRow("open the diagram, longest jump in every column (" + Platform() + ")", "ms",
             StatsOf(open), "-", {});
    PrintRow("redraw the diagram on resize, same curves (" + Platform() + ")", "ms",
             StatsOf(resize), "-", {});
    return 0;
}

// An Earth jump at the defaults, handed over as a run hands it over.
void LandEarthJump(velquor::run::JumpRecorder& recorder) {
    recorder.TakeOff(SimulatorKind::Earth, false, {2.4, 0.00125, 327, 60});
    for (int i = 1; i <= 391; ++i) {
        const double t = i * 0.00125;
        recorder.Step(SimulatorKind::Earth, t, 2.4 * t - 9.81 / 2 * t * t, 2.4 - 9.81 * t, -9.81);
    }
    recorder.Land(SimulatorKind::Earth, 0.48875, 0.2935, QStringLiteral("0,49"),
                  QStringLiteral("0,29"));
}

struct LandingCost {
    std::vector<double> landing; // microseconds
    std::vector<double> after;   // milliseconds
};

LandingCost TimeLandings(int rows, int landings) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    for (int i = 0; i < rows; ++i)
        LandEarthJump(form.recorder());
    form.ShowDiagram();
    WaitExposed(*form.diagram());
    Settle(200);
    LandingCost cost;
    for (int i = 0; i < landings; ++i) {
        const auto t0 = Clock::now();
        LandEarthJump(form.recorder());
        const auto t1 = Clock::now();
        QApplication::processEvents();
        form.diagram()->repaint();
        const auto t2 = Clock::now();
        cost.landing.push_back(Milliseconds(t1 - t0) * 1000);
        cost.after.push_back(Milliseconds(t2 - t1));
        Settle(20);
    }
    return cost;
}

int RunLanding(int landings) {
    const LandingCost few = TimeLandings(10, landings);
    const LandingCost many = TimeLandings(10'000, landings);
    std::printf("%s: landing %.1f us with 10 rows, %.1f us with 10,000; then %.1f ms / %.1f ms\n",
                Platform().c_str(), StatsOf(few.landing).median, StatsOf(many.landing).median,
                StatsOf(few.after).median, StatsOf(many.after).median);
    PrintRow("a landing, 10,000 rows in the open table (" + Platform() + ")", "us",
             StatsOf(many.landing), "the same with 10 rows", StatsOf(few.landing));
    PrintRow("the redraw after it, 10,000 rows (" + Platform() + ")", "ms", StatsOf(many.after),
             "the same with 10 rows", StatsOf(few.after));
    return 0;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double StatusMiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    double kib = 0;
    const std::string prefix = std::string(field) + ":";
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0)
            kib = std::atof(line + prefix.size());
    std::fclose(status);
    return kib / 1024;
}

// A joint start of all five, as a user ticks them.
void TickEveryJointStartBox(MainWindow& form) {
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->objectName().endsWith(QStringLiteral("JointStartBox")))
            box->setChecked(true);
}

int RunMemory(int runs) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    TickEveryJointStartBox(form);
    form.ShowDiagram();
    WaitExposed(*form.diagram());
    Settle(200);
    const double before = StatusMiB("VmRSS");
    std::printf("%s: RSS %.1f MiB before the first run\n", Platform().c_str(), before);
    std::fflush(stdout);
    std::vector<double> lastThousand;
    const auto t0 = Clock::now();
    for (int run = 1; run <= runs; ++run) {
        form.StartJointRun();
        QApplication::processEvents();
        if (run > runs - 1000)
            lastThousand.push_back(StatusMiB("VmRSS"));
        if (run % 1000 == 0)
            std::printf("%s: RSS %.1f MiB after %d joint runs (%zu rows, %zu samples), %.0f s\n",
                        Platform().c_str(), StatusMiB("VmRSS"), run,
                        form.recorder().Records().size(), form.recorder().KeptSamples(),
                        Milliseconds(Clock::now() - t0) / 1000);
        std::fflush(stdout);
    }
    const double after = StatusMiB("VmRSS");
    const double peak = StatusMiB("VmHWM");
    std::printf("%s: RSS %.1f MiB after %d joint runs, highest %.1f MiB\n", Platform().c_str(),
                after, runs, peak);
    PrintRow("RSS after " + std::to_string(runs) + " joint runs of five, diagram open (" +
                 Platform() + ")",
             "MiB", Exactly(after), "before the first run", Exactly(before));
    PrintRow("RSS over the last 1,000 of them (" + Platform() + ")", "MiB", StatsOf(lastThousand),
             "before the first run", Exactly(before));
    PrintNote("highest RSS over " + std::to_string(runs) + " joint runs (" + Platform() +
              "): " + std::to_string(peak) + " MiB");
    return 0;
}

int RunRealTimeWithRows(int rows, int runs) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    for (int i = 0; i < rows; ++i)
        LandEarthJump(form.recorder());
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(true);
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->objectName().endsWith(QStringLiteral("JointStartBox")))
            box->setChecked(box->objectName() == QStringLiteral("earthJointStartBox"));
    form.ShowDiagram();
    WaitExposed(*form.diagram());
    Settle(200);
    const auto* missedField = form.findChild<QLineEdit*>(QStringLiteral("computerTime"));
    // The jump as the user sees it: from its result field blanked at the start to the
    // landing written into it.
    Clock::time_point blanked, landed;
    const auto* earthTime = form.findChild<QLineEdit*>(QStringLiteral("earthTime"));
    QObject::connect(earthTime, &QLineEdit::textChanged, [&](const QString& text) {
        (text.trimmed().isEmpty() ? blanked : landed) = Clock::now();
    });
    std::vector<double> jumps, whole;
    int missed = 0;
    for (int run = 0; run < runs; ++run) {
        Settle(50);
        const auto t0 = Clock::now();
        form.StartJointRun();
        const double simulated = form.runs().JointSimulatedTime();
        whole.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / simulated);
        jumps.push_back(std::chrono::duration<double>(landed - blanked).count() / simulated);
        missed += missedField->isVisible() && missedField->text().contains(QStringLiteral("nicht"));
        std::printf("  run %d: jump %.4f, whole run %.4f\n", run + 1, jumps.back(), whole.back());
    }
    const std::string what = "Echtzeit: Earth-only joint run, diagram open over " +
                             std::to_string(rows) + " rows (" + Platform() + ")";
    std::printf("%s: jump / flight time %.4f, whole run %.4f (medians); %d of %d said "
                "\"Echtzeit nicht erreicht\"\n",
                what.c_str(), StatsOf(jumps).median, StatsOf(whole).median, missed, runs);
    PrintRow(what + ", take-off to landing / flight time", "x", StatsOf(jumps), "real time",
             Exactly(1.0));
    PrintRow(what + ", the whole run / flight time", "x", StatsOf(whole), "real time",
             Exactly(1.0));
    PrintNote(what + ": " + std::to_string(missed) + " of " + std::to_string(runs) +
              " runs said \"Echtzeit nicht erreicht\"");
    return 0;
}

// The companions as large as asked, each painted once at that size, then joint runs of all
// five with the diagram growing; the highest RSS is the figure.
int RunCompanions(int width, int height, int runs) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowPastTitle(form);
    TickEveryJointStartBox(form);
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(false); // as fast as may be
    const double before = StatusMiB("VmRSS");
    form.ShowDiagram();
    form.ShowStudy();
    form.ShowExplanation();
    const std::vector<QWidget*> companions{form.diagram(), form.study(), form.explanation()};
    for (QWidget* window : companions) {
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(width, height);
        WaitExposed(*window);
    }
    while (form.study()->IsComputing())
        Settle(50);
    Settle(300);
    const double open = StatusMiB("VmRSS");
    for (int run = 1; run <= runs; ++run) {
        form.StartJointRun();
        QApplication::processEvents();
    }
    for (QWidget* window : companions)
        window->repaint();
    Settle(300);
    const double peak = StatusMiB("VmHWM");
    std::printf("%s: companions %dx%d: RSS %.1f MiB before, %.1f MiB open, highest %.1f MiB "
                "after %d joint runs\n",
                Platform().c_str(), width, height, before, open, peak, runs);
    PrintRow("highest RSS, diagram, study and explanation open at " + std::to_string(width) + "x" +
                 std::to_string(height) + ", " + std::to_string(runs) + " joint runs (" +
                 Platform() + ")",
             "MiB", Exactly(peak), "before they opened", Exactly(before));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = velquor::bench::RunOnOwnXvfbIfAsked(args))
        return *status;
    QApplication app(argc, argv);
    velquor::ui::InstallApplicationLook(); // as the program does before its window
    args.assign(argv + 1, argv + argc);
    const std::string mode = args.empty() ? "record" : args[0];
    auto number = [&](std::size_t i, int fallback) {
        return i < args.size() ? std::stoi(args[i]) : fallback;
    };
    if (mode == "record")
        return RunRecord(number(1, 5), number(2, 4));
    if (mode == "open")
        return RunOpen(number(1, 5));
    if (mode == "landing")
        return RunLanding(number(1, 30));
    if (mode == "memory")
        return RunMemory(number(1, 10'000));
    if (mode == "companions")
        return RunCompanions(number(1, 1920), number(2, 1080), number(3, 1000));
    if (mode == "realtime")
        return RunRealTimeWithRows(number(1, 5000), number(2, 10));
    if (mode == "live")
        return RunLive(number(1, 5), number(2, 5));
    std::fprintf(stderr,
                 "usage: %s [--xvfb] record [runs-per-block] [blocks] | open [repeats] | "
                 "landing [landings] | memory [joint-runs] | companions [width] [height] "
                 "[joint-runs] | realtime [rows] [runs] | "
                 "live [runs-per-block] [blocks]\n",
                 argv[0]);
    return 2;
}
