#pragma once
// A chart as a picture the user takes out of the program: a PNG drawn afresh at any scale,
// an SVG in vectors, pages for a printer. What the picture shows is a paint function in
// logical pixels (a pixel on screen at scale 1); the functions here only choose the device
// it paints on, so the diagram and the parameter study hand out their charts alike.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace velquor::ui {

using PaintPicture = std::function<void(QPainter&)>;

// A logical pixel is 1/96 inch, as on a screen at scale 1: a picture at that resolution
// prints (or goes into a document) as large as it was on screen.
inline constexpr double LogicalDpi = 96;

// `paint` drawn afresh into an image of `devicePixels`, at `scale` pixels per logical pixel
// (text and lines rendered at that resolution, not a screen picture enlarged), antialiased,
// on white, with the image's resolution set to 96 dpi times `scale`.
QImage PictureImage(const QSize& devicePixels, double scale, const PaintPicture& paint);

// A PNG file of `image`, which keeps its resolution.
QByteArray PngBytes(const QImage& image);

// `paint` as SVG of `size` logical pixels, on white, at `dpi` (its size in millimetres as on
// screen: a program that draws it at 96 dpi draws it in the pixels the chart had). Every
// font is named by the family that was really used to lay the text out
// (WithInstalledFontFamilies).
QByteArray PictureSvg(const QSize& size, int dpi, const QString& title, const QString& description,
                      const PaintPicture& paint);

// In SVG text from QSvgGenerator: each font-family attribute names the family Qt resolves
// it to, with a generic family after it ("'Liberation Sans', sans-serif"), so that another
// program that draws the file finds the same font, or a similar one where it lacks it.
QByteArray WithInstalledFontFamilies(const QByteArray& svg);

// Prints on `printer` in logical pixels, antialiased: `layOut` gets the page's printable
// size and says how many pages there are; `paintPage` draws page `number` (from 1). Prints
// only the pages in the printer's page range, where one is set. False when the printer
// could not be started or could not begin a page.
bool PrintPages(QPrinter& printer, const std::function<int(const QSizeF& page)>& layOut,
                const std::function<void(QPainter&, int number)>& paintPage);

} // namespace velquor::ui
