// The scale decision for a table of screens: scale 1 wherever the layout fits a maximised
// window, the largest scale in hundredths that fits otherwise, and the whole screen at
// scale 1 where this Qt cannot paint below 1.
#include "app/ScreenFit.h"

#include <gtest/gtest.h>

#include <ostream>

using velquor::app::ChooseScaleFactor;
using velquor::app::ChooseScreenFit;
using velquor::app::ScreenFit;
using velquor::app::ScreenUse;

namespace {

struct ScaleCase {
    const char* screen;
    QSize available; // without panels and docks
    ScreenUse use;
    double scale;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.screen << (c.use == ScreenUse::Fill ? " filled" : " fitted");
}

class ScaleFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactor, IsTheLargestThatFits) {
    const ScaleCase& c = GetParam();
    const double scale = ChooseScaleFactor(c.available, c.use);
    EXPECT_DOUBLE_EQ(scale, c.scale);
    // Whatever the factor, the scaled layout and a title bar fit the available area,
    // unless the smallest scale holds.
    if (scale > velquor::app::SmallestScale) {
        EXPECT_LE(velquor::app::LayoutClientArea.width() * scale, c.available.width());
        EXPECT_LE(velquor::app::LayoutClientArea.height() * scale + velquor::app::TitleBarAllowance,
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

struct FitCase {
    const char* screen;
    QSize available;
    ScreenUse use;
    bool canShrink;
    ScreenFit fit;
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.screen << (c.use == ScreenUse::Fill ? " filled" : " fitted")
               << (c.canShrink ? ", Qt paints below 1" : ", Qt paints at 1 at least");
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, ScalesOrTakesTheWholeScreen) {
    const FitCase& c = GetParam();
    const ScreenFit fit = ChooseScreenFit(c.available, c.use, c.canShrink);
    EXPECT_DOUBLE_EQ(fit.scale, c.fit.scale);
    EXPECT_EQ(fit.fullScreen, c.fit.fullScreen);
}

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

struct FullScreenCase {
    const char* screen;
    QSize available; // at the scale in effect
    double ratio;
    bool fullScreen;
};

class FullScreen : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(FullScreen, OnlyWhereTheMaximisedWindowIsTooLarge) {
    EXPECT_EQ(velquor::app::NeedsFullScreen(GetParam().available, GetParam().ratio),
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
