#include "ui/diagram/DiagramExport.h"

#include "run/NumberText.h"
#include "ui/kit/ChartPicture.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velquor::ui {

namespace {

struct DiagramExport {
    Q_DECLARE_TR_FUNCTIONS(DiagramExport)
};

// ---- The caption -------------------------------------------------------------------------

// The distinct texts of `values`, ascending, joined: one value where all jumps shared it.
template <typename Format> QString distinctValues(std::vector<double> values, Format format) {
    std::sort(values.begin(), values.end());
    QStringList texts;
    for (const double value : values) {
        const QString text = format(value);
        if (!texts.contains(text))
            texts << text;
    }
    return texts.join(QStringLiteral(" / "));
}

QString settingsLine(const std::vector<const run::JumpRecord*>& jumps, const QLocale& locale) {
    if (jumps.empty())
        return {};
    std::vector<double> speeds, steps, springs, ropes;
    for (const run::JumpRecord* jump : jumps) {
        speeds.push_back(jump->settings.takeOffSpeed);
        steps.push_back(jump->settings.timeStep);
        if (jump->kind == physics::SimulatorKind::Spring)
            springs.push_back(jump->settings.springConstant);
        if (jump->kind == physics::SimulatorKind::Rope)
            ropes.push_back(jump->settings.ropeLength);
    }
    // As the table and the fields write them: the speed with one decimal, the spring
    // constant and the rope length whole; the step in ms, as short as it is exact.
    QStringList parts;
    parts << DiagramExport::tr("Absprung-Geschwindigkeit %1 m/s")
                 .arg(distinctValues(speeds,
                                     [&](double v) { return run::RoundedText(v, 1, locale); }));
    parts << DiagramExport::tr("Zeitschritt %1 ms").arg(distinctValues(steps, [&](double v) {
        return run::SixDigitsText(v * 1000, locale);
    }));
    if (!springs.empty())
        parts << DiagramExport::tr("Federkonstante %1 N/m")
                     .arg(distinctValues(springs,
                                         [&](double v) { return run::RoundedText(v, 0, locale); }));
    if (!ropes.empty())
        parts << DiagramExport::tr("Seillänge %1 m").arg(distinctValues(ropes, [&](double v) {
            return run::RoundedText(v, 0, locale);
        }));
    return parts.join(QStringLiteral("  ·  "));
}

// The caption's place in a picture of a given width, in the picture's own pixels (a pixel
// on screen, whatever the resolution it is drawn at).
struct CaptionLayout {
    QFont titleFont;
    QFont settingsFont;
    QRectF titleRect;
    QRectF settingsRect;
    double height = 0;
};

constexpr double CaptionMargin = 10;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont sized(int pixelSize, bool bold) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A long settings line (several values of every setting) wraps instead of being cut.
CaptionLayout layOutCaption(const ExportCaption& caption, double width) {
    CaptionLayout layout;
    layout.titleFont = sized(16, true);
    layout.settingsFont = sized(12, false);
    const double textWidth = std::max(1.0, width - 2 * CaptionMargin);
    const auto box = [&](const QFont& font, const QString& text, double top) {
        const QRectF needed = QFontMetricsF(font).boundingRect(
            QRectF(CaptionMargin, top, textWidth, 1e6), TextFlags, text);
        return QRectF(CaptionMargin, top, textWidth, std::ceil(needed.height()));
    };
    layout.titleRect = box(layout.titleFont, caption.title, CaptionMargin);
    double bottom = layout.titleRect.bottom();
    if (!caption.settings.isEmpty()) {
        layout.settingsRect = box(layout.settingsFont, caption.settings, bottom + 4);
        bottom = layout.settingsRect.bottom();
    }
    layout.height = std::ceil(bottom + CaptionMargin / 2);
    return layout;
}

void drawCaption(QPainter& painter, const ExportCaption& caption, const CaptionLayout& layout) {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(layout.titleFont);
    // The rectangles leave room below: a printer's font may run a little wider.
    painter.drawText(layout.titleRect.adjusted(0, 0, 0, 100), TextFlags, caption.title);
    if (!caption.settings.isEmpty()) {
        painter.setPen(QColor(0x30, 0x30, 0x30));
        painter.setFont(layout.settingsFont);
        painter.drawText(layout.settingsRect.adjusted(0, 0, 0, 100), TextFlags, caption.settings);
    }
    painter.restore();
}

// The chart as the view shows it, into `target` (painter coordinates): drawn afresh by the
// scene at the painter's resolution, and in vectors for an SVG or a printer.
void drawChart(QPainter& painter, QChartView& view, const QRectF& target) {
    view.render(&painter, target, view.viewport()->rect(), Qt::KeepAspectRatio);
}

QSizeF logicalSize(const QChartView& view, const CaptionLayout& layout) {
    return QSizeF(view.viewport()->width(), layout.height + view.viewport()->height());
}

// The caption with the chart under it, as a picture of the chart's width shows them.
PaintPicture captionedChart(QChartView& view, const ExportCaption& caption) {
    return [&view, caption](QPainter& painter) {
        const CaptionLayout layout = layOutCaption(caption, view.viewport()->width());
        drawCaption(painter, caption, layout);
        drawChart(painter, view, QRectF(QPointF(0, layout.height), view.viewport()->size()));
    };
}

} // namespace

