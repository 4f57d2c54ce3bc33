/*
 * Keeps one process-wide pair of translators and the code of the language in use. SpokenLanguages
 * lists "de" and each velquor_*.qm built into the program, and ChooseLanguage matches the user's
 * interface languages against that list. UseLanguage swaps both translators and sets the default
 * locale. Translate reads the held translator directly while no application object exists.
 * UseLanguage must run again once the application object exists, because installInApplication does
 * nothing before then.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace velquor::app {

namespace {

// Where CMake puts the compiled translations inside the program (data/translations).
const QString TranslationDir = QStringLiteral(":/i18n");
const QString TranslationPrefix = QStringLiteral("velquor_");

QString languageOf(const QString& uiLanguage) {
    // Keeps the part before the first '-' and then before the first '_', lower-cased: "en-GB" and
    // "pt_BR" give "en" and "pt".
    return uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

QLocale numberLocaleOf(const QString& language) {
    // Germany's German rather than Switzerland's, whose decimal separator is a point.
    return language == SourceLanguage ? QLocale(QLocale::German, QLocale::Germany)
                                      : QLocale(language);
}

struct Translators {
    QString language = SourceLanguage;
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
};

Translators& translators() {
    static Translators held;
    return held;
}

void installInApplication(QTranslator* translator) {
    if (translator != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::installTranslator(translator);
}

void removeFromApplication(QTranslator* translator) {
    if (translator != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(translator);
}

} // namespace

QStringList SpokenLanguages() {
    QStringList languages{SourceLanguage};
    const QStringList files =
        QDir(TranslationDir)
            .entryList({TranslationPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages << file.mid(TranslationPrefix.size()).chopped(3);
    return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages) {
    const QStringList spoken = SpokenLanguages();
    for (const QString& uiLanguage : uiLanguages) {
        const QString language = languageOf(uiLanguage);
        if (spoken.contains(language))
            return language;
    }
    return SourceLanguage;
}

void UseLanguage(const QString& language) {
    Translators& held = translators();
    // The old translators are taken out of the application before their unique_ptrs free them.
    removeFromApplication(held.own.get());
    removeFromApplication(held.qt.get());
    held.own.reset();
    held.qt.reset();
    held.language = language;

    const QLocale locale = numberLocaleOf(language);
    QLocale::setDefault(locale);
    if (language != SourceLanguage) {
        held.own = std::make_unique<QTranslator>();
        // If loading fails, `own` stays null, so texts stay German and Translate falls back to the
        // source text.
        if (!held.own->load(TranslationPrefix + language, TranslationDir))
            held.own.reset();
    }
    // Qt's own texts; English needs none (Debian: qt6-translations-l10n).
    held.qt = std::make_unique<QTranslator>();
    // Loaded for every language, German included; it fails where no qtbase file exists for the
    // locale, as for English.
    if (!held.qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        held.qt.reset();
    installInApplication(held.qt.get());
    // Qt searches the most recently installed translator first, so the program's own texts come
    // before Qt's.
    installInApplication(held.own.get());
}

QString LanguageInUse() {
    return translators().language;
}

QString Translate(const char* context, const char* sourceText) {
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::translate(context, sourceText);
    const Translators& held = translators();
    if (held.own != nullptr) {
        const QString translated = held.own->translate(context, sourceText);
        // An empty result means the text has no translation, so the German source is returned.
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(sourceText);
}

} // namespace velquor::app
