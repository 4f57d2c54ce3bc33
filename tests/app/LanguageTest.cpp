// Which language the program speaks for a user's interface languages, and that choosing
// one changes the number format with it.
#include "app/Language.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using velquor::app::ChooseLanguage;

struct Choice {
    const char* uiLanguages; // as QLocale::uiLanguages() lists them, most wanted first
    const char* chosen;
};

void PrintTo(const Choice& c, std::ostream* os) {
    *os << '"' << c.uiLanguages << "\" -> " << c.chosen;
}

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(LanguageChoice, IsTheFirstSpokenOneOrGerman) {
    const QStringList ui =
        QString::fromLatin1(GetParam().uiLanguages).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(ChooseLanguage(ui), QString::fromLatin1(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguages, LanguageChoice,
    ::testing::Values(Choice{"de-DE de-Latn-DE de", "de"}, // LANG=de_DE.UTF-8
                      Choice{"en-US en-Latn-US en", "en"}, // LANG=en_US.UTF-8
                      Choice{"en-GB en-Latn-GB", "en"},    // no plain "en" in the list
                      Choice{"C", "de"},                   // LANG=C
                      Choice{"", "de"},                    // nothing set
                      Choice{"fr-FR fr-Latn-FR fr", "de"}, // a language it does not speak
                      Choice{"fr fr-FR en en-US", "en"},   // LANGUAGE=fr:en
                      Choice{"de de-DE en en-US", "de"},   // LANGUAGE=de:en
                      Choice{"en_US", "en"},               // written the POSIX way
                      Choice{"EN", "en"}));

TEST(Language, EachSpokenOneHasItsTranslationBuiltIn) {
    const QStringList spoken = velquor::app::SpokenLanguages();
    ASSERT_FALSE(spoken.isEmpty());
    EXPECT_EQ(spoken.first(), velquor::app::SourceLanguage);
    EXPECT_TRUE(spoken.contains(QStringLiteral("en")));
}

// The decimal separator follows the language, not LC_NUMERIC: a German text with "9,81"
// beside an English "2.94" is what this prevents.
TEST(Language, SetsTheNumberFormatWithIt) {
    struct Case {
        const char* language;
        QChar point;
    };
    for (const Case c : {Case{"en", u'.'}, Case{"de", u','}}) {
        velquor::app::UseLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(velquor::app::LanguageInUse(), QString::fromLatin1(c.language));
        EXPECT_EQ(QLocale().decimalPoint(), QString(c.point)) << c.language;
        EXPECT_EQ(QLocale().toString(2.5, 'f', 1), QStringLiteral("2") + c.point + u'5');
    }
}

} // namespace
