/*
 * Turns the reader's input into a read-out and zooms. Hovering over the plot or pressing the arrow
 * keys sets readOutTime_, and that one value drives the accessible description, the dashed line
 * and the box drawn in drawForeground. The wheel, Plus and Minus zoom through ZoomAbout, while a
 * double click and 0 call the reset the owner gave. The read-out's text comes from the SetReadOut
 * callback, and ReadOutBox keeps its box off the rectangles given to KeepClear. paintEvent times
 * and counts each drawing so the owner can weigh the cost of live updates.
 */
#include "ui/diagram/DiagramView.h"

#include "ui/diagram/DiagramPlot.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <array>

#include <algorithm>
#include <cmath>

namespace velquor::ui {

namespace {
// Between the read-out's box and its line, the plot's edge and its text.
constexpr double ReadOutPadding = 6;
} // namespace

namespace {
// WheelZoom is a factor of the span in view. Two notches in give 0.8² = 0.64, and Minus divides by
// it, so it shows 1.25 times the span.
constexpr double WheelZoom = 0.8; // one notch of the wheel: 80 % of the span in view
// With a span of 2 s, a step is 0.02 s, or 0.2 s with Shift.
constexpr int KeySteps = 100;     // an arrow key moves the read-out 1 % of the span
} // namespace

DiagramView::DiagramView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    // Mouse tracking lets moves with no button held reach mouseMoveEvent, so hovering alone shows
    // the read-out.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRubberBand(QChartView::RectangleRubberBand);
}

void DiagramView::SetReadOut(std::function<QStringList(double)> readOut) {
    readOut_ = std::move(readOut);
}

void DiagramView::SetZoomReset(std::function<void()> reset) {
    resetZoom_ = std::move(reset);
}

void DiagramView::SetHint(const QString& hint) {
    // While a read-out is shown, its text stays the description, and HideReadOut brings the hint
    // back later.
    hint_ = hint;
    if (!readOutTime_)
        setAccessibleDescription(hint_);
}

QStringList DiagramView::ReadOutLines() const {
    if (!readOutTime_ || !readOut_)
        return {};
    return readOut_(*readOutTime_);
}

QRectF DiagramView::PlotInScene() const {
    // Mapping a rectangle gives a polygon, so its bounding rectangle is taken.
    return chart()->mapToScene(chart()->plotArea()).boundingRect();
}

double DiagramView::TimeAtViewX(double x) const {
    // Only the pixel's x counts, because y is dropped after mapping from view to scene to chart to
    // value.
    const QPointF inChart = chart()->mapFromScene(mapToScene(QPoint(qRound(x), 0)));
    return chart()->mapToValue(inChart).x();
}

void DiagramView::ShowReadOutAt(double t) {
    readOutTime_ = t;
    // A screen reader hears what the read-out says where the keys moved it.
    setAccessibleDescription(ReadOutLines().join(QStringLiteral(", ")));
    // The event tells assistive tools to read the new description.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    viewport()->update();
}

void DiagramView::HideReadOut() {
    // With nothing shown, this returns before the description is reset or a repaint is asked for.
    if (!readOutTime_)
        return;
    readOutTime_.reset();
    setAccessibleDescription(hint_);
    viewport()->update();
}

void DiagramView::ZoomAbout(QPointF point, double factor) {
    const QRectF plot = chart()->plotArea();
    const QPointF p = chart()->mapFromScene(mapToScene(point.toPoint()));
    // A point outside the plot is clamped to its edge, so the zoom stays anchored inside.
    const QPointF at(std::clamp(p.x(), plot.left(), plot.right()),
                     std::clamp(p.y(), plot.top(), plot.bottom()));
    // Zooming out by many notches at once, the axes would hold their fine ticks over the
    // wide span until the window sets theirs.
    for (QAbstractAxis* axis : chart()->axes())
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            PrepareAxisForSpan(*values, (values->max() - values->min()) * factor);
    // The point keeps its relative place. For a plot from 0 to 100 with x = 40 and factor 0.8, the
    // new left is 8 and the width 80, and 40 stays at 40 % across.
    chart()->zoomIn(QRectF(at.x() - (at.x() - plot.left()) * factor,
                           at.y() - (at.y() - plot.top()) * factor, plot.width() * factor,
                           plot.height() * factor));
}

