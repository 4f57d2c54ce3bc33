// The animation's cost on the real window: one moving step, and whole Moon runs.
//
// Nothing here copies the window's code: the program builds velquor::ui::MainWindow as
// main.cpp does, leaves the title screen through enterSimulation, and then makes the same calls
// a run makes (Runs::MoveFigure: two DrawStretchFigure calls and PresentScene) or clicks
// the Moon button itself. The floor of a step is one memcpy of a whole scene frame at the
// window's scale (993 x 500 x 4 bytes at scale 1), measured in the same process, in
// alternating blocks.
//
//   velquor_window_bench [--xvfb] [--fill-screen] step [steps-per-block] [blocks]
//   velquor_window_bench [--xvfb] overlay [steps]
//   velquor_window_bench [--xvfb] moon [repeats] [position ...]
//   velquor_window_bench [--xvfb] realtime [repeats] [slowdown]
//   velquor_window_bench [--xvfb] realtime-limit [repeats]
//   velquor_window_bench [--xvfb] pause [seconds]
//
// Without positions, moon measures the default 125, a few others, and two around the
// real-time position that the default run predicts.
//
// With --xvfb the program starts its own Xvfb, runs itself on it with the xcb platform
// and stops the server again; without it, it uses whatever QT_QPA_PLATFORM says.

#include "Report.h"
#include "XvfbDisplay.h"

#include "app/ScreenFit.h"

#include "physics/Constants.h"
#include "physics/Simulation.h"
#include "physics/SingleJump.h"
#include "physics/SliderScales.h"
#include "run/NumberText.h"
#include "scene/Scene.h"
#include "ui/kit/ApplicationLook.h"
#include "ui/kit/Widgets.h"
#include "ui/stage/Geometry.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using velquor::bench::PrintNote;
using velquor::bench::PrintRow;
using velquor::bench::Stats;
using velquor::bench::StatsOf;
using velquor::physics::SimulationSpeedScale;
using velquor::physics::SimulatorKind;
namespace physics = velquor::physics;
namespace scene = velquor::scene;
using velquor::ui::MainWindow;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Keeps the compiler from dropping a copy whose result nobody reads.
inline void KeepMemory(void* p) {
    asm volatile("" : : "r"(p) : "memory");
}

