#include "Startup.h"

#include "Language.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace velquor::app {

void RegisterBundledFonts() {
    // The families the window's fonts ask for (ui/Layout.cpp, LayoutFont), under the names
    // their files carry.
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf",
                             ":/fonts/LiberationSans-Bold.ttf", ":/fonts/ComicNeue-Bold.otf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qWarning("velquor: font %s could not be loaded", file);
    }
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(AppId),
                     QSize(size, size));
    return icon;
}

QString NoDisplayMessage() {
    return Translate("Startup", "velquor: Keine grafische Anzeige erreichbar – Velquor braucht "
                                "eine Desktop-Sitzung (X11 oder Wayland).");
}

namespace {

QtMessageHandler previousHandler = nullptr;
QStringList heldBack;

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt's words when no platform plugin starts, the one fatal error at this time that
    // is the user's set-up and not a fault of the program.
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        // Inside the application object's constructor: leave at once, without unwinding
        // a half-built application.
        std::fprintf(stderr, "%s\n", NoDisplayMessage().toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        qInstallMessageHandler(previousHandler);
        for (const QString& line : std::as_const(heldBack))
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        qt_message_output(type, context, message); // aborts, as without the guard
    }
    heldBack << qFormatLogMessage(type, context, message);
}

} // namespace

NoDisplayGuard::NoDisplayGuard() {
    previousHandler = qInstallMessageHandler(HandleMessage);
}

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(previousHandler);
    for (const QString& line : std::as_const(heldBack))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    heldBack.clear();
}

} // namespace velquor::app
