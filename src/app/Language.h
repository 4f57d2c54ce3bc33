#pragma once
// The language the program speaks: German, in which every text is written, or one of the
// translations built into it (data/translations/velquor_<code>.ts). The language decides
// the texts, Qt's own texts (context menus, dialogs) and the number format, so that every
// number in the window has the language's decimal separator whatever LC_NUMERIC says.

#include <QString>
#include <QStringList>

namespace velquor::app {

// German, the language the texts are written in.
inline const QString SourceLanguage = QStringLiteral("de");

// The codes of the languages the program speaks: "de" first, then one per translation.
QStringList SpokenLanguages();

// The first of the user's interface languages (QLocale::uiLanguages(), most wanted first:
// LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) that the program speaks; German where it
// speaks none of them, also for the C locale. "en-GB" and "en" both give "en".
QString ChooseLanguage(const QStringList& uiLanguages);

// Makes `language` (one of SpokenLanguages()) the program's: its translation and Qt's
// own texts in it, and its number format as the default locale. Call it again once the
// application object exists: only then do tr() and QCoreApplication::translate see it.
void UseLanguage(const QString& language);

// The language UseLanguage last made the program's.
QString LanguageInUse();

// A text in the language in use, also before the application object exists (for the
// command line's answers and the messages printed while the window system starts).
QString Translate(const char* context, const char* sourceText);

} // namespace velquor::app
