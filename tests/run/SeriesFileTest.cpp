// A series of runs kept in one file: what is saved reads back bit for bit, a damaged or
// foreign file gives its message and no rows at all, and the recorder takes a loaded
// series over with its rules for numbers, rows and curves.

#include "FakeHost.h"
#include "FullDisk.h"

#include "physics/SliderScales.h"
#include "run/JumpRecorder.h"
#include "run/KeptSeries.h"
#include "run/SeriesFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace velquor::testing;
using velquor::physics::AllKinds;
using velquor::physics::SliderPositions;
using velquor::run::JumpRecord;
using velquor::run::JumpRecorder;
using velquor::run::JumpRecords;
using velquor::run::JumpSample;
using velquor::run::JumpSamples;
using velquor::run::JumpSettings;
using velquor::run::LoadSeries;
using velquor::run::SeriesJson;
using velquor::run::SeriesLoad;

namespace {

// Compares doubles by their bits rather than with ==, so 0.0 and -0.0 count as different here
// although == calls them equal; a round trip that lost the sign of zero would fail.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The first difference between two lists of rows, every double compared bit for bit.
::testing::AssertionResult SameRows(const JumpRecords& expected, const JumpRecords& actual) {
    // Sizes are checked first so the index loop below stays inside both lists; a mismatch reports
    // both counts, for example "10 rows vs 9".
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " rows vs " << actual.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const JumpRecord& a = expected[i];
        const JumpRecord& b = actual[i];
        // Builds the failure text with the row's position and its number; only the first field
        // that differs is reported, because each check returns at once.
        const auto differ = [&](const char* what) {
            return ::testing::AssertionFailure()
                   << "row " << i << " (number " << a.number << "): " << what << " differs";
        };
        if (a.number != b.number)
            return differ("number");
        if (a.kind != b.kind)
            return differ("simulator");
        if (a.joint != b.joint)
            return differ("joint");
        // Doubles go through Bits, so a take-off speed read back as 2.4000000000000004 instead of
        // 2.4, or -0.0 instead of 0.0, counts as a difference.
        if (Bits(a.settings.takeOffSpeed) != Bits(b.settings.takeOffSpeed))
            return differ("take-off speed");
        if (Bits(a.settings.timeStep) != Bits(b.settings.timeStep))
            return differ("time step");
        // The spring constant is compared by value, not by bits; the file keeps it as a JSON
        // integer.
        if (a.settings.springConstant != b.settings.springConstant)
            return differ("spring constant");
        if (Bits(a.settings.ropeLength) != Bits(b.settings.ropeLength))
            return differ("rope length");
        if (Bits(a.flightTime) != Bits(b.flightTime))
            return differ("flight time");
        if (Bits(a.height) != Bits(b.height))
            return differ("height");
        if (a.timeText != b.timeText)
            return differ("time text");
        if (a.heightText != b.heightText)
            return differ("height text");
        // Whether a row has a curve must match first; one row with samples and one without is a
        // difference even before any sample is looked at.
        if ((a.samples == nullptr) != (b.samples == nullptr))
            return differ("having samples");
        // Both rows are without samples, so this row is equal and the loop goes on to the next
        // one.
        if (!a.samples)
            continue;
        if (a.samples->size() != b.samples->size())
            return differ("sample count");
        for (std::size_t n = 0; n < a.samples->size(); ++n) {
            const JumpSample& x = (*a.samples)[n];
            const JumpSample& y = (*b.samples)[n];
            // All four columns of a sample are compared by bits; hexfloat prints every bit of both
            // samples, so values that share a short decimal text still show where they differ.
            if (Bits(x.time) != Bits(y.time) || Bits(x.height) != Bits(y.height) ||
                Bits(x.velocity) != Bits(y.velocity) ||
                Bits(x.acceleration) != Bits(y.acceleration)) {
                return differ("sample")
                       << " at " << n << ": " << std::hexfloat << x.time << ' ' << x.height << ' '
                       << x.velocity << ' ' << x.acceleration << " vs " << y.time << ' ' << y.height
                       << ' ' << y.velocity << ' ' << y.acceleration;
            }
        }
    }
    // Reached only when every row and every sample matched.
    return ::testing::AssertionSuccess();
}

// A row made by hand, with its samples.
JumpRecord Row(int number, SimulatorKind kind, JumpSamples samples, bool joint = false) {
    // A default row whose fields are then set by hand; every field that SameRows compares is given
    // a value here.
    JumpRecord row;
    row.number = number;
    row.kind = kind;
    row.joint = joint;
    // Fixed settings in the order take-off speed, time step, spring constant, rope length, as
    // VersionOneReads maps them from the file's keys.
    row.settings = {2.4, 0.00125, 327, 60};
    // The flight time is the last sample's time: samples ending at 0.01 give 0.01; an empty list
    // gives 0.
    row.flightTime = samples.empty() ? 0 : samples.back().time;
    row.height = 0.29;
    row.timeText = QStringLiteral("0,49");
    row.heightText = QStringLiteral("0,29");
    // The samples are moved into a shared pointer to const; RestoredSeries later checks that the
    // recorder keeps this very pointer rather than a copy.
    row.samples = std::make_shared<const JumpSamples>(std::move(samples));
    return row;
}

// Jumps landed on a recorder as a run hands them over: the take-off and three steps.
void LandJump(JumpRecorder& recorder, SimulatorKind kind, bool joint, double takeOffSpeed) {
    // Each step is 0.0025 s, so the three steps record at 0.0025, 0.005 and 0.0075 s; with the
    // take-off that makes the four samples the good file's comment lists.
    constexpr double Step = 0.0025;
    // Take-off with spring constant 120 and rope length 30 and the given speed; TakeOff must come
    // before Step and Land for this kind.
    recorder.TakeOff(kind, joint, {takeOffSpeed, Step, 120, 30});
    for (int step = 1; step <= 3; ++step)
        recorder.Step(kind, step * Step, 0.1 * step, takeOffSpeed - step, -1.62);
    // Landing at the last step's time, 0.0075 s, and height 0.3, with the result texts the fields
    // would show.
    recorder.Land(kind, 3 * Step, 0.3, QStringLiteral("0,01"), QStringLiteral("0,30"));
}

// ---- Real runs ----------------------------------------------------------------------------

struct RunsCase {
    // Names the case in gtest output and in the instantiated test's name.
    const char* name;
    // Slider positions, applied to the bench before any run starts.
    SliderPositions sliders;
    // The budget for the whole recorder, in samples.
    std::size_t budget;         // the recorder's sample budget
    // How many of the ten rows still carry a curve once the joint run and the five single runs are
    // done.
    std::size_t rowsWithCurves; // of the ten rows after the runs
};

// Prints the case by its name instead of its bytes when gtest reports a failure.
void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

// Parameterized over RunsCase; each case runs the same joint and single runs under its own sliders
// and budget.
class SeriesOfRuns : public ::testing::TestWithParam<RunsCase> {};

// All five in a joint run and then every simulator alone, saved, loaded and handed to a
// fresh recorder: the same rows, bit for bit, and the same file written again.
TEST_P(SeriesOfRuns, ReadsBackAndRestoresBitForBit) {
    // The case for this instantiation, read once and used throughout.
    const RunsCase& c = GetParam();
    // The recorder is given the case's budget; a small one makes landings drop older curves.
    JumpRecorder recorder(c.budget);
    RunBench bench;
    // From here on the runs hand every take-off, step and landing to this recorder.
    bench.runs.SetRecorder(&recorder);
    // Each slider is set before the runs, so every recorded row carries these settings.
    bench.settings.SetPosition(Slider::SpringConstant, c.sliders.springConstant);
    bench.settings.SetPosition(Slider::RopeLength, c.sliders.ropeLength);
    bench.settings.SetPosition(Slider::TakeOffSpeed, c.sliders.takeOffSpeed);
    bench.settings.SetPosition(Slider::SimulationSpeed, c.sliders.simulationSpeed);
    // Selecting all five makes the joint run below take all of them off together.
    bench.host.SelectOnly(std::vector<SimulatorKind>(AllKinds.begin(), AllKinds.end()));
    // The joint run comes first, so rows 0 to 4 are joint and rows 5 to 9 are single runs.
    bench.runs.StartJointRun();
    for (SimulatorKind kind : AllKinds)
        bench.runs.RunSingleJump(kind);

    const JumpRecords& records = recorder.Records();
    // Five joint rows plus five single rows: 2 * 5 = 10.
    ASSERT_EQ(records.size(), 2 * AllKinds.size());
    std::size_t withCurves = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const JumpRecord& r = records[i];
        // Joint exactly for the first AllKinds.size() rows, as the order of the runs above makes
        // them.
        EXPECT_EQ(r.joint, i < AllKinds.size());
        // The recorded take-off speed is the slider position converted by takeOffSpeedFor, not the
        // position itself.
        EXPECT_EQ(r.settings.takeOffSpeed,
                  velquor::physics::takeOffSpeedFor(c.sliders.takeOffSpeed));
        EXPECT_EQ(r.settings.springConstant, c.sliders.springConstant);
        // Counts rows whose curve the budget left in place.
        withCurves += r.samples ? 1 : 0;
    }
    EXPECT_EQ(withCurves, c.rowsWithCurves);

    // Writes the rows to bytes and reads them back with the same loader that reads files from
    // disk.
    const QByteArray file = SeriesJson(records);
    const SeriesLoad load = LoadSeries(file);
    // On failure the loader's own message is printed, which names the offending jump and key.
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(records, load.records));

    // A fresh recorder with the same budget; Restore has to reach the same state that the landings
    // reached.
    JumpRecorder restored(c.budget);
    restored.Restore(load.records);
    EXPECT_TRUE(SameRows(records, restored.Records()));
    // The kept samples and dropped rows match, so Restore applies the same budget and table rules
    // as landings do.
    EXPECT_EQ(restored.KeptSamples(), recorder.KeptSamples());
    EXPECT_EQ(restored.DroppedRecords(), recorder.DroppedRecords());
    // Every kind has a latest jump after the runs, and the restored one carries the same number.
    for (SimulatorKind kind : AllKinds) {
        ASSERT_NE(restored.Latest(kind), nullptr) << NameOf(kind);
        EXPECT_EQ(restored.Latest(kind)->number, recorder.Latest(kind)->number) << NameOf(kind);
    }
    // Writing the restored rows gives the same bytes, so the output depends only on the rows, not
    // on how the recorder came by them.
    EXPECT_EQ(SeriesJson(restored.Records()), file);
}