std::vector<const run::JumpRecord*> JumpsDrawn(const run::JumpRecorder& recorder,
                                               const std::vector<DiagramCurve>& curves) {
    std::vector<const run::JumpSamples*> drawn;
    for (const DiagramCurve& curve : curves)
        if (curve.samples)
            drawn.push_back(curve.samples.get());
    std::vector<const run::JumpRecord*> jumps;
    const auto take = [&](const run::JumpRecord* record) {
        if (record == nullptr || !record->samples)
            return;
        const auto found = std::find(drawn.begin(), drawn.end(), record->samples.get());
        if (found == drawn.end())
            return;
        drawn.erase(found); // each curve names one jump
        jumps.push_back(record);
    };
    for (physics::SimulatorKind kind : physics::AllKinds)
        take(recorder.Latest(kind));
    const run::JumpRecords& records = recorder.Records();
    for (auto it = records.rbegin(); it != records.rend() && !drawn.empty(); ++it)
        take(&*it);
    std::sort(jumps.begin(), jumps.end(), [](const run::JumpRecord* a, const run::JumpRecord* b) {
        return a->number > b->number;
    });
    return jumps;
}

QString QuantityOfAxisTitle(const QString& axisTitle) {
    const QString title = axisTitle.trimmed();
    static const QRegularExpression withUnit(
        QStringLiteral(R"re(^(.*\S)\s+in\s+\S+$|^(.*\S)\s*[\(\[][^\)\]]*[\)\]]$)re"));
    const QRegularExpressionMatch match = withUnit.match(title);
    if (!match.hasMatch())
        return title;
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

ExportCaption CaptionFor(const QChart& chart, const std::vector<const run::JumpRecord*>& jumps,
                         const QLocale& locale) {
    // The quantity from the axis the chart draws it on, so that the caption follows
    // whatever the chart is set to show.
    QString quantity;
    for (const QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        if (axis->isVisible() && !axis->titleText().trimmed().isEmpty()) {
            quantity = QuantityOfAxisTitle(axis->titleText());
            break;
        }
    }
    ExportCaption caption;
    caption.title = quantity.isEmpty()
                        ? QStringLiteral("Velquor")
                        : DiagramExport::tr("Velquor – %1 über der Zeit").arg(quantity);
    caption.settings = settingsLine(jumps, locale);
    return caption;
}

QString JumpCsv(const run::JumpRecord& jump, const QLocale& locale) {
    const CsvStyle style = CsvStyleFor(locale);
    const QString start =
        jump.joint ? DiagramExport::tr("gemeinsamer Start") : DiagramExport::tr("Einzelstart");
    const QString title =
        DiagramExport::tr("Sprung Nr. %1: %2, %3 – %4")
            .arg(jump.number)
            .arg(SimulatorName(jump.kind), start, settingsLine({&jump}, style.numbers));
    return CsvLine({title}, style.separator) + SamplesCsv(*jump.samples, locale);
}

// ---- Pictures ----------------------------------------------------------------------------

QSize PictureSize(QChartView& view, const ExportCaption& caption, double scale) {
    const QSizeF size = logicalSize(view, layOutCaption(caption, view.viewport()->width())) * scale;
    return QSize(qCeil(size.width() - 1e-6), qCeil(size.height() - 1e-6));
}

double AskPngScale(QWidget* parent, QChartView& view, const ExportCaption& caption) {
    const double print = double(PrintSizePngWidth) / std::max(1, view.viewport()->width());
    const double scales[] = {1, DefaultPngScale, print};
    const char* names[] = {QT_TRANSLATE_NOOP("DiagramExport", "Bildschirmgröße (%1 × %2 Pixel)"),
                           QT_TRANSLATE_NOOP("DiagramExport", "doppelte Größe (%1 × %2 Pixel)"),
                           QT_TRANSLATE_NOOP("DiagramExport", "Druckgröße (%1 × %2 Pixel)")};
    QStringList items;
    for (int i = 0; i < 3; ++i) {
        const QSize size = PictureSize(view, caption, scales[i]);
        items << DiagramExport::tr(names[i]).arg(size.width()).arg(size.height());
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, DiagramExport::tr("Diagramm als PNG speichern"),
                              DiagramExport::tr("Bildgröße:"), items, 1, false, &ok);
    const qsizetype index = items.indexOf(chosen);
    return ok && index >= 0 ? scales[index] : 0;
}

QByteArray ChartPng(QChartView& view, const ExportCaption& caption, double scale) {
    return PngBytes(
        PictureImage(PictureSize(view, caption, scale), scale, captionedChart(view, caption)));
}

QByteArray ChartSvg(QChartView& view, const ExportCaption& caption, const QString& title) {
    const QSize size = logicalSize(view, layOutCaption(caption, view.viewport()->width())).toSize();
    return PictureSvg(size, view.logicalDpiX(), title, caption.title + u'\n' + caption.settings,
                      captionedChart(view, caption));
}

// ---- Printing ----------------------------------------------------------------------------

namespace {

// Page coordinates are logical pixels (PrintPages): the caption and the table have the sizes
// they would have in a picture of the chart.
constexpr double CellPadding = 4;
constexpr double SectionGap = 12;

struct TableLayout {
    QFont font;
    QFont headerFont;
    std::vector<double> widths; // of each column, with its padding
    QStringList header;         // the headers, broken into lines to fit their columns
    double headerHeight = 0;
    double rowHeight = 0;
    double scale = 1; // below 1 where the table is wider than the page
    double Width() const {
        double sum = 0;
        for (const double w : widths)
            sum += w;
        return sum;
    }
};

double widestWord(const QFontMetricsF& metrics, const QString& text) {
    double widest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// A header broken into lines at its spaces only, each as long as fits `width` (a word wider
// than that stands alone): Qt's own wrapping also breaks after a slash, "(m/" and "s)".
QString wrappedAtSpaces(const QFontMetricsF& metrics, const QString& text, double width) {
    QStringList lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() &&
            metrics.horizontalAdvance(lines.last() + u' ' + word) <= width + 0.01)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u'\n');
}

// Columns as wide as their widest cell; the headers on one line where the page has room,
// else wrapped at their spaces; and the whole table smaller where even that is too wide.
TableLayout layOutTable(const TableText& table, double pageWidth) {
    TableLayout layout;
    layout.font = sized(11, false);
    layout.headerFont = sized(11, true);
    const QFontMetricsF cells(layout.font), header(layout.headerFont);
    const std::size_t columns = static_cast<std::size_t>(table.header.size());
    std::vector<double> least(columns), natural(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        double widest = 0;
        for (const QStringList& row : table.rows)
            if (static_cast<qsizetype>(c) < row.size())
                widest = std::max(widest, cells.horizontalAdvance(row[qsizetype(c)]));
        const QString& title = table.header[qsizetype(c)];
        least[c] = std::ceil(std::max(widest, widestWord(header, title))) + 2 * CellPadding;
        natural[c] = std::ceil(std::max(widest, header.horizontalAdvance(title))) + 2 * CellPadding;
    }
    double leastSum = 0, naturalSum = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        leastSum += least[c];
        naturalSum += natural[c];
    }
    layout.widths = least;
    if (naturalSum <= pageWidth) {
        layout.widths = natural;
    } else if (leastSum <= pageWidth) {
        // The room left goes to the headers that wrap, in proportion to what they lack.
        const double share = (pageWidth - leastSum) / (naturalSum - leastSum);
        for (std::size_t c = 0; c < columns; ++c)
            layout.widths[c] = std::floor(least[c] + (natural[c] - least[c]) * share);
    } else {
        layout.scale = pageWidth / leastSum;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        layout.header << wrappedAtSpaces(header, table.header[qsizetype(c)],
                                         layout.widths[c] - 2 * CellPadding);
        const QRectF needed =
            header.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, layout.header.last());
        layout.headerHeight = std::max(layout.headerHeight, std::ceil(needed.height()));
    }
    layout.headerHeight += 2 * CellPadding;
    layout.rowHeight = std::ceil(cells.height()) + CellPadding;
    return layout;
}

