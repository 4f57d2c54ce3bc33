// A series of runs kept in one file: what is saved reads back bit for bit, a damaged or
// foreign file gives its message and no rows at all, and the recorder takes a loaded
// series over with its rules for numbers, rows and curves.

#include "FakeHost.h"

#include "physics/SliderScales.h"
#include "run/JumpRecorder.h"
#include "run/SeriesFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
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

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The first difference between two lists of rows, every double compared bit for bit.
::testing::AssertionResult SameRows(const JumpRecords& expected, const JumpRecords& actual) {
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " rows vs " << actual.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const JumpRecord& a = expected[i];
        const JumpRecord& b = actual[i];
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
        if (Bits(a.settings.launchSpeed) != Bits(b.settings.launchSpeed))
            return differ("launch speed");
        if (Bits(a.settings.timeStep) != Bits(b.settings.timeStep))
            return differ("time step");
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
        if ((a.samples == nullptr) != (b.samples == nullptr))
            return differ("having samples");
        if (!a.samples)
            continue;
        if (a.samples->size() != b.samples->size())
            return differ("sample count");
        for (std::size_t n = 0; n < a.samples->size(); ++n) {
            const JumpSample& x = (*a.samples)[n];
            const JumpSample& y = (*b.samples)[n];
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
    return ::testing::AssertionSuccess();
}

// A row made by hand, with its samples.
JumpRecord Row(int number, SimulatorKind kind, JumpSamples samples, bool joint = false) {
    JumpRecord row;
    row.number = number;
    row.kind = kind;
    row.joint = joint;
    row.settings = {2.4, 0.00125, 327, 60};
    row.flightTime = samples.empty() ? 0 : samples.back().time;
    row.height = 0.29;
    row.timeText = QStringLiteral("0,49");
    row.heightText = QStringLiteral("0,29");
    row.samples = std::make_shared<const JumpSamples>(std::move(samples));
    return row;
}

// Jumps landed on a recorder as a run hands them over: the take-off and three steps.
void LandJump(JumpRecorder& recorder, SimulatorKind kind, bool joint, double launchSpeed) {
    recorder.TakeOff(kind, joint, {launchSpeed, 0.01, 120, 30});
    for (int step = 1; step <= 3; ++step)
        recorder.Step(kind, step * 0.01, 0.1 * step, launchSpeed - step, -1.62);
    recorder.Land(kind, 3 * 0.01, 0.3, QStringLiteral("0,03"), QStringLiteral("0,30"));
}

// ---- Real runs ----------------------------------------------------------------------------

struct RunsCase {
    const char* name;
    SliderPositions sliders;
    std::size_t budget;         // the recorder's sample budget
    std::size_t rowsWithCurves; // of the ten rows after the runs
};

void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesOfRuns : public ::testing::TestWithParam<RunsCase> {};

// All five in a joint run and then every simulator alone, saved, loaded and handed to a
// fresh recorder: the same rows, bit for bit, and the same file written again.
TEST_P(SeriesOfRuns, ReadsBackAndRestoresBitForBit) {
    const RunsCase& c = GetParam();
    JumpRecorder recorder(c.budget);
    RunBench bench;
    bench.runs.SetRecorder(&recorder);
    bench.host.SetSlider(Slider::SpringConstant, c.sliders.springConstant);
    bench.host.SetSlider(Slider::RopeLength, c.sliders.ropeLength);
    bench.host.SetSlider(Slider::TakeOffSpeed, c.sliders.takeOffSpeed);
    bench.host.SetSlider(Slider::SimulationSpeed, c.sliders.simulationSpeed);
    bench.host.SelectOnly(std::vector<SimulatorKind>(AllKinds.begin(), AllKinds.end()));
    bench.runs.StartJointRun();
    for (SimulatorKind kind : AllKinds)
        bench.runs.RunSingleJump(kind);

    const JumpRecords& records = recorder.Records();
    ASSERT_EQ(records.size(), 2 * AllKinds.size());
    std::size_t withCurves = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const JumpRecord& r = records[i];
        EXPECT_EQ(r.joint, i < AllKinds.size());
        EXPECT_EQ(r.settings.launchSpeed, velquor::physics::launchSpeedFor(c.sliders.takeOffSpeed));
        EXPECT_EQ(r.settings.springConstant, c.sliders.springConstant);
        withCurves += r.samples ? 1 : 0;
    }
    EXPECT_EQ(withCurves, c.rowsWithCurves);

    const QByteArray file = SeriesJson(records);
    const SeriesLoad load = LoadSeries(file);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(records, load.records));

    JumpRecorder restored(c.budget);
    restored.Restore(load.records);
    EXPECT_TRUE(SameRows(records, restored.Records()));
    EXPECT_EQ(restored.KeptSamples(), recorder.KeptSamples());
    EXPECT_EQ(restored.DroppedRecords(), recorder.DroppedRecords());
    for (SimulatorKind kind : AllKinds) {
        ASSERT_NE(restored.Latest(kind), nullptr) << NameOf(kind);
        EXPECT_EQ(restored.Latest(kind)->number, recorder.Latest(kind)->number) << NameOf(kind);
    }
    EXPECT_EQ(SeriesJson(restored.Records()), file);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SeriesOfRuns,
    ::testing::Values(
        RunsCase{"Defaults", velquor::physics::StartPositions, JumpRecorder::DefaultSampleBudget,
                 10},
        RunsCase{"OtherSliders", {120, 30, 17, 200}, JumpRecorder::DefaultSampleBudget, 10},
        // Only each column's last jump, the single run's, keeps its curve.
        RunsCase{"CurvesDroppedByTheBudget", velquor::physics::StartPositions, 10, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Doubles ------------------------------------------------------------------------------

// Values whose shortest text is easily got wrong, and random bit patterns: in the samples,
// the settings and the results, each comes back with the same bits.
TEST(SeriesDoubles, ReadBackBitForBit) {
    using Limits = std::numeric_limits<double>;
    std::vector<double> values{0.0,
                               -0.0,
                               0.1 + 0.2,
                               1.0 / 3,
                               2.4,
                               0.00125,
                               Limits::denorm_min(),
                               -Limits::denorm_min(),
                               1e-310,
                               Limits::min(),
                               Limits::max(),
                               Limits::lowest(),
                               1e20,
                               123456789012345680.0,
                               9007199254740993.0,
                               4503599627370497.5,
                               -9.81 / 6};
    std::mt19937_64 random(7);
    while (values.size() < 4000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            values.push_back(value);
    }

    JumpRecords rows;
    constexpr std::size_t PerRow = 400;
    for (std::size_t first = 0; first < values.size(); first += PerRow) {
        JumpSamples samples;
        for (std::size_t i = first; i < first + PerRow && i < values.size(); ++i) {
            const auto at = [&](std::size_t k) { return values[first + (i - first + k) % PerRow]; };
            samples.push_back({at(0), at(1), at(2), at(3)});
        }
        JumpRecord row = Row(static_cast<int>(rows.size()) + 1, SimulatorKind::Spring, samples);
        row.settings.launchSpeed = values[first];
        row.settings.ropeLength = values[first + 1];
        row.settings.timeStep = std::abs(values[first + 2]) > 0 ? std::abs(values[first + 2]) : 1;
        row.flightTime = std::abs(values[first + 3]);
        row.height = values[first + 4];
        rows.push_back(std::move(row));
    }

    const SeriesLoad load = LoadSeries(SeriesJson(rows));
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(rows, load.records));
}

// ---- The layout ---------------------------------------------------------------------------

// A file of format version 1 as it might have been written or typed: it must still read,
// with numbers as text or as JSON numbers.
TEST(SeriesLayout, VersionOneReads) {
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

    JumpRecord moonBefore;
    moonBefore.number = 3;
    moonBefore.kind = SimulatorKind::Moon;
    moonBefore.settings = {2.4, 0.00125, 327, 60};
    moonBefore.flightTime = 2.935;
    moonBefore.height = 1.7633;
    moonBefore.timeText = QStringLiteral("2,94");
    moonBefore.heightText = QStringLiteral("1,76");
    JumpRecord moon =
        Row(4, SimulatorKind::Moon,
            {{0, 0, 1.7, -1.635}, {0.002, -0.0, 1.6, -1.635}, {0.004, 0.0034, 1.5, -1.635}}, true);
    moon.settings = {1.7, 0.002, 120, 30};
    moon.flightTime = 0.004;
    moon.height = 0.0034;
    moon.timeText = moon.heightText = QStringLiteral("0,00");
    JumpRecord counterweight =
        Row(5, SimulatorKind::Counterweight, {{0, 0, 1.7, -9.81 / 11}}, true);
    counterweight.settings = {1.7, 0.002, 120, 30};
    counterweight.flightTime = 0;
    counterweight.height = 0;
    counterweight.timeText = counterweight.heightText = QStringLiteral("0,00");

    const SeriesLoad load = LoadSeries(file);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows({moonBefore, moon, counterweight}, load.records));
}

