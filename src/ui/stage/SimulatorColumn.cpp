/*
 * Builds one simulator column's controls into the panels the caller passes in, placing each from
 * the column's table entry and the shared geometry. Every widget is named from the entry's id plus
 * a part name. The Build calls must run before NameForScreenReaders, OpenInfo, CloseInfo and
 * IsSelected, which use the widgets those calls set; BuildPanelClose needs BuildInfoPanel first.
 * Clicks go out as startRequested, openRequested and closeRequested, and OpenInfo and CloseInfo
 * swap the "i" for the column's "X" while they show or hide the panel.
 */
#include "ui/stage/SimulatorColumn.h"

#include "ui/kit/Accessibility.h"
#include "ui/kit/Keyboard.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/stage/Geometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velquor::ui {

SimulatorColumn::SimulatorColumn(const ColumnEntry& entry, QObject* parent)
    : QObject(parent), entry_(entry) {
    setObjectName(ObjectName("Column"));
}

// An id "abc" with the part "Start" gives "abcStart"; names differ across columns only as far as
// the ids do.
QString SimulatorColumn::ObjectName(const char* part) const {
    return QString::fromLatin1(entry_.id) + QString::fromLatin1(part);
}

void SimulatorColumn::BuildStartButton(QWidget* window) {
    // Here the left edge is an offset from the column's centre in window coordinates; units and
    // fields use ColumnCentre, in scene-panel coordinates.
    const int left = geometry::ColumnCentreInWindow(kind()) + geometry::StartButtonFromCentre;
    start_ = MakeButton(window, ObjectName("Start"),
                        QRect(QPoint(left, geometry::ColumnButtonTop), geometry::StartButtonSize),
                        StartCaption(kind()), LayoutFont(13));
    connect(start_, &QPushButton::clicked, this, &SimulatorColumn::startRequested);
}

void SimulatorColumn::BuildInfoButton(QWidget* window) {
    const int left = geometry::ColumnCentreInWindow(kind()) + geometry::InfoButtonFromCentre;
    info_ = MakeButton(window, ObjectName("Info"),
                       QRect(QPoint(left, geometry::ColumnButtonTop), geometry::InfoButtonSize),
                       QStringLiteral("i"), InfoButtonFont());
    connect(info_, &QPushButton::clicked, this, &SimulatorColumn::openRequested);
}

Panel* SimulatorColumn::BuildInfoPanel(QWidget* window) {
    // The panel's rectangle comes straight from the table entry, so each simulator's panel has its
    // own place and size.
    infoPanel_ = MakePanel(window, ObjectName("InfoPanel"), entry_.infoPanel, InfoPanelColour);
    return infoPanel_;
}

void SimulatorColumn::BuildPanelClose() {
    // The "X" is made inside infoPanel_, so BuildInfoPanel must come first; this "X" and the
    // column's "X" both emit closeRequested.
    panelClose_ = MakePanelClose(infoPanel_, ObjectName("PanelClose"));
    connect(panelClose_, &QPushButton::clicked, this, &SimulatorColumn::closeRequested);
}

void SimulatorColumn::BuildUnits(QWidget* scenePanel) {
    const QFont font = LayoutFont(13, true);
    // Both unit labels share one left edge; only the height unit's top comes from the entry.
    const int left = geometry::ColumnCentre(kind()) + entry_.unitFromCentre;
    timeUnit_ = MakeLabel(scenePanel, ObjectName("TimeUnit"), {left, geometry::TimeUnitTop},
                          QStringLiteral("s"), font, White);
    heightUnit_ = MakeLabel(scenePanel, ObjectName("HeightUnit"), {left, entry_.heightUnitTop},
                            QStringLiteral("m"), font, White);
}

void SimulatorColumn::BuildResultFields(QWidget* scenePanel) {
    const int left = geometry::ColumnCentre(kind()) + entry_.resultFieldFromCentre;
    auto field = [&](const char* name, int top) {
        return MakeField(scenePanel, ObjectName(name),
                         QRect(QPoint(left, top), geometry::ResultFieldSize), LayoutFont(11), true,
                         true);
    };
    time_ = field("Time", geometry::TimeFieldTop);
    // Only the time field turns black, and only where the entry asks for it; the height field
    // keeps the colour MakeField gives it.
    if (entry_.blackTimeText)
        SetTextColour(time_, Black);
    height_ = field("Height", geometry::HeightFieldTop);
}

