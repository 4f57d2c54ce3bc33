#include "run/ResultText.h"
#include "Printers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using velquor::run::FormatResult;

namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* separator;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

class FormatResultTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTable, ShowsTwoDecimals) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatResult(c.value, QString::fromLatin1(c.separator)),
              QString::fromLatin1(c.expected))
        << "value " << c.value;
}

const FormatCase formatCases[] = {
    // Flight times of the single runs at the start settings.
    FormatCase{"EarthFlight", 0.48875, ",", "0,49"},
    FormatCase{"CounterweightFlight", 5.38125, ",", "5,38"},
    FormatCase{"MoonFlightTime", 2348 * 0.00125, ",", "2,94"},
    // These halves are stored a hair below the half (1.005 as 1.00499999999999989...):
    // rounded once, from the stored value, they round down.
    FormatCase{"HalfStoredBelowOneCent", 1.005, ",", "1,00"},
    FormatCase{"HalfStoredBelowTwoCents", 1.015, ",", "1,01"},
    FormatCase{"HalfStoredBelowLarger", 2.675, ",", "2,67"},
    FormatCase{"NegativeHalfStoredBelow", -1.015, ",", "-1,01"},
    FormatCase{"NearlyAHalfStoredBelow", 1.2349999999999, ",", "1,23"},
    FormatCase{"HalfStoredBelowSmall", 0.44499999999999995, ",", "0,44"},
    // Stored a hair above the half: up.
    FormatCase{"HalfStoredAbove", 0.445, ",", "0,45"},
    FormatCase{"HalfExactInBinary", 0.125, ",", "0,13"},
    FormatCase{"HalfThreeEighths", 0.375, ",", "0,38"},
    FormatCase{"JustBelowHalf", 0.0049999, ",", "0,00"},
    FormatCase{"SmallestHalf", 0.005, ",", "0,01"},
    FormatCase{"Zero", 0.0, ",", "0,00"},
    FormatCase{"NegativeZero", -0.0, ",", "0,00"},
    // A rope that lands a hair below its floor shows no sign.
    FormatCase{"TinyNegative", -0.0000026, ",", "0,00"},
    FormatCase{"NegativeBelowHalfCent", -0.004, ",", "0,00"},
    FormatCase{"Subnormal", -5e-324, ",", "0,00"},
    FormatCase{"NegativeHalfAwayFromZero", -0.125, ",", "-0,13"},
    FormatCase{"NegativeSmallestHalf", -0.005, ",", "-0,01"},
    FormatCase{"NegativeOneAndHalf", -1.5, ",", "-1,50"},
    FormatCase{"NegativeHalfAboveInBinary", -2.345, ",", "-2,35"},
    FormatCase{"NegativeLarge", -98765.4321, ",", "-98765,40"},
    // Six significant digits: the hundredths of large values are lost.
    FormatCase{"FiveIntegerDigits", 98765.4321, ",", "98765,40"},
    FormatCase{"SixIntegerDigits", 123456.789, ",", "123457,00"},
    FormatCase{"SevenIntegerDigits", 1234567.891, ",", "1234570,00"},
    FormatCase{"RoundsUpToNextPower", 999999.5, ",", "1000000,00"},
    FormatCase{"SixDigitsBeforeTwoDecimals", 12.3456789, ",", "12,35"},
    FormatCase{"FourIntegerDigitsKeepTwoDecimals", 9999.994, ",", "9999,99"},
    FormatCase{"CarryIntoFiveIntegerDigits", 9999.996, ",", "10000,00"},
    FormatCase{"FiveIntegerDigitsHalfAwayFromZero", 12345.25, ",", "12345,30"},
    FormatCase{"WholeNumber", 7.0, ",", "7,00"},
    // The separator is the caller's, whatever it is.
    FormatCase{"PointEarthFlight", 0.48875, ".", "0.49"},
    FormatCase{"PointNegative", -1.5, ".", "-1.50"},
    FormatCase{"PointTinyNegative", -0.0000026, ".", "0.00"},
    FormatCase{"PointLarge", 123456.789, ".", "123457.00"},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatResultTable, ::testing::ValuesIn(formatCases), caseName);

// The window's QApplication sets the C library's locale from the environment, so a user
// with German settings runs the program with a decimal comma in LC_NUMERIC. The result
// texts must not depend on it: the separator comes from the caller alone.
class FormatResultUnderCommaCLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_AT.UTF-8", "fr_FR.UTF-8",
                                 "fr_FR.utf8", "nl_NL.UTF-8", "it_IT.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",")
                return;
        }
        std::setlocale(LC_NUMERIC, saved_.c_str());
        GTEST_SKIP() << "no C locale with a decimal comma is installed (e.g. de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

  private:
    std::string saved_;
};

