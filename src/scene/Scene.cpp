#include "scene/Scene.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>

#include <iterator>

namespace velquor::scene {

namespace {

constexpr int PenWidth = 3;

// How far, in logical pixels, a stroke may colour pixels beyond its path: half the pen,
// plus half a pixel because the rasteriser rounds a stroke edge that falls between
// pixels either way.
constexpr qreal PenReach = PenWidth / 2.0 + 0.5;

QPen FigurePen(QRgb colour) {
    // Round caps and joins keep every stroke within half the pen of its path, also at the
    // ends of slanted limbs where square caps reach further. Not cosmetic, so that at a
    // higher device pixel ratio the strokes scale with the figure.
    return QPen(QBrush(QColor::fromRgb(colour)), PenWidth, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

// Ellipse inscribed in the box whose corners are (left, top) and (right, bottom).
void DrawBoxEllipse(QPainter& painter, int left, int top, int right, int bottom) {
    painter.drawEllipse(QRect(left, top, right - left, bottom - top));
}

// The outline of a figure's path without the pen, in logical pixels, both ends included.
QRect CrouchPathBounds(int x, int b) {
    return QRect(QPoint(x - 30, 334 - b), QPoint(x + 27, 494 - b));
}

QRect StretchPathBounds(int x, int b) {
    return QRect(QPoint(x - 40, 317 - b), QPoint(x + 20, 504 - b));
}

// The figures' strokes with the painter's pen and brush. The scene and its sprites both
// draw through these, so a sprite holds exactly what stroking in the scene would give.
void StrokeCrouchFigure(QPainter& painter, int x, int b) {
    DrawBoxEllipse(painter, x - 17, 334 - b, x + 20, 371 - b); // head
    const QPoint bodyAndLegs[] = {
        {x, 371 - b}, {x, 437 - b}, {x - 30, 464 - b}, {x, 494 - b}, {x - 17, 494 - b}};
    painter.drawPolyline(bodyAndLegs, std::size(bodyAndLegs));
    const QPoint arm[] = {{x, 384 - b}, {x + 27, 404 - b}, {x - 15, 417 - b}};
    painter.drawPolyline(arm, std::size(arm));
    painter.drawLine(QPoint(x - 7, 358 - b), QPoint(x - 15, 361 - b)); // mouth
    DrawBoxEllipse(painter, x - 8, 345 - b, x - 5, 348 - b);           // eye
}

void StrokeStretchFigure(QPainter& painter, int x, int b) {
    const QPoint bodyAndLeg[] = {
        {x, 354 - b}, {x + 7, 421 - b}, {x - 7, 494 - b}, {x - 20, 504 - b}};
    painter.drawPolyline(bodyAndLeg, std::size(bodyAndLeg));
    const QPoint arm[] = {{x, 374 - b}, {x - 30, 364 - b}, {x - 40, 321 - b}};
    painter.drawPolyline(arm, std::size(arm));
    // The head comes after the limbs so that its white interior hides whatever of them
    // reaches inside it.
    DrawBoxEllipse(painter, x - 17, 317 - b, x + 20, 354 - b);
    painter.drawLine(QPoint(x - 7, 341 - b), QPoint(x - 15, 344 - b)); // mouth
    DrawBoxEllipse(painter, x - 8, 328 - b, x - 5, 331 - b);           // eye
}

// Aliased, so that every pixel a stroke touches gets the pen colour outright (erasing is
// exact, and a sprite pixel is either opaque or untouched); ellipses filled white.
void SetUpFigurePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QBrush(QColor::fromRgb(White), Qt::SolidPattern));
}

// The logical rectangle a sprite covers for the figure at x = 0, b = 0: the path and the
// pen's reach, with a pixel to spare so that no stroke pixel can fall outside it.
QRect SpriteBounds(const QRect& pathBoundsAtOrigin) {
    constexpr int Margin = static_cast<int>(PenReach + 1.0);
    return pathBoundsAtOrigin.adjusted(-Margin, -Margin, Margin, Margin);
}

const QRect CrouchSpriteBounds = SpriteBounds(CrouchPathBounds(0, 0));
const QRect StretchSpriteBounds = SpriteBounds(StretchPathBounds(0, 0));

// What surrounds the figures, in logical pixels. A column's figures reach from x - 42 to
// x + 29; its height mark, which may lie over the figure, from x - 34 to x + 33 at the
// very top; its trail marks lie right of both, and the height scale left of the first
// column's figures.
QRect HeightMarkBox(int x) {
    return QRect(x - 34, 0, 68, 19);
}
QRect TrailMarkRect(int x, int b) {
    return QRect(x + 36, FloorY - b - 2, 4, 4);
}
QRect FloorLine(int x) {
    return QRect(x - 60, FloorY + 3, 121, 2);
}
constexpr int ScaleAxisX = 34;
constexpr int ScaleTopCentimetres = 490;

constexpr QRgb MarkText = 0xFF202020;
constexpr QRgb ScaleColour = 0xFF606060;
constexpr QRgb FloorColour = 0xFF808080;

// Strokes one figure into a transparent image placed at `bounds`. The figure is drawn at
// integer coordinates shifted by whole logical pixels, which at an integer ratio are
// whole device pixels, so the rasteriser produces the scene's pixels translated.
QImage MakeSprite(const QRect& bounds, void (*stroke)(QPainter&, int, int), QRgb colour,
                  int ratio) {
    QImage sprite(bounds.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    SetUpFigurePainter(painter);
    painter.setPen(FigurePen(colour));
    // Figure coordinates x + 0 and y - b: with x = -left and b = top, the path's
    // corner at x = 0, b = 0 lands where `bounds` puts it inside the sprite.
    stroke(painter, -bounds.left(), bounds.top());
    return sprite;
}

} // namespace

bool HeadAbovePicture(int b) {
    return HeadTopY(b) - PenReach < 0;
}

Scene::Scene(qreal devicePixelRatio, FigureDrawing drawing)
    : m_picture(qRound(SceneWidth * devicePixelRatio), qRound(SceneHeight * devicePixelRatio),
                QImage::Format_RGB32),
      m_blackPen(FigurePen(Black)), m_whitePen(FigurePen(White)), m_otherPen(FigurePen(Black)) {
    m_picture.setDevicePixelRatio(devicePixelRatio);
    m_picture.fill(White);
    // Room for what the joint run queues in a pass, with every column erasing one figure
    // and drawing the next, and more.
    m_queue.reserve(64);
    // One painter for the scene's life: opening a painter per present costs allocations
    // in every animation step.
    m_painter.begin(&m_picture);
    SetUpFigurePainter(m_painter);

    m_markFont = QFont(QStringLiteral("Liberation Sans"));
    m_markFont.setPixelSize(13);
    m_markFont.setBold(true);
    m_scaleFont = QFont(QStringLiteral("Liberation Sans"));
    m_scaleFont.setPixelSize(11);

    // At a fractional ratio a whole logical pixel is not a whole device pixel, so a
    // moved sprite would not match the strokes; such scenes stroke every figure.
    const bool wholeRatio = devicePixelRatio >= 1.0 && devicePixelRatio == qRound(devicePixelRatio);
    if (drawing == FigureDrawing::Sprites && wholeRatio) {
        const int ratio = qRound(devicePixelRatio);
        const QRgb colours[SpriteColourCount] = {Black, White};
        for (int c = 0; c < SpriteColourCount; ++c) {
            m_sprites[CrouchPose][c] =
                MakeSprite(CrouchSpriteBounds, StrokeCrouchFigure, colours[c], ratio);
            m_sprites[StretchPose][c] =
                MakeSprite(StretchSpriteBounds, StrokeStretchFigure, colours[c], ratio);
        }
    }
}

Scene::~Scene() {
    m_painter.end();
}

const QPen& Scene::PenFor(QRgb colour) const {
    if (colour == Black)
        return m_blackPen;
    if (colour == White)
        return m_whitePen;
    if (m_otherPen.color().rgba() != colour)
        m_otherPen.setColor(QColor::fromRgba(colour));
    return m_otherPen;
}

QRect Scene::DeviceRect(const QRect& logical) const {
    const qreal ratio = m_picture.devicePixelRatio();
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
               .toAlignedRect() &
           m_picture.rect();
}

QRect Scene::DeviceReach(const QRect& logicalPathBounds) const {
    const qreal ratio = m_picture.devicePixelRatio();
    const QRectF reached =
        QRectF(logicalPathBounds).adjusted(-PenReach, -PenReach, PenReach, PenReach);
    const QRectF device(reached.topLeft() * ratio, reached.size() * ratio);
    return device.toAlignedRect() & m_picture.rect();
}

bool Scene::DrawSprite(QPainter& painter, PoseIndex pose, int x, int b, QRgb colour) const {
    const int c = colour == Black ? BlackSprite : colour == White ? WhiteSprite : -1;
    if (c < 0 || m_sprites[pose][c].isNull()) {
        return false;
    }
    const QRect& bounds = pose == CrouchPose ? CrouchSpriteBounds : StretchSpriteBounds;
    // Source-over (the painter's mode): opaque sprite pixels replace the picture's, the
    // transparent ones leave it as it was, just as the strokes would.
    painter.drawImage(bounds.topLeft() + QPoint(x, -b), m_sprites[pose][c]);
    return true;
}

QRect Scene::Apply(const Drawing& d, QPainter& painter) const {
    switch (d.kind) {
    case Drawing::Kind::Reset:
        // Through the painter, like the figures, so that one drawing serves the picture
        // and the copy bitmap() draws on.
        painter.fillRect(
            QRectF(QPointF(0, 0), QSizeF(m_picture.size()) / m_picture.devicePixelRatio()),
            QColor::fromRgb(White));
        if (m_heightScale)
            DrawHeightScale(painter);
        return m_picture.rect();
    case Drawing::Kind::Crouch:
        if (!DrawSprite(painter, CrouchPose, d.x, d.b, d.colour)) {
            painter.setPen(PenFor(d.colour));
            StrokeCrouchFigure(painter, d.x, d.b);
        }
        return DeviceReach(CrouchPathBounds(d.x, d.b));
    case Drawing::Kind::Stretch:
        if (!DrawSprite(painter, StretchPose, d.x, d.b, d.colour)) {
            painter.setPen(PenFor(d.colour));
            StrokeStretchFigure(painter, d.x, d.b);
        }
        return DeviceReach(StretchPathBounds(d.x, d.b));
    case Drawing::Kind::Mark:
        painter.fillRect(HeightMarkBox(d.x), QColor::fromRgb(White));
        DrawMarkText(painter, HeightMarkBox(d.x), d.text);
        return DeviceRect(HeightMarkBox(d.x));
    case Drawing::Kind::Unmark:
        painter.fillRect(HeightMarkBox(d.x), QColor::fromRgb(White));
        return DeviceRect(HeightMarkBox(d.x));
    case Drawing::Kind::Trail:
        painter.fillRect(TrailMarkRect(d.x, d.b), QColor::fromRgb(TrailColour));
        return DeviceRect(TrailMarkRect(d.x, d.b));
    }
    return {};
}

// Metres up the left edge from the floor: a tick every half metre, a label every metre.
void Scene::DrawHeightScale(QPainter& painter) const {
    const QColor colour = QColor::fromRgb(ScaleColour);
    painter.fillRect(QRect(ScaleAxisX, FloorY - ScaleTopCentimetres, 1, ScaleTopCentimetres + 1),
                     colour);
    painter.setPen(colour);
    painter.setFont(m_scaleFont);
    for (int cm = 0; cm <= ScaleTopCentimetres; cm += 50) {
        const int y = FloorY - cm;
        const bool metre = cm % 100 == 0;
        const int length = metre ? 7 : 4;
        painter.fillRect(QRect(ScaleAxisX - length, y, length, 1), colour);
        if (metre)
            painter.drawText(QRect(0, y - 8, ScaleAxisX - 9, 16), Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1 m").arg(cm / 100));
    }
    for (int x : ColumnCentres)
        painter.fillRect(FloorLine(x), QColor::fromRgb(FloorColour));
}

// The floor lines lie over the figures' feet: wherever a drawing cut into one, it is
// drawn again. Plain opaque rectangles, so drawing one twice changes nothing.
QRect Scene::DrawFloorLines(QPainter& painter, const QRect& within) const {
    QRect drawn;
    if (!m_heightScale)
        return drawn;
    for (int x : ColumnCentres) {
        const QRect line = DeviceRect(FloorLine(x));
        if (line.intersects(within)) {
            painter.fillRect(FloorLine(x), QColor::fromRgb(FloorColour));
            drawn |= line;
        }
    }
    return drawn;
}

// A mark's text changes at every step of a jumper above the picture, and laying it out as
// text each time cost twice the moving of the figure; its glyphs are placed directly.
void Scene::DrawMarkText(QPainter& painter, const QRect& box, const QString& text) const {
    painter.setPen(QColor::fromRgb(MarkText));
    if (!m_markGlyphs.isValid()) {
        painter.setFont(m_markFont);
        painter.drawText(box, Qt::AlignCenter, text);
        return;
    }
    const QList<quint32> glyphs = m_markGlyphs.glyphIndexesForString(text);
    const QList<QPointF> advances = m_markGlyphs.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    qreal width = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(width, 0));
        width += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(m_markGlyphs);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const qreal baseline =
        box.top() + (box.height() + m_markGlyphs.ascent() - m_markGlyphs.descent()) / 2;
    painter.drawGlyphRun(QPointF(box.left() + (box.width() - width) / 2, baseline), run);
}

QRect Scene::ApplyQueue(QPainter& painter) const {
    QRect changed;
    for (const Drawing& drawing : m_queue) {
        changed |= Apply(drawing, painter);
    }
    return changed | DrawFloorLines(painter, changed);
}

void Scene::DrawCrouchFigure(int x, int b, QRgb colour) {
    m_queue.push_back({Drawing::Kind::Crouch, x, b, colour, {}});
}

void Scene::DrawStretchFigure(int x, int b, QRgb colour) {
    m_queue.push_back({Drawing::Kind::Stretch, x, b, colour, {}});
}

void Scene::DrawHeightMark(int x, const QString& text) {
    // Loaded with the first mark: the font database needs the application, which a scene
    // without marks can do without.
    if (!m_markGlyphsLoaded) {
        m_markGlyphsLoaded = true;
        m_markGlyphs = QRawFont::fromFont(m_markFont);
        // Without a glyph for each character a mark can hold, marks go through text
        // layout, which falls back on other fonts.
        for (const QChar c : QStringLiteral("↑ 0123456789,.m"))
            if (!m_markGlyphs.supportsCharacter(c))
                m_markGlyphs = QRawFont();
    }
    m_queue.push_back({Drawing::Kind::Mark, x, 0, Black, text});
}

void Scene::EraseHeightMark(int x) {
    m_queue.push_back({Drawing::Kind::Unmark, x, 0, Black, {}});
}

void Scene::DrawTrailMark(int x, int b) {
    m_queue.push_back({Drawing::Kind::Trail, x, b, Black, {}});
}

void Scene::ResetToBackground() {
    // Whatever was queued before would be painted over.
    m_queue.clear();
    m_queue.push_back({Drawing::Kind::Reset, 0, 0, Black, {}});
}

void Scene::DrawRestScene() {
    ResetToBackground();
    for (int x : ColumnCentres) {
        DrawCrouchFigure(x, 0, Black);
    }
}

QRect Scene::Present() {
    QRect changed = ApplyQueue(m_painter);
    m_queue.clear();
    if (m_allChanged) {
        m_allChanged = false;
        changed = m_picture.rect();
    }
    return changed;
}

QImage Scene::bitmap() const {
    QImage drawn = m_picture.copy();
    QPainter painter(&drawn);
    SetUpFigurePainter(painter);
    ApplyQueue(painter);
    return drawn;
}

} // namespace velquor::scene
