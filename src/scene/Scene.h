#pragma once
// The off-screen picture of the five jumpers, as the window shows it.
//
// Drawing a figure, or erasing it (drawing it again in white), or resetting the scene is
// queued; Present() carries the queue out on the picture. So the picture is always the
// one last presented, and a repaint by the window system never shows a step that was not
// presented yet, with a single 993 x 500 image. Drawing is aliased so that erasing
// restores pure white.
//
// A figure only ever changes place, so each pose is stroked once per animation colour
// into a sprite when the scene is made, and drawing it is one blit of that sprite.
//
// Besides the figures the scene can show, in layers from the bottom: a height scale along
// its left edge (with a floor line under each column, which lies over the figures' feet),
// faint trail marks beside a column, and a height mark at the top of a column for a
// jumper above the picture. Nothing but a floor line ever overlaps a figure, and a height
// mark lies over the figure it stands for, so erasing a figure with white never cuts into
// anything else the scene shows, provided the mark of a column is erased before its
// figure is drawn again and drawn after it.

#include "physics/Simulation.h"
#include "scene/Placement.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

namespace velquor::scene {

inline constexpr int SceneWidth = 993;
inline constexpr int SceneHeight = 500;
inline constexpr QRgb Black = 0xFF000000;
inline constexpr QRgb White = 0xFFFFFFFF;
// The trail's marks: faint, so that they never compete with a figure.
inline constexpr QRgb TrailColour = 0xFFA8B8D8;

// A figure height b (centimetres above the floor, one pixel each) puts a crouching
// figure's feet at FloorY - b.
inline constexpr int FloorY = 494;
// Where a stretched figure at height b has the top of its head.
constexpr int HeadTopY(int b) {
    return 317 - b;
}
// True when the picture's top edge cuts off the head of the stretched figure at height b:
// the jumper then has a height mark.
bool HeadAbovePicture(int b);

// Horizontal centres of the five columns, left to right.
inline constexpr std::array<int, physics::SimulatorCount> ColumnCentres = [] {
    std::array<int, physics::SimulatorCount> centres{};
    for (physics::SimulatorKind kind : physics::AllKinds)
        centres[physics::indexOf(kind)] = ColumnX(kind);
    return centres;
}();

// How figures reach the picture. Both give the same pixels; Strokes draws every line each
// time, and exists so that tests can hold the sprites to it.
enum class FigureDrawing { Sprites, Strokes };

class Scene {
  public:
    explicit Scene(qreal devicePixelRatio = 1.0, FigureDrawing drawing = FigureDrawing::Sprites);
    ~Scene();
    // The painter is bound to the picture's address, so the scene stays where it was made.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Queued until the next Present.
    void DrawCrouchFigure(int x, int b, QRgb colour);
    void DrawStretchFigure(int x, int b, QRgb colour);
    void ResetToBackground();
    void DrawRestScene(); // a reset and the five crouching figures in black at height 0
    // The mark at the top of the column centred at x ("↑ 4,12 m"), over the figure; and
    // its removal, which leaves white where the figure must then be drawn again.
    void DrawHeightMark(int x, const QString& text);
    void EraseHeightMark(int x);
    // A trail mark beside the column centred at x, at height b.
    void DrawTrailMark(int x, int b);
    // The height scale and the floor lines, drawn from the next reset on.
    void ShowHeightScale(bool shown) { m_heightScale = shown; }
    bool heightScaleShown() const { return m_heightScale; }
    // Draws what was queued since the last Present into the picture; returns the
    // rectangle, in device pixels, in which the picture changed.
    QRect Present();
    // Makes the next Present return the whole picture as changed, so that whatever shows
    // it shows all of it again (at the start of a run).
    void MarkAllChanged() { m_allChanged = true; }

    // Strokes when asked for, and also at a fractional ratio, where sprites cannot match.
    FigureDrawing figureDrawing() const {
        return m_sprites[CrouchPose][BlackSprite].isNull() ? FigureDrawing::Strokes
                                                           : FigureDrawing::Sprites;
    }
    // The picture as last presented: what the window shows.
    const QImage& presented() const { return m_picture; }
    // The scene as drawn so far, the queue included: a new image on every call.
    QImage bitmap() const;

  private:
    enum PoseIndex { CrouchPose, StretchPose, PoseCount };
    // Sprites exist for these colours only; any other is stroked.
    enum ColourIndex { BlackSprite, WhiteSprite, SpriteColourCount };

    struct Drawing {
        enum class Kind { Reset, Crouch, Stretch, Mark, Unmark, Trail } kind;
        int x = 0;
        int b = 0;
        QRgb colour = Black;
        QString text; // a height mark's
    };

    // Carries out one drawing through `painter`, which paints on the picture or on a copy
    // of it; returns the device pixels the drawing may have changed.
    QRect Apply(const Drawing& drawing, QPainter& painter) const;
    // Carries out the whole queue through `painter`, then draws again the floor lines it
    // cut into; returns the device pixels it may have changed.
    QRect ApplyQueue(QPainter& painter) const;
    void DrawHeightScale(QPainter& painter) const;
    void DrawMarkText(QPainter& painter, const QRect& box, const QString& text) const;
    QRect DrawFloorLines(QPainter& painter, const QRect& within) const;
    QRect DeviceRect(const QRect& logical) const;
    const QPen& PenFor(QRgb colour) const;
    // Blits the pose's sprite for the colour; false, drawing nothing, if there is none.
    bool DrawSprite(QPainter& painter, PoseIndex pose, int x, int b, QRgb colour) const;
    QRect DeviceReach(const QRect& logicalPathBounds) const;

    QImage m_picture; // the scene bitmap, as last presented
    // Drawings since the last Present, in order; its capacity is kept, so an animation
    // step does not allocate.
    std::vector<Drawing> m_queue;
    // Pens for the two colours the animation uses, kept so that switching between
    // drawing and erasing never allocates; any other colour reuses m_otherPen.
    QPen m_blackPen;
    QPen m_whitePen;
    mutable QPen m_otherPen;
    // Per pose and colour: the figure at x = 0, b = 0 as it would be stroked into the
    // picture, transparent where the strokes leave the picture alone. Null when the scene
    // strokes its figures.
    std::array<std::array<QImage, SpriteColourCount>, PoseCount> m_sprites;
    bool m_heightScale = false;
    bool m_allChanged = false;
    QFont m_markFont;
    QRawFont m_markGlyphs; // the mark font's glyphs, invalid where one is missing
    bool m_markGlyphsLoaded = false;
    QFont m_scaleFont;
    // Declared after the picture: it must end before the picture goes away.
    QPainter m_painter;
};

} // namespace velquor::scene
