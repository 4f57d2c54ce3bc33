#include "TestApp.h"

#include "Locale.h"

#include "app/Language.h"
#include "ui/kit/ApplicationLook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velquor::testing {

void PrepareScreen(const ScreenSetup& setup) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("offscreen"))
        return;
    const QString path = QDir::temp().filePath(QStringLiteral("velquor-screen-%1x%2@%3.json")
                                                   .arg(setup.width)
                                                   .arg(setup.height)
                                                   .arg(setup.devicePixelRatio));
    // Many test processes start at once and read this file: replace it atomically, so that
    // none of them ever reads it half written.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral(R"({"screens": [{"name": "main", "x": 0, "y": 0, )"
                                  R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                  R"("logicalBaseDpi": 96, "dpr": %3}]})")
                       .arg(setup.width)
                       .arg(setup.height)
                       .arg(setup.devicePixelRatio)
                       .toUtf8());
        file.commit();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

int RunAllTests(int argc, char** argv, const ScreenSetup& setup) {
    ::testing::InitGoogleTest(&argc, argv);
    PrepareScreen(setup);
    // The user's settings go to a folder of this process's own, never to the real ones,
    // and every test process starts with none, as the program does at its first start.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    // The same for the user's data folder (QStandardPaths, where the table of runs is kept
    // over a quit): a window that keeps it writes there, and one at its start reads it.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    app::UseLanguage(CodeOf(Lang::German));
    // As the program sets it up before its window.
    ui::InstallApplicationLook();
    return RUN_ALL_TESTS();
}

} // namespace velquor::testing