// The chart's own keys come before the window's shortcuts while it has the focus: Escape
// hides a shown read-out before it closes anything.
bool DiagramView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with Ctrl or Alt held are not claimed, so the window's shortcuts still get them.
        const bool ours = key->modifiers() == Qt::NoModifier ||
                          key->modifiers() == Qt::ShiftModifier ||
                          key->modifiers() == Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Escape:
            // Escape is claimed only while a read-out is shown, and otherwise the window receives
            // it.
            if (!readOutTime_)
                break;
            [[fallthrough]];
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_0:
            if (ours) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QChartView::event(event);
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    // The base call comes first, so dragging a rubber band keeps working.
    QChartView::mouseMoveEvent(event);
    const QPointF inScene = mapToScene(event->position().toPoint());
    // A held button means a rubber band drag, and the read-out is hidden during it.
    if (event->buttons() == Qt::NoButton && PlotInScene().contains(inScene))
        ShowReadOutAt(TimeAtViewX(event->position().x()));
    else
        HideReadOut();
}

void DiagramView::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    // A read-out placed with the keys stays while the view keeps focus, even after the pointer
    // leaves.
    if (!hasFocus())
        HideReadOut();
}

void DiagramView::wheelEvent(QWheelEvent* event) {
    // One notch is 120. An angleDelta of −240 gives −2 notches and a factor of 0.8⁻² ≈ 1.56, which
    // zooms out. A purely horizontal scroll gives zero and is passed on.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    ZoomAbout(event->position(), std::pow(WheelZoom, notches));
    event->accept();
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && resetZoom_) {
        resetZoom_();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
    // The first horizontal axis counts only if it is a QValueAxis, and without one the arrow keys
    // do nothing.
    const auto* axis = qobject_cast<QValueAxis*>(
        chart()->axes(Qt::Horizontal).isEmpty() ? nullptr : chart()->axes(Qt::Horizontal).first());
    const QPointF middle = mapFromScene(PlotInScene().center());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (axis != nullptr) {
            const double span = axis->max() - axis->min();
            const double step = span / KeySteps * (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
            // With no read-out shown, the first press starts from the middle of the axis.
            const double from = readOutTime_.value_or((axis->min() + axis->max()) / 2);
            const double to = from + (event->key() == Qt::Key_Left ? -step : step);
            // The time is clamped to the axis range, so held keys stop at its ends.
            ShowReadOutAt(std::clamp(to, axis->min(), axis->max()));
        }
        return;
    case Qt::Key_Plus:
        ZoomAbout(middle, WheelZoom);
        return;
    case Qt::Key_Minus:
        ZoomAbout(middle, 1 / WheelZoom);
        return;
    case Qt::Key_0:
        if (resetZoom_)
            resetZoom_();
        return;
    case Qt::Key_Escape:
        if (readOutTime_) {
            HideReadOut();
            return;
        }
        break;
    default:
        break;
    }
    // An ignored event goes on to the parent window.
    event->ignore(); // Escape and the rest go to the window
}

void DiagramView::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    viewport()->update();
}

void DiagramView::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    HideReadOut();
    viewport()->update();
}

void DiagramView::paintEvent(QPaintEvent* event) {
    QElapsedTimer timer;
    timer.start();
    QChartView::paintEvent(event);
    // The time covers the whole chart drawing, including drawForeground.
    lastPaintMs_ = timer.nsecsElapsed() / 1e6;
    ++paints_;
}

