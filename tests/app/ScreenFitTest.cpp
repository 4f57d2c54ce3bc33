// The scale decision for a table of screens: scale 1 wherever the layout fits a maximised
// window, the largest scale in hundredths that fits otherwise, and the whole screen at
// scale 1 where this Qt cannot paint below 1.
#include "app/ScreenFit.h"
#include "ui/stage/Geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using velquor::app::ChooseScaleFactor;
using velquor::app::ChooseScreenFit;
using velquor::app::ScreenFit;
using velquor::app::ScreenUse;

namespace {

// The client area the window's layout needs, as the program hands it over.
constexpr QSize LayoutClientArea = velquor::ui::geometry::LayoutArea;

// A Fit case expects the largest scale, in hundredths and never above 1, at which the layout plus
// a title bar fits; a Fill case may also go above 1, as the projectors show. Both stop at
// SmallestScale, which the 400x300 case shows is 0.5.
struct ScaleCase {
    const char* screen;
    QSize available; // without panels and docks
    ScreenUse use;
    double scale;
};

// Names the case in gtest's output. The same screen appears once fitted and once filled, so the
// use is printed too.
std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.screen << (c.use == ScreenUse::Fill ? " filled" : " fitted");
}

class ScaleFactor : public ::testing::TestWithParam<ScaleCase> {};

// The expected factors are hundredths such as 0.99, and EXPECT_DOUBLE_EQ accepts them within a few
// ulps of what the function computes.
TEST_P(ScaleFactor, IsTheLargestThatFits) {
    const ScaleCase& c = GetParam();
    const double scale = ChooseScaleFactor(LayoutClientArea, c.available, c.use);
    EXPECT_DOUBLE_EQ(scale, c.scale);
    // Whatever the factor, the scaled layout and a title bar fit the available area,
    // unless the smallest scale holds.
    if (scale > velquor::app::SmallestScale) {
        // The "exactly the layout and a title bar" cases fix the layout's width at 1025 px: 1025
        // fits at scale 1, but 1024 drops to 0.99. A scale of SmallestScale is exempt, because on
        // 400x300 even half the layout, 512 px wide, does not fit.
        EXPECT_LE(LayoutClientArea.width() * scale, c.available.width());
        // The layout is scaled but the title bar is not: TitleBarAllowance is added after the
        // multiplication.
        EXPECT_LE(LayoutClientArea.height() * scale + velquor::app::TitleBarAllowance,
                  c.available.height());
    }
}

// Available areas: the screen less a panel where a desktop typically has one.
const ScaleCase ScaleCases[] = {
    {"1280x1024 without panel", {1280, 1024}, ScreenUse::Fit, 1.0},
    {"1920x1080 with a 27 px panel", {1920, 1053}, ScreenUse::Fit, 1.0},
    {"exactly the layout and a title bar", {1025, 777}, ScreenUse::Fit, 1.0},
    {"one pixel too narrow", {1024, 777}, ScreenUse::Fit, 0.99},
    {"one pixel too low", {1025, 776}, ScreenUse::Fit, 0.99},
    {"1366x768 with a 27 px panel", {1366, 741}, ScreenUse::Fit, 0.95},
    {"1280x720 with a 28 px panel", {1280, 692}, ScreenUse::Fit, 0.88},
    {"1024x768 without panel", {1024, 768}, ScreenUse::Fit, 0.98},
    {"800x600 without panel", {800, 600}, ScreenUse::Fit, 0.75},
    {"400x300: no smaller than half", {400, 300}, ScreenUse::Fit, 0.5},
    {"1280x1024 without panel", {1280, 1024}, ScreenUse::Fill, 1.24},
    {"1920x1080 projector without panel", {1920, 1080}, ScreenUse::Fill, 1.41},
    {"1920x1080 with a 27 px panel", {1920, 1053}, ScreenUse::Fill, 1.37},
    {"3840x2160 projector", {3840, 2160}, ScreenUse::Fill, 2.87},
    {"1366x768 with a 27 px panel", {1366, 741}, ScreenUse::Fill, 0.95},
    {"exactly the layout and a title bar", {1025, 777}, ScreenUse::Fill, 1.0},
};
INSTANTIATE_TEST_SUITE_P(Screens, ScaleFactor, ::testing::ValuesIn(ScaleCases));