void drawTableHeader(QPainter& painter, const TableLayout& layout, double top) {
    painter.setFont(layout.headerFont);
    painter.setPen(Qt::black);
    double x = 0;
    for (std::size_t c = 0; c < layout.widths.size(); ++c) {
        const QRectF cell(x + CellPadding, top + CellPadding, layout.widths[c] - 2 * CellPadding,
                          layout.headerHeight - 2 * CellPadding);
        const int align = IsNumberColumn(int(c)) ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(cell, align | Qt::AlignBottom, layout.header[qsizetype(c)]);
        x += layout.widths[c];
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(0, top + layout.headerHeight), QPointF(x, top + layout.headerHeight));
}

void drawTableRows(QPainter& painter, const TableText& table, const TableLayout& layout, double top,
                   std::size_t first, std::size_t count) {
    painter.setFont(layout.font);
    const double width = layout.Width();
    for (std::size_t i = 0; i < count; ++i) {
        const double y = top + double(i) * layout.rowHeight;
        // Every other row shaded, so that a long row is read along its own line.
        if ((first + i) % 2 == 1)
            painter.fillRect(QRectF(0, y, width, layout.rowHeight), QColor(0xee, 0xee, 0xee));
        painter.setPen(Qt::black);
        const QStringList& row = table.rows[first + i];
        double x = 0;
        for (std::size_t c = 0; c < layout.widths.size(); ++c) {
            if (static_cast<qsizetype>(c) < row.size()) {
                const int align = IsNumberColumn(int(c)) ? Qt::AlignRight : Qt::AlignLeft;
                painter.drawText(QRectF(x + CellPadding, y, layout.widths[c] - 2 * CellPadding,
                                        layout.rowHeight),
                                 align | Qt::AlignVCenter, row[qsizetype(c)]);
            }
            x += layout.widths[c];
        }
    }
}

