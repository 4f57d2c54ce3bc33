// The settings in effect announce each change of the pace ("Echtzeit" and its tempo), and
// nothing else: a view that follows them is told exactly when what it shows is out of date.

#include "run/CurrentSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using velquor::run::CurrentSettings;

TEST(CurrentSettingsPace, StartsTickedAtRealTime) {
    const CurrentSettings settings;
    EXPECT_TRUE(settings.realTime());
    EXPECT_EQ(settings.tempo(), 1);
}

// Each write in order, with what the signal should carry; nothing where the value stays.
TEST(CurrentSettingsPace, AnnouncesAChangeAndOnlyAChange) {
    const struct {
        bool realTime;
        int tempo;
        bool realTimeAnnounced;
        bool tempoAnnounced;
    } writes[] = {
        {true, 1, false, false}, // as at start
        {false, 1, true, false}, {false, 5, false, true}, {true, 5, true, false},
        {true, 5, false, false}, {true, 10, false, true}, {false, 1, true, true},
    };
    CurrentSettings settings;
    QSignalSpy realTime(&settings, &CurrentSettings::realTimeChanged);
    QSignalSpy tempo(&settings, &CurrentSettings::tempoChanged);
    for (const auto& w : writes) {
        SCOPED_TRACE(::testing::Message() << "realTime " << w.realTime << ", tempo " << w.tempo);
        realTime.clear();
        tempo.clear();
        settings.SetRealTime(w.realTime);
        settings.SetTempo(w.tempo);
        EXPECT_EQ(settings.realTime(), w.realTime);
        EXPECT_EQ(settings.tempo(), w.tempo);
        ASSERT_EQ(realTime.size(), w.realTimeAnnounced ? 1 : 0);
        ASSERT_EQ(tempo.size(), w.tempoAnnounced ? 1 : 0);
        if (w.realTimeAnnounced) {
            EXPECT_EQ(realTime.front().front().toBool(), w.realTime);
        }
        if (w.tempoAnnounced) {
            EXPECT_EQ(tempo.front().front().toInt(), w.tempo);
        }
    }
}

} // namespace
