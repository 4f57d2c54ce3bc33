#pragma once
// Qt's own texts (the context menus of edit fields and scroll bars) in the user's
// language, from the translations Qt ships (Debian: qt6-translations-l10n).

namespace velquor::ui {

// Loads Qt's translation for the default locale into the application; returns whether
// one was found. English needs none, and a missing one leaves Qt's English texts.
bool InstallQtTranslations();

} // namespace velquor::ui
