#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/ScreenFit.h"
#include "app/Startup.h"
#include "ui/kit/ApplicationLook.h"
#include "ui/stage/Geometry.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowBounds.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace {

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Answers what the command line asks without a window; returns the exit status, or
// nothing when the program is to run.
std::optional<int> Answer(const velquor::app::CommandLine& command) {
    using velquor::app::Request;
    switch (command.request) {
    case Request::ShowHelp:
        std::fputs(velquor::app::HelpText().toUtf8().constData(), stdout);
        return 0;
    case Request::ShowVersion:
        std::fputs(velquor::app::VersionText().toUtf8().constData(), stdout);
        return 0;
    case Request::Reject:
        std::fprintf(stderr, "velquor: %s\n%s\n",
                     velquor::app::RefusalText(command).toUtf8().constData(),
                     velquor::app::MoreHelpText().toUtf8().constData());
        return velquor::app::UsageExitStatus;
    case Request::Run:
        break;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    const velquor::app::CommandLine command = velquor::app::ParseCommandLine(Arguments(argc, argv));
    // Chosen first: the answers to the command line and the messages printed while the
    // window system starts are in it too.
    const QString language = command.language.isEmpty()
                                 ? velquor::app::ChooseLanguage(QLocale::system().uiLanguages())
                                 : command.language;
    velquor::app::UseLanguage(language);
    if (const std::optional<int> status = Answer(command))
        return *status;

    // Qt sees only the program's name: every option has been read above.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<QApplication> app;
    {
        velquor::app::NoDisplayGuard guard;
        // Filling the screen is for a projector: scene and diagram side by side.
        velquor::app::ApplyScreenFit(velquor::ui::geometry::LayoutArea,
                                     command.fillScreen ? velquor::app::ScreenUse::Fill
                                                        : velquor::app::ScreenUse::Fit,
                                     velquor::ui::MainWindow::LayoutBesideDockedDiagram());
        // Docks and window lists match the window to its desktop entry by the desktop file
        // name (Wayland) and by the window class, "velquor" after the program (X11).
        QGuiApplication::setDesktopFileName(velquor::app::AppId);
        app.emplace(qtArgc, qtArgv);
    }
    velquor::app::RegisterBundledFonts();
    velquor::app::UseLanguage(language); // now for tr() and Qt's own texts too
    QApplication::setWindowIcon(velquor::app::ApplicationIcon());
    velquor::ui::InstallApplicationLook();

    // The model first: it outlives the window and every widget that shows it.
    velquor::run::Model model(qApp->devicePixelRatio());
    velquor::ui::MainWindow form(model);
    // Where the layout does not fit a maximised window at the scale in effect, the whole
    // screen is better.
    const QScreen* screen = form.screen();
    if (screen != nullptr && velquor::app::NeedsFullScreen(velquor::ui::geometry::LayoutArea,
                                                           screen->availableGeometry().size(),
                                                           screen->devicePixelRatio())) {
        form.setGeometry(screen->availableGeometry());
        form.setWindowState(Qt::WindowFullScreen);
        form.show();
    } else {
        velquor::ui::ShowMaximised(form);
    }
    form.KeepSeriesForNextStart();
    return app->exec();
}