TEST_F(FormatResultUnderCommaCLocale, ShowsTheSameTextsAsUnderTheCLocale) {
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(c.value, QString::fromLatin1(c.separator)),
                  QString::fromLatin1(c.expected));
    }
}

// A single run adds TimeStep once per step; the sum that 2348 steps of 0.00125 s leave lies a
// little above 2.935, so it shows as 2,94.
TEST(FormatResult, MoonFlightTimeAccumulatedStepByStep) {
    double total = 0;
    for (int step = 0; step < 2348; ++step)
        total += 0.00125;
    EXPECT_EQ(FormatResult(total, QStringLiteral(",")), QStringLiteral("2,94"));
}

// Flight times are sums of equal steps and often land within a few ulps of a half
// hundredth. The doubles on either side of such a decimal half must round to either side
// of it: one rounding, from the stored value.
struct HalfCase {
    const char* name;
    long double half; // a decimal half hundredth (not a double)
    const char* below;
    const char* above;
};

void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatResultAroundHalves : public ::testing::TestWithParam<HalfCase> {};

TEST_P(FormatResultAroundHalves, DoublesBesideAHalfRoundToTheirSide) {
    const HalfCase& c = GetParam();
    double below = static_cast<double>(c.half);
    if (below > c.half)
        below = std::nextafter(below, -INFINITY);
    const double above = std::nextafter(below, INFINITY);
    ASSERT_LT(static_cast<long double>(below), c.half);
    ASSERT_GT(static_cast<long double>(above), c.half);
    EXPECT_EQ(FormatResult(below, QStringLiteral(",")), QString::fromUtf8(c.below)) << below;
    EXPECT_EQ(FormatResult(above, QStringLiteral(",")), QString::fromUtf8(c.above)) << above;
    // Half away from zero: the negatives mirror the positives, without a sign on zero.
    const auto negated = [](const char* text) {
        const QString shown = QString::fromUtf8(text);
        return shown == QStringLiteral("0,00") ? shown : QStringLiteral("-") + shown;
    };
    EXPECT_EQ(FormatResult(-below, QStringLiteral(",")), negated(c.below));
    EXPECT_EQ(FormatResult(-above, QStringLiteral(",")), negated(c.above));
}

INSTANTIATE_TEST_SUITE_P(
    Halves, FormatResultAroundHalves,
    ::testing::Values(HalfCase{"OneTwoThreeFive", 1.235L, "1,23", "1,24"},
                      HalfCase{"ZeroFourFourFive", 0.445L, "0,44", "0,45"},
                      HalfCase{"MoonFlight", 2.935L, "2,93", "2,94"},
                      HalfCase{"EarthJointFlight", 0.485L, "0,48", "0,49"},
                      HalfCase{"CounterweightFlight", 5.385L, "5,38", "5,39"},
                      HalfCase{"CarryIntoUnits", 0.995L, "0,99", "1,00"},
                      HalfCase{"HalfCent", 0.005L, "0,00", "0,01"},
                      HalfCase{"FourIntegerDigits", 1234.565L, "1234,56", "1234,57"}),
    [](const ::testing::TestParamInfo<HalfCase>& info) { return info.param.name; });

TEST(FormatResult, LargestDoubleKeepsSixSignificantDigits) {
    const QString expected =
        QStringLiteral("179769") + QString(303, QLatin1Char('0')) + QStringLiteral(",00");
    EXPECT_EQ(FormatResult(1.7976931348623157e308, QStringLiteral(",")), expected);
    EXPECT_EQ(FormatResult(-1.7976931348623157e308, QStringLiteral(",")),
              QStringLiteral("-") + expected);
}

// No run produces them, but a value that is not a number must not be read as digits.
TEST(FormatResult, NonFiniteValuesShowAsSymbols) {
    EXPECT_EQ(FormatResult(INFINITY, QStringLiteral(",")), QStringLiteral("∞"));
    EXPECT_EQ(FormatResult(-INFINITY, QStringLiteral(",")), QStringLiteral("-∞"));
    EXPECT_EQ(FormatResult(NAN, QStringLiteral(",")), QStringLiteral("NaN"));
}

} // namespace

// The mark over a jumper above the picture reads his figure height in whole centimetres
// as metres, with the window's separator.
TEST(HeightMarkText, ReadsCentimetresAsMetres) {
    const struct {
        int centimetres;
        const char* separator;
        const char* text;
    } cases[] = {
        {412, ",", "↑ 4,12 m"},   {305, ",", "↑ 3,05 m"}, {316, ".", "↑ 3.16 m"},
        {1000, ",", "↑ 10,00 m"}, {7, ",", "↑ 0,07 m"},   {-7, ",", "↑ -0,07 m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velquor::run::HeightMarkText(c.centimetres, QString::fromLatin1(c.separator)),
                  QString::fromUtf8(c.text))
            << c.centimetres;
}
