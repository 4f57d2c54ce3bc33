#include "CommandLine.h"

namespace velquor::app {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    bool options = true; // until "--", which ends the options
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (!options) {
            // After "--" every word is an argument, and the program takes none.
            result.request = Request::Reject;
            result.error = QStringLiteral("unerwartetes Argument „%1“").arg(argument);
            return result;
        }
        // The first request for help or the version decides; nothing after it is read,
        // as in most programs.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            result.request = Request::ShowHelp;
            return result;
        }
        if (argument == QLatin1String("--version")) {
            result.request = Request::ShowVersion;
            return result;
        }
        if (argument == QLatin1String("--fill-screen")) {
            result.fillScreen = true;
            continue;
        }
        result.request = Request::Reject;
        result.error = argument.startsWith(QLatin1Char('-'))
                           ? QStringLiteral("unbekannte Option „%1“").arg(argument)
                           : QStringLiteral("unerwartetes Argument „%1“").arg(argument);
        return result;
    }
    return result;
}

QString HelpText() {
    return QStringLiteral(
        "Aufruf: velquor [--fill-screen]\n"
        "\n"
        "Velquor vergleicht einen senkrechten Sprung auf der Erde, auf dem Mond und an\n"
        "drei mechanischen Simulatoren der Mondschwerkraft.\n"
        "\n"
        "Optionen:\n"
        "  --fill-screen  das Fenster auf den ganzen Bildschirm vergrößern (für Beamer)\n"
        "  -h, --help     diese Hilfe zeigen\n"
        "  --version      die Versionsnummer zeigen\n"
        "\n"
        "Ist der Bildschirm zu klein für das Fenster, öffnet es sich bildschirmfüllend.\n"
        "Die Umgebungsvariable QT_SCALE_FACTOR legt den Maßstab selbst fest und hat\n"
        "Vorrang vor --fill-screen: ab 1 bis zu dem Maßstab, bei dem das Fenster gerade\n"
        "noch auf den Bildschirm passt. Andere Werte weist Velquor zurück (Maßstab 1).\n");
}

QString VersionText() {
    return QStringLiteral("Velquor " VELQUOR_VERSION "\n");
}

} // namespace velquor::app