void Settle(int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The window as main.cpp shows it, past the title screen.
void ShowLikeMain(MainWindow& form) {
    if (QScreen* screen = form.screen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(Qt::WindowMaximized);
    form.show();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline &&
           (form.windowHandle() == nullptr || !form.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    Settle(200);
    form.findChild<QPushButton*>(QStringLiteral("enterSimulation"))->click();
    Settle(200);
}

std::string Platform() {
    return QGuiApplication::platformName().toStdString();
}

// Where a stretched figure at height b can put pixels: its path (Scene.cpp) and the reach
// of the 3-pixel pen, generously rounded.
QRect StretchReach(int x, int b) {
    return QRect(QPoint(x - 40, 317 - b), QPoint(x + 20, 504 - b)).adjusted(-3, -3, 3, 3);
}

// A counterweight jump as a single run drives it, one step at a time.
class CounterweightJumps {
  public:
    explicit CounterweightJumps(MainWindow& form)
        : form_(form), sim_(form.simulation()), scene_(form.scene()),
          parameters_(velquor::physics::SettingsAt(
              {form.CurrentPositions().springConstant, form.CurrentPositions().ropeLength, 0, 0})) {
        Start();
    }

    struct Timing {
        double sim = 0, draw = 0, present = 0;
    };

    // One step as Runs::RunSingleJump makes it; false if the figure did not move (no
    // drawing, nothing to time). A landed jump starts over, outside the timing.
    bool Step(Timing& t) {
        const auto t0 = Clock::now();
        const double previous = sim_.StepJumper(Kind, sim_.TimeStep, parameters_);
        const auto t1 = Clock::now();
        const bool moving = sim_.jumper(Kind).Position != previous;
        if (moving) {
            scene_.DrawStretchFigure(X, HeightAt(previous), scene::White);
            scene_.DrawStretchFigure(X, HeightAt(sim_.jumper(Kind).Position), scene::Black);
        }
        const auto t2 = Clock::now();
        if (moving)
            form_.PresentScene();
        const auto t3 = Clock::now();
        t = {Microseconds(t1 - t0), Microseconds(t2 - t1), Microseconds(t3 - t2)};
        if (sim_.HasLanded(Kind))
            LandAndRestart(previous);
        return moving;
    }

    // The present split into its halves (the queued figures drawn into the picture, then
    // shown), and two other ways of showing the same step for comparison: a repaint
    // of the whole box, which copies the whole picture into the backing store before
    // flushing it, and a repaint of the changed rectangle alone, which flushes only that.
    enum class Showing { AsPresentScene, WholeRepaint, ChangedRepaint };

    bool SplitPresentStep(Showing showing, double& draw, double& show) {
        const double previous = sim_.StepJumper(Kind, sim_.TimeStep, parameters_);
        const bool moving = sim_.jumper(Kind).Position != previous;
        if (moving) {
            const int from = HeightAt(previous), to = HeightAt(sim_.jumper(Kind).Position);
            scene_.DrawStretchFigure(X, from, scene::White);
            scene_.DrawStretchFigure(X, to, scene::Black);
            const auto t0 = Clock::now();
            const QRect changed = scene_.Present();
            const auto t1 = Clock::now();
            switch (showing) {
            case Showing::AsPresentScene:
                form_.findChild<velquor::ui::ScenePaintBox*>(QStringLiteral("scene"))
                    ->showPresented(changed);
                break;
            case Showing::WholeRepaint:
                form_.findChild<velquor::ui::ScenePaintBox*>(QStringLiteral("scene"))->repaint();
                break;
            case Showing::ChangedRepaint:
                form_.findChild<velquor::ui::ScenePaintBox*>(QStringLiteral("scene"))
                    ->repaint(StretchReach(X, from) | StretchReach(X, to));
                break;
            }
            const auto t2 = Clock::now();
            draw = Microseconds(t1 - t0);
            show = Microseconds(t2 - t1);
        }
        if (sim_.HasLanded(Kind))
            LandAndRestart(previous);
        return moving;
    }

    // One step as a single run makes it, with the window system's events it handles, while
    // the jumper is above the picture: with `clock`, the run's clock is given the time,
    // with `mark`, the height mark over his column is drawn, as the run does. Returns the
    // step's time, or a negative number for a step that did not move the figure or had
    // it in view.
    double OverlayStep(bool clock, bool mark) {
        const auto t0 = Clock::now();
        const double previous = sim_.StepJumper(Kind, sim_.TimeStep, parameters_);
        sim_.AddToTotalTime(sim_.TimeStep);
        const int from = HeightAt(previous), to = HeightAt(sim_.jumper(Kind).Position);
        const bool counted =
            from != to && scene::HeadAbovePicture(from) && scene::HeadAbovePicture(to);
        if (from != to) {
            if (mark && scene::HeadAbovePicture(from) && !scene::HeadAbovePicture(to))
                scene_.EraseHeightMark(X);
            scene_.DrawStretchFigure(X, from, scene::White);
            scene_.DrawStretchFigure(X, to, scene::Black);
            if (mark && scene::HeadAbovePicture(to))
                scene_.DrawHeightMark(X, velquor::run::HeightMarkText(to, QStringLiteral(",")));
            form_.PresentScene();
        }
        if (clock)
            form_.ShowSimulatedTime(sim_.TotalTime);
        form_.ProcessWindowSystemEvents();
        const double time = Microseconds(Clock::now() - t0);
        if (sim_.HasLanded(Kind)) {
            scene_.EraseHeightMark(X); // harmless where there is none
            LandAndRestart(previous);
        }
        return counted ? time : -1;
    }

  private:
    static constexpr SimulatorKind Kind = SimulatorKind::Counterweight;
    static constexpr int X = scene::ColumnX(Kind);

    int HeightAt(double position) const {
        return scene::FigureHeight(sim_.HeightAboveFloor(Kind, position));
    }

    void Start() {
        sim_.TakeOffSpeed = physics::takeOffSpeedFor(
            form_.findChild<QScrollBar*>(QStringLiteral("takeOffSpeed"))->value());
        sim_.TimeStep = physics::timeStepFor(
            form_.findChild<QScrollBar*>(QStringLiteral("simulationSpeed"))->value());
        sim_.TotalTime = 0;
        sim_.SetStartState(Kind);
        scene_.DrawCrouchFigure(X, 0, scene::White);
    }

    void LandAndRestart(double previous) {
        const int landed = HeightAt(sim_.jumper(Kind).Position);
        scene_.DrawStretchFigure(X, HeightAt(previous), scene::White);
        scene_.DrawStretchFigure(X, landed, scene::White);
        scene_.DrawCrouchFigure(X, landed, scene::Black);
        form_.PresentScene();
        Start();
    }

    MainWindow& form_;
    physics::Simulation& sim_;
    scene::Scene& scene_;
    const velquor::physics::FixedParameters parameters_;
};

// Which widgets a step's present paints, from a separate untimed pass: an application
// event filter sees every paint event the present sends. The present paints the backing
// store itself, so none is expected; a widget repaint would show up here.
class PaintCounter : public QObject {
  public:
    std::map<std::string, int> counts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++counts[watched->objectName().isEmpty() ? watched->metaObject()->className()
                                                     : watched->objectName().toStdString()];
        return false;
    }
};

void CountPaints(CounterweightJumps& jumps, const std::string& where) {
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    constexpr int Steps = 100;
    for (int i = 0; i < Steps;) {
        CounterweightJumps::Timing t;
        if (jumps.Step(t))
            ++i;
    }
    qApp->removeEventFilter(&counter);
    std::printf("  paint events per moving step%s:", where.c_str());
    for (const auto& [name, count] : counter.counts)
        std::printf(" %s %.2f", name.c_str(), double(count) / Steps);
    std::printf(counter.counts.empty() ? " none\n" : "\n");
}

// What the clock and the height mark add to a moving step: a counterweight jump at 3 m/s,
// whose jumper spends most of his flight above the picture, stepped with and without them
// in turn; only steps that move the figure above the picture count. "Nothing" steps both
// ways alike: it shows what the comparison itself reads.
int RunOverlay(int steps) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    const std::string where = " [" + Platform() + "]";
    auto* takeOffSpeed = form.findChild<QScrollBar*>(QStringLiteral("takeOffSpeed"));
    takeOffSpeed->setValue(takeOffSpeed->maximum()); // 3 m/s
    CounterweightJumps jumps(form);
    form.ShowPlayback(velquor::run::Playback::Running); // the bar as during a run
    struct Variant {
        bool clock, mark;
        const char* name;
    };
    for (const Variant v :
         {Variant{false, false, "nothing"}, Variant{true, true, "clock and height mark"},
          Variant{true, false, "clock"}, Variant{false, true, "height mark"}}) {
        std::vector<double> plain, overlay;
        // Step by step in turn, so that both see the same heights and the same machine.
        for (bool with = false; overlay.size() < std::size_t(steps); with = !with) {
            const double t = jumps.OverlayStep(with && v.clock, with && v.mark);
            if (t >= 0)
                (with ? overlay : plain).push_back(t);
        }
        const Stats base = StatsOf(plain);
        PrintRow(std::string("moving step above the picture with ") + v.name + where, "us",
                 StatsOf(overlay), "the same step without", base);
        std::printf("  %s added %.1f %% to the median moving step%s\n", v.name,
                    100.0 * (StatsOf(overlay).median / base.median - 1.0), where.c_str());
    }

    // The scene's part alone: a figure moved above the picture and drawn, with and
    // without its mark, on a scene of its own.
    scene::Scene alone(qApp->devicePixelRatio());
    alone.DrawRestScene();
    alone.Present();
    constexpr int X = scene::ColumnX(SimulatorKind::Counterweight);
    std::vector<double> drawPlain, drawMarked;
    for (int i = 0; i < steps; ++i) {
        for (auto* times : {&drawPlain, &drawMarked}) {
            {
                const int from = 320 + i % 150, to = from + 1;
                const auto t0 = Clock::now();
                alone.DrawStretchFigure(X, from, scene::White);
                alone.DrawStretchFigure(X, to, scene::Black);
                if (times == &drawMarked)
                    alone.DrawHeightMark(X, velquor::run::HeightMarkText(to, QStringLiteral(",")));
                alone.Present();
                times->push_back(Microseconds(Clock::now() - t0));
            }
        }
    }
    PrintRow("scene: figure moved above the picture, with its height mark", "us",
             StatsOf(drawMarked), "the same without the mark", StatsOf(drawPlain));

    return 0;
}

int RunStep(int stepsPerBlock, int blocks) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    const std::string where = " [" + Platform() + "]";

    // One frame of the scene at the window's scale.
    const QSize frame = form.scene().presented().size();
    QImage from(frame, QImage::Format_RGB32);
    QImage to(frame, QImage::Format_RGB32);
    from.fill(0xFF336699);
    to.fill(0xFFFFFFFF);
    const uchar* source = from.constBits();
    uchar* target = to.bits();
    const std::size_t frameBytes = std::size_t(from.sizeInBytes());

    CounterweightJumps jumps(form);
    std::vector<double> step, sim, draw, present, copy;
    for (int block = 0; block < blocks; ++block) {
        for (int i = 0; i < stepsPerBlock;) {
            CounterweightJumps::Timing t;
            if (jumps.Step(t)) {
                step.push_back(t.sim + t.draw + t.present);
                sim.push_back(t.sim);
                draw.push_back(t.draw);
                present.push_back(t.present);
                ++i;
            }
        }
        // A run without events still leaves some queued (the window system's replies);
        // handling them here keeps them out of both timings.
        QApplication::processEvents();
        for (int i = 0; i < stepsPerBlock; ++i) {
            const auto t0 = Clock::now();
            std::memcpy(target, source, frameBytes);
            KeepMemory(target);
            copy.push_back(Microseconds(Clock::now() - t0));
        }
    }
    const Stats floor = StatsOf(copy);
    const std::string floorName =
        "memcpy " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + "x4";
    PrintRow("moving step: StepJumper + 2 draws + PresentScene" + where, "us", StatsOf(step),
             floorName, floor);
    PrintRow("  part: StepJumper Counterweight" + where, "us", StatsOf(sim), floorName, floor);
    PrintRow("  part: 2x DrawStretchFigure (queued)" + where, "us", StatsOf(draw), floorName,
             floor);
    PrintRow("  part: PresentScene" + where, "us", StatsOf(present), floorName, floor);

    // The present in its two halves, what the Moon run adds per step by handling events,
    // and the other ways of showing a step; each from a pass of its own, so that the
    // first stays a plain sequence of steps.
    using Showing = CounterweightJumps::Showing;
    const int splitSteps = stepsPerBlock * blocks / 2;
    std::vector<double> drawing, shown, events, windowSystemEvents;
    for (int i = 0; i < splitSteps;) {
        double c = 0, r = 0;
        if (jumps.SplitPresentStep(Showing::AsPresentScene, c, r)) {
            drawing.push_back(c);
            shown.push_back(r);
            const auto t0 = Clock::now();
            form.ProcessEvents();
            const auto t1 = Clock::now();
            form.ProcessWindowSystemEvents();
            events.push_back(Microseconds(t1 - t0));
            windowSystemEvents.push_back(Microseconds(Clock::now() - t1));
            ++i;
        }
    }
    PrintRow("    present: Scene::Present (draws the two figures)" + where, "us", StatsOf(drawing),
             floorName, floor);
    PrintRow("    present: showPresented (changed part painted and flushed)" + where, "us",
             StatsOf(shown), floorName, floor);
    PrintRow("  Moon-run extra: ProcessEvents per step" + where, "us", StatsOf(events), floorName,
             floor);
    PrintRow("  other single runs' extra: ProcessWindowSystemEvents per step" + where, "us",
             StatsOf(windowSystemEvents), floorName, floor);

    auto timeShowing = [&](Showing showing) {
        std::vector<double> times;
        for (int i = 0; i < splitSteps;) {
            double c = 0, r = 0;
            if (jumps.SplitPresentStep(showing, c, r)) {
                times.push_back(r);
                ++i;
            }
        }
        return StatsOf(times);
    };
    PrintRow("    compare: repaint() of the whole box" + where, "us",
             timeShowing(Showing::WholeRepaint), floorName, floor);
    PrintRow("    compare: repaint() of the changed part only" + where, "us",
             timeShowing(Showing::ChangedRepaint), floorName, floor);

    CountPaints(jumps, where);

    double sum = 0;
    for (double v : step)
        sum += v;
    std::printf("  moving step mean %.1f us (median %.1f us)%s\n", sum / double(step.size()),
                StatsOf(step).median, where.c_str());
    return 0;
}