// The name generator returns each case's name; gtest requires those names to be letters, digits
// and underscores only, as they are here.
INSTANTIATE_TEST_SUITE_P(
    Settings, SeriesOfRuns,
    ::testing::Values(
        RunsCase{"Defaults", velquor::physics::StartPositions, JumpRecorder::DefaultSampleBudget,
                 10},
        RunsCase{"OtherSliders", {120, 30, 17, 200}, JumpRecorder::DefaultSampleBudget, 10},
        // The ends of the sliders, where the values a run records are at their extremes:
        // a joint run's jumpers land at the first step (flight time 0) and the rope's
        // highest point lies a step's fall below its floor; the longest jump there is.
        RunsCase{"TakeOffSpeedZeroCoarsestStep",
                 {500, 60, 0, 250},
                 JumpRecorder::DefaultSampleBudget,
                 10},
        RunsCase{"TopSpeedFineStep", {30, 8, 30, 40}, JumpRecorder::DefaultSampleBudget, 10},
        // Only each column's last jump, the single run's, keeps its curve.
        RunsCase{"CurvesDroppedByTheBudget", velquor::physics::StartPositions, 10, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowest values a run records, and a file takes them: a joint run at take-off speed 0
// and the coarsest step lands its jumpers at their first step (which it does not count: 0 s),
// and the rope's highest point is where that step left it, below its floor.
TEST(SeriesOfRuns, TheLowestValuesARunRecordsReadBack) {
    // The default recorder, without a budget argument.
    JumpRecorder recorder;
    RunBench bench;
    bench.runs.SetRecorder(&recorder);
    // The same positions as the TakeOffSpeedZeroCoarsestStep case above.
    const SliderPositions lowest{500, 60, 0, 250};
    bench.settings.SetPosition(Slider::SpringConstant, lowest.springConstant);
    bench.settings.SetPosition(Slider::RopeLength, lowest.ropeLength);
    bench.settings.SetPosition(Slider::TakeOffSpeed, lowest.takeOffSpeed);
    bench.settings.SetPosition(Slider::SimulationSpeed, lowest.simulationSpeed);
    bench.host.SelectOnly(std::vector<SimulatorKind>(AllKinds.begin(), AllKinds.end()));
    // A joint run of all five followed by one single rope run gives six rows.
    bench.runs.StartJointRun();
    bench.runs.RunSingleJump(SimulatorKind::Rope);

    const JumpRecords& records = recorder.Records();
    // Five joint rows plus the rope's single row.
    ASSERT_EQ(records.size(), AllKinds.size() + 1);
    for (std::size_t i = 0; i < AllKinds.size(); ++i) {
        EXPECT_TRUE(records[i].joint);
        // Each joint row records exactly 0 as its flight time; a single run is refused at 0 by the
        // loader (FlightTimeZeroOfASingleRun), a joint one is not.
        EXPECT_EQ(records[i].flightTime, 0) << NameOf(records[i].kind);
    }
    const JumpRecord& rope = records.back();
    // The rope's height lies below zero but above half of recorded::LowestHeight, so the loader
    // has to accept a negative height this close to its bound.
    EXPECT_LT(rope.height, 0);
    EXPECT_GT(rope.height, velquor::run::recorded::LowestHeight / 2);
    // The round trip must keep these extreme values bit for bit.
    const SeriesLoad load = LoadSeries(SeriesJson(records));
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(records, load.records));
}

// ---- Doubles ------------------------------------------------------------------------------

// Values whose shortest text is easily got wrong, and random bit patterns: each one that a
// run can record in a field goes there (the samples, the settings, the results), and comes
// back with the same bits.
TEST(SeriesDoubles, ReadBackBitForBit) {
    using Limits = std::numeric_limits<double>;
    // Hand-picked values whose shortest decimal text is easy to get wrong: both zeros, sums and
    // quotients that do not round evenly, the smallest subnormal and normal values with both
    // signs, and decimals near a rounding tie.
    std::vector<double> pool{0.0,
                             -0.0,
                             0.1 + 0.2,
                             1.0 / 3,
                             2.4,
                             0.00125,
                             0.0001,
                             0.0125,
                             Limits::denorm_min(),
                             -Limits::denorm_min(),
                             1e-310,
                             Limits::min(),
                             -Limits::min(),
                             5.0000000000000009,
                             9.0071992547409930,
                             4.5035996273704975,
                             11.999999999999998,
                             -9.81 / 6,
                             -9.81 / 11};
    // A fixed seed makes the pool the same on every run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    // Random 64-bit patterns read as doubles; infinities and NaNs are skipped, so the pool holds
    // 40000 finite values, most of them far outside every field's range.
    while (pool.size() < 40000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            pool.push_back(value);
    }
    // Keeps the pool's values within the closed range, in pool order, duplicates included.
    const auto within = [&](double low, double high) {
        std::vector<double> values;
        std::copy_if(pool.begin(), pool.end(), std::back_inserter(values),
                     [&](double v) { return v >= low && v <= high; });
        return values;
    };
    // Times after the take-off: positive and growing.
    std::vector<double> times = within(Limits::denorm_min(), 15);
    // Sorted and freed of duplicates, so sample times grow strictly, as the loader requires (see
    // SampleTimesEqual); the lower bound denorm_min keeps 0 out, since each row adds its own first
    // sample at 0.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    // Each range matches the bounds named in the messages of ImpossibleCases, such as -0,001 to 12
    // for heights and -6 to 6 for velocities.
    const std::vector<double> heights = within(-0.001, 12);
    const std::vector<double> speeds = within(-6, 6);
    const std::vector<double> accelerations = within(-19.62, 19.62);
    const std::vector<double> takeOffSpeeds = within(0, 3);
    const std::vector<double> steps = within(0.0001, 0.0125);
    const std::vector<double> ropes = within(8, 60);
    // An empty list would make next divide by zero in k % values.size(), so each one is checked
    // before use.
    for (const std::vector<double>* values : std::initializer_list<const std::vector<double>*>{
             &times, &heights, &speeds, &accelerations, &takeOffSpeeds, &steps, &ropes})
        ASSERT_FALSE(values->empty());
    // At least this many times and velocities must come from the random patterns, so the round
    // trip covers far more than the hand-picked values.
    EXPECT_GT(times.size(), 10'000U);
    EXPECT_GT(speeds.size(), 10'000U);

    // Rows of up to PerRow samples each: one sample at time 0 and up to 399 growing times.
    JumpRecords rows;
    constexpr std::size_t PerRow = 400;
    std::size_t k = 0;
    // A single counter serves every list, so consecutive calls take different positions and wrap
    // around by the modulo; a list of 5 values asked for the 7th time gives its entry at index 1.
    const auto next = [&k](const std::vector<double>& values) {
        return values[k++ % values.size()];
    };
    // Each row takes the next 399 times; with 10500 times the rows start at 0, 399, 798 and so on,
    // and the last row is shorter.
    for (std::size_t first = 0; first < times.size(); first += PerRow - 1) {
        // The first sample is at time 0, which the loader requires (FirstSampleTimeNotZero).
        JumpSamples samples{{0, next(heights), next(speeds), next(accelerations)}};
        for (std::size_t i = first; i < first + PerRow - 1 && i < times.size(); ++i)
            samples.push_back({times[i], next(heights), next(speeds), next(accelerations)});
        // The flight time is the last sample's time, so no sample lies after the flight
        // (SampleTimeAfterTheFlight).
        const double flightTime = samples.back().time;
        // Numbers follow the row's position from 1, so they have no gap; joint Spring rows have
        // the wider ranges that joint runs allow.
        JumpRecord row =
            Row(static_cast<int>(rows.size()) + 1, SimulatorKind::Spring, samples, true);
        // Settings and the height are drawn after the samples, each from the range its field
        // accepts.
        row.settings.takeOffSpeed = next(takeOffSpeeds);
        row.settings.timeStep = next(steps);
        row.settings.ropeLength = next(ropes);
        row.flightTime = flightTime;
        row.height = next(heights);
        rows.push_back(std::move(row));
    }

    // The whole series goes through one write and one read and must come back bit for bit.
    const SeriesLoad load = LoadSeries(SeriesJson(rows));
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(rows, load.records));
}

// ---- The layout ---------------------------------------------------------------------------

// A file of format version 1 as it might have been written or typed: it must still read,
// with numbers as text or as JSON numbers.
TEST(SeriesLayout, VersionOneReads) {
    // Numbers appear as strings and as JSON numbers alike, -0 is written as text, an unknown key
    // "extra" is present and the first jump has no samples; all of it must load.
    const QByteArray file = R"({"format": "velquor-series", "version": 1, "jumps": [
        {"number": 3, "simulator": "moon", "joint": false,
         "settings": {"launchSpeed": "2.4", "timeStep": "0.00125", "springConstant": 327,
                      "ropeLength": "60"},
         "flightTime": "2.935", "height": "1.7633", "timeText": "2,94", "heightText": "1,76",
         "samples": null},
        {"number": 4, "simulator": "moon", "joint": true,
         "settings": {"launchSpeed": "1.7", "timeStep": 0.002, "springConstant": 120,
                      "ropeLength": "30"},
         "flightTime": "0.004", "height": "0.0034", "timeText": "0,00", "heightText": "0,00",
         "samples": {"count": 3, "time": ["0", "0.002", 0.004], "height": ["0", "-0", "3.4e-3"],
                     "velocity": ["1.7", "1.6", "1.5"],
                     "acceleration": ["-1.635", "-1.635", -1.635]}},
        {"number": 5, "simulator": "counterweight", "joint": true, "extra": "ignored",
         "settings": {"launchSpeed": "1.7", "timeStep": "0.002", "springConstant": 120,
                      "ropeLength": "30"},
         "flightTime": "0", "height": "0", "timeText": "0,00", "heightText": "0,00",
         "samples": {"count": 1, "time": ["0"], "height": ["0"], "velocity": ["1.7"],
                     "acceleration": ["-0.8918181818181818"]}}]})";

    // Jump 3 has "samples": null, so this row keeps the default empty curve pointer; the first
    // number in the file is 3, not 1.
    JumpRecord moonBefore;
    moonBefore.number = 3;
    moonBefore.kind = SimulatorKind::Moon;
    moonBefore.settings = {2.4, 0.00125, 327, 60};
    moonBefore.flightTime = 2.935;
    moonBefore.height = 1.7633;
    moonBefore.timeText = QStringLiteral("2,94");
    moonBefore.heightText = QStringLiteral("1,76");
    // The height texts "0", "-0" and "3.4e-3" are expected as 0, -0.0 and 0.0034, so the sign of
    // zero and exponent notation survive parsing.
    JumpRecord moon =
        Row(4, SimulatorKind::Moon,
            {{0, 0, 1.7, -1.635}, {0.002, -0.0, 1.6, -1.635}, {0.004, 0.0034, 1.5, -1.635}}, true);
    moon.settings = {1.7, 0.002, 120, 30};
    moon.flightTime = 0.004;
    moon.height = 0.0034;
    moon.timeText = moon.heightText = QStringLiteral("0,00");
    // The text "-0.8918181818181818" must read to exactly the bits of -9.81 / 11.
    JumpRecord counterweight =
        Row(5, SimulatorKind::Counterweight, {{0, 0, 1.7, -9.81 / 11}}, true);
    counterweight.settings = {1.7, 0.002, 120, 30};
    counterweight.flightTime = 0;
    counterweight.height = 0;
    counterweight.timeText = counterweight.heightText = QStringLiteral("0,00");

    // The three rows must match the hand-built ones bit for bit, in file order.
    const SeriesLoad load = LoadSeries(file);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows({moonBefore, moon, counterweight}, load.records));
}

