#pragma once
// The diagram's legend: one entry per curve, a piece of its line and its whole name,
// wrapped into as many rows as the chart's width needs, so that no name is ever cut
// short. Part of the chart's scene, so exports and prints carry it.

#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QString>

#include <vector>

namespace velquor::ui {

class DiagramLegend : public QGraphicsItem {
  public:
    struct Entry {
        QPen pen;
        QString name;
    };

    explicit DiagramLegend(QGraphicsItem* parent = nullptr);

    void SetEntries(std::vector<Entry> entries);
    void SetFont(const QFont& font);
    // Lays the entries out in rows no wider than `width`; returns the height they take.
    double LayOut(double width);
    double Height() const { return height_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // Where each entry stands, its line and name together, in the item's coordinates.
    const std::vector<QRectF>& EntryRects() const { return rects_; }
    // The width the name of entry i needs in full.
    double NameWidth(std::size_t i) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    double SampleWidth() const;

    std::vector<Entry> entries_;
    std::vector<QRectF> rects_;
    QFont font_;
    double width_ = 0;
    double height_ = 0;
};

} // namespace velquor::ui