// "Computerzeit für Mondsprung: 2,345 s" -> 2.345; the separator follows the locale.
double SecondsIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("([0-9]+)[.,]?([0-9]*)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return NAN;
    return (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble();
}

struct MoonResult {
    int position = 0;
    double steps = 0;
    Stats wall;
};

// Clicks MOND `repeats` times at the slider position and reports the computer time.
MoonResult MeasureMoon(MainWindow& form, int position, int repeats) {
    form.findChild<QScrollBar*>(QStringLiteral("simulationSpeed"))->setValue(position);
    std::vector<double> wall, shown;
    double flight = NAN;
    for (int r = 0; r < repeats; ++r) {
        Settle(50);
        const auto t0 = Clock::now();
        form.findChild<QPushButton*>(QStringLiteral("moonStart"))
            ->click(); // the whole run happens inside the handler
        wall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        shown.push_back(
            SecondsIn(form.findChild<QLineEdit*>(QStringLiteral("computerTime"))->text()));
        flight = SecondsIn(form.findChild<QLineEdit*>(QStringLiteral("moonTime"))->text());
    }
    const Stats s = StatsOf(wall);
    const double steps = std::round(flight / physics::timeStepFor(position));
    std::printf("  simulationSpeed %3d: wall %.3f s (min %.3f max %.3f), computerTime %.3f s, "
                "moonTime %.3f s, %.1f us per step\n",
                position, s.median, s.min, s.max, StatsOf(shown).median, flight,
                1e6 * s.median / steps);
    std::fflush(stdout);
    return {position, steps, s};
}

// Without positions: the default 125, a few across the slider's range, and then two
// around where the default run's cost per step predicts real time.
int RunMoon(int repeats, std::vector<int> positions) {
    constexpr double FlightTime = 2.935; // 2 x 2.4 m/s / 1.635 m/s^2
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    const std::string where = " [" + Platform() + "]";

    std::vector<MoonResult> results;
    auto measured = [&](int p) {
        for (const MoonResult& r : results)
            if (r.position == p)
                return true;
        return false;
    };
    const bool automatic = positions.empty();
    if (automatic)
        positions = {SimulationSpeedScale.start, SimulationSpeedScale.maximum, 80, 40};
    for (int p : positions)
        if (!measured(p))
            results.push_back(MeasureMoon(form, p, repeats));
    if (automatic) {
        // Computer time ~ steps x cost = (FlightTime / (p / 1e5)) x cost; equal to
        // FlightTime where p = 1e5 x cost (cost in seconds per step).
        const double costPerStep = results.front().wall.median /
                                   (FlightTime / physics::timeStepFor(SimulationSpeedScale.start));
        const double predicted = costPerStep * physics::TimeStepPerPosition;
        for (double f : {1 / 1.15, 1.15}) {
            const int p = std::clamp(int(std::lround(predicted * f)), SimulationSpeedScale.minimum,
                                     SimulationSpeedScale.maximum);
            if (!measured(p))
                results.push_back(MeasureMoon(form, p, repeats));
        }
    }
    std::sort(results.begin(), results.end(),
              [](const MoonResult& a, const MoonResult& b) { return a.position < b.position; });
    for (const MoonResult& r : results) {
        char label[160];
        std::snprintf(label, sizeof label, "Moon run, simulationSpeed %d (%.0f steps)", r.position,
                      r.steps);
        PrintRow(label + where, "s", r.wall, "flight time 2.935 s",
                 velquor::bench::Exactly(FlightTime));
    }

    // Computer time falls about as 1/position (fewer, larger steps), so the crossing is
    // interpolated on log-log axes between the two positions that bracket it.
    std::string verdict;
    for (std::size_t i = 1; i < results.size(); ++i) {
        const double a = results[i - 1].wall.median, b = results[i].wall.median;
        if ((a - FlightTime) * (b - FlightTime) <= 0 && a != b) {
            const double lp0 = std::log(results[i - 1].position);
            const double lp1 = std::log(results[i].position);
            const double f = (std::log(FlightTime) - std::log(a)) / (std::log(b) - std::log(a));
            char text[200];
            std::snprintf(text, sizeof text,
                          "real-time position: computer time = flight time 2.935 s at "
                          "simulationSpeed = %.0f (interpolated between %d and %d)%s",
                          std::exp(lp0 + f * (lp1 - lp0)), results[i - 1].position,
                          results[i].position, where.c_str());
            verdict = text;
            break;
        }
    }
    if (verdict.empty() && !results.empty()) {
        // Outside the measured range: extrapolate from the nearer end with time ~ 1/pos.
        const MoonResult& end =
            results.back().wall.median > FlightTime ? results.back() : results.front();
        char text[200];
        std::snprintf(text, sizeof text,
                      "real-time position: not within the measured positions; extrapolated "
                      "simulationSpeed = %.0f (the slider ends at 10 and 250)%s",
                      end.position * end.wall.median / FlightTime, where.c_str());
        verdict = text;
    }
    PrintNote(verdict);
    return 0;
}

// "Echtzeit" ticked: how long whole runs take on the wall clock against the simulated time
// they cover, and how much of a core the waiting costs.
struct PacedRun {
    const char* name;
    std::function<void(MainWindow&)> start;
    std::function<double(MainWindow&)> simulated;
};

double ProcessCpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Paced runs at the tempo 1 : `slowdown` ("Zeitlupe" for 2, 5 and 10): wall time against
// simulated time times the slowdown.
int RunRealTime(int repeats, int slowdown) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    auto* tempo = form.findChild<QComboBox*>(QStringLiteral("tempo"));
    const int tempoIndex = tempo->findData(slowdown);
    if (tempoIndex < 0) {
        std::fprintf(stderr, "no tempo 1 : %d\n", slowdown);
        return 2;
    }
    tempo->setCurrentIndex(tempoIndex);
    const std::string where = " [" + Platform() + ", scale " +
                              std::to_string(form.devicePixelRatio()).substr(0, 3) +
                              ", tempo 1 : " + std::to_string(slowdown) + "]";
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(true);
    const auto singleTime = [](MainWindow& f) { return f.simulation().TotalTime; };
    const std::vector<PacedRun> runs = {
        {"Moon",
         [](MainWindow& f) { f.findChild<QPushButton*>(QStringLiteral("moonStart"))->click(); },
         singleTime},
        {"Earth",
         [](MainWindow& f) { f.findChild<QPushButton*>(QStringLiteral("earthStart"))->click(); },
         singleTime},
        {"Counterweight",
         [](MainWindow& f) {
             f.findChild<QPushButton*>(QStringLiteral("counterweightStart"))->click();
         },
         singleTime},
        {"joint run of all five",
         [](MainWindow& f) {
             for (QCheckBox* box :
                  {f.findChild<QCheckBox*>(QStringLiteral("earthJointStartBox")),
                   f.findChild<QCheckBox*>(QStringLiteral("moonJointStartBox")),
                   f.findChild<QCheckBox*>(QStringLiteral("springJointStartBox")),
                   f.findChild<QCheckBox*>(QStringLiteral("counterweightJointStartBox")),
                   f.findChild<QCheckBox*>(QStringLiteral("ropeJointStartBox"))})
                 box->setChecked(true);
             f.findChild<QPushButton*>(QStringLiteral("jointStart"))->click();
         },
         [](MainWindow& f) { return f.runs().JointSimulatedTime(); }},
    };
    for (const PacedRun& run : runs) {
        std::vector<double> ratios, cpu, computerTime;
        double simulated = 0;
        for (int r = 0; r < repeats; ++r) {
            Settle(50);
            const double cpu0 = ProcessCpuSeconds();
            const auto t0 = Clock::now();
            run.start(form);
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            simulated = run.simulated(form);
            ratios.push_back(wall / (simulated * slowdown));
            cpu.push_back((ProcessCpuSeconds() - cpu0) / wall);
            if (std::string(run.name) == "Moon")
                computerTime.push_back(
                    SecondsIn(form.findChild<QLineEdit*>(QStringLiteral("computerTime"))->text()) /
                    (simulated * slowdown));
        }
        PrintRow(std::string("Echtzeit: ") + run.name + " wall / simulated time" + where, "x",
                 StatsOf(ratios), "real time", velquor::bench::Exactly(1.0));
        PrintRow(std::string("Echtzeit: ") + run.name + " CPU of the program, cores" + where,
                 "cores", StatsOf(cpu), "one core", velquor::bench::Exactly(1.0));
        if (!computerTime.empty())
            PrintRow("Echtzeit: Moon \"Computerzeit\" / flight time" + where, "x",
                     StatsOf(computerTime), "real time", velquor::bench::Exactly(1.0));
        std::printf("  %s: simulated %.4f s\n", run.name, simulated);
    }
    return 0;
}

