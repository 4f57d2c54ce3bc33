#pragma once
// The five simulator columns as one table: what sets each apart from the others. The
// columns' controls are built from it (SimulatorColumn), and the program's texts name a
// simulator from it.

#include "physics/Simulation.h"

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

namespace velquor::ui {

// Where most columns put their result fields, units and "X", from the column's centre in
// the scene panel (geometry::ColumnCentre).
inline constexpr int DefaultResultFieldFromCentre = -28;
inline constexpr int DefaultUnitFromCentre = 8;
inline constexpr int DefaultHeightUnitTop = 585;
inline constexpr QRect DefaultColumnClose{44, 516, 25, 25};

// What sets one column apart from the others.
struct ColumnEntry {
    physics::SimulatorKind kind;
    const char* id; // the start of its controls' objectNames: "moon" -> "moonStart"
    // German, translated where shown (context "Columns"):
    const char* caption;  // its start button's text
    const char* name;     // the simulator's name, as the program speaks of it
    QRect infoPanel;      // in the window
    QPoint jointStartBox; // in the joint-start panel
    // From the column's centre, in the scene panel: most columns take the defaults above;
    // the Earth column's result fields, units and "X" lie a little apart from the others'.
    int resultFieldFromCentre;
    int unitFromCentre;
    int heightUnitTop;
    QRect columnClose;  // left from the centre; top and size as they are
    bool blackTimeText; // the Earth's time field sets its text colour itself
};

// Left to right, in the order of physics::AllKinds.
inline constexpr std::array<ColumnEntry, physics::SimulatorCount> Columns{{
    {physics::SimulatorKind::Earth,
     "earth",
     QT_TRANSLATE_NOOP("Columns", "ERDE"),
     QT_TRANSLATE_NOOP("Columns", "Erde"),
     {32, 16, 161, 105},
     {32, 16},
     4,
     40,
     586,
     {43, 520, 25, 21},
     true},
    {physics::SimulatorKind::Moon,
     "moon",
     QT_TRANSLATE_NOOP("Columns", "MOND"),
     QT_TRANSLATE_NOOP("Columns", "Mond"),
     {224, 8, 161, 113},
     {68, 16},
     DefaultResultFieldFromCentre,
     DefaultUnitFromCentre,
     586,
     DefaultColumnClose,
     false},
    {physics::SimulatorKind::Spring,
     "spring",
     QT_TRANSLATE_NOOP("Columns", "Schraubenfeder"),
     QT_TRANSLATE_NOOP("Columns", "Schraubenfeder"),
     {416, 16, 169, 321},
     {105, 16},
     DefaultResultFieldFromCentre,
     DefaultUnitFromCentre,
     DefaultHeightUnitTop,
     DefaultColumnClose,
     false},
    {physics::SimulatorKind::Counterweight,
     "counterweight",
     QT_TRANSLATE_NOOP("Columns", "Gegengewicht"),
     QT_TRANSLATE_NOOP("Columns", "Gegengewicht"),
     {616, 16, 161, 161},
     {141, 16},
     DefaultResultFieldFromCentre,
     DefaultUnitFromCentre,
     DefaultHeightUnitTop,
     DefaultColumnClose,
     false},
    {physics::SimulatorKind::Rope,
     "rope",
     QT_TRANSLATE_NOOP("Columns", "Seil   (Pendel)"),
     QT_TRANSLATE_NOOP("Columns", "Seil"),
     {824, 16, 169, 473},
     {177, 16},
     DefaultResultFieldFromCentre,
     DefaultUnitFromCentre,
     DefaultHeightUnitTop,
     DefaultColumnClose,
     false},
}};

static_assert(
    [] {
        for (int i = 0; i < physics::SimulatorCount; ++i)
            if (Columns[i].kind != physics::AllKinds[i])
                return false;
        return true;
    }(),
    "Columns lists the simulators in the order of physics::AllKinds");

constexpr const ColumnEntry& ColumnOf(physics::SimulatorKind kind) {
    return Columns[physics::indexOf(kind)];
}

// "Erde", "Mond", ...: the name the program gives a simulator in its texts.
inline QString SimulatorName(physics::SimulatorKind kind) {
    return QCoreApplication::translate("Columns", ColumnOf(kind).name);
}

// "ERDE", "MOND", ...: the text of a simulator's start button.
inline QString StartCaption(physics::SimulatorKind kind) {
    return QCoreApplication::translate("Columns", ColumnOf(kind).caption);
}

} // namespace velquor::ui
