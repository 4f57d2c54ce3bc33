#include "Locale.h"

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
    if (lang == Lang::English)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

ScopedLocale::ScopedLocale(Lang lang) {
    QLocale::setDefault(LocaleOf(lang));
}

ScopedLocale::~ScopedLocale() {
    QLocale::setDefault(saved_);
}

void LocalisedWindow::StartUnder(Lang lang) {
    locale_.emplace(lang);
    WindowFixture::SetUp();
}

void LocalisedWindow::TearDown() {
    WindowFixture::TearDown();
    locale_.reset();
}

} // namespace velquor::testing
