#pragma once
// The chart on screen, with what a reader does with it: hovering (or the arrow keys)
// shows the time and each curve's value there; dragging a box or turning the wheel zooms
// in, and a double click or "0" shows the whole jump again.

#include <QChartView>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace velquor::ui {

class DiagramView : public QChartView {
  public:
    explicit DiagramView(QChart* chart, QWidget* parent = nullptr);

    // What the read-out says at time t: its first line the time, then one line per curve.
    void SetReadOut(std::function<QStringList(double t)> readOut);
    // Called to show the whole of every curve again.
    void SetZoomReset(std::function<void()> reset);
    // How to use it, for a screen reader: the accessible description while no read-out
    // is shown.
    void SetHint(const QString& hint);

    // Where the read-out stands (the time), if it is shown, and what it says there.
    std::optional<double> ReadOutTime() const { return readOutTime_; }
    QStringList ReadOutLines() const;
    void ShowReadOutAt(double t);
    void HideReadOut();
    // Places in the scene that the read-out's box leaves in sight (the peak labels).
    void KeepClear(std::vector<QRectF> sceneRects);
    // Where the read-out's box stands in the scene, if it is shown.
    std::optional<QRectF> ReadOutBox() const;
    // Zooms by `factor` (< 1 in, > 1 out) about a point of the plot, in view coordinates.
    void ZoomAbout(QPointF point, double factor);
    // How long the last drawing of the chart took, in milliseconds.
    double LastPaintMs() const { return lastPaintMs_; }
    long long PaintCount() const { return paints_; }

  protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF PlotInScene() const;
    double TimeAtViewX(double x) const;

    std::function<QStringList(double)> readOut_;
    std::function<void()> resetZoom_;
    std::optional<double> readOutTime_;
    std::vector<QRectF> keptClear_;
    QString hint_;
    double lastPaintMs_ = 0;
    long long paints_ = 0;
};

} // namespace velquor::ui
