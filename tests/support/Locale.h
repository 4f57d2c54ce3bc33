#pragma once
// The two number formats the window tests run under: German, the test runner's default,
// and English, where the decimal separator is a point.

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

// Makes the language's locale the default for as long as it lives, then puts the one
// before it back.
class ScopedLocale {
  public:
    explicit ScopedLocale(Lang lang);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

  private:
    QLocale saved_;
};

// A window created and used under one locale. Every other test relies on the runner's
// German default, so it is put back when the test ends.
class LocalisedWindow : public WindowFixture {
  protected:
    // Call from SetUp instead of WindowFixture::SetUp.
    void StartUnder(Lang lang);
    void TearDown() override;

  private:
    std::optional<ScopedLocale> locale_;
};

// A window under English number formats.
class EnglishWindow : public LocalisedWindow {
  protected:
    void SetUp() override { StartUnder(Lang::English); }
};

} // namespace velquor::testing
