// The number family: every rule by which the program writes a number, in one table of
// cases (ties, negative zero, large and non-finite values, German and English
// separators), and the properties a table cannot show (the doubles beside a decimal half,
// every pre-stretch the spring's slider reaches, the C library's locale).

#include "run/NumberText.h"
#include "Printers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// A namespace of its own: the run tests are compiled as one unity file.
namespace velquor::run::number_text_test {
namespace {

enum class Rule {
    Result,        // ResultText
    Scaled,        // ScaledText of ScaledValue, as a slider's field or the pre-stretch
    Rounded,       // RoundedText
    Trimmed,       // TrimmedText
    Significant,   // SignificantText
    SixDigits,     // SixDigitsText
    Shortest,      // ShortestText
    ShortestFixed, // ShortestFixedText
};

// German and English as the window has them (a comma or a point, with the group
// separators of the locale), and as a CSV file writes them (without group separators).
enum class Language { German, English, GermanFile, EnglishFile };

QLocale LocaleOf(Language language) {
    QLocale locale;
    switch (language) {
    case Language::German:
    case Language::GermanFile:
        locale = QLocale(QLocale::German, QLocale::Germany);
        break;
    case Language::English:
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
        break;
    case Language::EnglishFile:
        locale = QLocale::c();
        break;
    }
    if (language == Language::GermanFile || language == Language::EnglishFile)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

struct NumberCase {
    const char* name;
    Rule rule;
    double value;
    int places; // decimals; for Significant the significant digits
    Language language;
    const char* expected;
    int minDecimals = 0; // Significant only
};

constexpr Language De = Language::German;
constexpr Language En = Language::English;

QString Shown(const NumberCase& c) {
    const QLocale locale = LocaleOf(c.language);
    const QString separator = locale.decimalPoint();
    switch (c.rule) {
    case Rule::Result:
        return ResultText(c.value, separator);
    case Rule::Scaled:
        return ScaledText(ScaledValue(c.value, c.places), c.places, separator);
    case Rule::Rounded:
        return RoundedText(c.value, c.places, locale);
    case Rule::Trimmed:
        return TrimmedText(c.value, c.places, locale);
    case Rule::Significant:
        return SignificantText(c.value, c.places, c.minDecimals, locale);
    case Rule::SixDigits:
        return SixDigitsText(c.value, locale);
    case Rule::Shortest:
        return ShortestText(c.value, locale);
    case Rule::ShortestFixed:
        return ShortestFixedText(c.value, locale);
    }
    return {};
}

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

const NumberCase numberCases[] = {
    // ---- ResultText: two decimals, the exact value rounded once, halves away from zero.
    // Flight times of the single runs at the start settings.
    {"ResultEarthFlight", Rule::Result, 0.48875, 2, De, "0,49"},
    {"ResultCounterweightFlight", Rule::Result, 5.38125, 2, De, "5,38"},
    {"ResultMoonFlightTime", Rule::Result, 2348 * 0.00125, 2, De, "2,94"},
    // These halves are stored a hair below the half (1.005 as 1.00499999999999989...):
    // rounded once, from the stored value, they round down.
    {"ResultHalfStoredBelowOneCent", Rule::Result, 1.005, 2, De, "1,00"},
    {"ResultHalfStoredBelowTwoCents", Rule::Result, 1.015, 2, De, "1,01"},
    {"ResultHalfStoredBelowLarger", Rule::Result, 2.675, 2, De, "2,67"},
    {"ResultNegativeHalfStoredBelow", Rule::Result, -1.015, 2, De, "-1,01"},
    {"ResultNearlyAHalfStoredBelow", Rule::Result, 1.2349999999999, 2, De, "1,23"},
    {"ResultHalfStoredBelowSmall", Rule::Result, 0.44499999999999995, 2, De, "0,44"},
    // Stored a hair above the half: up.
    {"ResultHalfStoredAbove", Rule::Result, 0.445, 2, De, "0,45"},
    {"ResultHalfExactInBinary", Rule::Result, 0.125, 2, De, "0,13"},
    {"ResultHalfThreeEighths", Rule::Result, 0.375, 2, De, "0,38"},
    {"ResultJustBelowHalf", Rule::Result, 0.0049999, 2, De, "0,00"},
    {"ResultSmallestHalf", Rule::Result, 0.005, 2, De, "0,01"},
    {"ResultZero", Rule::Result, 0.0, 2, De, "0,00"},
    {"ResultNegativeZero", Rule::Result, -0.0, 2, De, "0,00"},
    // A rope that lands a hair below its floor shows no sign.
    {"ResultTinyNegative", Rule::Result, -0.0000026, 2, De, "0,00"},
    {"ResultNegativeBelowHalfCent", Rule::Result, -0.004, 2, De, "0,00"},
    {"ResultSubnormal", Rule::Result, -5e-324, 2, De, "0,00"},
    {"ResultNegativeHalfAwayFromZero", Rule::Result, -0.125, 2, De, "-0,13"},
    {"ResultNegativeSmallestHalf", Rule::Result, -0.005, 2, De, "-0,01"},
    {"ResultNegativeOneAndHalf", Rule::Result, -1.5, 2, De, "-1,50"},
    {"ResultNegativeHalfAboveInBinary", Rule::Result, -2.345, 2, De, "-2,35"},
    {"ResultNegativeLarge", Rule::Result, -98765.4321, 2, De, "-98765,40"},
    // Six significant digits: the hundredths of large values are lost; no group separator.
    {"ResultFiveIntegerDigits", Rule::Result, 98765.4321, 2, De, "98765,40"},
    {"ResultSixIntegerDigits", Rule::Result, 123456.789, 2, De, "123457,00"},
    {"ResultSevenIntegerDigits", Rule::Result, 1234567.891, 2, De, "1234570,00"},
    {"ResultRoundsUpToNextPower", Rule::Result, 999999.5, 2, De, "1000000,00"},
    {"ResultSixDigitsBeforeTwoDecimals", Rule::Result, 12.3456789, 2, De, "12,35"},
    {"ResultFourIntegerDigitsKeepTwoDecimals", Rule::Result, 9999.994, 2, De, "9999,99"},
    {"ResultCarryIntoFiveIntegerDigits", Rule::Result, 9999.996, 2, De, "10000,00"},
    {"ResultFiveIntegerDigitsHalfAwayFromZero", Rule::Result, 12345.25, 2, De, "12345,30"},
    {"ResultWholeNumber", Rule::Result, 7.0, 2, De, "7,00"},
    // No run produces them, but a value that is not a number must not be read as digits.
    {"ResultInfinity", Rule::Result, std::numeric_limits<double>::infinity(), 2, De, "∞"},
    {"ResultNegativeInfinity", Rule::Result, -std::numeric_limits<double>::infinity(), 2, De, "-∞"},
    {"ResultNaN", Rule::Result, std::numeric_limits<double>::quiet_NaN(), 2, De, "NaN"},
    // The separator is the caller's, whatever it is.
    {"ResultPointEarthFlight", Rule::Result, 0.48875, 2, En, "0.49"},
    {"ResultPointNegative", Rule::Result, -1.5, 2, En, "-1.50"},
    {"ResultPointTinyNegative", Rule::Result, -0.0000026, 2, En, "0.00"},
    {"ResultPointLarge", Rule::Result, 123456.789, 2, En, "123457.00"},

    // ---- ScaledText of ScaledValue: the exact product rounded, halves to even; trailing
    // zeros and a trailing separator dropped.
    {"ScaledTwoDecimals", Rule::Scaled, 13.62, 2, De, "13,62"},
    {"ScaledTrailingZerosDropped", Rule::Scaled, 3.0, 2, De, "3"},
    {"ScaledOneTrailingZeroDropped", Rule::Scaled, 32.7, 2, De, "32,7"},
    {"ScaledThreeTwentySeven", Rule::Scaled, 3.27, 2, De, "3,27"},
    {"ScaledPoint", Rule::Scaled, 1.96, 2, En, "1.96"},
    {"ScaledInnerZeroKept", Rule::Scaled, 1.05, 2, De, "1,05"},
    {"ScaledLeadingZero", Rule::Scaled, 0.05, 2, De, "0,05"},
    {"ScaledTakeOffSpeed", Rule::Scaled, 2.4, 1, De, "2,4"},
    {"ScaledTakeOffSpeedPoint", Rule::Scaled, 2.4, 1, En, "2.4"},
    {"ScaledWholeSpeed", Rule::Scaled, 3.0, 1, De, "3"},
    {"ScaledSmallestSpeed", Rule::Scaled, 0.1, 1, De, "0,1"},
    {"ScaledZero", Rule::Scaled, 0.0, 1, De, "0"},
    {"ScaledZeroPoint", Rule::Scaled, 0.0, 2, En, "0"},
    {"ScaledWhole", Rule::Scaled, 327.0, 0, De, "327"},
    {"ScaledNegative", Rule::Scaled, -0.05, 2, De, "-0,05"},
    {"ScaledNegativeZero", Rule::Scaled, -0.001, 2, De, "0"},
    {"ScaledNoGroupSeparator", Rule::Scaled, 12345.6, 1, De, "12345,6"},
    // The spring's pre-stretch 981/k m: 981/72 = 13.625 is an exact half, to the even
    // neighbour; at 981/200 and 981/360 the double product lies on a half, the exact one
    // does not.
    {"PreStretchExactHalfToEven", Rule::Scaled, 981.0 / 72, 2, De, "13,62"},
    {"PreStretchProductOnHalfK200", Rule::Scaled, 981.0 / 200, 2, De, "4,91"},
    {"PreStretchProductOnHalfK360", Rule::Scaled, 981.0 / 360, 2, De, "2,73"},
    {"PreStretchK327", Rule::Scaled, 981.0 / 327, 2, De, "3"},
    {"PreStretchK300", Rule::Scaled, 981.0 / 300, 2, De, "3,27"},
    {"PreStretchK30", Rule::Scaled, 981.0 / 30, 2, De, "32,7"},
    {"PreStretchK31", Rule::Scaled, 981.0 / 31, 2, De, "31,65"},
    {"PreStretchK400", Rule::Scaled, 981.0 / 400, 2, De, "2,45"},
    {"PreStretchK500", Rule::Scaled, 981.0 / 500, 2, En, "1.96"},

    // ---- RoundedText: the exact value rounded once, exact halves away from zero, no "-0".
    {"RoundedHalfExactInBinary", Rule::Rounded, 0.125, 2, De, "0,13"},
    {"RoundedNegativeHalfExactInBinary", Rule::Rounded, -0.125, 2, De, "-0,13"},
    {"RoundedHalfStoredBelow", Rule::Rounded, 1.005, 2, De, "1,00"},
    {"RoundedWholeHalf", Rule::Rounded, 2.5, 0, De, "3"},
    {"RoundedShareHalf", Rule::Rounded, 48.5, 0, De, "49"},
    {"RoundedNegativeZero", Rule::Rounded, -0.0, 4, De, "0,0000"},
    {"RoundedNegativeRoundsToZero", Rule::Rounded, -0.00004, 4, De, "0,0000"},
    {"RoundedNegativeRoundsToZeroPoint", Rule::Rounded, -0.00004, 4, En, "0.0000"},
    {"RoundedNegativeKeepsSign", Rule::Rounded, -0.00005, 4, De, "-0,0001"},
    {"RoundedSampleTime", Rule::Rounded, 0.00125, 6, De, "0,001250"},
    {"RoundedGroupSeparatorGerman", Rule::Rounded, 12345.5, 1, De, "12.345,5"},
    {"RoundedGroupSeparatorEnglish", Rule::Rounded, 12345.5, 1, En, "12,345.5"},
    {"RoundedFileGerman", Rule::Rounded, 12345.5, 1, Language::GermanFile, "12345,5"},
    {"RoundedFileEnglish", Rule::Rounded, -12345.5, 1, Language::EnglishFile, "-12345.5"},
    {"RoundedHuge", Rule::Rounded, 1e20, 0, Language::EnglishFile, "100000000000000000000"},

    // ---- TrimmedText: RoundedText without trailing zeros.
    {"TrimmedZerosDropped", Rule::Trimmed, 9.81, 3, De, "9,81"},
    {"TrimmedSeparatorDropped", Rule::Trimmed, 100.0, 1, De, "100"},
    {"TrimmedGroupKept", Rule::Trimmed, 9810.0, 2, De, "9.810"},
    {"TrimmedRoundsFirst", Rule::Trimmed, 1.6999, 3, En, "1.7"},
    {"TrimmedNegativeZero", Rule::Trimmed, -0.0004, 3, De, "0"},
    {"TrimmedNegative", Rule::Trimmed, -1.625, 3, De, "-1,625"},
    {"TrimmedNoDecimals", Rule::Trimmed, 120.0, 0, De, "120"},

    // ---- SignificantText: at least `places` significant digits and minDecimals decimals,
    // at most nine decimals.
    {"SignificantMinDecimals", Rule::Significant, 1.4321, 2, De, "1,43", 2},
    {"SignificantSmall", Rule::Significant, 0.0031, 2, De, "0,0031", 2},
    {"SignificantThreeDigits", Rule::Significant, 0.012345, 3, En, "0.0123", 2},
    {"SignificantLarge", Rule::Significant, 123.456, 2, De, "123,46", 2},
    {"SignificantNegative", Rule::Significant, -0.0031, 2, De, "-0,0031", 2},
    {"SignificantZero", Rule::Significant, 0.0, 2, De, "0,00", 2},
    {"SignificantAtMostNineDecimals", Rule::Significant, 1.234e-12, 2, De, "0,000000000", 2},
    // The decimals follow the value before rounding: a carry keeps them.
    {"SignificantCarryKeepsDecimals", Rule::Significant, 0.0999, 2, De, "0,100", 2},

    // ---- SixDigitsText: Qt's 'g' with six digits.
    {"SixDigitsTimeStep", Rule::SixDigits, 0.00125 * 1000, 0, De, "1,25"},
    {"SixDigitsWhole", Rule::SixDigits, 327.0, 0, De, "327"},
    {"SixDigitsSmallStep", Rule::SixDigits, 0.00001 * 1000, 0, En, "0.01"},
    {"SixDigitsRounded", Rule::SixDigits, 2.123456789, 0, De, "2,12346"},
    {"SixDigitsExponentSmall", Rule::SixDigits, 0.00001, 0, De, "1E-05"},
    {"SixDigitsExponentLarge", Rule::SixDigits, 1234567.0, 0, En, "1.23457E+06"},

    // ---- ShortestText and ShortestFixedText: the shortest text that reads back.
    {"ShortestTimeStep", Rule::Shortest, 0.00125, 0, De, "0,00125"},
    {"ShortestSmallStepExponent", Rule::Shortest, 0.00001, 0, De, "1E-05"},
    {"ShortestBinaryNoise", Rule::Shortest, 0.1 + 0.2, 0, En, "0.30000000000000004"},
    {"ShortestFixedSmallStep", Rule::ShortestFixed, 0.00001, 0, Language::GermanFile, "0,00001"},
    {"ShortestFixedPoint", Rule::ShortestFixed, 0.00375, 0, Language::EnglishFile, "0.00375"},
};

class NumberTextTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTable, WritesTheValueByItsRule) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(Shown(c), QString::fromUtf8(c.expected)) << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTable, ::testing::ValuesIn(numberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             return std::string(info.param.name);
                         });

// The window's QApplication sets the C library's locale from the environment, so a user
// with German settings runs the program with a decimal comma in LC_NUMERIC. No number text
// may depend on it: the separator comes from the caller alone.
class NumberTextUnderCommaCLocale : public ::testing::Test {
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

TEST_F(NumberTextUnderCommaCLocale, WritesTheSameTextsAsUnderTheCLocale) {
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c), QString::fromUtf8(c.expected));
    }
}