// What SeriesJson writes: the format's name and version, one object per jump, and the
// samples as four arrays of texts.
TEST(SeriesLayout, WritesFormatVersionAndSampleArrays) {
    // A single rope row whose second sample has height -0.0, to see how the sign of zero is
    // written.
    const JumpRecords rows{
        Row(1, SimulatorKind::Rope, {{0, 0, 2.4, -1.6}, {0.5, -0.0, 1.6, -1.6}})};
    // The written bytes are parsed with Qt's own JSON reader, independent of LoadSeries.
    const QJsonDocument document = QJsonDocument::fromJson(SeriesJson(rows));
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("velquor-series"));
    // The version written is SeriesFormatVersion, the same number that the loader accepts.
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), velquor::run::SeriesFormatVersion);
    const QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
    ASSERT_EQ(jumps.size(), 1);
    const QJsonObject jump = jumps[0].toObject();
    EXPECT_EQ(jump.value(QStringLiteral("simulator")).toString(), QStringLiteral("rope"));
    EXPECT_EQ(jump.value(QStringLiteral("number")).toInt(), 1);
    // The samples object holds a count and one array per column.
    const QJsonObject samples = jump.value(QStringLiteral("samples")).toObject();
    EXPECT_EQ(samples.value(QStringLiteral("count")).toInt(), 2);
    // Times are written as strings in their shortest form: 0.5 becomes "0.5", 0 becomes "0".
    EXPECT_EQ(samples.value(QStringLiteral("time")).toArray(),
              QJsonArray({QStringLiteral("0"), QStringLiteral("0.5")}));
    // -0.0 is written as "-0", keeping the sign that the loader then reads back.
    EXPECT_EQ(samples.value(QStringLiteral("height")).toArray(),
              QJsonArray({QStringLiteral("0"), QStringLiteral("-0")}));
    // The take-off speed is written under the key "launchSpeed", as a string.
    EXPECT_EQ(
        jump.value(QStringLiteral("settings")).toObject().value(QStringLiteral("launchSpeed")),
        QJsonValue(QStringLiteral("2.4")));
}

// A file as the program writes it: it opens, and written again it is the same file, byte
// for byte. The take-off speed keeps the file's key "launchSpeed" and the spring constant is
// an integer, as in every file written so far.
TEST(SeriesLayout, AWrittenFileIsWrittenAgainByteForByte) {
    // Compact JSON with keys in alphabetical order and numbers as shortest texts, including
    // "-2.6e-06"; the byte-for-byte comparison below pins down this exact layout.
    const QByteArray file =
        R"({"format":"velquor-series","jumps":[{"flightTime":"1.42875","height":"0.9712",)"
        R"("heightText":"0,97","joint":false,"number":7,"samples":{"acceleration":["-3.5",)"
        R"("-3.49"],"count":2,"height":["0","0.003"],"time":["0","0.00125"],"velocity":["2.4",)"
        R"("2.3956"]},"settings":{"launchSpeed":"2.4","ropeLength":"60","springConstant":327,)"
        R"("timeStep":"0.00125"},"simulator":"spring","timeText":"1,43"},{"flightTime":)"
        R"("0.00375","height":"-2.6e-06","heightText":"0,00","joint":true,"number":8,)"
        R"("samples":{"acceleration":["-1.6","-1.6"],"count":2,"height":["0","-0"],"time":)"
        R"(["0","0.00375"],"velocity":["0.5","0.494"]},"settings":{"launchSpeed":"0.5",)"
        R"("ropeLength":"8","springConstant":120,"timeStep":"0.00375"},"simulator":"rope",)"
        R"("timeText":"0,00"}],"version":1})";
    // Loading must succeed before the layout is checked.
    const SeriesLoad load = LoadSeries(file);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    ASSERT_EQ(load.records.size(), 2u);
    // "launchSpeed" is read into the take-off speed field.
    EXPECT_EQ(load.records[0].settings.takeOffSpeed, 2.4);
    // The spring constant, written as a JSON integer, reads back as 327.
    EXPECT_EQ(load.records[0].settings.springConstant, 327);
    EXPECT_EQ(load.records[1].settings.takeOffSpeed, 0.5);
    EXPECT_EQ(load.records[1].settings.springConstant, 120);
    // Writing the loaded rows gives the very bytes that were read.
    EXPECT_EQ(SeriesJson(load.records), file);
}

// ---- Broken files -------------------------------------------------------------------------

// A good file of four jumps: Earth, Moon (joint), Rope, Earth.
QByteArray GoodFile() {
    // Four landings numbered 1 to 4: Earth alone, Moon in a joint run, Rope alone, Earth alone;
    // every jump keeps its four samples.
    JumpRecorder recorder;
    LandJump(recorder, SimulatorKind::Earth, false, 2.4);
    LandJump(recorder, SimulatorKind::Moon, true, 2.4);
    LandJump(recorder, SimulatorKind::Rope, false, 1.7);
    LandJump(recorder, SimulatorKind::Earth, false, 1.7);
    // Built from a recorder each time, so every broken case starts from a file the program itself
    // writes.
    return SeriesJson(recorder.Records());
}

