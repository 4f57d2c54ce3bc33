// The reading of a typed take-off speed, without a window. The numbers of the parameter
// displays are written by the number family (tests/run/NumberTextTest.cpp).

#include "ui/kit/ParameterText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace velquor::ui;

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<int> position;
};

class ParseTakeOffSpeedTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTakeOffSpeedTest, ReadsZeroToThreeWithOneDecimal) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseTakeOffSpeed(QString::fromUtf8(c.text), QStringLiteral(",")), c.position);
}

// Where the point is the decimal separator, a comma is no separator: "1,5" could as well
// mean fifteen.
TEST(ParseTakeOffSpeedWithPoint, TakesThePointAlone) {
    const QString point = QStringLiteral(".");
    EXPECT_EQ(ParseTakeOffSpeed(QStringLiteral("1.5"), point), 15);
    EXPECT_EQ(ParseTakeOffSpeed(QStringLiteral("3"), point), 30);
    EXPECT_EQ(ParseTakeOffSpeed(QStringLiteral("1,5"), point), std::nullopt);
    EXPECT_EQ(ParseTakeOffSpeed(QStringLiteral("2,4"), point), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTakeOffSpeedTest,
    ::testing::Values(ParseCase{"Point", "1.5", 15}, ParseCase{"Comma", "1,5", 15},
                      ParseCase{"Three", "3", 30}, ParseCase{"ThreeWithDecimal", "3,0", 30},
                      ParseCase{"Zero", "0", 0}, ParseCase{"ZeroWithDecimal", "0.0", 0},
                      ParseCase{"SmallestStep", "0,1", 1}, ParseCase{"Default", "2,4", 24},
                      ParseCase{"Empty", "", std::nullopt},
                      ParseCase{"Letters", "abc", std::nullopt},
                      ParseCase{"NumberThenLetters", "1,5x", std::nullopt},
                      ParseCase{"AboveThree", "3,1", std::nullopt},
                      ParseCase{"Four", "4", std::nullopt}, ParseCase{"Ten", "10", std::nullopt},
                      ParseCase{"Negative", "-1", std::nullopt},
                      ParseCase{"TwoDecimals", "1,25", std::nullopt},
                      ParseCase{"TwoSeparators", "1,5,", std::nullopt},
                      ParseCase{"SeparatorOnly", ",", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
