#include "ui/diagram/DiagramLegend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velquor::ui {

namespace {
constexpr double EntryGap = 18; // between entries in a row
constexpr double TextGap = 6;   // between the line's piece and the name
constexpr double RowGap = 2;
} // namespace

DiagramLegend::DiagramLegend(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setZValue(10); // above the plot's background and grid
}

void DiagramLegend::SetEntries(std::vector<Entry> entries) {
    prepareGeometryChange();
    entries_ = std::move(entries);
    LayOut(width_);
}

void DiagramLegend::SetFont(const QFont& font) {
    prepareGeometryChange();
    font_ = font;
    LayOut(width_);
}

double DiagramLegend::SampleWidth() const {
    return 2.5 * QFontMetricsF(font_).height();
}

double DiagramLegend::NameWidth(std::size_t i) const {
    return QFontMetricsF(font_).horizontalAdvance(entries_[i].name);
}

double DiagramLegend::LayOut(double width) {
    prepareGeometryChange();
    width_ = width;
    rects_.clear();
    const double rowHeight = QFontMetricsF(font_).height();
    double x = 0, y = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const double entryWidth = SampleWidth() + TextGap + NameWidth(i);
        // A new row when this one is full; an entry wider than the whole row stands alone
        // in one and may run past its end rather than lose letters.
        if (x > 0 && x + entryWidth > width_) {
            x = 0;
            y += rowHeight + RowGap;
        }
        rects_.emplace_back(x, y, entryWidth, rowHeight);
        x += entryWidth + EntryGap;
    }
    height_ = entries_.empty() ? 0 : y + rowHeight;
    update();
    return height_;
}

QRectF DiagramLegend::boundingRect() const {
    double right = width_;
    for (const QRectF& r : rects_)
        right = std::max(right, r.right());
    return QRectF(0, 0, right, height_);
}

void DiagramLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font_);
    painter->setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const QRectF& r = rects_[i];
        const double middle = r.center().y();
        QPen pen = entries_[i].pen;
        // A band's piece no taller than the text beside it.
        pen.setWidthF(std::min(pen.widthF(), 0.6 * r.height()));
        painter->setPen(pen);
        painter->drawLine(QPointF(r.left(), middle), QPointF(r.left() + SampleWidth(), middle));
        painter->setPen(QPen(Qt::black));
        painter->drawText(
            QRectF(r.left() + SampleWidth() + TextGap, r.top(), NameWidth(i) + 1, r.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, entries_[i].name);
    }
}

} // namespace velquor::ui
