#pragma once
// The program's command line: a few options, read before any window system is touched,
// so that --help and --version work without a display.

#include <QString>
#include <QStringList>

namespace velquor::app {

// What the command line asks for.
enum class Request { Run, ShowHelp, ShowVersion, Reject };

struct CommandLine {
    Request request = Request::Run;
    bool fillScreen = false; // --fill-screen: scale the layout up to the whole screen
    QString error;           // with Request::Reject: what was wrong, one line
};

// Exit status of a rejected command line, as usual for a usage error.
inline constexpr int UsageExitStatus = 2;

// arguments[0] is the program's own name. "--" ends the options, as usual; since the
// program takes no other arguments, nothing may follow it.
CommandLine ParseCommandLine(const QStringList& arguments);

QString HelpText();
QString VersionText();

} // namespace velquor::app
