#pragma once
// The window's controls by their layout names, as the tests speak of them: the controls
// that start a run, and the controls that belong to each simulator column.

#include "physics/Simulation.h"

#include <array>
#include <ostream>

namespace velquor::testing {

// The controls a run disables and an idle window keeps enabled: the joint start, the five
// start buttons, the five "i" buttons and the five selection boxes.
inline constexpr std::array<const char*, 16> kRunStartingControls = {
    "Button1",   "Button4",   "Button5",   "Button6",  "Button7",  "Button8",
    "Button10",  "Button11",  "Button12",  "Button13", "Button14", "CheckBox1",
    "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};

// Controls of the window as a whole.
inline constexpr const char* kTitlePage = "Panel8";    // the page the window opens on
inline constexpr const char* kJointStart = "Button1";  // "gemeinsamer Start"
inline constexpr const char* kHintButton = "Button20"; // "Justieren"
inline constexpr const char* kHint = "Panel11";        // the hint "Justieren" opens
inline constexpr const char* kRealTime = "CheckBox6";  // "Echtzeit"

// One simulator column, from left to right.
struct ColumnControls {
    physics::SimulatorKind kind;
    const char* name;        // English, for test names and messages
    const char* start;       // its start button in the strip
    const char* info;        // "i" under the column
    const char* panel;       // its information panel
    const char* panelClose;  // "X" on the panel
    const char* columnClose; // "X" under the column, in the place of "i"
    const char* time;        // result field: flight time
    const char* height;      // result field: jump height
    const char* box;         // selection box for the joint start
};

inline constexpr std::array<ColumnControls, 5> kColumns = {{
    {physics::SimulatorKind::Earth, "Earth", "Button4", "Button10", "Panel1", "Button15",
     "Button22", "Edit4", "Edit5", "CheckBox1"},
    {physics::SimulatorKind::Moon, "Moon", "Button5", "Button11", "Panel2", "Button16", "Button23",
     "Edit6", "Edit7", "CheckBox2"},
    {physics::SimulatorKind::Spring, "Spring", "Button6", "Button12", "Panel3", "Button17",
     "Button24", "Edit8", "Edit9", "CheckBox3"},
    {physics::SimulatorKind::Counterweight, "Counterweight", "Button7", "Button13", "Panel4",
     "Button18", "Button25", "Edit10", "Edit11", "CheckBox4"},
    {physics::SimulatorKind::Rope, "Rope", "Button8", "Button14", "Panel5", "Button19", "Button26",
     "Edit12", "Edit13", "CheckBox5"},
}};

inline void PrintTo(const ColumnControls& c, std::ostream* os) {
    *os << c.name;
}

// The column of a simulator.
constexpr const ColumnControls& ColumnOf(physics::SimulatorKind kind) {
    for (const ColumnControls& c : kColumns)
        if (c.kind == kind)
            return c;
    return kColumns[0];
}

} // namespace velquor::testing