void DiagramView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const QRectF plot = PlotInScene();
    if (hasFocus()) {
        // The same signal as every focused control: the highlight around what has focus.
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        // The ring lies 2 pixels outside the plot, so it hides no curve.
        painter->drawRect(plot.adjusted(-2, -2, 2, 2));
    }
    // Drawing stops when ReadOutBox has no place, for example when the time lies outside the
    // zoomed axis.
    const std::optional<QRectF> box = ReadOutBox();
    if (!box)
        return;
    // The time at value 0 maps to a scene x, and only that x is used.
    const double x = chart()->mapToScene(chart()->mapToPosition(QPointF(*readOutTime_, 0))).x();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 1, Qt::DashLine));
    painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));

    const QStringList lines = ReadOutLines();
    const QFontMetricsF metrics(font());
    const double padding = ReadOutPadding;
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40)));
    painter->setBrush(QColor(255, 255, 255, 235));
    painter->drawRect(*box);
    painter->setPen(Qt::black);
    // Each baseline is top plus padding plus ascent plus i line heights, matching the box height
    // ReadOutBox computed.
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter->drawText(QPointF(box->left() + padding,
                                  box->top() + padding + metrics.ascent() + i * metrics.height()),
                          lines[i]);
}

void DiagramView::KeepClear(std::vector<QRectF> sceneRects) {
    keptClear_ = std::move(sceneRects);
    // A repaint lets the box move off labels that were just placed.
    viewport()->update();
}

// Beside the line, on the side with room, at the top of the plot; where that covers a
// peak label, the first of the other places that covers none: beside the line on either
// side at the bottom, then at heights from the top down; then at the plot's right or left
// edge in the same order. Where every place covers one, the first.
std::optional<QRectF> DiagramView::ReadOutBox() const {
    if (!readOutTime_)
        return std::nullopt;
    const QRectF plot = PlotInScene();
    const double x = chart()->mapToScene(chart()->mapToPosition(QPointF(*readOutTime_, 0))).x();
    // When zooming has pushed the time out of view, no box is placed.
    if (x < plot.left() || x > plot.right())
        return std::nullopt;
    const QStringList lines = ReadOutLines();
    const QFontMetricsF metrics(font());
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double padding = ReadOutPadding;
    const QSizeF size(width + 2 * padding, lines.size() * metrics.height() + 2 * padding);
    const bool roomRight = x + padding + size.width() <= plot.right();
    const double right = x + padding, left = x - padding - size.width();
    const double top = plot.top() + padding, bottom = plot.bottom() - padding - size.height();
    // Top and bottom come first, then seven heights between them. For a top of 10 and a bottom of
    // 90, these are 20, 30 and so on up to 80.
    std::vector<double> heights{top, bottom};
    constexpr int Between = 8;
    for (int i = 1; i < Between; ++i)
        heights.push_back(top + (bottom - top) * i / Between);
    const double farRight = plot.right() - padding - size.width(), farLeft = plot.left() + padding;
    std::vector<QRectF> places;
    // There are two pairs of sides, nine heights and two sides each, which makes 36 candidates.
    // The pair beside the line is tried at every height before the plot's edges.
    for (const std::array<double, 2> sides :
         {roomRight ? std::array{right, left} : std::array{left, right},
          std::array{farRight, farLeft}})
        for (const double y : heights)
            for (const double along : sides)
                places.emplace_back(QPointF(along, y), size);
    // A place counts as clear when it lies wholly inside the plot and meets none of the kept
    // rectangles.
    const auto clear = [&](const QRectF& place) {
        return plot.contains(place) &&
               std::none_of(keptClear_.begin(), keptClear_.end(),
                            [&](const QRectF& kept) { return kept.intersects(place); });
    };
    const auto found = std::find_if(places.begin(), places.end(), clear);
    // When no place is clear, the first is used, even if it covers a label or reaches past the
    // plot.
    return found != places.end() ? *found : places.front();
}

} // namespace velquor::ui
