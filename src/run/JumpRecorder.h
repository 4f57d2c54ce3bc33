#pragma once
// What the runs leave behind for the diagram and the table of runs: every finished jump
// with its settings, the result texts as the fields show them, and the height, velocity
// and acceleration after every step. The runs hand over values they compute anyway;
// nothing here simulates.
//
// Memory: a jump in flight and the last jump of each column always keep their samples
// (the longest jump, Counterweight at 3 m/s and the smallest step, has 67,279 samples of
// 32 bytes, about 2.2 MB). Older jumps keep theirs while all kept samples together stay
// within the sample budget, which is set in bytes and counted in samples: by default
// 16 MiB, 2^19 samples; beyond it the oldest rows lose their curve but keep settings and
// results, about 200 bytes a row. The table keeps the last MaxRecords jumps; older rows
// are dropped whole, but for a column's last jump, which is kept aside for the diagram.
//
// Time: a landing costs the same however many rows there are; nothing here walks the rows.

#include "physics/Simulation.h"

#include <QObject>
#include <QString>

#include <array>
#include <climits>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace velquor::run {

using physics::SimulatorKind;

// One moment of a jump: simulated time since the take-off, and the jumper's height above
// the floor with its rate of change and the rate of that, as the step computed them. All
// three are along the same coordinate, counted upwards from the floor: the height for
// Earth, Moon, counterweight and spring, the distance along the rope's swing for the rope
// (Simulation::HeightAboveFloor). The acceleration is the one the step moved with, which
// the step rule evaluates where the step began.
//
// The first sample is the take-off at time 0: height 0, the take-off speed, and the first
// step's acceleration, which is the model's acceleration at the take-off position. (Before
// the first step the simulation holds no acceleration of this jump; the first step is the
// one that evaluates it there, so it is taken from there rather than computed again.)
struct JumpSample {
    double time = 0;         // s
    double height = 0;       // m
    double velocity = 0;     // m/s, upwards positive
    double acceleration = 0; // m/s², upwards positive
};
static_assert(sizeof(JumpSample) == 32, "the memory figures above count 32 bytes a sample");

using JumpSamples = std::vector<JumpSample>;

// The settings a jump was computed with.
struct JumpSettings {
    double takeOffSpeed = 0;   // m/s
    double timeStep = 0;       // s: the single step, or the joint run's step
    double springConstant = 0; // N/m, meaningful for the spring; whole, as its slider sets it
    double ropeLength = 0;     // m, meaningful for the rope
};

struct JumpRecord {
    int number = 0; // 1 for the first jump that landed since the program started
    SimulatorKind kind = SimulatorKind::Earth;
    bool joint = false;
    JumpSettings settings;
    double flightTime = 0; // s, the value the time field was formatted from
    double height = 0;     // m, the value the height field was formatted from
    QString timeText;      // the texts written into the result fields
    QString heightText;
    // Null once the sample budget has dropped it (never for the last jump of a column).
    std::shared_ptr<const JumpSamples> samples;
};

// Oldest first; the numbers of the rows follow each other without a gap.
using JumpRecords = std::deque<JumpRecord>;

// A QObject for its one notification: the table, the Moon-share tooltips and the keeping
// of unsaved rows each follow the rows on their own.
class JumpRecorder : public QObject {
    Q_OBJECT
  public:
    // 16 MiB of samples.
    static constexpr std::size_t DefaultSampleBudget = (std::size_t{16} << 20) / sizeof(JumpSample);
    // The most rows the table of runs keeps: the newest jumps.
    static constexpr std::size_t MaxRecords = 10'000;
    // The highest number a row may have: the number after it still fits an int. When a
    // landing would need a higher one, the jumps are numbered anew from 1 (oldest first,
    // the order and everything else kept), so that a number never overflows and every
    // series written can be read again.
    static constexpr int LastNumber = INT_MAX - 1;

    explicit JumpRecorder(std::size_t sampleBudget = DefaultSampleBudget)
        : sampleBudget_(sampleBudget) {}