// Serializes an edited tree compactly; the loader reads it like any other JSON text.
QByteArray Compact(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Parses the good file, lets the caller change the root object and writes it back.
QByteArray EditRoot(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject root = QJsonDocument::fromJson(GoodFile()).object();
    edit(root);
    return Compact(root);
}

// The good file with jump `index` (0 for the first) changed.
QByteArray EditJump(int index, const std::function<void(QJsonObject&)>& edit) {
    // Qt's value() returns copies, so the jump is taken out, edited, put back into the array and
    // the array put back into the root; without the inserts the edit would be lost.
    return EditRoot([&](QJsonObject& root) {
        QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
        QJsonObject jump = jumps[index].toObject();
        edit(jump);
        jumps[index] = jump;
        root.insert(QStringLiteral("jumps"), jumps);
    });
}

// Same copy-edit-reinsert chain one level deeper, for a jump's settings object.
QByteArray EditSettings(int index, const std::function<void(QJsonObject&)>& edit) {
    return EditJump(index, [&](QJsonObject& jump) {
        QJsonObject settings = jump.value(QStringLiteral("settings")).toObject();
        edit(settings);
        jump.insert(QStringLiteral("settings"), settings);
    });
}

// Same chain for a jump's samples object.
QByteArray EditSamples(int index, const std::function<void(QJsonObject&)>& edit) {
    return EditJump(index, [&](QJsonObject& jump) {
        QJsonObject samples = jump.value(QStringLiteral("samples")).toObject();
        edit(samples);
        jump.insert(QStringLiteral("samples"), samples);
    });
}

// One sample value of jump `index` replaced.
QByteArray EditSample(int index, const char* column, int n, const QJsonValue& value) {
    // Replaces one entry of one column; the index n counts from 0 while the messages count samples
    // from 1, so sample(0, "height", 2, ...) is reported as the 3rd sample of jump 1.
    return EditSamples(index, [&](QJsonObject& samples) {
        QJsonArray values = samples.value(QString::fromLatin1(column)).toArray();
        // The replacing value keeps its JSON type, so a boolean or a string can go where a number
        // text was.
        values[n] = value;
        samples.insert(QString::fromLatin1(column), values);
    });
}

// Keeps the leading fraction of the good file, rounded down by the cast: 0.5 of 1001 bytes keeps
// 500.
QByteArray Cut(double fraction) {
    const QByteArray good = GoodFile();
    return good.left(static_cast<qsizetype>(good.size() * fraction));
}

// The loader's messages, expected word for word.
QString Damaged() {
    // For bytes that are not JSON, or cut off, or with an unusable version.
    return QStringLiteral("Die Datei ist beschädigt oder unvollständig.");
}
QString NotASeries() {
    // For JSON that is not a series of this program.
    return QStringLiteral("Die Datei ist keine Messreihe von Velquor.");
}
QString Newer(const char* format) {
    // For a version above the one the loader knows; %1 is the version as found.
    return QStringLiteral("Die Datei stammt von einer neueren Version von Velquor (Format %1).")
        .arg(QLatin1String(format));
}
QString BadValue(int jump, const char* key) {
    // The jump is counted from 1 by its position in the file and the key is named as in the file,
    // such as "launchSpeed".
    return QStringLiteral("Sprung %1 der Datei hat einen ungültigen Wert bei „%2“.")
        .arg(jump)
        .arg(QLatin1String(key));
}
QString UnknownSimulator(int jump, const char* name) {
    // The unknown name is quoted as written, so "Mond" is named as it stands.
    return QStringLiteral("Sprung %1 der Datei nennt einen unbekannten Simulator („%2“).")
        .arg(jump)
        .arg(QLatin1String(name));
}
QString CountMismatch(int jump, int count) {
    // %2 is the count the file states, not the number of values found.
    return QStringLiteral("Bei Sprung %1 der Datei passt die Zahl der Messpunkte (%2) nicht zu den "
                          "Messwerten.")
        .arg(jump)
        .arg(count);
}
QString Gap(int jump, int number) {
    // %1 is the jump's position, %2 the number it carries: the good file's third jump renumbered 5
    // gives Gap(3, 5).
    return QStringLiteral("Die Sprünge der Datei sind nicht lückenlos nummeriert (Sprung %1 hat "
                          "die Nummer %2).")
        .arg(jump)
        .arg(number);
}
// A value no run records, named with what a run can record.
QString Impossible(int jump, const char* key, const char* value, const char* low,
                   const char* high) {
    // The value and both bounds are passed as text, written with decimal commas, such as "-0,1"
    // and "0,0001".
    return QStringLiteral("Sprung %1 der Datei hat bei „%2“ den Wert %3, den kein Sprung haben "
                          "kann (möglich: %4 bis %5).")
        .arg(jump)
        .arg(QLatin1String(key), QString::fromUtf8(value), QString::fromUtf8(low),
             QString::fromUtf8(high));
}
QString ImpossibleSample(int jump, const char* key, int sample, const char* value, const char* low,
                         const char* high) {
    // Like Impossible, with the sample named by its position counted from 1.
    return QStringLiteral("Sprung %1 der Datei hat bei „%2“ im %3. Messpunkt den Wert %4, den "
                          "kein Sprung haben kann (möglich: %5 bis %6).")
        .arg(jump)
        .arg(QLatin1String(key))
        .arg(sample)
        .arg(QString::fromUtf8(value), QString::fromUtf8(low), QString::fromUtf8(high));
}
QString TimeNotGrowing(int jump, int sample, const char* time, const char* before) {
    // Names the sample whose time is not greater than the one before it, together with both times.
    return QStringLiteral("Bei Sprung %1 der Datei ist die Zeit im %2. Messpunkt (%3) nicht "
                          "größer als die davor (%4).")
        .arg(jump)
        .arg(sample)
        .arg(QString::fromUtf8(time), QString::fromUtf8(before));
}
QString LastWithoutCurve(int jump) {
    // For the last jump of a simulator that comes without samples.
    return QStringLiteral(
               "Sprung %1 der Datei ist der letzte seines Simulators, hat aber keine Messwerte.")
        .arg(jump);
}

// The file is a function, so each broken file is built when its test runs rather than when the
// cases are listed.
struct BrokenCase {
    // Used as the gtest name of the case.
    std::string name;
    std::function<QByteArray()> file;
    // The exact message the loader must give.
    QString message;
};

// Prints the case by its name in gtest output.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Files that must be refused, each named with the message the loader must give for it.
std::vector<BrokenCase> BrokenCases() {
    // Returns an edit that inserts the value under the key; the key is a string literal and the
    // value a copy, so the edit may run later.
    const auto set = [](const char* key, QJsonValue value) {
        return
            [key, value](QJsonObject& object) { object.insert(QString::fromLatin1(key), value); };
    };
    // Returns an edit that removes the key.
    const auto remove = [](const char* key) {
        return [key](QJsonObject& object) { object.remove(QString::fromLatin1(key)); };
    };
    // Each case changes one thing in the good file, so the expected message can only come from
    // that change.
    return {
        // Not JSON, or cut off.
        {"Empty", [] { return QByteArray(); }, Damaged()},
        {"CutAfterOneByte", [] { return GoodFile().left(1); }, Damaged()},
        {"CutAtATenth", [] { return Cut(0.1); }, Damaged()},
        {"CutInTheMiddle", [] { return Cut(0.5); }, Damaged()},
        {"CutBeforeTheLastBrace", [] { return GoodFile().chopped(1); }, Damaged()},
        {"RandomBytes",
         [] {
             // A fixed seed gives the same 4096 random bytes on every run.
             std::mt19937 random(11);
             QByteArray bytes(4096, '\0');
             // Every byte is overwritten from the generator.
             for (char& byte : bytes)
                 byte = static_cast<char>(random());
             // Random bytes are expected to be refused as damaged, not as another program's file.
             return bytes;
         },
         Damaged()},
        {"TextTable", [] { return QByteArray("Nr.;Simulator;Start\n1;Erde;2,4\n"); }, Damaged()},
        {"ZeroByteInside", [] { return GoodFile().replace(',', QByteArray(1, '\0')); }, Damaged()},
        // Another program's JSON.
        {"JsonArray", [] { return QByteArray("[1, 2, 3]"); }, NotASeries()},
        {"OtherObject", [] { return QByteArray(R"({"name": "x", "jumps": []})"); }, NotASeries()},
        {"OtherFormatName",
         [=] { return EditRoot(set("format", QStringLiteral("velquor-settings"))); }, NotASeries()},
        {"FormatNameMissing", [=] { return EditRoot(remove("format")); }, NotASeries()},
        // A newer format, or no usable version.
        {"Version2", [=] { return EditRoot(set("version", 2)); }, Newer("2")},
        {"Version17", [=] { return EditRoot(set("version", 17)); }, Newer("17")},
        {"VersionMissing", [=] { return EditRoot(remove("version")); }, Damaged()},
        {"VersionAsText", [=] { return EditRoot(set("version", QStringLiteral("1"))); }, Damaged()},
        {"Version0", [=] { return EditRoot(set("version", 0)); }, Damaged()},
        {"VersionFraction", [=] { return EditRoot(set("version", 1.5)); }, Damaged()},
        {"JumpsMissing", [=] { return EditRoot(remove("jumps")); }, Damaged()},
        {"JumpNotAnObject",
         [] {
             // The second jump is replaced by the number 5; a jump that is not an object makes the
             // whole file damaged, not a bad value.
             return EditRoot([](QJsonObject& root) {
                 QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
                 // Index 1 is the second jump, the joint Moon row.
                 jumps[1] = 5;
                 root.insert(QStringLiteral("jumps"), jumps);
             });
         },
         Damaged()},
        // Samples that do not fit their count.
        {"CountAboveTheSamples", [=] { return EditSamples(1, set("count", 5)); },
         CountMismatch(2, 5)},
        {"ColumnShort",
         [] {
             // One velocity is dropped, so three values stand against the count 4:
             // CountMismatch(2, 4).
             return EditSamples(1, [](QJsonObject& samples) {
                 QJsonArray velocity = samples.value(QStringLiteral("velocity")).toArray();
                 // Only the velocity column gets shorter; the other three keep all four values.
                 velocity.removeLast();
                 samples.insert(QStringLiteral("velocity"), velocity);
             });
         },
         CountMismatch(2, 4)},
        {"CountNegative", [=] { return EditSamples(1, set("count", -3)); }, BadValue(2, "count")},
        {"CountZero",
         [] {
             // A samples object with count 0 and four empty columns is refused as a bad count
             // rather than read as a jump without a curve.
             return EditJump(1, [](QJsonObject& jump) {
                 QJsonObject samples{{QStringLiteral("count"), 0}};
                 // Each column is present and empty, so only the count itself can be wrong.
                 for (const char* column : {"time", "height", "velocity", "acceleration"})
                     samples.insert(QString::fromLatin1(column), QJsonArray());
                 jump.insert(QStringLiteral("samples"), samples);
             });
         },
         BadValue(2, "count")},
        {"ColumnNotAnArray", [=] { return EditSamples(1, set("time", QStringLiteral("0"))); },
         BadValue(2, "time")},
        {"SamplesNotAnObject", [=] { return EditJump(1, set("samples", QJsonArray())); },
         BadValue(2, "samples")},
        // Unknown simulators.
        {"UnknownSimulator", [=] { return EditJump(1, set("simulator", QStringLiteral("mars"))); },
         UnknownSimulator(2, "mars")},
        {"SimulatorInGerman", [=] { return EditJump(1, set("simulator", QStringLiteral("Mond"))); },
         UnknownSimulator(2, "Mond")},
        {"SimulatorAsNumber", [=] { return EditJump(1, set("simulator", 1)); },
         BadValue(2, "simulator")},
        // Values that are not finite numbers.
        {"NaNSample", [] { return EditSample(1, "height", 2, QStringLiteral("nan")); },
         BadValue(2, "height")},
        {"InfiniteSample", [] { return EditSample(2, "velocity", 0, QStringLiteral("inf")); },
         BadValue(3, "velocity")},
        {"SampleOutOfRange", [] { return EditSample(1, "time", 1, QStringLiteral("1e999")); },
         BadValue(2, "time")},
        {"SampleWithTrailingText",
         [] { return EditSample(3, "acceleration", 3, QStringLiteral("-9.81 m/s²")); },
         BadValue(4, "acceleration")},
        {"SampleAsBoolean", [] { return EditSample(1, "time", 1, true); }, BadValue(2, "time")},
        {"NaNSetting", [=] { return EditSettings(1, set("launchSpeed", QStringLiteral("nan"))); },
         BadValue(2, "launchSpeed")},
        {"DecimalCommaInAResult",
         [=] { return EditJump(1, set("flightTime", QStringLiteral("0,03"))); },
         BadValue(2, "flightTime")},
        {"TimeStepZero", [=] { return EditSettings(0, set("timeStep", QStringLiteral("0"))); },
         Impossible(1, "timeStep", "0", "0,0001", "0,0025")},
        {"FlightTimeNegative", [=] { return EditJump(2, set("flightTime", QStringLiteral("-1"))); },
         Impossible(3, "flightTime", "-1", "0,0001", "15")},
        {"SpringConstantFraction", [=] { return EditSettings(1, set("springConstant", 120.5)); },
         BadValue(2, "springConstant")},
        {"RopeLengthMissing", [=] { return EditSettings(3, remove("ropeLength")); },
         BadValue(4, "ropeLength")},
        {"TimeTextMissing", [=] { return EditJump(1, remove("timeText")); },
         BadValue(2, "timeText")},
        {"HeightTextAsNumber", [=] { return EditJump(1, set("heightText", 0.3)); },
         BadValue(2, "heightText")},
        {"JointAsText", [=] { return EditJump(1, set("joint", QStringLiteral("ja"))); },
         BadValue(2, "joint")},
        // Rows that do not fit together.
        {"NumberZero", [=] { return EditJump(0, set("number", 0)); }, BadValue(1, "number")},
        {"NumberGap", [=] { return EditJump(2, set("number", 5)); }, Gap(3, 5)},
        {"NumberRepeated", [=] { return EditJump(1, set("number", 1)); }, Gap(2, 1)},
        {"LastRopeWithoutSamples", [=] { return EditJump(2, set("samples", QJsonValue::Null)); },
         LastWithoutCurve(3)},
    };
}

// Values that no run records, each in a file that is otherwise good: the jump, the key and
// the value are named with what a run can record. (The good file: Earth alone, Moon in a
// joint run, Rope alone, Earth alone; each with samples 0, 0.0025, 0.005 and 0.0075 s.)
std::vector<BrokenCase> ImpossibleCases() {
    // Builds a file maker that sets one key of a jump's settings.
    const auto setting = [](int jump, const char* key, QJsonValue value) {
        return [=] {
            return EditSettings(jump, [&](QJsonObject& settings) {
                settings.insert(QString::fromLatin1(key), value);
            });
        };
    };
    // Builds a file maker that sets one key on the jump object itself, such as a result.
    const auto result = [](int jump, const char* key, QJsonValue value) {
        return [=] {
            return EditJump(
                jump, [&](QJsonObject& object) { object.insert(QString::fromLatin1(key), value); });
        };
    };
    // Builds a file maker that replaces one sample value.
    const auto sample = [](int jump, const char* column, int n, QJsonValue value) {
        return [=] { return EditSample(jump, column, n, value); };
    };
    // Wraps a value as a JSON string, the way the program writes its numbers.
    const auto text = [](const char* value) { return QJsonValue(QString::fromLatin1(value)); };
    // The allowed ranges differ by row: the single Earth row (jump 1) takes time steps up to
    // 0,0025 and flight times from 0,0001, the joint Moon row (jump 2) steps up to 0,0125 and
    // flight times from 0.
    return {
        // Settings outside the sliders' ranges.
        {"TakeOffSpeedHuge", setting(1, "launchSpeed", text("1e308")),
         Impossible(2, "launchSpeed", "1e+308", "0", "3")},
        {"TakeOffSpeedNegative", setting(0, "launchSpeed", text("-0.1")),
         Impossible(1, "launchSpeed", "-0,1", "0", "3")},
        {"TakeOffSpeedAboveTheSlider", setting(2, "launchSpeed", text("3.1")),
         Impossible(3, "launchSpeed", "3,1", "0", "3")},
        {"SpringConstantZero", setting(1, "springConstant", 0),
         Impossible(2, "springConstant", "0", "30", "500")},
        {"SpringConstantNegative", setting(1, "springConstant", -1),
         Impossible(2, "springConstant", "-1", "30", "500")},
        {"SpringConstantLowestInt", setting(3, "springConstant", INT_MIN),
         Impossible(4, "springConstant", "-2147483648", "30", "500")},
        {"SpringConstantAboveTheSlider", setting(0, "springConstant", 501),
         Impossible(1, "springConstant", "501", "30", "500")},
        {"RopeLengthZero", setting(2, "ropeLength", text("0")),
         Impossible(3, "ropeLength", "0", "8", "60")},
        {"RopeLengthNegative", setting(2, "ropeLength", text("-60")),
         Impossible(3, "ropeLength", "-60", "8", "60")},
        {"TimeStepSmallestDouble", setting(0, "timeStep", text("5e-324")),
         Impossible(1, "timeStep", "5e-324", "0,0001", "0,0025")},
        {"TimeStepNegative", setting(1, "timeStep", text("-0.00125")),
         Impossible(2, "timeStep", "-0,00125", "0,0001", "0,0125")},
        {"TimeStepOfAJointRunInASingleRow", setting(0, "timeStep", text("0.0125")),
         Impossible(1, "timeStep", "0,0125", "0,0001", "0,0025")},
        {"TimeStepBeyondFiveJumpers", setting(1, "timeStep", text("0.013")),
         Impossible(2, "timeStep", "0,013", "0,0001", "0,0125")},
        // Results no jump reaches.
        {"FlightTimeZeroOfASingleRun", result(0, "flightTime", text("0")),
         Impossible(1, "flightTime", "0", "0,0001", "15")},
        {"FlightTimeHuge", result(1, "flightTime", text("1e9")),
         Impossible(2, "flightTime", "1000000000", "0", "15")},
        {"HeightNegative", result(2, "height", text("-1")),
         Impossible(3, "height", "-1", "-0,001", "12")},
        {"HeightHuge", result(3, "height", text("1e308")),
         Impossible(4, "height", "1e+308", "-0,001", "12")},
        // Samples no step records.
        {"SampleHeightNegative", sample(0, "height", 2, text("-0.5")),
         ImpossibleSample(1, "height", 3, "-0,5", "-0,001", "12")},
        {"SampleHeightTimesAThousand", sample(2, "height", 3, text("300")),
         ImpossibleSample(3, "height", 4, "300", "-0,001", "12")},
        {"SampleVelocityHuge", sample(1, "velocity", 1, text("1e308")),
         ImpossibleSample(2, "velocity", 2, "1e+308", "-6", "6")},
        {"SampleAccelerationHuge", sample(3, "acceleration", 0, text("-1e5")),
         ImpossibleSample(4, "acceleration", 1, "-100000", "-19,62", "19,62")},
        {"SampleTimeAfterTheFlight", sample(1, "time", 3, text("1e9")),
         ImpossibleSample(2, "time", 4, "1000000000", "0", "0,0075")},
        {"SampleTimesReversed",
         [] {
             // The second and third times are swapped, so the 3rd sample, 0,0025, is not greater
             // than the 2nd, 0,005.
             return EditSamples(0, [](QJsonObject& samples) {
                 samples.insert(QStringLiteral("time"),
                                QJsonArray{QStringLiteral("0"), QStringLiteral("0.005"),
                                           QStringLiteral("0.0025"), QStringLiteral("0.0075")});
             });
         },
         TimeNotGrowing(1, 3, "0,0025", "0,005")},
        {"SampleTimesEqual", sample(3, "time", 2, text("0.0025")),
         TimeNotGrowing(4, 3, "0,0025", "0,0025")},
        {"SampleTimeNegative", sample(2, "time", 1, text("-0.0025")),
         TimeNotGrowing(3, 2, "-0,0025", "0")},
        {"FirstSampleTimeNotZero", sample(1, "time", 0, text("0.001")),
         QStringLiteral("Bei Sprung 2 der Datei beginnt die Zeit nicht bei 0, sondern bei 0,001.")},
        {"MoreSamplesThanAJumpHas",
         [] {
             // The count is one above MaxSamplesPerJump while the columns still hold four values,
             // and the expected message is the limit's, not a mismatch; the limit is checked
             // first.
             return EditSamples(1, [](QJsonObject& samples) {
                 // Passed as a 64-bit integer, so the count is stored as a JSON number without
                 // narrowing.
                 samples.insert(QStringLiteral("count"),
                                static_cast<qint64>(velquor::run::MaxSamplesPerJump) + 1);
             });
         },
         QStringLiteral("Sprung 2 der Datei hat %1 Messpunkte; ein Sprung hat höchstens %2.")
             .arg(velquor::run::MaxSamplesPerJump + 1)
             .arg(velquor::run::MaxSamplesPerJump)},
        // No jump at all: refused as the offer at the start refuses it.
        {"NoJump",
         [] {
             // An empty jumps array is refused with its own message rather than loaded as an empty
             // series.
             return EditRoot(
                 [](QJsonObject& root) { root.insert(QStringLiteral("jumps"), QJsonArray()); });
         },
         QStringLiteral("Die Datei enthält keinen Sprung.")},
    };
}

// One test body serves both lists of broken files.
class BrokenSeries : public ::testing::TestWithParam<BrokenCase> {};

// A refused file gives no rows at all, not the rows before the bad jump.
TEST_P(BrokenSeries, GivesItsMessageAndNoRows) {
    // The file is built here, when the test runs.
    const SeriesLoad load = LoadSeries(GetParam().file());
    EXPECT_FALSE(load.Loaded());
    // The message is compared as a whole, including jump, key, value and bounds.
    EXPECT_EQ(load.error, GetParam().message);
    EXPECT_TRUE(load.records.empty());
}

// Instantiated twice, once per list of cases; each case keeps its own name.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSeries, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(ImpossibleValues, BrokenSeries, ::testing::ValuesIn(ImpossibleCases()),
                         [](const auto& info) { return info.param.name; });

