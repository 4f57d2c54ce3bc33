#pragma once
// Where the window's parts lie: the one table of the layout's geometry, in pixels of the
// window's client area (96 dots per inch; Qt's high-DPI scaling multiplies them all).
// Every position in the layout, the window's restored bounds and the screen-fit
// arithmetic derive from these numbers. The columns' centres are the scene's
// (scene::ColumnX): a figure and the controls of its column move together.

#include "physics/Simulation.h"
#include "scene/Placement.h"
#include "scene/Scene.h"

#include <QRect>
#include <QSize>

namespace velquor::ui::geometry {

// The window's outer bounds, frame included, when it is not maximised.
inline constexpr QRect RestoredFrame{154, 389, 1079, 972};
// A typical frame: the border on the left and right, and the title bar with the border.
inline constexpr QSize TypicalFrame{16, 30};
// The client area the window is made with, before it is shown maximised.
inline constexpr QSize ClientSize = RestoredFrame.size() - TypicalFrame;

// The scene panel: the scene's picture at its top left, the result fields below it.
inline constexpr QRect ScenePanel{16, 8, scene::SceneWidth, 625};
// The title page lies over the scene panel and the control strip.
inline constexpr QRect TitlePage{16, 8, scene::SceneWidth, 713};
// The control strip under the scene: three panels side by side.
inline constexpr QRect TakeOffSpeedPanel{16, 640, 321, 81};
inline constexpr QRect JointStartPanel{344, 640, 225, 81};
inline constexpr QRect SimulationSpeedPanel{576, 640, 433, 81};
// The hint behind "Justieren", over the scene.
inline constexpr QRect HintPanel{288, 128, 433, 161};

// The area the layout needs: the title page, with the same margin on the right and
// below as on the left.
inline constexpr QSize LayoutArea{TitlePage.right() + 1 + TitlePage.left(),
                                  TitlePage.bottom() + 1 + TitlePage.left()};

// A column's centre in the scene panel's coordinates (the scene lies at its top left),
// and in the window's.
constexpr int ColumnCentre(physics::SimulatorKind kind) {
    return scene::ColumnX(kind);
}
constexpr int ColumnCentreInWindow(physics::SimulatorKind kind) {
    return ScenePanel.left() + ColumnCentre(kind);
}

// Under each column, on the window: the start button and the "i" beside it.
inline constexpr int ColumnButtonTop = 524;
inline constexpr QSize StartButtonSize{114, 25};
inline constexpr int StartButtonFromCentre = -76;
inline constexpr QSize InfoButtonSize{25, 25};
inline constexpr int InfoButtonFromCentre = 43;

// In the scene panel under each column: the two result fields with their units (their
// left edges from the centre are in the column table, ColumnTable.h).
inline constexpr int TimeFieldTop = 552;
inline constexpr int HeightFieldTop = 584;
inline constexpr QSize ResultFieldSize{33, 19};
inline constexpr int TimeUnitTop = 554;
// The column dividers below the scene, between two columns.
inline constexpr int DividerTop = 499;

} // namespace velquor::ui::geometry
