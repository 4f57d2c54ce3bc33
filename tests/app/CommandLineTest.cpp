// The command line, read before anything else: the three options, and a clear refusal of
// everything else.
#include "app/CommandLine.h"
#include "app/Language.h"

#include <gtest/gtest.h>

#include <ostream>

using velquor::app::CommandLine;
using velquor::app::ParseCommandLine;
using velquor::app::RefusalText;
using velquor::app::Request;

namespace {

struct Case {
    QStringList arguments; // without the program's name
    Request request;
    bool fillScreen;
    const char* errorNames;          // the argument the error message must quote, or nullptr
    const char* errorSays = nullptr; // what it must call it ("Option", "Argument"), if given
    const char* language = "";       // the language asked for, "" for the user's own
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << "velquor " << c.arguments.join(QLatin1Char(' ')).toStdString();
}

class CommandLineCase : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, IsReadAsExpected) {
    const Case& c = GetParam();
    const CommandLine command =
        ParseCommandLine(QStringList{QStringLiteral("velquor")} + c.arguments);
    EXPECT_EQ(command.request, c.request);
    EXPECT_EQ(command.fillScreen, c.fillScreen);
    const QString error = RefusalText(command);
    if (c.errorNames) {
        EXPECT_TRUE(error.contains(QStringLiteral("„%1“").arg(QString::fromUtf8(c.errorNames))))
            << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1Char('\n')));
        if (c.errorSays) {
            EXPECT_TRUE(error.contains(QLatin1String(c.errorSays))) << error.toStdString();
        }
    } else {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_EQ(command.language, QString::fromLatin1(c.language));
}

const Case Cases[] = {
    {{}, Request::Run, false, nullptr},
    {{"--fill-screen"}, Request::Run, true, nullptr},
    {{"--fill-screen", "--fill-screen"}, Request::Run, true, nullptr},
    {{"--help"}, Request::ShowHelp, false, nullptr},
    {{"-h"}, Request::ShowHelp, false, nullptr},
    {{"--version"}, Request::ShowVersion, false, nullptr},
    // A stray word beside --help or --version is refused as anywhere else.
    {{"--version", "--bogus"}, Request::Reject, false, "--bogus", "Option"},
    {{"--help", "x"}, Request::Reject, false, "x", "Argument"},
    {{"--version", "extra"}, Request::Reject, false, "extra", "Argument"},
    {{"--fill-screen", "--help"}, Request::ShowHelp, true, nullptr},
    {{"--help", "--version"}, Request::ShowHelp, false, nullptr},
    {{"--bogus"}, Request::Reject, false, "--bogus"},
    {{"--fill-screen", "--bogus"}, Request::Reject, true, "--bogus"},
    {{"--bogus", "--help"}, Request::Reject, false, "--bogus"},
    {{"-platform", "offscreen"}, Request::Reject, false, "-platform"},
    {{"--fill-screen=yes"}, Request::Reject, false, "--fill-screen=yes"},
    {{"-v"}, Request::Reject, false, "-v"},
    {{"datei.txt"}, Request::Reject, false, "datei.txt"},
    {{"–fill-screen"},
     Request::Reject,
     false,
     "–fill-screen"}, // en dash, as word processors make it
    // "--" ends the options; what follows it is an argument, and the program takes none.
    {{"--"}, Request::Run, false, nullptr},
    {{"--fill-screen", "--"}, Request::Run, true, nullptr},
    {{"--", "--fill-screen"}, Request::Reject, false, "--fill-screen", "Argument"},
    {{"--", "--help"}, Request::Reject, false, "--help", "Argument"},
    {{"--", "--"}, Request::Reject, false, "--", "Argument"},
    {{"--", "Mond"}, Request::Reject, false, "Mond"},
    {{"--", "-"}, Request::Reject, false, "-", "Argument"},
    {{"--help", "--"}, Request::ShowHelp, false, nullptr},
    {{"--version", "--", "Mond"}, Request::Reject, false, "Mond", "Argument"},
    {{"--bogus", "--"}, Request::Reject, false, "--bogus", "Option"},
    {{"---"}, Request::Reject, false, "---", "Option"},
    // The language, in either spelling, wherever it stands before "--"; the last one wins.
    {{"--sprache", "en"}, Request::Run, false, nullptr, nullptr, "en"},
    {{"--language", "de"}, Request::Run, false, nullptr, nullptr, "de"},
    {{"--sprache=en", "--fill-screen"}, Request::Run, true, nullptr, nullptr, "en"},
    {{"--language=en", "--sprache", "de"}, Request::Run, false, nullptr, nullptr, "de"},
    {{"--help", "--language", "en"}, Request::ShowHelp, false, nullptr, nullptr, "en"},
    {{"--bogus", "--sprache", "en"}, Request::Reject, false, "--bogus", "Option", "en"},
    {{"--sprache", "en", "--", "--sprache", "de"},
     Request::Reject,
     false,
     "--sprache",
     "Argument",
     "en"},
    {{"--sprache", "fr"}, Request::Reject, false, "fr", "Sprache"},
    {{"--sprache=EN"}, Request::Reject, false, "EN", "Sprache"},
    {{"--language="}, Request::Reject, false, "", "Sprache"},
    {{"--sprache"}, Request::Reject, false, "--sprache", "ohne Sprache"},
    {{"--fill-screen", "--language"}, Request::Reject, true, "--language", "ohne Sprache"},
};
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineCase, ::testing::ValuesIn(Cases));

// The help and the refusals in each language the program speaks, German put back after.
class InLanguage : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { velquor::app::UseLanguage(QString::fromLatin1(GetParam())); }
    void TearDown() override { velquor::app::UseLanguage(velquor::app::SourceLanguage); }
};

TEST_P(InLanguage, HelpNamesEveryOptionAndFitsATerminal) {
    const QString help = velquor::app::HelpText();
    for (const char* option : {"--fill-screen", "--sprache", "--language", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    for (const QString& line : help.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// German is written in the sources; every other language must have its own words, down to
// the refusals, or a user who reads no German is left with German.
TEST_P(InLanguage, AnswersInItsOwnWords) {
    const bool german = velquor::app::LanguageInUse() == velquor::app::SourceLanguage;
    const CommandLine bogus =
        ParseCommandLine({QStringLiteral("velquor"), QStringLiteral("--bogus")});
    const CommandLine french = ParseCommandLine(
        {QStringLiteral("velquor"), QStringLiteral("--sprache"), QStringLiteral("fr")});
    for (const QString& text : {velquor::app::HelpText(), RefusalText(bogus), RefusalText(french),
                                velquor::app::MoreHelpText()}) {
        const bool looksGerman = text.contains(QStringLiteral("unbekannte")) ||
                                 text.contains(QStringLiteral("Aufruf")) ||
                                 text.contains(QStringLiteral("Mehr mit"));
        EXPECT_EQ(looksGerman, german) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InLanguage, ::testing::Values("de", "en"));

} // namespace