// What SeriesJson writes: the format's name and version, one object per jump, and the
// samples as four arrays of texts.
TEST(SeriesLayout, WritesFormatVersionAndSampleArrays) {
    const JumpRecords rows{
        Row(1, SimulatorKind::Rope, {{0, 0, 2.4, -1.6}, {0.5, -0.0, 1.6, -1.6}})};
    const QJsonDocument document = QJsonDocument::fromJson(SeriesJson(rows));
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("velquor-series"));
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), velquor::run::SeriesFormatVersion);
    const QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
    ASSERT_EQ(jumps.size(), 1);
    const QJsonObject jump = jumps[0].toObject();
    EXPECT_EQ(jump.value(QStringLiteral("simulator")).toString(), QStringLiteral("rope"));
    EXPECT_EQ(jump.value(QStringLiteral("number")).toInt(), 1);
    const QJsonObject samples = jump.value(QStringLiteral("samples")).toObject();
    EXPECT_EQ(samples.value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(samples.value(QStringLiteral("time")).toArray(),
              QJsonArray({QStringLiteral("0"), QStringLiteral("0.5")}));
    EXPECT_EQ(samples.value(QStringLiteral("height")).toArray(),
              QJsonArray({QStringLiteral("0"), QStringLiteral("-0")}));
    EXPECT_EQ(
        jump.value(QStringLiteral("settings")).toObject().value(QStringLiteral("launchSpeed")),
        QJsonValue(QStringLiteral("2.4")));
}