// Which rows each page holds: the first page those that fit under the chart, each further
// page as many as fit under the header.
struct PagePlan {
    std::size_t first = 0;
    std::size_t count = 0;
};

std::vector<PagePlan> planPages(std::size_t rows, double firstPageRoom, double pageRoom,
                                const TableLayout& layout) {
    const auto fitting = [&](double room) {
        const double rowsRoom = room / layout.scale - layout.headerHeight;
        return rowsRoom < layout.rowHeight ? std::size_t{0}
                                           : static_cast<std::size_t>(rowsRoom / layout.rowHeight);
    };
    std::vector<PagePlan> pages{{0, std::min(rows, fitting(firstPageRoom))}};
    const std::size_t perPage = std::max<std::size_t>(1, fitting(pageRoom));
    for (std::size_t next = pages.front().count; next < rows; next += perPage)
        pages.push_back({next, std::min(perPage, rows - next)});
    return pages;
}

// Where everything goes on the printed pages, in logical pixels.
struct DiagramPages {
    QSizeF page;
    QFont footerFont = sized(9, false);
    double footerHeight = 0;
    double bottom = 0; // of the room above the footer
    CaptionLayout caption;
    QRectF chart;
    QFont headingFont = sized(12, true);
    double headingHeight = 0;
    double tableTop = 0; // on the first page
    TableLayout table;
    std::vector<PagePlan> plans;
};