// The file the broken ones are made from reads whole; so does an older row without its
// curve, as the budget leaves them.
TEST(BrokenSeries, TheGoodFileReads) {
    // The good file loads whole, so each broken case fails only by its own change.
    const SeriesLoad good = LoadSeries(GoodFile());
    ASSERT_TRUE(good.Loaded()) << good.error.toStdString();
    ASSERT_EQ(good.records.size(), 4u);
    EXPECT_EQ(good.records[2].kind, SimulatorKind::Rope);
    // The rope's row keeps its four samples: take-off plus three steps.
    EXPECT_EQ(good.records[2].samples->size(), 4u);

    // The first Earth jump without samples still loads, because the fourth jump is Earth's last
    // and keeps its curve; only a simulator's last jump needs one.
    const SeriesLoad older = LoadSeries(EditJump(
        0, [](QJsonObject& jump) { jump.insert(QStringLiteral("samples"), QJsonValue::Null); }));
    ASSERT_TRUE(older.Loaded()) << older.error.toStdString();
    EXPECT_EQ(older.records[0].samples, nullptr);
    // The later Earth jump still has its samples.
    EXPECT_NE(older.records[3].samples, nullptr);
}

// ---- Restore ------------------------------------------------------------------------------

struct RestoreCase {
    // Names the case in gtest output and in the test name.
    const char* name;
    // Builds the rows for Restore when the test runs.
    std::function<JumpRecords()> rows;
    std::size_t budget;
    // After Restore the rows are numbered gaplessly from this number.
    int firstNumber; // of the rows shown after Restore
    std::size_t shownRows;
    // In every case here this equals the first shown number minus one.
    std::size_t dropped;
    std::size_t rowsWithCurves;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

// `count` rows of two samples each, numbered from `first`, of the kinds in turn.
JumpRecords Rows(std::size_t count, int first, std::vector<SimulatorKind> kinds) {
    // Every row has the same two samples, so each curve counts 2 in the sample budget.
    JumpRecords rows;
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(Row(first + static_cast<int>(i), kinds[i % kinds.size()],
                           {{0, 0, 2.4, -9.81}, {0.01, 0.024, 2.3, -9.81}}));
    return rows;
}

// Parameterized over the restore cases below.
class RestoredSeries : public ::testing::TestWithParam<RestoreCase> {};

// The rows as landings would have left them: numbers without a gap, the newest MaxRecords,
// the budget's curves, each column's last jump with its curve; the next landing numbered on.
TEST_P(RestoredSeries, FollowsTheRulesOfLandings) {
    // The case for this instantiation.
    const RestoreCase& c = GetParam();
    // Kept, so the shown rows can be compared with the given ones.
    const JumpRecords rows = c.rows();
    // The case's budget decides which curves stay.
    JumpRecorder recorder(c.budget);
    int changes = 0;
    // Counts changed signals: Restore must emit exactly one, the landing at the end one more.
    QObject::connect(&recorder, &JumpRecorder::changed, [&] { ++changes; });
    recorder.Restore(rows);

    // One signal however many rows Restore takes.
    EXPECT_EQ(changes, 1);
    const JumpRecords& shown = recorder.Records();
    // At most MaxRecords rows are shown.
    ASSERT_EQ(shown.size(), c.shownRows);
    EXPECT_EQ(recorder.DroppedRecords(), c.dropped);
    std::size_t withCurves = 0;
    std::size_t held = 0;
    // Each shown row's number follows from the first one, and its content is the given row at the
    // same distance from the end.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].number, c.firstNumber + static_cast<int>(i));
        // The content is the given row's: the last rows when the oldest went.
        const JumpRecord& given = rows[rows.size() - shown.size() + i];
        EXPECT_EQ(shown[i].kind, given.kind);
        if (shown[i].samples) {
            // The curve is the given shared pointer itself, not a copy.
            EXPECT_EQ(shown[i].samples, given.samples) << "the same curve, not a copy";
            ++withCurves;
            held += shown[i].samples->size();
        }
    }
    // How many of the shown rows kept their curve after the budget.
    EXPECT_EQ(withCurves, c.rowsWithCurves);
    // Each kind that occurs in the given rows has a latest jump, and that jump always carries its
    // curve, even when the budget dropped the others'.
    for (SimulatorKind kind : AllKinds) {
        const JumpRecord* last = recorder.Latest(kind);
        const bool given = std::any_of(rows.begin(), rows.end(),
                                       [&](const JumpRecord& r) { return r.kind == kind; });
        ASSERT_EQ(last != nullptr, given) << NameOf(kind);
        if (last == nullptr)
            continue;
        // A simulator's last jump always keeps its curve.
        ASSERT_NE(last->samples, nullptr) << NameOf(kind);
        // A latest jump that Find no longer returns has left the table but is held aside; its
        // samples still count toward KeptSamples.
        if (recorder.Find(last->number) != last)
            held += last->samples->size(); // kept aside for the diagram
    }
    // KeptSamples is the sum over the table's curves and those held aside.
    EXPECT_EQ(recorder.KeptSamples(), held);

