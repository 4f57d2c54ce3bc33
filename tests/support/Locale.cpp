/*
 * Maps the two test languages to names, Qt locales and the codes app::UseLanguage takes.
 * ScopedLanguage swaps the language for its lifetime, and LocalisedWindow holds one around the
 * fixture's window.
 */
#include "Locale.h"

#include "app/Language.h"

namespace velquor::testing {

const char* NameOf(Lang lang) {
    return lang == Lang::German ? "German" : "English";
}

QLocale LocaleOf(Lang lang) {
    return lang == Lang::German ? QLocale(QLocale::German, QLocale::Germany)
                                : QLocale(QLocale::English, QLocale::UnitedStates);
}

void PrintTo(Lang lang, std::ostream* os) {
    *os << NameOf(lang);
}

QString InLocale(const char* commaText, Lang lang) {
    QString text = QString::fromUtf8(commaText);
    // German keeps the commas; under English "1,25" becomes "1.25".
    if (lang == Lang::English)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString CodeOf(Lang lang) {
    return lang == Lang::German ? QStringLiteral("de") : QStringLiteral("en");
}

ScopedLanguage::ScopedLanguage(Lang lang) : saved_(app::LanguageInUse()) {
    app::UseLanguage(CodeOf(lang));
}

ScopedLanguage::~ScopedLanguage() {
    app::UseLanguage(saved_);
}

void LocalisedWindow::StartUnder(Lang lang) {
    // The language is set before SetUp builds the window, so the window is made in it.
    language_.emplace(lang);
    WindowFixture::SetUp();
}

void LocalisedWindow::TearDown() {
    // The window is destroyed first, while its own language is still in use.
    WindowFixture::TearDown();
    language_.reset();
}

} // namespace velquor::testing
