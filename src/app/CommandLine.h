#pragma once
// The program's command line: a few options, read before any window system is touched,
// so that --help and --version work without a display.

#include <QString>
#include <QStringList>

namespace velquor::app {

// What the command line asks for.
enum class Request { Run, ShowHelp, ShowVersion, Reject };

// Why a command line was rejected.
enum class Refusal { None, UnknownOption, UnexpectedArgument, MissingLanguage, UnknownLanguage };

struct CommandLine {
    Request request = Request::Run;
    bool fillScreen = false; // --fill-screen: scale the layout up to the whole screen
    // --sprache or --language: one of SpokenLanguages(); empty for the user's own.
    QString language;
    Refusal refusal = Refusal::None; // with Request::Reject
    QString offending;               // with Request::Reject: the argument refused
};

// Exit status of a rejected command line, as usual for a usage error.
inline constexpr int UsageExitStatus = 2;

// arguments[0] is the program's own name. "--" ends the options, as usual; since the
// program takes no other arguments, nothing may follow it. The language is read wherever
// it stands before "--", so that "--help --language en" answers in English.
CommandLine ParseCommandLine(const QStringList& arguments);

// In the language in use (Language.h):
// Why the command line was rejected, one line ("unbekannte Option „--bogus“").
QString RefusalText(const CommandLine& command);
// The line after it that points to the help.
QString MoreHelpText();
QString HelpText();
QString VersionText();

} // namespace velquor::app