    // The next landing follows the last shown row: for the gap case shown rows 5, 6, 7 make it 8.
    LandJump(recorder, SimulatorKind::Moon, false, 2.4);
    EXPECT_EQ(recorder.Records().back().number, c.firstNumber + static_cast<int>(c.shownRows))
        << "the next landing follows the last row";
    EXPECT_EQ(changes, 2);
}

// Each case lists rows, budget, first number shown, rows shown, rows counted as dropped and rows
// with curves.
INSTANTIATE_TEST_SUITE_P(
    Rules, RestoredSeries,
    ::testing::Values(
        RestoreCase{"Nothing", [] { return JumpRecords(); }, JumpRecorder::DefaultSampleBudget, 1,
                    0, 0, 0},
        RestoreCase{"KeepsGaplessNumbers",
                    [] {
                        // Five rows numbered 8 to 12 keep their numbers; the seven numbers before
                        // 8 count as dropped.
                        return Rows(5, 8, {SimulatorKind::Earth, SimulatorKind::Rope});
                    },
                    JumpRecorder::DefaultSampleBudget, 8, 5, 7, 5},
        RestoreCase{"NumbersOnFromTheFirstOverAGap",
                    [] {
                        // Numbers 5, 9 and 3 become 5, 6 and 7: numbering goes on from the first
                        // row.
                        JumpRecords rows = Rows(3, 5, {SimulatorKind::Spring});
                        // The second and third numbers are broken on purpose, one too high and one
                        // too low.
                        rows[1].number = 9;
                        rows[2].number = 3;
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 5, 3, 4, 3},
        RestoreCase{"NumbersFromOneAtLeast",
                    [] {
                        // Numbers 0 and 0 become 1 and 2, since numbering starts at 1 at least;
                        // nothing counts as dropped.
                        JumpRecords rows = Rows(2, 0, {SimulatorKind::Moon});
                        rows[1].number = 0;
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 1, 2, 0, 2},
        // The rope's only jump leaves the table but stays for the diagram, curve and all.
        RestoreCase{"KeepsTheNewestMaxRecords",
                    [] {
                        // The rope's single row comes first, numbered 1, followed by MaxRecords +
                        // 2 Earth rows numbered from 2.
                        JumpRecords rows = Rows(1, 1, {SimulatorKind::Rope});
                        const JumpRecords earth =
                            Rows(JumpRecorder::MaxRecords + 2, 2, {SimulatorKind::Earth});
                        // MaxRecords + 3 rows in all: the table shows the newest MaxRecords,
                        // numbered from 4, and three count as dropped.
                        rows.insert(rows.end(), earth.begin(), earth.end());
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 4, JumpRecorder::MaxRecords, 3,
                    JumpRecorder::MaxRecords},
        // Two samples a row: the oldest curves go, the last of each column stays.
        RestoreCase{"BudgetDropsTheOldestCurves",
                    [] {
                        // Seven rows, Earth, Moon and Spring in turn: the last Earth is row 7,
                        // Moon row 5, Spring row 6; those three curves make 6 samples within the
                        // budget of 7, and a fourth would make 8.
                        return Rows(
                            7, 1,
                            {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring});
                    },
                    7, 1, 7, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Restore replaces what the recorder held: its rows, a jump in flight and a joint run that
// never ended, which a restart would otherwise take back.
TEST(RestoredSeries, ReplacesRowsFlightsAndTheOpenJointRun) {
    // A recorder whose two landed rows become the restored series.
    JumpRecorder before;
    LandJump(before, SimulatorKind::Spring, false, 2.4);
    LandJump(before, SimulatorKind::Counterweight, false, 1.2);
    // The rows go through a file, so Restore receives loaded rows.
    const SeriesLoad load = LoadSeries(SeriesJson(before.Records()));
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();

    // A recorder with rows, a finished jump inside an open joint run and a rope jump still in
    // flight, all of which Restore must replace.
    JumpRecorder recorder;
    for (int i = 0; i < 4; ++i)
        LandJump(recorder, SimulatorKind::Earth, false, 2.4);
    // Opens a joint run whose rows a later BeginJointRun would take back.
    recorder.BeginJointRun();
    LandJump(recorder, SimulatorKind::Moon, true, 2.4);
    // The rope takes off and makes one step but never lands before Restore.
    recorder.TakeOff(SimulatorKind::Rope, true, {2.4, 0.01, 327, 60});
    recorder.Step(SimulatorKind::Rope, 0.01, 0.02, 2.3, -1.6);

    // Restore replaces the four Earth rows, the open joint run and the rope's flight.
    recorder.Restore(load.records);
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
    // No Earth or Moon row remains, so neither kind has a latest jump.
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth), nullptr);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon), nullptr);
    // Only the restored curves count in the budget.
    EXPECT_EQ(recorder.KeptSamples(), before.KeptSamples());

    // The rope's flight is gone: its landing is ignored.
    recorder.Land(SimulatorKind::Rope, 0.01, 0.02, QStringLiteral("0,01"), QStringLiteral("0,02"));
    // The rope's landing after Restore adds no row, because its flight was cleared.
    EXPECT_EQ(recorder.Records().size(), 2u);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Rope), nullptr);
    // A joint run now takes back nothing of the restored rows.
    recorder.BeginJointRun();
    // A new joint run right after Restore takes back none of the restored rows.
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
    // A rope jump in this new joint run adds a third row.
    LandJump(recorder, SimulatorKind::Rope, true, 2.4);
    // Starting the joint run again takes back only the rope's row, leaving the restored two.
    recorder.BeginJointRun(); // a restart takes back the rope's jump only
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
}