    // ---- Called by the runs ----
    // A new jump of `kind` takes off at settings.takeOffSpeed; an unfinished one of the same
    // kind is dropped. Records the take-off sample at time 0; the first Step gives it its
    // acceleration.
    void TakeOff(SimulatorKind kind, bool joint, const JumpSettings& settings);
    // After a step of a jump in flight, with the time after it and the jumper's state it
    // left (see JumpSample); ignored for a kind that is not in flight (a joint run keeps
    // stepping jumpers that have landed). A caller that only draws a height curve may
    // leave out velocity and acceleration.
    void Step(SimulatorKind kind, double time, double height, double velocity = 0,
              double acceleration = 0);
    // The landing, with the values and the texts written into the result fields. Ignored
    // for a kind that is not in flight. The recorded flight ends at `flightTime`: samples
    // after it go. (The joint run does not count the step that finds its jumper on the
    // floor into the flight time, so that step's sample lies one step beyond it.)
    void Land(SimulatorKind kind, double flightTime, double height, const QString& timeText,
              const QString& heightText);
    // A joint run starts. If the previous one never ended (it was restarted), its jumps,
    // landed or not, are taken back: their results were blanked.
    void BeginJointRun();
    void EndJointRun();

    // ---- Called when a saved series is loaded (LoadSeries) ----
    // Replaces everything the recorder holds with `records`, oldest first as Records()
    // gives them: the rows shown before go, and a jump in flight or a joint run that has
    // not ended is forgotten (its later steps and landings are ignored). Call it between
    // runs.
    // The rows keep their numbers when these follow each other without a gap, as in a
    // file LoadSeries accepts; otherwise they are numbered on from the first row's number
    // (at least 1; numbered anew from 1 where they would pass LastNumber). The next
    // landing gets the number after the last row, and the jumps before the first row count
    // as dropped. The rows are then taken as if they had just
    // landed in this order: beyond MaxRecords the oldest go (a column's last jump is kept
    // aside, as after landings), and beyond the sample budget the oldest curves go. The
    // last row of each simulator must come with its samples, as in Records(). Announces
    // one change.
    void Restore(JumpRecords records);
    // The same with `older` (a series of an earlier session) put before the rows held
    // now, which keep their order, curves and kinds' last jumps: none of them is lost,
    // but as landings would drop them (beyond MaxRecords, beyond the sample budget).
    void RestoreBefore(JumpRecords older);

    // ---- Read by the diagram ----
    // The last MaxRecords finished jumps, oldest first.
    const JumpRecords& Records() const { return records_; }
    // How many older jumps were dropped from Records().
    std::size_t DroppedRecords() const { return dropped_; }
    // The finished jump of that number, or nothing.
    const JumpRecord* Find(int number) const;
    // The last finished jump of a column, or nothing; kept even when its row was dropped.
    const JumpRecord* Latest(SimulatorKind kind) const;
    // The samples so far of a jump in flight, or nothing: what a live diagram draws.
    const JumpSamples* InFlight(SimulatorKind kind) const;
    // Samples held by all finished jumps together.
    std::size_t KeptSamples() const { return keptSamples_; }

  signals:
    // After every change of Records() (a landing, a restart taking jumps back, a series
    // restored).
    void changed();

  private:
    struct Flight {
        bool joint = false;
        JumpSettings settings;
        JumpSamples samples;
    };

    JumpRecord* At(int number);
    int TakeNextNumber();
    void NumberAfresh();
    bool IsProtected(const JumpRecord& record) const;
    void DropCurve(JumpRecord& record);
    void DropOldestRows();
    void ReleaseKeptAside();
    void KeepWithinBudget();
    void Notify();

    std::array<std::optional<Flight>, physics::SimulatorCount> flights_;
    JumpRecords records_;
    std::size_t dropped_ = 0;
    // Each column's last jump by its number, 0 for none.
    std::array<int, physics::SimulatorCount> latest_{};
    // A column's last jump (or the one a joint run may restore) whose row was dropped.
    std::array<std::optional<JumpRecord>, physics::SimulatorCount> keptAside_;
    std::size_t sampleBudget_;
    std::size_t keptSamples_ = 0;
    // The budget drops curves oldest first: rows older than this number have none left,
    // but for the protected rows passed over on the way, which are tried again first.
    int oldestWithCurve_ = 1;
    std::vector<int> passedOver_;
    bool jointOpen_ = false;
    int jointFirstNumber_ = 1;
    std::array<int, physics::SimulatorCount> latestBeforeJoint_{};
    int nextNumber_ = 1;
};

} // namespace velquor::run
