#include "ScreenFit.h"

#include "Language.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velquor::app {

double ChooseScaleFactor(QSize layout, QSize available, ScreenUse use) {
    const double across = double(available.width()) / layout.width();
    const double down = double(available.height() - TitleBarAllowance) / layout.height();
    // Hundredths, rounded down: a factor that fills the screen exactly would lose its
    // last pixel row to rounding.
    const double fitting = std::floor(std::min(across, down) * 100.0 + 1e-9) / 100.0;
    if (use == ScreenUse::Fit && fitting >= 1.0)
        return 1.0;
    return std::max(fitting, SmallestScale);
}

ScreenFit ChooseScreenFit(QSize layout, QSize available, ScreenUse use, bool canShrink) {
    const double scale = ChooseScaleFactor(layout, available, use);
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

double SmallestPaintableScale(bool canShrink) {
    return canShrink ? SmallestScale : 1.0;
}

double LargestFittingScale(QSize layout, QSize available) {
    if (available.isEmpty())
        return 0.0;
    return std::min(double(available.width()) / layout.width(),
                    double(available.height()) / layout.height());
}

namespace {

// The number in a value of QT_SCALE_FACTOR, read as Qt reads it (QByteArray::toDouble,
// blanks around it ignored); nothing if it is not a number.
std::optional<double> ReadScale(const QByteArray& value) {
    bool ok = false;
    const double scale = value.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return scale;
}

// The value as the complaint quotes it: on one line, and not endless.
QString Quoted(const QByteArray& value) {
    constexpr qsizetype Longest = 24;
    QString text = QString::fromLocal8Bit(value.trimmed());
    for (QChar& c : text) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (text.size() > Longest)
        text = text.left(Longest - 1) + QChar(0x2026); // …
    return Translate("ScreenFit", "„%1“").arg(text);
}

// A scale as the variable takes it: decimal point, at most two decimals, rounded down.
QString ScaleText(double scale) {
    return QString::number(std::floor(scale * 100.0 + 1e-9) / 100.0, 'g', 6);
}

} // namespace

std::optional<UserScale> JudgeUserScale(QSize layout, const QByteArray& value, double smallest,
                                        QSize available) {
    if (value.trimmed().isEmpty())
        return std::nullopt;
    const auto refused = [&value](const QString& why) {
        return UserScale{1.0, Translate("ScreenFit",
                                        "velquor: QT_SCALE_FACTOR=%1 %2; Velquor verwendet den "
                                        "Maßstab 1.")
                                  .arg(Quoted(value), why)};
    };
    const std::optional<double> scale = ReadScale(value);
    if (!scale)
        return refused(Translate("ScreenFit", "ist keine Zahl"));
    if (!std::isfinite(*scale))
        return refused(Translate("ScreenFit", "ist keine endliche Zahl"));
    if (*scale < smallest) {
        return refused(
            Translate("ScreenFit", "ist zu klein: der kleinste mögliche Maßstab ist hier %1")
                .arg(ScaleText(smallest)));
    }
    if (*scale > 1.0) {
        const double largest = LargestFittingScale(layout, available);
        if (*scale > largest) {
            return refused(largest >= 1.0
                               ? Translate("ScreenFit",
                                           "ist zu groß: über Maßstab %1 passt das Fenster "
                                           "nicht auf den Bildschirm")
                                     .arg(ScaleText(largest))
                               : Translate("ScreenFit", "ist zu groß: das Fenster passt schon bei "
                                                        "Maßstab 1 nicht ganz auf den Bildschirm"));
        }
    }
    return UserScale{*scale, QString()};
}

bool UserScaleNeedsScreen(const QByteArray& value) {
    const std::optional<double> scale = ReadScale(value);
    return scale && std::isfinite(*scale) && *scale > 1.0;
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

void ApplyScreenFit(QSize layout, ScreenUse use, QSize filled) {
    const QByteArray own = qgetenv("QT_SCALE_FACTOR");
    // Neither the probe below nor the application may see a value that is not taken: Qt
    // would use a zero, negative or huge one as it is.
    qunsetenv("QT_SCALE_FACTOR");
    const bool canShrink = PainterScalesBelowOne();
    const QSize screen = UserScaleNeedsScreen(own) ? ProbeAvailableArea() : QSize();
    if (const std::optional<UserScale> judged =
            JudgeUserScale(layout, own, SmallestPaintableScale(canShrink), screen)) {
        // The user's own choice, taken or refused, wins over the program's.
        if (judged->complaint.isEmpty()) {
            qputenv("QT_SCALE_FACTOR", own.trimmed());
        } else {
            std::fprintf(stderr, "%s\n", judged->complaint.toUtf8().constData());
            std::fflush(stderr);
        }
        return;
    }
    if (use == ScreenUse::Fit && !canShrink)
        return; // only scale 1 is left: no need to ask the screen
    const QSize available = ProbeAvailableArea();
    if (available.isEmpty())
        return;
    const ScreenFit fit = ChooseScreenFit(
        use == ScreenUse::Fill && !filled.isEmpty() ? filled : layout, available, use, canShrink);
    if (fit.scale != 1.0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(fit.scale, 'f', 2));
}

bool NeedsFullScreen(QSize layout, QSize available, double ratio) {
    return available.width() + 1 < layout.width() ||
           available.height() + 1 < layout.height() + TitleBarAllowance / ratio;
}

} // namespace velquor::app