// The smallest time step at which paced Moon jumps keep to the wall clock: the slider's
// positions searched by halves (a larger step costs the run less per simulated second),
// `repeats` jumps at each, for the first at which at least 9 in 10 end within 2 % of their
// flight time. Run it once on an idle machine and once with a core kept busy.
int RunRealTimeLimit(int repeats) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    // VELQUOR_BENCH_LOAD says what else the machine was given to do.
    const QString load = qEnvironmentVariable("VELQUOR_BENCH_LOAD", QStringLiteral("idle"));
    const std::string where = " [" + Platform() + ", scale " +
                              std::to_string(form.devicePixelRatio()).substr(0, 4) + ", " +
                              load.toStdString() + "]";
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(true);
    auto* speed = form.findChild<QScrollBar*>(QStringLiteral("simulationSpeed"));
    auto* moon = form.findChild<QPushButton*>(QStringLiteral("moonStart"));
    std::map<int, std::vector<double>> tried;
    const auto keeps = [&](int position) {
        speed->setValue(position);
        std::vector<double>& ratios = tried[position];
        int within = 0;
        for (int r = 0; r < repeats; ++r) {
            Settle(50);
            const auto t0 = Clock::now();
            moon->click();
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            ratios.push_back(wall / form.simulation().TotalTime);
            within += ratios.back() <= 1.02 ? 1 : 0;
        }
        std::printf("  position %d (time step %.2f ms): %d of %d within 2 %%\n", position,
                    physics::timeStepFor(position) * 1000, within, repeats);
        return within * 10 >= repeats * 9;
    };
    int low = speed->minimum(), high = physics::SimulationSpeedScale.start;
    if (keeps(low)) {
        high = low;
    } else {
        if (!keeps(high)) {
            std::printf("  not even the start position keeps within 2 %%%s\n", where.c_str());
            return 1;
        }
        while (high - low > 1) { // low fails, high keeps
            const int middle = (low + high) / 2;
            (keeps(middle) ? high : low) = middle;
        }
    }
    PrintRow("Echtzeit: smallest time step keeping Moon jumps within 2 %, ms" + where, "ms",
             velquor::bench::Exactly(physics::timeStepFor(high) * 1000),
             "smallest time step of the slider, ms",
             velquor::bench::Exactly(physics::timeStepFor(speed->minimum()) * 1000));
    PrintRow("  Echtzeit: Moon wall / simulated time there" + where, "x", StatsOf(tried[high]),
             "real time", velquor::bench::Exactly(1.0));
    return 0;
}