// canShrink says whether this Qt paints below scale 1. Where it cannot, a screen that would need
// less than 1 gets scale 1 and the whole screen instead.
struct FitCase {
    const char* screen;
    QSize available;
    ScreenUse use;
    bool canShrink;
    ScreenFit fit;
};

// The case name also says whether Qt may paint below 1, because the same screen appears with both
// answers.
std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.screen << (c.use == ScreenUse::Fill ? " filled" : " fitted")
               << (c.canShrink ? ", Qt paints below 1" : ", Qt paints at 1 at least");
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, ScalesOrTakesTheWholeScreen) {
    const FitCase& c = GetParam();
    const ScreenFit fit = ChooseScreenFit(LayoutClientArea, c.available, c.use, c.canShrink);
    EXPECT_DOUBLE_EQ(fit.scale, c.fit.scale);
    EXPECT_EQ(fit.fullScreen, c.fit.fullScreen);
}

// The 1366x768 pair shows the switch: 0.95 in a window where Qt can shrink, and 1 on the whole
// screen where it cannot. A Fill scale above 1, as on the projector, needs no shrinking and stays
// in a window.
const FitCase FitCases[] = {
    {"1280x1024", {1280, 1024}, ScreenUse::Fit, false, {1.0, false}},
    {"1280x1024", {1280, 1024}, ScreenUse::Fit, true, {1.0, false}},
    {"1366x768 with panel", {1366, 741}, ScreenUse::Fit, true, {0.95, false}},
    {"1366x768 with panel", {1366, 741}, ScreenUse::Fit, false, {1.0, true}},
    {"1280x720 with panel", {1280, 692}, ScreenUse::Fit, false, {1.0, true}},
    {"1920x1080 projector", {1920, 1080}, ScreenUse::Fill, false, {1.41, false}},
    {"1366x768 with panel", {1366, 741}, ScreenUse::Fill, false, {1.0, true}},
};
INSTANTIATE_TEST_SUITE_P(Screens, Fit, ::testing::ValuesIn(FitCases));

} // namespace

namespace {

// available is the logical area at the scale in effect. For example, 1920x1080 at 1.41 gives
// 1361x765. The ratio is passed beside it.
struct FullScreenCase {
    const char* screen;
    QSize available; // at the scale in effect
    double ratio;
    bool fullScreen;
};

class FullScreen : public ::testing::TestWithParam<FullScreenCase> {};

// The ratio changes the verdict beyond the logical size: a height of 765 passes at ratio 1.41 and
// 752 at 2.87, while 775 fails at ratio 1.
TEST_P(FullScreen, OnlyWhereTheMaximisedWindowIsTooLarge) {
    EXPECT_EQ(
        velquor::app::NeedsFullScreen(LayoutClientArea, GetParam().available, GetParam().ratio),
        GetParam().fullScreen)
        << GetParam().screen;
}

const FullScreenCase FullScreenCases[] = {
    {"1280x1024", {1280, 1024}, 1.0, false},
    {"1920x1080 with panel", {1920, 1053}, 1.0, false},
    {"1920x1080 at the projector's scale 1.41", {1361, 765}, 1.41, false},
    {"3840x2160 at the projector's scale 2.87", {1337, 752}, 2.87, false},
    {"2560x1600 at a screen's own ratio 2", {1280, 800}, 2.0, false},
    {"exactly the layout and a title bar", {1025, 777}, 1.0, false},
    {"two pixels too low", {1025, 775}, 1.0, true},
    {"two pixels too narrow", {1023, 777}, 1.0, true},
    {"1366x768 with panel", {1366, 741}, 1.0, true},
    {"1280x720", {1280, 720}, 1.0, true},
};
INSTANTIATE_TEST_SUITE_P(Screens, FullScreen, ::testing::ValuesIn(FullScreenCases));

} // namespace

