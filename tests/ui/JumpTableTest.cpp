// The per-jump CSV of real jumps, single and joint, in German and English: the take-off row
// first, every step after it in fixed notation, and the last row at the flight time the
// table of runs shows.

#include "../run/FakeHost.h"
#include "Locale.h"

#include "run/JumpRecorder.h"
#include "ui/kit/JumpTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using velquor::physics::SimulatorKind;
using velquor::run::JumpRecord;
using velquor::run::JumpSample;
using velquor::testing::Lang;
using velquor::testing::LocaleOf;
using velquor::testing::RunBench;
using velquor::testing::ScopedLanguage;
namespace ui = velquor::ui;

namespace {

struct JumpCsvCase {
    SimulatorKind kind;
    bool joint; // a joint run of all five, or the simulator alone
    Lang lang;
};

void PrintTo(const JumpCsvCase& c, std::ostream* os) {
    *os << velquor::testing::NameOf(c.kind) << (c.joint ? " joint " : " single ")
        << velquor::testing::NameOf(c.lang);
}

class JumpCsv : public ::testing::TestWithParam<JumpCsvCase> {
  protected:
    // The case's jump at the defaults, with the program speaking the case's language.
    const JumpRecord* Jump() {
        const JumpCsvCase& c = GetParam();
        bench.runs.SetRecorder(&recorder);
        bench.host.SetSeparator(QString(LocaleOf(c.lang).decimalPoint()));
        if (c.joint) {
            bench.host.SelectOnly(std::vector<SimulatorKind>(velquor::physics::AllKinds.begin(),
                                                             velquor::physics::AllKinds.end()));
            bench.runs.StartJointRun();
        } else {
            bench.runs.RunSingleJump(c.kind);
        }
        return recorder.Latest(c.kind);
    }
    ScopedLanguage language{GetParam().lang};
    RunBench bench;
    velquor::run::JumpRecorder recorder;
};

TEST_P(JumpCsv, StartsAtTheTakeOffAndEndsAtTheShownFlightTime) {
    const JumpCsvCase& c = GetParam();
    const JumpRecord* r = Jump();
    ASSERT_NE(r, nullptr);
    const QLocale locale = LocaleOf(c.lang);
    const QChar separator = c.lang == Lang::German ? u';' : u',';
    const QString text = ui::SamplesCsv(*r->samples, locale);

    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(r->samples->size()) + 1);
    const QStringList header =
        c.lang == Lang::German
            ? QStringList{"Zeit (s)", "Höhe (m)", "Geschwindigkeit (m/s)", "Beschleunigung (m/s²)"}
            : QStringList{"Time (s)", "Height (m)", "Velocity (m/s)", "Acceleration (m/s²)"};
    EXPECT_EQ(lines.takeFirst().toStdString(), header.join(separator).toStdString());

    // The take-off: time and height 0 and the take-off speed, the acceleration as the step
    // rule found it at the floor.
    const QStringList first = lines.front().split(separator);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].toStdString(), locale.toString(0.0, 'f', 6).toStdString());
    EXPECT_EQ(first[1].toStdString(), locale.toString(0.0, 'f', 4).toStdString());
    EXPECT_EQ(first[2].toStdString(), locale.toString(2.4, 'f', 4).toStdString());

    // Nothing in exponent form, and no zero with a sign.
    const QString rows = lines.join(u'\n');
    EXPECT_FALSE(rows.contains(u'e') || rows.contains(u'E'));
    static const QRegularExpression signedZero(QStringLiteral("(^|[;,\\n])-0[.,]0+([;,\\n]|$)"));
    EXPECT_FALSE(signedZero.match(rows).hasMatch())
        << signedZero.match(rows).captured().toStdString();

    // Every row reads back within half a last digit of its sample.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(separator);
        ASSERT_EQ(fields.size(), 4) << lines[i].toStdString();
        const JumpSample& s = (*r->samples)[static_cast<std::size_t>(i)];
        const double values[] = {s.time, s.height, s.velocity, s.acceleration};
        for (int f = 0; f < 4; ++f) {
            const double unit = f == 0 ? 1e-6 : 1e-4;
            bool ok = false;
            const double read = locale.toDouble(fields[f], &ok);
            ASSERT_TRUE(ok) << lines[i].toStdString();
            ASSERT_LE(std::abs(read - values[f]), unit / 2 * (1 + 1e-9)) << lines[i].toStdString();
        }
    }

    // The last row is at the flight time the table shows, to the microsecond.
    EXPECT_EQ(lines.back().split(separator)[0].toStdString(),
              locale.toString(r->flightTime, 'f', 6).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Defaults, JumpCsv, ::testing::ValuesIn([] {
                             std::vector<JumpCsvCase> cases;
                             for (const Lang lang : {Lang::German, Lang::English})
                                 for (const bool joint : {false, true})
                                     for (const SimulatorKind kind : velquor::physics::AllKinds)
                                         cases.push_back({kind, joint, lang});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(velquor::testing::NameOf(info.param.kind)) +
                                    (info.param.joint ? "Joint" : "Single") +
                                    velquor::testing::NameOf(info.param.lang);
                         });

} // namespace
