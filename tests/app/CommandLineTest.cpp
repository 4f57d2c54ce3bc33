// The command line, read before anything else: the three options, and a clear refusal of
// everything else.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

using velquor::app::CommandLine;
using velquor::app::ParseCommandLine;
using velquor::app::Request;

namespace {

struct Case {
    QStringList arguments; // without the program's name
    Request request;
    bool fillScreen;
    const char* errorNames;          // the argument the error message must quote, or nullptr
    const char* errorSays = nullptr; // what it must call it ("Option", "Argument"), if given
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
    if (c.errorNames) {
        EXPECT_TRUE(
            command.error.contains(QStringLiteral("„%1“").arg(QString::fromUtf8(c.errorNames))))
            << command.error.toStdString();
        EXPECT_FALSE(command.error.contains(QLatin1Char('\n')));
        if (c.errorSays) {
            EXPECT_TRUE(command.error.contains(QLatin1String(c.errorSays)))
                << command.error.toStdString();
        }
    } else {
        EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
    }
}

const Case Cases[] = {
    {{}, Request::Run, false, nullptr},
    {{"--fill-screen"}, Request::Run, true, nullptr},
    {{"--fill-screen", "--fill-screen"}, Request::Run, true, nullptr},
    {{"--help"}, Request::ShowHelp, false, nullptr},
    {{"-h"}, Request::ShowHelp, false, nullptr},
    {{"--version"}, Request::ShowVersion, false, nullptr},
    {{"--version", "--bogus"}, Request::ShowVersion, false, nullptr},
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
    {{"--version", "--", "Mond"}, Request::ShowVersion, false, nullptr},
    {{"--bogus", "--"}, Request::Reject, false, "--bogus", "Option"},
    {{"---"}, Request::Reject, false, "---", "Option"},
};
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineCase, ::testing::ValuesIn(Cases));

TEST(HelpText, NamesEveryOptionAndFitsATerminal) {
    const QString help = velquor::app::HelpText();
    for (const char* option : {"--fill-screen", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    for (const QString& line : help.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

} // namespace