// ---- Files --------------------------------------------------------------------------------

JumpRecords SmallSeries(double takeOffSpeed) {
    // Two landings: Earth alone and Rope in a joint run, with the given take-off speed, so two
    // calls with different speeds give different series.
    JumpRecorder recorder;
    LandJump(recorder, SimulatorKind::Earth, false, takeOffSpeed);
    LandJump(recorder, SimulatorKind::Rope, true, takeOffSpeed);
    return recorder.Records();
}

// Saving twice to the same path leaves the second series, whole.
TEST(SeriesFiles, SaveReplacesTheFileWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file lies in a fresh temporary folder removed after the test.
    const QString path = folder.filePath(QStringLiteral("reihe.json"));
    const JumpRecords first = SmallSeries(2.4);
    const JumpRecords second = SmallSeries(1.1);

    // SaveSeries fills this text with its reason when it fails.
    QString why;
    ASSERT_TRUE(velquor::run::SaveSeries(path, first, &why)) << why.toStdString();
    SeriesLoad load = velquor::run::ReadSeries(path);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    // The first save reads back as saved.
    EXPECT_TRUE(SameRows(first, load.records));

    // The second save replaces the first file instead of adding to it.
    ASSERT_TRUE(velquor::run::SaveSeries(path, second, &why)) << why.toStdString();
    load = velquor::run::ReadSeries(path);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(second, load.records));
    // Hidden files are listed too, so no temporary or backup file may remain beside the series.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("reihe.json")})
        << "nothing left beside it";
}

struct FileFailureCase {
    // Names the case in gtest output and in the test name.
    const char* name;
    // Joined to the temporary folder; "" makes the path the folder itself.
    const char* path; // inside a fresh folder; empty for the folder itself
};

// Prints the case by its name in gtest output.
void PrintTo(const FileFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesFileFailure : public ::testing::TestWithParam<FileFailureCase> {
  protected:
    // A failed folder makes the test stop before any path is used.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // The case's relative path under this test's own folder.
    QString Path() const { return folder.filePath(QString::fromLatin1(GetParam().path)); }
    QTemporaryDir folder;
};

// Saving where no file can be made says so and why, and leaves nothing behind.
TEST_P(SeriesFileFailure, SavingSaysWhy) {
    // The same fixed series is tried at each failing path.
    QString why;
    EXPECT_FALSE(velquor::run::SaveSeries(Path(), SmallSeries(2.4), &why));
    // The message begins with a fixed German text and puts the reason in brackets after it.
    EXPECT_TRUE(why.startsWith(QStringLiteral("Die Datei lässt sich dort nicht anlegen. (")))
        << why.toStdString();
    // A failed save leaves no file at all in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Reading what is no file says so and why, and gives no rows.
TEST_P(SeriesFileFailure, ReadingSaysWhy) {
    // Reading a path that cannot be opened must give no rows.
    const SeriesLoad load = velquor::run::ReadSeries(Path());
    EXPECT_TRUE(load.records.empty());
    // Like saving, a fixed text followed by the reason in brackets.
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("Die Datei lässt sich nicht öffnen. (")))
        << load.error.toStdString();
}