// A paced Moon jump paused a moment after its take-off: the program's CPU time over
// `seconds` of the pause, against the same time with the window idle between runs.
int RunPause(int seconds) {
    velquor::run::Model model(qApp->devicePixelRatio());
    MainWindow form(model);
    ShowLikeMain(form);
    const std::string where = " [" + Platform() + "]";
    form.findChild<QCheckBox*>(QStringLiteral("realTime"))->setChecked(true);
    auto* pause = form.findChild<QPushButton*>(QStringLiteral("pause"));

    // Waits as the window waits for the user: in an event loop, for `seconds`.
    const auto cpuWaiting = [seconds] {
        const double cpu0 = ProcessCpuSeconds();
        QEventLoop wait;
        QTimer::singleShot(seconds * 1000, &wait, &QEventLoop::quit);
        wait.exec();
        return ProcessCpuSeconds() - cpu0;
    };
    const double idle = cpuWaiting();
    double paused = -1;
    QString clockWhilePaused, clockAfterwards;
    QTimer::singleShot(500, &form, [&] {
        pause->click();
        // The run now waits in its own event loop; this timer fires inside it.
        QTimer::singleShot(0, &form, [&] {
            const QString before = form.findChild<QLabel*>(QStringLiteral("simulatedTime"))->text();
            paused = cpuWaiting();
            clockWhilePaused =
                before == form.findChild<QLabel*>(QStringLiteral("simulatedTime"))->text()
                    ? before
                    : QStringLiteral("moved");
            pause->click();
        });
    });
    form.findChild<QPushButton*>(QStringLiteral("moonStart"))->click();
    clockAfterwards = form.findChild<QLineEdit*>(QStringLiteral("moonTime"))->text();
    PrintRow("CPU while a Moon jump is paused, over " + std::to_string(seconds) + " s" + where,
             "ms", velquor::bench::Exactly(paused * 1000), "the idle window, same time",
             velquor::bench::Exactly(idle * 1000));
    std::printf("  clock while paused: %s; Moon flight time afterwards: %s\n",
                clockWhilePaused.toStdString().c_str(), clockAfterwards.toStdString().c_str());
    return paused >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = velquor::bench::RunOnOwnXvfbIfAsked(args))
        return *status;

    // --fill-screen scales the window up to the screen, as the program's option does.
    if (!args.empty() && args.front() == "--fill-screen") {
        args.erase(args.begin());
        velquor::app::ApplyScreenFit(velquor::ui::geometry::LayoutArea,
                                     velquor::app::ScreenUse::Fill);
    }
    QApplication app(argc, argv);
    velquor::ui::InstallApplicationLook(); // as the program does before its window
    // Qt removed its own options; what is left are ours.
    args.assign(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--fill-screen")
        args.erase(args.begin());
    const std::string mode = args.empty() ? "step" : args[0];
    auto number = [&](std::size_t i, int fallback) {
        return i < args.size() ? std::stoi(args[i]) : fallback;
    };
    if (mode == "step")
        return RunStep(number(1, 1000), number(2, 4));
    if (mode == "overlay")
        return RunOverlay(number(1, 2000));
    if (mode == "realtime")
        return RunRealTime(number(1, 3), number(2, 1));
    if (mode == "realtime-limit")
        return RunRealTimeLimit(number(1, 10));
    if (mode == "pause")
        return RunPause(number(1, 10));
    if (mode == "moon") {
        std::vector<int> positions;
        for (std::size_t i = 2; i < args.size(); ++i)
            positions.push_back(std::stoi(args[i]));
        return RunMoon(number(1, 3), positions);
    }
    std::fprintf(stderr,
                 "usage: %s [--xvfb] step [steps-per-block] [blocks] | overlay "
                 "[steps] | moon [repeats] [position ...] | realtime "
                 "[repeats] [slowdown] | realtime-limit [repeats] | pause [seconds]\n",
                 argv[0]);
    return 2;
}
