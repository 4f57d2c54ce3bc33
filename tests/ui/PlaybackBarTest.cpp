// The clock of the playback bar, fed as a run feeds it: a time at every step.

#include "ui/stage/PlaybackBar.h"

#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

using velquor::ui::ClockText;
using velquor::ui::PlaybackBar;

namespace {

QString ClockOf(const PlaybackBar& bar) {
    return bar.findChild<QLabel*>(QStringLiteral("simulatedTime"))->text();
}

// Whatever the times before it, the clock reads what the exact rounding of the last time
// gives: also for times on a half of a hundredth, where rounding the product in doubles
// would say otherwise (0.015 is a little less than a half: "0,01"; 0.005 a little more).
TEST(Clock, ReadsTheExactlyRoundedTimeAfterAnySequence) {
    const struct {
        double seconds;
        const char* separator;
    } steps[] = {
        {0.0, ","},    {0.004, ","},  {0.0049999, ","}, {0.005, ","},
        {0.0051, ","}, {0.0149, ","}, {0.015, ","},     {0.0150001, ","},
        {0.0151, ","}, {0.0151, "."}, {2.935, "."},     {2.935, ","},
        {2.9349, ","}, {2.94, ","},   {88.125, ","},    {1234.565, ","},
    };
    velquor::run::CurrentSettings settings;
    PlaybackBar bar(settings);
    for (const auto& step : steps) {
        const QString separator = QString::fromLatin1(step.separator);
        bar.ShowSimulatedTime(step.seconds, separator);
        EXPECT_EQ(ClockOf(bar), ClockText(step.seconds, separator))
            << "after " << step.seconds << " with '" << step.separator << "'";
    }
    EXPECT_EQ(ClockText(0.015, QStringLiteral(",")), QStringLiteral("t = 0,01 s"));
    EXPECT_EQ(ClockText(0.005, QStringLiteral(",")), QStringLiteral("t = 0,01 s"));
    bar.ShowSimulatedTime(std::nullopt, QStringLiteral(","));
    EXPECT_EQ(ClockOf(bar), QString());
    bar.ShowSimulatedTime(1234.565, QStringLiteral(","));
    EXPECT_EQ(ClockOf(bar), ClockText(1234.565, QStringLiteral(",")));
}

} // namespace

namespace {

// In flight the clock may skip times given in quick succession, but a time given later
// than a few hundredths of a second of wall time shows, and the last time given shows at
// once when the run pauses or ends.
TEST(Clock, ShowsTheLastTimeOfAFlightWhenItPausesOrEnds) {
    using velquor::run::Playback;
    for (const Playback end : {Playback::Paused, Playback::Replayable, Playback::Idle}) {
        velquor::run::CurrentSettings settings;
        PlaybackBar bar(settings);
        bar.ShowPlayback(Playback::Pausable);
        for (int step = 1; step <= 2000; ++step)
            bar.ShowSimulatedTime(step * 0.0013, QStringLiteral(","));
        bar.ShowPlayback(end);
        EXPECT_EQ(ClockOf(bar), QStringLiteral("t = 2,60 s")) << int(end);
    }

    velquor::run::CurrentSettings settings;
    PlaybackBar bar(settings);
    bar.ShowPlayback(Playback::Running);
    bar.ShowSimulatedTime(1.0, QStringLiteral(","));
    bar.ShowSimulatedTime(1.5, QStringLiteral(","));
    QTest::qWait(200);
    bar.ShowSimulatedTime(1.75, QStringLiteral(","));
    EXPECT_EQ(ClockOf(bar), QStringLiteral("t = 1,75 s"));
}

} // namespace