DiagramPages layOutPages(const QSizeF& page, const QChartView& view, const ExportCaption& caption,
                         const TableText& table) {
    DiagramPages pages;
    pages.page = page;
    pages.footerHeight = std::ceil(QFontMetricsF(pages.footerFont).height()) + 4;
    pages.bottom = page.height() - pages.footerHeight;

    // The caption and the chart across the page, the chart no taller than half of it.
    pages.caption = layOutCaption(caption, page.width());
    const QSizeF viewSize = view.viewport()->size();
    QSizeF chartSize =
        viewSize.scaled(QSizeF(page.width(), page.height() * 0.55), Qt::KeepAspectRatio);
    pages.chart =
        QRectF(QPointF((page.width() - chartSize.width()) / 2, pages.caption.height), chartSize);
    pages.headingHeight = std::ceil(QFontMetricsF(pages.headingFont).height()) + 4;
    pages.tableTop = pages.chart.bottom() + SectionGap + pages.headingHeight;

    pages.table = layOutTable(table, page.width());
    pages.plans = table.rows.empty() ? std::vector<PagePlan>{{}}
                                     : planPages(table.rows.size(), pages.bottom - pages.tableTop,
                                                 pages.bottom, pages.table);
    return pages;
}

void paintPage(QPainter& painter, const DiagramPages& pages, int number, QChartView& view,
               const ExportCaption& caption, const TableText& table) {
    const PagePlan& plan = pages.plans[std::size_t(number - 1)];
    const double width = pages.page.width();
    double top = 0;
    if (number == 1) {
        drawCaption(painter, caption, pages.caption);
        drawChart(painter, view, pages.chart);
        if (!table.rows.empty()) {
            painter.setFont(pages.headingFont);
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(0, pages.chart.bottom() + SectionGap, width, pages.headingHeight),
                Qt::AlignLeft | Qt::AlignVCenter, DiagramExport::tr("Messreihe"));
        }
        top = pages.tableTop;
    }
    if (plan.count > 0) {
        painter.save();
        painter.translate(0, top);
        painter.scale(pages.table.scale, pages.table.scale);
        drawTableHeader(painter, pages.table, 0);
        drawTableRows(painter, table, pages.table, pages.table.headerHeight, plan.first,
                      plan.count);
        painter.restore();
    }
    if (pages.plans.size() > 1) {
        painter.setFont(pages.footerFont);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, pages.bottom, width, pages.footerHeight), Qt::AlignRight | Qt::AlignBottom,
            DiagramExport::tr("Seite %1 von %2").arg(number).arg(int(pages.plans.size())));
    }
}

} // namespace

bool PrintDiagram(QPrinter& printer, QChartView& view, const ExportCaption& caption,
                  const TableText& table) {
    DiagramPages pages;
    return PrintPages(
        printer,
        [&](const QSizeF& page) {
            pages = layOutPages(page, view, caption, table);
            return int(pages.plans.size());
        },
        [&](QPainter& painter, int number) {
            paintPage(painter, pages, number, view, caption, table);
        });
}

} // namespace velquor::ui