// One path inside a folder that does not exist, and one that is a folder.
INSTANTIATE_TEST_SUITE_P(Paths, SeriesFileFailure,
                         ::testing::Values(FileFailureCase{"MissingFolder", "fehlt/reihe.json"},
                                           FileFailureCase{"AFolder", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that opens but is cut off gives the same message as cut-off bytes do in LoadSeries.
TEST(SeriesFiles, ReadingADamagedFileGivesItsMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("reihe.json"));
    // The good file minus its last twenty bytes, written with the program's own writer.
    ASSERT_TRUE(velquor::run::WriteFileAtomically(path, GoodFile().chopped(20)));
    const SeriesLoad load = velquor::run::ReadSeries(path);
    EXPECT_EQ(load.error, Damaged());
    EXPECT_TRUE(load.records.empty());
}

// ---- The size of a file --------------------------------------------------------------------

// A file larger than any the program writes is refused before it is read: a sparse file of
// that size costs the test no disk and, read, would cost the memory it names.
TEST(SeriesFiles, AFileLargerThanTheLimitIsRefusedUnread) {
    // The file's size lies one byte over the limit without filling the disk.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("riesig.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Seeking past the end and writing one byte makes the size MaxSeriesFileBytes + 1, the
    // smallest size that is too big.
    ASSERT_TRUE(file.seek(velquor::run::MaxSeriesFileBytes));
    ASSERT_EQ(file.write("}", 1), 1);
    file.close();
    // Confirms the size before reading, so the refusal cannot come from a failed write.
    ASSERT_EQ(QFileInfo(path).size(), velquor::run::MaxSeriesFileBytes + 1);

    // The refusal must come without reading the content, which is zeros and a brace.
    const SeriesLoad load = velquor::run::ReadSeries(path);
    EXPECT_TRUE(load.records.empty());
    // At one decimal, the file's size and the limit both print as 256,0 MiB, since a single byte
    // over does not change the rounded figure.
    EXPECT_EQ(load.error, QStringLiteral("Die Datei ist mit 256,0 MiB zu groß für eine Messreihe "
                                         "(höchstens 256,0 MiB)."));
}

// ---- Writing to a full disk ---------------------------------------------------------------

struct ReasonCase {
    // Names the case in gtest output and in the test name.
    const char* name;
    // The errno value passed to WriteFailureReason.
    int systemError;
    // The system's own text for that error.
    const char* systemText;
    // The reason expected back, word for word.
    const char* reason;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

// Parameterized over errno values and their system texts.
class WriteFailure : public ::testing::TestWithParam<ReasonCase> {};

// A full disk or quota is named as such, whatever the system's language; the program's own
// doing never.
TEST_P(WriteFailure, IsGivenItsReason) {
    // The reason comes from the error number, not from the system text, which can be in any
    // language.
    EXPECT_EQ(velquor::run::WriteFailureReason(GetParam().systemError,
                                               QString::fromUtf8(GetParam().systemText))
                  .toStdString(),
              GetParam().reason);
}

// ENOSPC and EDQUOT become the German "no space" reason; EROFS and EIO give back the system text
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Errors, WriteFailure,
    ::testing::Values(
        ReasonCase{"NoSpace", ENOSPC, "No space left on device", "Kein Platz auf dem Datenträger"},
        ReasonCase{"QuotaExceeded", EDQUOT, "Disk quota exceeded",
                   "Kein Platz auf dem Datenträger"},
        ReasonCase{"ReadOnly", EROFS, "Read-only file system", "Read-only file system"},
        ReasonCase{"InputOutput", EIO, "Input/output error", "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

// On a file system without room: the reason, no partial file, and a file that was there
// before stays as it was.
TEST(SeriesFiles, SavingOnAFullDiskSaysSoAndLeavesNoPartialFile) {
    // A small file system set up for the test; without one the test is skipped.
    const FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs to fill: " << disk.Why().toStdString();
    // The series is saved inside that file system.
    const QString path = disk.FilePath(QStringLiteral("reihe.json"));
    JumpRecorder recorder;
    // Two hundred Moon landings make the series that this save is expected to fail on.
    for (int i = 0; i < 200; ++i)
        LandJump(recorder, SimulatorKind::Moon, false, 2.4);
    // Receives the reason that SaveSeries reports.
    QString why;
    EXPECT_FALSE(velquor::run::SaveSeries(path, recorder.Records(), &why));
    // The write error's text with the reason from WriteFailureReason in brackets.
    EXPECT_EQ(why, QStringLiteral("Beim Schreiben trat ein Fehler auf. (Kein Platz auf dem "
                                  "Datenträger)"));
    // No partial or temporary file may remain; on failure the names left are printed.
    EXPECT_TRUE(disk.Left().isEmpty()) << disk.Left().join(u' ').toStdString();
}

// ---- Kept over a quit ----------------------------------------------------------------------

// The user's data folder, empty at the start of each test. It is the test process's own
// (set up before any test runs), so tests running side by side never see each other's
// files, as they did in a folder shared by every process of this executable.
class KeptSeriesFolder : public ::testing::Test {
  protected:
    // Clears the data folder before each test, so a test never sees files left by another.
    void SetUp() override {
        folder = velquor::run::KeptSeriesFolder();
        ASSERT_FALSE(folder.isEmpty());
        // XDG_DATA_HOME must be set for the process, and the kept folder must lie inside it.
        const QString processData = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
        ASSERT_FALSE(processData.isEmpty());
        ASSERT_TRUE(folder.startsWith(processData)) << folder.toStdString();
        // Starts every test from an empty folder.
        QDir(folder).removeRecursively();
    }
    // Removes the folder again, so files do not carry over into later tests.
    void TearDown() override { QDir(folder).removeRecursively(); }
    // The kept series folder as KeptSeriesFolder reports it.
    QString folder;
};

// Two programs quit one after the other: each keeps its rows in a file of its own, and the
// next start claims both, the older first, into the offered copy, once.
TEST_F(KeptSeriesFolder, EachProgramKeepsItsOwnFileAndTheNextStartClaimsThemAll) {
    // With nothing kept, there are no files and nothing is claimed.
    EXPECT_TRUE(velquor::run::KeptSeriesFiles().isEmpty());
    EXPECT_TRUE(velquor::run::ClaimLastSeries().records.empty());

    const JumpRecords first = SmallSeries(2.4);
    const JumpRecords second = SmallSeries(1.1);
    QString why;
    // Each KeepSeries call writes a file of its own; the second does not overwrite the first.
    ASSERT_TRUE(velquor::run::KeepSeries(first, &why)) << why.toStdString();
    ASSERT_TRUE(velquor::run::KeepSeries(second, &why)) << why.toStdString();
    ASSERT_EQ(velquor::run::KeptSeriesFiles().size(), 2);

    // Claims every kept file at once.
    const velquor::run::LastSeries last = velquor::run::ClaimLastSeries();
    EXPECT_TRUE(last.problems.isEmpty()) << last.problems.join(u'\n').toStdString();
    JumpRecords both = first;
    // The expected result: the second series' rows renumbered on from the first's last number, so
    // with rows 1 and 2 kept twice the claim shows 1, 2, 3, 4.
    for (JumpRecord row : second) {
        row.number = both.back().number + 1;
        both.push_back(row);
    }
    EXPECT_TRUE(SameRows(both, last.records));
    // Claiming removes the kept files.
    EXPECT_TRUE(velquor::run::KeptSeriesFiles().isEmpty()) << "claimed, the files are gone";
    // The claimed rows are also written to the offered copy, which reads back the same.
    const SeriesLoad offered = velquor::run::ReadSeries(velquor::run::OfferedSeriesPath());
    ASSERT_TRUE(offered.Loaded()) << offered.error.toStdString();
    EXPECT_TRUE(SameRows(both, offered.records));
    // A second claim finds nothing.
    EXPECT_TRUE(velquor::run::ClaimLastSeries().records.empty()) << "claimed once";
}

// What is in the folder under a kept file's name and cannot be offered: a damaged file goes,
// a folder stays; each is named, truthfully, and the good files are claimed all the same.
TEST_F(KeptSeriesFolder, WhatCannotBeOfferedIsNamedAsItIs) {
    // One good kept file.
    ASSERT_TRUE(velquor::run::KeepSeries(SmallSeries(2.4)));
    // A folder under the kept file's name, which cannot be read as a series.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("letzte-messreihe.json")));
    const QString damaged = folder + QStringLiteral("/letzte-messreihe-kaputt.json");
    // A cut-off file under another name in the folder, which cannot be loaded.
    ASSERT_TRUE(velquor::run::WriteFileAtomically(damaged, GoodFile().chopped(10)));

    // The good file is claimed even though the others fail.
    const velquor::run::LastSeries last = velquor::run::ClaimLastSeries();
    EXPECT_TRUE(SameRows(SmallSeries(2.4), last.records));
    const QString dir = folder + QStringLiteral("/letzte-messreihe.json");
    QStringList problems = last.problems;
    // Sorted, so the comparison does not depend on the order in which the files were visited.
    problems.sort();
    // The damaged file is named with its loader message and deleted; the folder is named as no
    // file and skipped.
    EXPECT_EQ(problems,
              (QStringList{QStringLiteral("Die beim letzten Beenden gesicherte Messreihe „%1“ ist "
                                          "unbrauchbar und wurde gelöscht: %2")
                               .arg(damaged, Damaged()),
                           QStringLiteral("„%1“ ist keine Datei und wurde übergangen.").arg(dir)}))
        << last.problems.join(u'\n').toStdString();
    // The folder is left where it was.
    EXPECT_TRUE(QFileInfo(dir).isDir()) << "a folder is not the program's to delete";
    // The damaged file is gone after the claim.
    EXPECT_FALSE(QFile::exists(damaged));
    // Only the folder remains where the kept files were listed.
    EXPECT_EQ(velquor::run::KeptSeriesFiles(), QStringList{dir});
}

// ---- Numbers ------------------------------------------------------------------------------

// A series that ends at the last number there is, and more landings: the numbers start
// again from 1 in the same order, and what is saved then reads back.
TEST(RowNumbers, StartAgainFromOneWhenTheyRunOut) {
    // The highest number a row may carry.
    constexpr int Last = JumpRecorder::LastNumber;
    // Three rows numbered Last - 2 to Last, restored through a file.
    const SeriesLoad file = LoadSeries(SeriesJson(
        Rows(3, Last - 2, {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Rope})));
    ASSERT_TRUE(file.Loaded()) << file.error.toStdString();
    JumpRecorder recorder;
    recorder.Restore(file.records);
    // The restored rows keep their high numbers.
    ASSERT_EQ(recorder.Records().back().number, Last);

    // The next number would pass Last, so every row is numbered anew from 1 in its order: the
    // three restored rows become 1 to 3 and the two landings 4 and 5.
    LandJump(recorder, SimulatorKind::Earth, false, 2.4);
    LandJump(recorder, SimulatorKind::Spring, true, 2.4);
    // Checked against the kinds in their original order.
    const JumpRecords& rows = recorder.Records();
    const SimulatorKind kinds[] = {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Rope,
                                   SimulatorKind::Earth, SimulatorKind::Spring};
    ASSERT_EQ(rows.size(), std::size(kinds));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].kind, kinds[i]);
        // Find gives the address of the row inside Records(), so rows can be looked up by their
        // new numbers.
        EXPECT_EQ(recorder.Find(rows[i].number), &rows[i]);
    }
    // The latest pointers follow the renumbered rows: Earth's is the fourth row, Moon's the
    // second.
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth), &rows[3]);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon), &rows[1]);

    // Renumbered rows round-trip like any others.
    const SeriesLoad again = LoadSeries(SeriesJson(rows));
    ASSERT_TRUE(again.Loaded()) << again.error.toStdString();
    EXPECT_TRUE(SameRows(rows, again.records));
}

// A column's last jump that left the table keeps its place as the oldest when the numbers
// start again, curve and all.
TEST(RowNumbers, AJumpKeptAsideStaysItsColumnsLast) {
    // The highest number a row may carry.
    constexpr int Last = JumpRecorder::LastNumber;
    // One row more than the table holds.
    constexpr int Count = static_cast<int>(JumpRecorder::MaxRecords) + 1;
    // The rope's single row comes first, so after Restore it has left the table and is held aside
    // as the rope's last jump.
    JumpRecords rows = Rows(1, Last - Count + 1, {SimulatorKind::Rope});
    // MaxRecords Earth rows numbered up to Last.
    const JumpRecords earth = Rows(Count - 1, Last - Count + 2, {SimulatorKind::Earth});
    rows.insert(rows.end(), earth.begin(), earth.end());
    JumpRecorder recorder;
    // The rope's row leaves the table; Earth fills it.
    recorder.Restore(rows);
    const JumpRecord* rope = recorder.Latest(SimulatorKind::Rope);
    ASSERT_NE(rope, nullptr);
    // The rope's latest jump exists, yet Find no longer finds its number.
    ASSERT_EQ(recorder.Find(rope->number), nullptr) << "the rope's row left the table";

    // This landing passes Last: the rope's row becomes 1, the Earth rows 2 to MaxRecords + 1 and
    // the Moon MaxRecords + 2; the table keeps the newest MaxRecords, so it starts at 3.
    LandJump(recorder, SimulatorKind::Moon, false, 2.4);
    const JumpRecords& after = recorder.Records();
    ASSERT_EQ(after.size(), JumpRecorder::MaxRecords);
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i].number, static_cast<int>(i) + 3) << i;
    rope = recorder.Latest(SimulatorKind::Rope);
    ASSERT_NE(rope, nullptr);
    // The rope's row held aside takes number 1 as the oldest and keeps its curve.
    EXPECT_EQ(rope->number, 1);
    EXPECT_NE(rope->samples, nullptr);
    // The Moon's landing is the last row, and Earth's last jump the one before it.
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon), &after.back());
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth), &after[after.size() - 2]);
    // The kept samples count the rope's curve beside those in the table.
    std::size_t held = rope->samples->size();
    for (const JumpRecord& row : after)
        held += row.samples ? row.samples->size() : 0;
    EXPECT_EQ(recorder.KeptSamples(), held);
}

// A joint run under way when the numbers start again is taken back whole by a restart.
TEST(RowNumbers, ARestartAfterThemTakesTheJointRunBack) {
    // The highest number a row may carry.
    constexpr int Last = JumpRecorder::LastNumber;
    JumpRecorder recorder;
    // Moon and Rope rows numbered Last - 2 and Last - 1.
    recorder.Restore(Rows(2, Last - 2, {SimulatorKind::Moon, SimulatorKind::Rope}));
    // Opens the joint run whose rows a later restart takes back.
    recorder.BeginJointRun();
    // The Moon lands with the number Last.
    LandJump(recorder, SimulatorKind::Moon, true, 1.2); // the last number
    // The Rope would pass Last, so all four rows are numbered anew, 1 to 4.
    LandJump(recorder, SimulatorKind::Rope, true, 1.2); // numbered anew
    ASSERT_EQ(recorder.Records().back().number, 4);
    // Restarting takes back both joint rows, though they now carry numbers given after the wrap.
    recorder.BeginJointRun();
    const JumpRecords& rows = recorder.Records();
    // Only the two restored rows remain, numbered 1 and 2.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[1].number, 2);
    ASSERT_NE(recorder.Latest(SimulatorKind::Moon), nullptr);
    // Each simulator's latest jump falls back to its restored row.
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon)->number, 1);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Rope)->number, 2);
    LandJump(recorder, SimulatorKind::Earth, true, 1.2);
    // The next landing follows the remaining rows: 3.
    EXPECT_EQ(recorder.Records().back().number, 3);
}

} // namespace
