#pragma once
// The two languages the window tests run under: German, the test runner's default, and
// English, whose texts come from the translation and whose decimal separator is a point.

#include "WindowFixture.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <ostream>

namespace velquor::testing {

enum class Lang { German, English };

const char* NameOf(Lang lang);
QLocale LocaleOf(Lang lang);
void PrintTo(Lang lang, std::ostream* os);

// Expected texts are written with a comma; under English the window shows a point.
QString InLocale(const char* commaText, Lang lang);

// The language's code for app::UseLanguage: "de", "en".
QString CodeOf(Lang lang);

// Makes the program speak the language for as long as it lives (texts and number format),
// then puts the one before it back.
class ScopedLanguage {
  public:
    explicit ScopedLanguage(Lang lang);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    QString saved_;
};

// A window created and used in one language. Every other test relies on the runner's
// German default, so it is put back when the test ends.
class LocalisedWindow : public WindowFixture {
  protected:
    // Call from SetUp instead of WindowFixture::SetUp.
    void StartUnder(Lang lang);
    void TearDown() override;

  private:
    std::optional<ScopedLanguage> language_;
};

// A window in English.
class EnglishWindow : public LocalisedWindow {
  protected:
    void SetUp() override { StartUnder(Lang::English); }
};

} // namespace velquor::testing
