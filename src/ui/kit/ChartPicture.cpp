/*
 * Paints a caller's picture onto one of three devices: a white image at a chosen scale, an SVG
 * document in memory, or printer pages. Each function sets its device up so that one drawing unit
 * is one logical pixel (1/96 inch), hands a painter to the caller's paint function, and finishes
 * the device. The SVG output is then rewritten by WithInstalledFontFamilies so its fonts name
 * families that other programs can find. PrintPages asks the caller for the page count first and
 * then paints only the pages the printer's range selects.
 */
#include "ui/kit/ChartPicture.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>

namespace velquor::ui {

QImage PictureImage(const QSize& devicePixels, double scale, const PaintPicture& paint) {
    QImage image(devicePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Worked example: at scale 2 this is 2 × 96 / 0.0254 ≈ 7559 dots per metre, which is 192 dpi.
    const int dotsPerMetre = qRound(scale * LogicalDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // While painting, the ratio lets the paint function work in logical pixels: at scale 2, a
    // 400×300 logical drawing fills 800×600 device pixels.
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        paint(painter);
    }
    // This runs only after the painter's block has ended. It resets the ratio to 1, so code that
    // draws the image later does not shrink it by `scale`; the dots per metre still carry the
    // resolution.
    image.setDevicePixelRatio(1);
    return image;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving into the in-memory buffer gives the PNG file's bytes to the caller.
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray PictureSvg(const QSize& size, int dpi, const QString& title, const QString& description,
                      const PaintPicture& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // Because the view box equals the size, one drawing unit is one logical pixel in the SVG.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // The generator's own 72 dpi would enlarge a picture of screen pixels by a third.
    generator.setResolution(dpi);
    generator.setTitle(title);
    generator.setDescription(description);
    {
        // The painter ends when this block closes, and that completes the SVG document in the
        // buffer before its bytes are rewritten below.
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        paint(painter);
    }
    return WithInstalledFontFamilies(bytes);
}

// Copies the text between matches unchanged and replaces each font-family attribute with the
// family Qt really chose, quoted, followed by sans-serif (monospace for a fixed-pitch font). Each
// distinct family asked for is resolved only once per call, through `resolved`.
QByteArray WithInstalledFontFamilies(const QByteArray& svg) {
    // QSvgGenerator names the family a font asked for: for the program's own text that is
    // "MS Sans Serif", which Qt substitutes and another program does not.
    static const QRegularExpression family(QStringLiteral(R"re(font-family="([^"]*)")re"));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    QHash<QString, QString> resolved;
    for (QRegularExpressionMatchIterator it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString asked = match.captured(1);
        auto known = resolved.find(asked);
        if (known == resolved.end()) {
            const QFontInfo info{QFont(asked)};
            const QString generic =
                info.fixedPitch() ? QStringLiteral("monospace") : QStringLiteral("sans-serif");
            // The family is escaped so that a quote or ampersand in its name cannot break the
            // attribute.
            known = resolved.insert(asked, QStringLiteral("font-family=\"'%1', %2\"")
                                               .arg(info.family().toHtmlEscaped(), generic));
        }
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += *known;
        from = match.capturedEnd();
    }
    // This appends the tail after the last match; when there is no match, the whole text is copied
    // unchanged.
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

bool PrintPages(QPrinter& printer, const std::function<int(const QSizeF& page)>& layOut,
                const std::function<void(QPainter&, int number)>& paintPage) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Example: a 600 dpi printer gives 6.25 printer dots per logical pixel.
    const double unit = printer.resolution() / LogicalDpi;
    painter.scale(unit, unit);
    const QSizeF page =
        QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()) / unit;

    // layOut runs before the range is read, so the page count it returns caps the range.
    int from = 1, to = layOut(page);
    // A fromPage of 0 means no range is set. With 10 pages, the range 3–20 prints pages 3 to 10.
    // The range 12–15 gives from 12 and to 10, so nothing is painted. From 5 with toPage 0 prints
    // page 5 alone.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, std::max(from, printer.toPage()));
    }
    for (int number = from; number <= to; ++number) {
        // A new page is started only between pages, because begin() has already opened the first
        // one.
        if (number > from && !printer.newPage())
            return false;
        paintPage(painter, number);
    }
    return painter.end();
}

} // namespace velquor::ui
