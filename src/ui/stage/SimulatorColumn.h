#pragma once
// A simulator's column: its start button and "i" under the scene, its info panel with the
// panel's "X", the "X" that takes the place of the "i" while the panel is open, the two
// result fields with their units, and its box for the joint start. The five columns are
// built from one table (Columns); their controls lie in different panels, so a column is
// the set of them, and what the user does with them.

#include "run/RunStates.h"
#include "ui/kit/ColumnTable.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velquor::ui {

class Panel;

class SimulatorColumn : public QObject {
    Q_OBJECT
  public:
    explicit SimulatorColumn(const ColumnEntry& entry, QObject* parent = nullptr);

    // Built in the stacking order of the layout, each part into its parent.
    void BuildStartButton(QWidget* window);
    void BuildInfoButton(QWidget* window);
    // The panel, empty and hidden: its contents differ by simulator (InfoPanels.h), and
    // its "X" comes among them, where the keyboard reaches it.
    Panel* BuildInfoPanel(QWidget* window);
    void BuildPanelClose();
    void BuildUnits(QWidget* scenePanel);
    void BuildResultFields(QWidget* scenePanel);
    void BuildColumnClose(QWidget* scenePanel);
    void BuildJointStartBox(QWidget* jointStartPanel, bool ticked);
    // Names for a screen reader; call once every part is built.
    void NameForScreenReaders();

    const ColumnEntry& entry() const { return entry_; }
    physics::SimulatorKind kind() const { return entry_.kind; }
    Panel* infoPanel() const { return infoPanel_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* infoButton() const { return info_; }
    QPushButton* columnClose() const { return columnClose_; }
    // How the jump in a result field compares with the Moon's, as its tooltip and first in
    // its description for screen readers; nothing while the field is blank.
    void ShowMoonShare(run::ResultField field, const QString& share);
    QLineEdit* resultField(run::ResultField field) const {
        return field == run::ResultField::Time ? time_ : height_;
    }
    QCheckBox* jointStartBox() const { return jointStart_; }

    // The panel opens; the "i" gives way to the column's "X".
    void OpenInfo();
    // The panel closes; the "i" comes back, and takes the focus if it was inside the
    // panel or on the column's "X".
    void CloseInfo();
    bool IsSelected() const;

  signals:
    void startRequested();
    void openRequested();
    void closeRequested();

  private:
    QString ObjectName(const char* part) const;

    const ColumnEntry& entry_;
    QPushButton* start_ = nullptr;
    QPushButton* info_ = nullptr;
    Panel* infoPanel_ = nullptr;
    QPushButton* panelClose_ = nullptr;
    QPushButton* columnClose_ = nullptr;
    QLabel* timeUnit_ = nullptr;
    QLabel* heightUnit_ = nullptr;
    QLineEdit* time_ = nullptr;
    QLineEdit* height_ = nullptr;
    QCheckBox* jointStart_ = nullptr;
};

} // namespace velquor::ui