void SimulatorColumn::BuildColumnClose(QWidget* scenePanel) {
    // The entry's rectangle is relative to the column's centre, so it is shifted along x only.
    const QRect bounds = entry_.columnClose.translated(geometry::ColumnCentre(kind()), 0);
    columnClose_ = MakeButton(scenePanel, ObjectName("ColumnClose"), bounds, QStringLiteral("X"),
                              LayoutFont(16, true));
    SetTextColour(columnClose_, Black);
    // Hidden until OpenInfo: it stands in for the "i" only while the panel is open.
    columnClose_->hide();
    connect(columnClose_, &QPushButton::clicked, this, &SimulatorColumn::closeRequested);
}

void SimulatorColumn::BuildJointStartBox(QWidget* jointStartPanel, bool ticked) {
    jointStart_ =
        MakeCheckBox(jointStartPanel, ObjectName("JointStartBox"), entry_.jointStartBox, ticked);
}

void SimulatorColumn::ShowMoonShare(run::ResultField field, const QString& share) {
    const QString what =
        field == run::ResultField::Time
            ? tr("Ergebnis in Sekunden (s), nur lesbar; wird nach jeder Landung neu angesagt")
            : tr("Ergebnis in Metern (m), nur lesbar; wird nach jeder Landung neu angesagt");
    QLineEdit* edit = resultField(field);
    edit->setToolTip(share);
    // An empty share leaves only the fixed text and clears the tooltip; otherwise the share comes
    // first, as in "S; Ergebnis in Sekunden …" for a share S.
    edit->setAccessibleDescription(share.isEmpty() ? what : share + QStringLiteral("; ") + what);
}

void SimulatorColumn::NameForScreenReaders() {
    const QString name = SimulatorName(kind());
    time_->setAccessibleName(tr("Flugzeit %1").arg(name));
    height_->setAccessibleName(tr("Sprunghöhe %1").arg(name));
    // The empty share gives each field its starting description.
    ShowMoonShare(run::ResultField::Time, QString());
    ShowMoonShare(run::ResultField::Height, QString());
    MarkAsLiveStatus(time_);
    MarkAsLiveStatus(height_);
    jointStart_->setAccessibleName(tr("%1 beim gemeinsamen Start").arg(name));
    // The boxes carry no text of their own: their place under the columns says which is
    // which, and the tooltip says it in words.
    jointStart_->setToolTip(tr("Beim gemeinsamen Start mitspringen: %1").arg(name));
    info_->setAccessibleName(tr("Info %1").arg(name));
    const QString closeName = tr("Info %1 schließen").arg(name);
    panelClose_->setAccessibleName(closeName);
    // Both "X"s close the same panel, so they share one name.
    columnClose_->setAccessibleName(closeName);
}

void SimulatorColumn::OpenInfo() {
    // The panel is shown before the focus check so that FocusFirstIn can reach its controls. The
    // check runs before info_ hides, while the "i" still holds the focus.
    infoPanel_->show();
    // The "i" goes; the focus moves into the panel rather than on to the next column.
    if (QApplication::focusWidget() == info_)
        FocusFirstIn(infoPanel_);
    info_->hide();
    columnClose_->show();
}

void SimulatorColumn::CloseInfo() {
    const QWidget* focused = QApplication::focusWidget();
    // The focus moves to the "i" only when it sits on the column's "X" or inside the panel; the
    // "i" is shown first so that it can take the focus. This has to happen before the panel and
    // the "X" hide.
    if (focused != nullptr && (focused == columnClose_ || infoPanel_->isAncestorOf(focused))) {
        info_->show();
        info_->setFocus(Qt::OtherFocusReason);
    }
    infoPanel_->hide();
    columnClose_->hide();
    // The "i" is shown again in every case, also when the focus was elsewhere.
    info_->show();
}

bool SimulatorColumn::IsSelected() const {
    // Reads the box directly, so BuildJointStartBox must have run.
    return jointStart_->isChecked();
}

} // namespace velquor::ui
