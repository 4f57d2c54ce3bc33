/*
 * Turns the program's argument list into a CommandLine that holds the request (run, help, version
 * or reject), the chosen language, the fill-screen flag and, on rejection, the reason and the
 * offending word. Parsing takes two passes. A first scan picks the language, and the main pass
 * then checks each word in order and returns at the first refusal. The text functions produce the
 * user-facing messages through Translate, and RefusalText reads the refusal and offending word
 * that the parser recorded.
 */
#include "CommandLine.h"

#include "Language.h"

#include <optional>

namespace velquor::app {

namespace {

// Matches only the separated forms, whose value is the next argument.
bool isLanguageOption(const QString& argument) {
    return argument == QLatin1String("--sprache") || argument == QLatin1String("--language");
}

// "--sprache=en" and "--language=en": the value, or nothing for any other argument.
std::optional<QString> attachedLanguage(const QString& argument) {
    // The prefixes keep their "=", so "--language=en" yields mid(11), which is "en".
    for (const char* option : {"--sprache=", "--language="}) {
        const QLatin1String prefix(option);
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return std::nullopt;
}

// Only the first help or version request sticks, because a later one finds the request no longer
// Run.
void askFor(CommandLine& result, Request request) {
    if (result.request == Request::Run)
        result.request = request;
}

// Takes the result by value, so the language and fillScreen gathered so far stay in the refused
// result.
CommandLine refused(CommandLine result, Refusal refusal, const QString& offending) {
    result.request = Request::Reject;
    result.refusal = refusal;
    result.offending = offending;
    return result;
}

// The language the options ask for, wherever it stands before "--"; the last one wins.
// Values the program does not speak are left to the main pass to refuse.
QString languageAskedFor(const QStringList& arguments, const QStringList& spoken) {
    QString language;
    // Index 0 is the program itself and is skipped, as in the main pass.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        std::optional<QString> value = attachedLanguage(argument);
        // The next word is taken as the value even if it starts with a dash. With "--sprache
        // --help", "--help" becomes the value; it is not spoken, so it is ignored here and the
        // main pass refuses it as UnknownLanguage.
        if (!value && isLanguageOption(argument) && i + 1 < arguments.size())
            value = arguments.at(++i);
        // An unspoken value leaves any earlier valid choice in place.
        if (value && spoken.contains(*value))
            language = *value;
    }
    return language;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    const QStringList spoken = SpokenLanguages();
    CommandLine result;
    // The language is set before any refusal. For "--foo --language en", the result is refused at
    // "--foo" yet still carries "en".
    result.language = languageAskedFor(arguments, spoken);
    bool options = true; // until "--", which ends the options
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options) // after "--" every word is an argument, and the program takes none
            return refused(result, Refusal::UnexpectedArgument, argument);
        // The first request for help or the version decides, but the words after it are
        // still read: a stray one is a mistake the user should hear of, not hide behind
        // the help.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            askFor(result, Request::ShowHelp);
            continue;
        }
        if (argument == QLatin1String("--version")) {
            askFor(result, Request::ShowVersion);
            continue;
        }
        if (argument == QLatin1String("--fill-screen")) {
            result.fillScreen = true;
            continue;
        }
        std::optional<QString> language = attachedLanguage(argument);
        if (!language && isLanguageOption(argument)) {
            // A language option as the last word has no value to take.
            if (i + 1 == arguments.size())
                return refused(result, Refusal::MissingLanguage, argument);
            language = arguments.at(++i);
        }
        if (language) {
            if (!spoken.contains(*language))
                return refused(result, Refusal::UnknownLanguage, *language);
            continue;
        }
        // Any other word is refused: "-x" as an unknown option, "foo" as an unexpected argument.
        return refused(result,
                       argument.startsWith(QLatin1Char('-')) ? Refusal::UnknownOption
                                                             : Refusal::UnexpectedArgument,
                       argument);
    }
    return result;
}

QString RefusalText(const CommandLine& command) {
    const QString choices = SpokenLanguages().join(QStringLiteral(", "));
    switch (command.refusal) {
    case Refusal::None:
        return {};
    case Refusal::UnknownOption:
        return Translate("CommandLine", "unbekannte Option „%1“").arg(command.offending);
    case Refusal::UnexpectedArgument:
        return Translate("CommandLine", "unerwartetes Argument „%1“").arg(command.offending);
    case Refusal::MissingLanguage:
        return Translate("CommandLine", "Option „%1“ ohne Sprache (möglich: %2)")
            .arg(command.offending, choices);
    case Refusal::UnknownLanguage:
        return Translate("CommandLine", "unbekannte Sprache „%1“ (möglich: %2)")
            .arg(command.offending, choices);
    }
    // Reached only if refusal holds a value outside the enumerators handled above.
    return {};
}

QString MoreHelpText() {
    return Translate("CommandLine", "Mehr mit: velquor --help");
}

QString HelpText() {
    return Translate(
        "CommandLine",
        "Aufruf: velquor [--fill-screen] [--sprache de|en]\n"
        "\n"
        "Velquor vergleicht einen senkrechten Sprung auf der Erde, auf dem Mond und an\n"
        "drei mechanischen Simulatoren der Mondschwerkraft.\n"
        "\n"
        "Optionen:\n"
        "  --fill-screen    das Fenster auf den ganzen Bildschirm vergrößern (für Beamer)\n"
        "  --sprache SPRACHE, --language SPRACHE\n"
        "                   de (Deutsch) oder en (Englisch); sonst die Sprache der\n"
        "                   Arbeitsumgebung (LANGUAGE, LANG): Englisch, wenn sie Englisch\n"
        "                   ist, sonst Deutsch\n"
        "  -h, --help       diese Hilfe zeigen\n"
        "  --version        die Versionsnummer zeigen\n"
        "\n"
        "Ist der Bildschirm zu klein für das Fenster, öffnet es sich bildschirmfüllend.\n"
        "Die Umgebungsvariable QT_SCALE_FACTOR legt den Maßstab selbst fest und hat\n"
        "Vorrang vor --fill-screen: ab 1 bis zu dem Maßstab, bei dem das Fenster gerade\n"
        "noch auf den Bildschirm passt. Andere Werte weist Velquor zurück (Maßstab 1).\n");
}

QString VersionText() {
    // VELQUOR_VERSION must be a string literal, since it is joined to the neighbouring literals at
    // compile time.
    return QStringLiteral("Velquor " VELQUOR_VERSION "\n");
}

} // namespace velquor::app