// ---- Broken files -------------------------------------------------------------------------

// A good file of four jumps: Earth, Moon (joint), Rope, Earth.
QByteArray GoodFile() {
    JumpRecorder recorder;
    LandJump(recorder, SimulatorKind::Earth, false, 2.4);
    LandJump(recorder, SimulatorKind::Moon, true, 2.4);
    LandJump(recorder, SimulatorKind::Rope, false, 1.7);
    LandJump(recorder, SimulatorKind::Earth, false, 1.7);
    return SeriesJson(recorder.Records());
}

QByteArray Compact(const QJsonObject& root) {
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray EditRoot(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject root = QJsonDocument::fromJson(GoodFile()).object();
    edit(root);
    return Compact(root);
}

// The good file with jump `index` (0 for the first) changed.
QByteArray EditJump(int index, const std::function<void(QJsonObject&)>& edit) {
    return EditRoot([&](QJsonObject& root) {
        QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
        QJsonObject jump = jumps[index].toObject();
        edit(jump);
        jumps[index] = jump;
        root.insert(QStringLiteral("jumps"), jumps);
    });
}

QByteArray EditSettings(int index, const std::function<void(QJsonObject&)>& edit) {
    return EditJump(index, [&](QJsonObject& jump) {
        QJsonObject settings = jump.value(QStringLiteral("settings")).toObject();
        edit(settings);
        jump.insert(QStringLiteral("settings"), settings);
    });
}

QByteArray EditSamples(int index, const std::function<void(QJsonObject&)>& edit) {
    return EditJump(index, [&](QJsonObject& jump) {
        QJsonObject samples = jump.value(QStringLiteral("samples")).toObject();
        edit(samples);
        jump.insert(QStringLiteral("samples"), samples);
    });
}

// One sample value of jump `index` replaced.
QByteArray EditSample(int index, const char* column, int n, const QJsonValue& value) {
    return EditSamples(index, [&](QJsonObject& samples) {
        QJsonArray values = samples.value(QString::fromLatin1(column)).toArray();
        values[n] = value;
        samples.insert(QString::fromLatin1(column), values);
    });
}

QByteArray Cut(double fraction) {
    const QByteArray good = GoodFile();
    return good.left(static_cast<qsizetype>(good.size() * fraction));
}

QString Damaged() {
    return QStringLiteral("Die Datei ist beschädigt oder unvollständig.");
}
QString NotASeries() {
    return QStringLiteral("Die Datei ist keine Messreihe von Velquor.");
}
QString Newer(const char* format) {
    return QStringLiteral("Die Datei stammt von einer neueren Version von Velquor (Format %1).")
        .arg(QLatin1String(format));
}
QString BadValue(int jump, const char* key) {
    return QStringLiteral("Sprung %1 der Datei hat einen ungültigen Wert bei „%2“.")
        .arg(jump)
        .arg(QLatin1String(key));
}
QString UnknownSimulator(int jump, const char* name) {
    return QStringLiteral("Sprung %1 der Datei nennt einen unbekannten Simulator („%2“).")
        .arg(jump)
        .arg(QLatin1String(name));
}
QString CountMismatch(int jump, int count) {
    return QStringLiteral("Bei Sprung %1 der Datei passt die Zahl der Messpunkte (%2) nicht zu den "
                          "Messwerten.")
        .arg(jump)
        .arg(count);
}
QString Gap(int jump, int number) {
    return QStringLiteral("Die Sprünge der Datei sind nicht lückenlos nummeriert (Sprung %1 hat "
                          "die Nummer %2).")
        .arg(jump)
        .arg(number);
}
QString LastWithoutCurve(int jump) {
    return QStringLiteral(
               "Sprung %1 der Datei ist der letzte seines Simulators, hat aber keine Messwerte.")
        .arg(jump);
}

struct BrokenCase {
    std::string name;
    std::function<QByteArray()> file;
    QString message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<BrokenCase> BrokenCases() {
    const auto set = [](const char* key, QJsonValue value) {
        return
            [key, value](QJsonObject& object) { object.insert(QString::fromLatin1(key), value); };
    };
    const auto remove = [](const char* key) {
        return [key](QJsonObject& object) { object.remove(QString::fromLatin1(key)); };
    };
    return {
        // Not JSON, or cut off.
        {"Empty", [] { return QByteArray(); }, Damaged()},
        {"CutAfterOneByte", [] { return GoodFile().left(1); }, Damaged()},
        {"CutAtATenth", [] { return Cut(0.1); }, Damaged()},
        {"CutInTheMiddle", [] { return Cut(0.5); }, Damaged()},
        {"CutBeforeTheLastBrace", [] { return GoodFile().chopped(1); }, Damaged()},
        {"RandomBytes",
         [] {
             std::mt19937 random(11);
             QByteArray bytes(4096, '\0');
             for (char& byte : bytes)
                 byte = static_cast<char>(random());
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
             return EditRoot([](QJsonObject& root) {
                 QJsonArray jumps = root.value(QStringLiteral("jumps")).toArray();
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
             return EditSamples(1, [](QJsonObject& samples) {
                 QJsonArray velocity = samples.value(QStringLiteral("velocity")).toArray();
                 velocity.removeLast();
                 samples.insert(QStringLiteral("velocity"), velocity);
             });
         },
         CountMismatch(2, 4)},
        {"CountNegative", [=] { return EditSamples(1, set("count", -3)); }, BadValue(2, "count")},
        {"CountZero",
         [] {
             return EditJump(1, [](QJsonObject& jump) {
                 QJsonObject samples{{QStringLiteral("count"), 0}};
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
         BadValue(1, "timeStep")},
        {"FlightTimeNegative", [=] { return EditJump(2, set("flightTime", QStringLiteral("-1"))); },
         BadValue(3, "flightTime")},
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

class BrokenSeries : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSeries, GivesItsMessageAndNoRows) {
    const SeriesLoad load = LoadSeries(GetParam().file());
    EXPECT_FALSE(load.Loaded());
    EXPECT_EQ(load.error, GetParam().message);
    EXPECT_TRUE(load.records.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSeries, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return info.param.name; });

// The file the broken ones are made from reads whole; so does an older row without its
// curve, as the budget leaves them.
TEST(BrokenSeries, TheGoodFileReads) {
    const SeriesLoad good = LoadSeries(GoodFile());
    ASSERT_TRUE(good.Loaded()) << good.error.toStdString();
    ASSERT_EQ(good.records.size(), 4u);
    EXPECT_EQ(good.records[2].kind, SimulatorKind::Rope);
    EXPECT_EQ(good.records[2].samples->size(), 4u);

    const SeriesLoad older = LoadSeries(EditJump(
        0, [](QJsonObject& jump) { jump.insert(QStringLiteral("samples"), QJsonValue::Null); }));
    ASSERT_TRUE(older.Loaded()) << older.error.toStdString();
    EXPECT_EQ(older.records[0].samples, nullptr);
    EXPECT_NE(older.records[3].samples, nullptr);
}

// ---- Restore ------------------------------------------------------------------------------

struct RestoreCase {
    const char* name;
    std::function<JumpRecords()> rows;
    std::size_t budget;
    int firstNumber; // of the rows shown after Restore
    std::size_t shownRows;
    std::size_t dropped;
    std::size_t rowsWithCurves;
};

void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

// `count` rows of two samples each, numbered from `first`, of the kinds in turn.
JumpRecords Rows(std::size_t count, int first, std::vector<SimulatorKind> kinds) {
    JumpRecords rows;
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(Row(first + static_cast<int>(i), kinds[i % kinds.size()],
                           {{0, 0, 2.4, -9.81}, {0.01, 0.024, 2.3, -9.81}}));
    return rows;
}

class RestoredSeries : public ::testing::TestWithParam<RestoreCase> {};

// The rows as landings would have left them: numbers without a gap, the newest MaxRecords,
// the budget's curves, each column's last jump with its curve; the next landing numbered on.
TEST_P(RestoredSeries, FollowsTheRulesOfLandings) {
    const RestoreCase& c = GetParam();
    const JumpRecords rows = c.rows();
    JumpRecorder recorder(c.budget);
    int changes = 0;
    recorder.onChanged = [&] { ++changes; };
    recorder.Restore(rows);

    EXPECT_EQ(changes, 1);
    const JumpRecords& shown = recorder.Records();
    ASSERT_EQ(shown.size(), c.shownRows);
    EXPECT_EQ(recorder.DroppedRecords(), c.dropped);
    std::size_t withCurves = 0;
    std::size_t held = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].number, c.firstNumber + static_cast<int>(i));
        // The content is the given row's: the last rows when the oldest went.
        const JumpRecord& given = rows[rows.size() - shown.size() + i];
        EXPECT_EQ(shown[i].kind, given.kind);
        if (shown[i].samples) {
            EXPECT_EQ(shown[i].samples, given.samples) << "the same curve, not a copy";
            ++withCurves;
            held += shown[i].samples->size();
        }
    }
    EXPECT_EQ(withCurves, c.rowsWithCurves);
    for (SimulatorKind kind : AllKinds) {
        const JumpRecord* last = recorder.Latest(kind);
        const bool given = std::any_of(rows.begin(), rows.end(),
                                       [&](const JumpRecord& r) { return r.kind == kind; });
        ASSERT_EQ(last != nullptr, given) << NameOf(kind);
        if (last == nullptr)
            continue;
        ASSERT_NE(last->samples, nullptr) << NameOf(kind);
        if (recorder.Find(last->number) != last)
            held += last->samples->size(); // kept aside for the diagram
    }
    EXPECT_EQ(recorder.KeptSamples(), held);

    LandJump(recorder, SimulatorKind::Moon, false, 2.4);
    EXPECT_EQ(recorder.Records().back().number, c.firstNumber + static_cast<int>(c.shownRows))
        << "the next landing follows the last row";
    EXPECT_EQ(changes, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RestoredSeries,
    ::testing::Values(
        RestoreCase{"Nothing", [] { return JumpRecords(); }, JumpRecorder::DefaultSampleBudget, 1,
                    0, 0, 0},
        RestoreCase{"KeepsGaplessNumbers",
                    [] {
                        return Rows(5, 8, {SimulatorKind::Earth, SimulatorKind::Rope});
                    },
                    JumpRecorder::DefaultSampleBudget, 8, 5, 7, 5},
        RestoreCase{"NumbersOnFromTheFirstOverAGap",
                    [] {
                        JumpRecords rows = Rows(3, 5, {SimulatorKind::Spring});
                        rows[1].number = 9;
                        rows[2].number = 3;
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 5, 3, 4, 3},
        RestoreCase{"NumbersFromOneAtLeast",
                    [] {
                        JumpRecords rows = Rows(2, 0, {SimulatorKind::Moon});
                        rows[1].number = 0;
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 1, 2, 0, 2},
        // The rope's only jump leaves the table but stays for the diagram, curve and all.
        RestoreCase{"KeepsTheNewestMaxRecords",
                    [] {
                        JumpRecords rows = Rows(1, 1, {SimulatorKind::Rope});
                        const JumpRecords earth =
                            Rows(JumpRecorder::MaxRecords + 2, 2, {SimulatorKind::Earth});
                        rows.insert(rows.end(), earth.begin(), earth.end());
                        return rows;
                    },
                    JumpRecorder::DefaultSampleBudget, 4, JumpRecorder::MaxRecords, 3,
                    JumpRecorder::MaxRecords},
        // Two samples a row: the oldest curves go, the last of each column stays.
        RestoreCase{"BudgetDropsTheOldestCurves",
                    [] {
                        return Rows(
                            7, 1,
                            {SimulatorKind::Earth, SimulatorKind::Moon, SimulatorKind::Spring});
                    },
                    7, 1, 7, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Restore replaces what the recorder held: its rows, a jump in flight and a joint run that
// never ended, which a restart would otherwise take back.
TEST(RestoredSeries, ReplacesRowsFlightsAndTheOpenJointRun) {
    JumpRecorder before;
    LandJump(before, SimulatorKind::Spring, false, 2.4);
    LandJump(before, SimulatorKind::Counterweight, false, 1.2);
    const SeriesLoad load = LoadSeries(SeriesJson(before.Records()));
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();

    JumpRecorder recorder;
    for (int i = 0; i < 4; ++i)
        LandJump(recorder, SimulatorKind::Earth, false, 2.4);
    recorder.BeginJointRun();
    LandJump(recorder, SimulatorKind::Moon, true, 2.4);
    recorder.TakeOff(SimulatorKind::Rope, true, {2.4, 0.01, 327, 60});
    recorder.Step(SimulatorKind::Rope, 0.01, 0.02, 2.3, -1.6);

    recorder.Restore(load.records);
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
    EXPECT_EQ(recorder.Latest(SimulatorKind::Earth), nullptr);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Moon), nullptr);
    EXPECT_EQ(recorder.KeptSamples(), before.KeptSamples());

    // The rope's flight is gone: its landing is ignored.
    recorder.Land(SimulatorKind::Rope, 0.01, 0.02, QStringLiteral("0,01"), QStringLiteral("0,02"));
    EXPECT_EQ(recorder.Records().size(), 2u);
    EXPECT_EQ(recorder.Latest(SimulatorKind::Rope), nullptr);
    // A joint run now takes back nothing of the restored rows.
    recorder.BeginJointRun();
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
    LandJump(recorder, SimulatorKind::Rope, true, 2.4);
    recorder.BeginJointRun(); // a restart takes back the rope's jump only
    EXPECT_TRUE(SameRows(before.Records(), recorder.Records()));
}

// ---- Files --------------------------------------------------------------------------------

JumpRecords SmallSeries(double launchSpeed) {
    JumpRecorder recorder;
    LandJump(recorder, SimulatorKind::Earth, false, launchSpeed);
    LandJump(recorder, SimulatorKind::Rope, true, launchSpeed);
    return recorder.Records();
}

TEST(SeriesFiles, SaveReplacesTheFileWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("reihe.json"));
    const JumpRecords first = SmallSeries(2.4);
    const JumpRecords second = SmallSeries(1.1);

    QString why;
    ASSERT_TRUE(velquor::run::SaveSeries(path, first, &why)) << why.toStdString();
    SeriesLoad load = velquor::run::ReadSeries(path);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(first, load.records));

    ASSERT_TRUE(velquor::run::SaveSeries(path, second, &why)) << why.toStdString();
    load = velquor::run::ReadSeries(path);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(second, load.records));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("reihe.json")})
        << "nothing left beside it";
}

struct FileFailureCase {
    const char* name;
    const char* path; // inside a fresh folder; empty for the folder itself
};

void PrintTo(const FileFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesFileFailure : public ::testing::TestWithParam<FileFailureCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path() const { return folder.filePath(QString::fromLatin1(GetParam().path)); }
    QTemporaryDir folder;
};

// Saving where no file can be made says so and why, and leaves nothing behind.
TEST_P(SeriesFileFailure, SavingSaysWhy) {
    QString why;
    EXPECT_FALSE(velquor::run::SaveSeries(Path(), SmallSeries(2.4), &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Die Datei lässt sich dort nicht anlegen. (")))
        << why.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Reading what is no file says so and why, and gives no rows.
TEST_P(SeriesFileFailure, ReadingSaysWhy) {
    const SeriesLoad load = velquor::run::ReadSeries(Path());
    EXPECT_TRUE(load.records.empty());
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("Die Datei lässt sich nicht öffnen. (")))
        << load.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, SeriesFileFailure,
                         ::testing::Values(FileFailureCase{"MissingFolder", "fehlt/reihe.json"},
                                           FileFailureCase{"AFolder", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesFiles, ReadingADamagedFileGivesItsMessage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("reihe.json"));
    ASSERT_TRUE(velquor::run::WriteFileAtomically(path, GoodFile().chopped(20)));
    const SeriesLoad load = velquor::run::ReadSeries(path);
    EXPECT_EQ(load.error, Damaged());
    EXPECT_TRUE(load.records.empty());
}

// The last series in the user's data folder (Qt's test folders here): none at first, then
// what was saved, into a folder made for it.
TEST(SeriesAutosave, KeepsTheLastSeriesInTheDataFolder) {
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(folder.isEmpty());
    const QString path = velquor::run::AutosavePath();
    EXPECT_EQ(path, folder + QStringLiteral("/letzte-messreihe.json"));
    QFile::remove(path);
    QDir().rmdir(folder);

    const SeriesLoad none = velquor::run::LoadAutosave();
    EXPECT_TRUE(none.Loaded()) << none.error.toStdString();
    EXPECT_TRUE(none.records.empty());

    const JumpRecords series = SmallSeries(2.4);
    QString why;
    EXPECT_TRUE(velquor::run::SaveAutosave(series, &why)) << why.toStdString();
    const SeriesLoad load = velquor::run::LoadAutosave();
    EXPECT_TRUE(load.Loaded()) << load.error.toStdString();
    EXPECT_TRUE(SameRows(series, load.records));

    QFile::remove(path);
    QDir().rmdir(folder);
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
