#include "ScreenFit.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace velquor::app {

double ChooseScaleFactor(QSize available, ScreenUse use) {
    const double across = double(available.width()) / LayoutClientArea.width();
    const double down = double(available.height() - TitleBarAllowance) / LayoutClientArea.height();
    // Hundredths, rounded down: a factor that fills the screen exactly would lose its
    // last pixel row to rounding.
    const double fitting = std::floor(std::min(across, down) * 100.0 + 1e-9) / 100.0;
    if (use == ScreenUse::Fit && fitting >= 1.0)
        return 1.0;
    return std::max(fitting, SmallestScale);
}

ScreenFit ChooseScreenFit(QSize available, ScreenUse use, bool canShrink) {
    const double scale = ChooseScaleFactor(available, use);
    if (scale >= 1.0 || canShrink)
        return {scale, false};
    return {1.0, true};
}

bool PainterScalesBelowOne() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(0.5);
    {
        QPainter painter(&image);
        painter.fillRect(QRectF(0, 0, 4, 4), Qt::black); // 2 x 2 device pixels when honoured
    }
    return image.pixel(3, 3) == QColor(Qt::white).rgb();
}

namespace {

// The primary screen's available area, from an application object of its own that lives only for
// this question: Qt takes its scale factor once, when the application object is created.
QSize ProbeAvailableArea() {
    int argc = 1;
    char name[] = "velquor";
    char* argv[] = {name, nullptr};
    QGuiApplication probe(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

} // namespace

void ApplyScreenFit(ScreenUse use) {
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return; // the user's own choice
    const bool canShrink = PainterScalesBelowOne();
    if (use == ScreenUse::Fit && !canShrink)
        return; // only scale 1 is left: no need to ask the screen
    const QSize available = ProbeAvailableArea();
    if (available.isEmpty())
        return;
    const ScreenFit fit = ChooseScreenFit(available, use, canShrink);
    if (fit.scale != 1.0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(fit.scale, 'f', 2));
}

bool NeedsFullScreen(QSize available, double ratio) {
    return available.width() + 1 < LayoutClientArea.width() ||
           available.height() + 1 < LayoutClientArea.height() + TitleBarAllowance / ratio;
}

} // namespace velquor::app