// A single run adds TimeStep once per step; the sum that 2348 steps of 0.00125 s leave lies a
// little above 2.935, so it shows as 2,94.
TEST(ResultText, MoonFlightTimeAccumulatedStepByStep) {
    double total = 0;
    for (int step = 0; step < 2348; ++step)
        total += 0.00125;
    EXPECT_EQ(ResultText(total, QStringLiteral(",")), QStringLiteral("2,94"));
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

class ResultTextAroundHalves : public ::testing::TestWithParam<HalfCase> {};

TEST_P(ResultTextAroundHalves, DoublesBesideAHalfRoundToTheirSide) {
    const HalfCase& c = GetParam();
    double below = static_cast<double>(c.half);
    if (below > c.half)
        below = std::nextafter(below, -INFINITY);
    const double above = std::nextafter(below, INFINITY);
    ASSERT_LT(static_cast<long double>(below), c.half);
    ASSERT_GT(static_cast<long double>(above), c.half);
    EXPECT_EQ(ResultText(below, QStringLiteral(",")), QString::fromUtf8(c.below)) << below;
    EXPECT_EQ(ResultText(above, QStringLiteral(",")), QString::fromUtf8(c.above)) << above;
    // Half away from zero: the negatives mirror the positives, without a sign on zero.
    const auto negated = [](const char* text) {
        const QString shown = QString::fromUtf8(text);
        return shown == QStringLiteral("0,00") ? shown : QStringLiteral("-") + shown;
    };
    EXPECT_EQ(ResultText(-below, QStringLiteral(",")), negated(c.below));
    EXPECT_EQ(ResultText(-above, QStringLiteral(",")), negated(c.above));
}

INSTANTIATE_TEST_SUITE_P(
    Halves, ResultTextAroundHalves,
    ::testing::Values(HalfCase{"OneTwoThreeFive", 1.235L, "1,23", "1,24"},
                      HalfCase{"ZeroFourFourFive", 0.445L, "0,44", "0,45"},
                      HalfCase{"MoonFlight", 2.935L, "2,93", "2,94"},
                      HalfCase{"EarthJointFlight", 0.485L, "0,48", "0,49"},
                      HalfCase{"CounterweightFlight", 5.385L, "5,38", "5,39"},
                      HalfCase{"CarryIntoUnits", 0.995L, "0,99", "1,00"},
                      HalfCase{"HalfCent", 0.005L, "0,00", "0,01"},
                      HalfCase{"FourIntegerDigits", 1234.565L, "1234,56", "1234,57"}),
    [](const ::testing::TestParamInfo<HalfCase>& info) { return info.param.name; });

TEST(ResultText, LargestDoubleKeepsSixSignificantDigits) {
    const QString expected =
        QStringLiteral("179769") + QString(303, QLatin1Char('0')) + QStringLiteral(",00");
    EXPECT_EQ(ResultText(1.7976931348623157e308, QStringLiteral(",")), expected);
    EXPECT_EQ(ResultText(-1.7976931348623157e308, QStringLiteral(",")),
              QStringLiteral("-") + expected);
}

// 100 x the double, rounded to the nearest integer with halves to even, from the exact
// binary value of the double: an integer reference that shares nothing with the
// floating-point route of the program.
std::int64_t ExactHundredths(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    // value = mantissa / 2^shift; for pre-stretches of 1 to 64 m, shift is 47 to 52, and
    // 100 x mantissa < 2^60 fits the 64 bits.
    const int shift = 53 - exponent;
    const std::uint64_t scaled = static_cast<std::uint64_t>(mantissa) * 100;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled - (whole << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool up = rest > half || (rest == half && (whole & 1) != 0);
    return static_cast<std::int64_t>(whole + (up ? 1 : 0));
}

// Every pre-stretch the spring's slider reaches (981/k m for k = 30 to 500 N/m).
TEST(ScaledValue, AgreesWithExactArithmeticAtEveryPreStretch) {
    for (int position = 30; position <= 500; ++position) {
        const double preStretch = 981.0 / position;
        EXPECT_EQ(ScaledValue(preStretch, 2), ExactHundredths(preStretch))
            << "position " << position;
    }
}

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
        EXPECT_EQ(HeightMarkText(c.centimetres, QString::fromLatin1(c.separator)),
                  QString::fromUtf8(c.text))
            << c.centimetres;
}

} // namespace
} // namespace velquor::run::number_text_test