namespace {

// The user's own QT_SCALE_FACTOR: taken where it is a scale this Qt paints and at which the
// layout fits the screen, refused with one line and scale 1 otherwise, never passed on as
// a zero, negative, huge or unreadable factor.
struct UserScaleCase {
    const char* value;
    double smallest; // 1 where Qt paints no smaller (Qt 6.4), SmallestScale where it does
    QSize available;
    // Unset expects JudgeUserScale to return nothing. Taken expects the scale with an empty
    // complaint. Refused expects scale 1 with a one-line complaint.
    enum Verdict { Unset, Taken, Refused } verdict;
    double scale;       // the scale used
    const char* reason; // a word the complaint must hold, or nullptr
};

// The value is printed between quotes, so blanks such as those in " 2 " show in the case name.
std::ostream& operator<<(std::ostream& out, const UserScaleCase& c) {
    return out << "QT_SCALE_FACTOR=\"" << c.value << "\", smallest " << c.smallest << ", "
               << c.available.width() << "x" << c.available.height();
}

class UserScale : public ::testing::TestWithParam<UserScaleCase> {};

TEST_P(UserScale, IsTakenOnlyWithinWhatPaintsAndFits) {
    const UserScaleCase& c = GetParam();
    // The raw bytes of the variable go in rather than a number, so trimming, parsing and refusing
    // text all happen inside JudgeUserScale.
    const std::optional<velquor::app::UserScale> judged = velquor::app::JudgeUserScale(
        LayoutClientArea, QByteArray(c.value), c.smallest, c.available);
    if (c.verdict == UserScaleCase::Unset) {
        EXPECT_FALSE(judged.has_value());
        // A value that counts as unset must also never make the program ask for the screen.
        EXPECT_FALSE(velquor::app::UserScaleNeedsScreen(QByteArray(c.value)));
        return;
    }
    // Every case past this point must get a verdict; otherwise the dereferences below would touch
    // an empty optional, so the ASSERT ends the test first.
    ASSERT_TRUE(judged.has_value());
    EXPECT_DOUBLE_EQ(judged->scale, c.scale);
    if (c.verdict == UserScaleCase::Taken) {
        EXPECT_TRUE(judged->complaint.isEmpty()) << judged->complaint.toStdString();
        // What is taken paints and fits.
        EXPECT_GE(judged->scale, c.smallest);
        // A taken scale of 1 or less is not checked for fit: "1" is taken on SmallLaptop, where
        // even scale 1 does not fit. Unlike the factor test above, no title-bar allowance is added
        // here.
        if (judged->scale > 1.0) {
            EXPECT_LE(LayoutClientArea.width() * judged->scale, c.available.width());
            EXPECT_LE(LayoutClientArea.height() * judged->scale, c.available.height());
        }
        return;
    }
    const QString complaint = judged->complaint;
    // Every refusal has the same frame: it starts with the variable's name, quotes the value and
    // ends with the fallback to scale 1. Only the reason differs from case to case.
    EXPECT_TRUE(complaint.startsWith(QString::fromUtf8("velquor: QT_SCALE_FACTOR=„")))
        << complaint.toStdString();
    // The value is quoted trimmed, so " 2 " appears as „2“.
    EXPECT_TRUE(complaint.contains(
        QStringLiteral("„%1“").arg(QString::fromLatin1(QByteArray(c.value).trimmed()))))
        << complaint.toStdString();
    EXPECT_TRUE(complaint.endsWith(QStringLiteral("Velquor verwendet den Maßstab 1.")))
        << complaint.toStdString();
    EXPECT_TRUE(complaint.contains(QString::fromUtf8(c.reason))) << complaint.toStdString();
    EXPECT_FALSE(complaint.contains(QLatin1Char('\n')));
}

// These limits reach the complaint: "1.5" on FullHd is refused naming 1.42, and "100" on
// Projector4k naming 2.93.
constexpr QSize FullHd{1920, 1053};      // 1920x1080 with a panel: fits up to 1.42
constexpr QSize Projector4k{3840, 2160}; // fits up to 2.93
// With this area "1" is still taken, but "1.1" is refused because not even scale 1 fits.
constexpr QSize SmallLaptop{1280, 692};  // not even scale 1 fits
constexpr double QtLimit = 1.0;          // Qt 6.4
// With this smallest, "0.5" is taken and "0.4" is refused with the complaint naming 0.5.
constexpr double Readable = velquor::app::SmallestScale;

// The cases cover values below the smallest, non-finite and non-numeric text, surrounding blanks,
// and an empty available area. The empty area still admits "1.0" but refuses "2".
const UserScaleCase UserScaleCases[] = {
    {"", QtLimit, FullHd, UserScaleCase::Unset, 1.0, nullptr},
    {"   ", QtLimit, FullHd, UserScaleCase::Unset, 1.0, nullptr},
    {"0", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu klein"},
    {"nan", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "keine endliche Zahl"},
    {"inf", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "keine endliche Zahl"},
    {"-inf", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "keine endliche Zahl"},
    {"1e-9", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu klein"},
    {"-1", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu klein"},
    {"0.5", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "kleinste mögliche Maßstab ist hier 1"},
    {"0.99", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu klein"},
    {"0.5", Readable, FullHd, UserScaleCase::Taken, 0.5, nullptr},
    {"0.4", Readable, FullHd, UserScaleCase::Refused, 1.0, "ist hier 0.5"},
    {"1", QtLimit, FullHd, UserScaleCase::Taken, 1.0, nullptr},
    {"1", QtLimit, SmallLaptop, UserScaleCase::Taken, 1.0, nullptr},
    {"1.0", QtLimit, QSize(), UserScaleCase::Taken, 1.0, nullptr},
    {"1.4", QtLimit, FullHd, UserScaleCase::Taken, 1.4, nullptr},
    {"1.5", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "über Maßstab 1.42"},
    {"1.5", QtLimit, Projector4k, UserScaleCase::Taken, 1.5, nullptr},
    {"2", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu groß"},
    {"2", QtLimit, Projector4k, UserScaleCase::Taken, 2.0, nullptr},
    {" 2 ", QtLimit, Projector4k, UserScaleCase::Taken, 2.0, nullptr},
    {" 2 ", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "zu groß"},
    {"1.1", QtLimit, SmallLaptop, UserScaleCase::Refused, 1.0, "schon bei Maßstab 1 nicht"},
    {"100", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "über Maßstab 2.93"},
    {"1e9", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "zu groß"},
    {"1e999", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "Zahl"},
    {"2", QtLimit, QSize(), UserScaleCase::Refused, 1.0, "zu groß"},
    {"abc", QtLimit, FullHd, UserScaleCase::Refused, 1.0, "keine Zahl"},
    {"1,5", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "keine Zahl"},
    {"2x", QtLimit, Projector4k, UserScaleCase::Refused, 1.0, "keine Zahl"},
};
INSTANTIATE_TEST_SUITE_P(Values, UserScale, ::testing::ValuesIn(UserScaleCases));

// Which values make the program ask the screen before judging them: only numbers above 1.
TEST(UserScaleScreen, IsAskedOnlyForScalesAboveOne) {
    const struct {
        const char* value;
        bool needsScreen;
    } cases[] = {{"2", true},   {" 1.01 ", true}, {"1e9", true},  {"1", false},   {"0.5", false},
                 {"-1", false}, {"nan", false},   {"inf", false}, {"abc", false}, {"", false}};
    // Only finite values above 1 are true here, for example "2", " 1.01 " and "1e9". "inf" and
    // "nan" are false, as is anything at or below 1. The cases above show why only such values
    // need the area: "1" is taken even where it does not fit.
    for (const auto& c : cases)
        EXPECT_EQ(velquor::app::UserScaleNeedsScreen(QByteArray(c.value)), c.needsScreen)
            << c.value;
}

// A value the complaint quotes stays on one line and short, whatever the user typed.
TEST(UserScaleComplaint, QuotesTheValueOnOneShortLine) {
    // None of these values is a number, so each is refused and quoted. A control character becomes
    // '?', and a value longer than 23 characters is cut to its first 23 followed by an ellipsis.
    const struct {
        const char* value;
        const char* quoted;
    } cases[] = {
        {"1\n2", "„1?2“"},
        {"x\ty", "„x?y“"},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "„abcdefghijklmnopqrstuvw…“"},
    };
    for (const auto& c : cases) {
        // Each value is judged with smallest 1 on FullHd; only the quoting of the text matters
        // here.
        const auto judged =
            velquor::app::JudgeUserScale(LayoutClientArea, QByteArray(c.value), 1.0, FullHd);
        ASSERT_TRUE(judged.has_value()) << c.value;
        EXPECT_TRUE(judged->complaint.contains(QString::fromUtf8(c.quoted)))
            << judged->complaint.toStdString();
        EXPECT_FALSE(judged->complaint.contains(QLatin1Char('\n')));
        // The cutting keeps the complaint within 160 characters, even for the 36-character value.
        EXPECT_LE(judged->complaint.size(), 160);
    }
}

} // namespace
