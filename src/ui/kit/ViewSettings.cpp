/*
 * Reads and writes the view options and the floating diagram's geometry in the user's settings.
 * Each function opens its own QSettings under the same organisation and application name, so every
 * load sees what any save stored.
 */
#include "ui/kit/ViewSettings.h"

#include <QSettings>

namespace velquor::ui {

namespace {

const QString HeightScaleKey = QStringLiteral("view/heightScale");
const QString TrailKey = QStringLiteral("view/trail");
const QString DiagramGeometryKey = QStringLiteral("diagram/geometry");

QSettings UserSettings() {
    return QSettings(QStringLiteral("Velquor"), QStringLiteral("velquor"));
}

} // namespace

ViewOptions LoadViewOptions() {
    const QSettings settings = UserSettings();
    ViewOptions options;
    // The struct's defaults are the fallbacks, so a key that was never saved leaves the option
    // off.
    options.heightScale = settings.value(HeightScaleKey, options.heightScale).toBool();
    options.trail = settings.value(TrailKey, options.trail).toBool();
    return options;
}

void SaveViewOptions(const ViewOptions& options) {
    QSettings settings = UserSettings();
    settings.setValue(HeightScaleKey, options.heightScale);
    settings.setValue(TrailKey, options.trail);
}

QByteArray LoadDiagramGeometry() {
    // With nothing saved, the invalid QVariant converts to an empty array, which the header
    // promises until the diagram first floats.
    return UserSettings().value(DiagramGeometryKey).toByteArray();
}

void SaveDiagramGeometry(const QByteArray& geometry) {
    UserSettings().setValue(DiagramGeometryKey, geometry);
}

} // namespace velquor::ui
