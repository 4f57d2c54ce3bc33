#pragma once
// The window's controls as the tests speak of them: the controls that start a run, and
// the controls that belong to each simulator column, by their objectNames. A column's
// names follow from its entry in the window's own column table.

#include "physics/Simulation.h"
#include "ui/kit/ColumnTable.h"

#include <QString>
#include <QWidget>

#include <array>
#include <deque>
#include <ostream>
#include <string>

namespace velquor::testing {

// A control of `window` by its objectName, or nullptr.
template <typename W = QWidget> W* Find(const QWidget& window, const QString& name) {
    return window.findChild<W*>(name);
}
template <typename W = QWidget> W* Find(const QWidget& window, const char* name) {
    return Find<W>(window, QString::fromLatin1(name));
}
template <typename W = QWidget> W* Find(const QWidget& window, const std::string& name) {
    return Find<W>(window, QString::fromStdString(name));
}

// Controls of the window as a whole.
inline constexpr const char* kTitlePage = "titlePage";      // the page the window opens on
inline constexpr const char* kJointStart = "jointStart";    // "gemeinsamer Start"
inline constexpr const char* kHintButton = "openHint";      // "Justieren"
inline constexpr const char* kHint = "simulationSpeedHint"; // the hint "Justieren" opens
inline constexpr const char* kRealTime = "realTime";        // "Echtzeit"

// One simulator column, from left to right.
struct ColumnControls {
    physics::SimulatorKind kind;
    const char* name;        // English, for test names and messages
    const char* start;       // its start button under the column
    const char* info;        // "i" under the column
    const char* panel;       // its information panel
    const char* panelClose;  // "X" on the panel
    const char* columnClose; // "X" under the column, in the place of "i"
    const char* time;        // result field: flight time
    const char* height;      // result field: jump height
    const char* box;         // selection box for the joint start
};

// A name made once and kept for the life of the process.
inline const char* Kept(std::string name) {
    static std::deque<std::string> names;
    return names.emplace_back(std::move(name)).c_str();
}

inline ColumnControls MakeColumnControls(const ui::ColumnEntry& entry, const char* english) {
    const std::string id = entry.id;
    return {entry.kind,
            english,
            Kept(id + "Start"),
            Kept(id + "Info"),
            Kept(id + "InfoPanel"),
            Kept(id + "PanelClose"),
            Kept(id + "ColumnClose"),
            Kept(id + "Time"),
            Kept(id + "Height"),
            Kept(id + "JointStartBox")};
}

inline const std::array<ColumnControls, 5> kColumns = {
    MakeColumnControls(ui::Columns[0], "Earth"), MakeColumnControls(ui::Columns[1], "Moon"),
    MakeColumnControls(ui::Columns[2], "Spring"),
    MakeColumnControls(ui::Columns[3], "Counterweight"),
    MakeColumnControls(ui::Columns[4], "Rope")};

// The controls a run disables and an idle window keeps enabled: the joint start, the five
// start buttons, the five "i" buttons and the five selection boxes.
inline const std::array<const char*, 16> kRunStartingControls = [] {
    std::array<const char*, 16> names{};
    names[0] = "jointStart";
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        names[1 + i] = kColumns[i].start;
        names[6 + i] = kColumns[i].info;
        names[11 + i] = kColumns[i].box;
    }
    return names;
}();

inline void PrintTo(const ColumnControls& c, std::ostream* os) {
    *os << c.name;
}

// The column of a simulator.
inline const ColumnControls& ColumnOf(physics::SimulatorKind kind) {
    return kColumns[static_cast<std::size_t>(physics::indexOf(kind))];
}

} // namespace velquor::testing
