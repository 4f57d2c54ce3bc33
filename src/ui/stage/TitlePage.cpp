/*
 * Builds the title page once as a visible panel of the window. While the panel is up, it keeps the
 * keyboard inside: a focusChanged handler pulls any focus that strays to another widget of the
 * same window back to the page's first control, and MoveFocus cycles Tab and Shift+Tab over the
 * page's own controls. Leave sets releasing_ for its one hand-over to `next`, so the handler lets
 * that move pass.
 */
#include "ui/stage/TitlePage.h"

#include "ui/kit/Keyboard.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/stage/Geometry.h"
#include "ui/stage/TitlePicture.h"

#include <QApplication>
#include <QPushButton>
#include <QScopedValueRollback>

namespace velquor::ui {

TitlePage::TitlePage(QWidget* window) : QObject(window), window_(window) {
    panel_ = MakePanel(window, QStringLiteral("titlePage"), geometry::TitlePage, StripColour);
    picture_ = Named(new PictureBox(panel_, [](QPainter& painter) { PaintTitlePicture(painter); }),
                     QStringLiteral("titlePicture"));
    picture_->setGeometry(13, 8, 966, 647);
    MakeLabel(panel_, QStringLiteral("authorCredit"), {832, 688}, AuthorCredit(), LayoutFont(13),
              White);
    enter_ = MakeButton(panel_, QStringLiteral("enterSimulation"), {440, 670, 139, 29},
                        tr("Zur Simulation"), LayoutFont(13, true));
    SetTextColour(enter_, Black);

    picture_->setAccessibleName(tr("Titelbild"));
    picture_->setAccessibleDescription(
        tr("Mechanische Simulatoren für das Astronautentraining: Schraubenfeder, "
           "Gegengewicht und Seil."));
    // The page's own panel: the connection ends with it.
    connect(qApp, &QApplication::focusChanged, panel_,
            [this](QWidget*, QWidget* now) { KeepFocus(now); });
}

bool TitlePage::IsShown() const {
    return panel_->isVisible();
}

void TitlePage::Show() {
    panel_->show();
    FocusFirstIn(panel_);
}

void TitlePage::Leave(QWidget* next) {
    if (panel_->isAncestorOf(QApplication::focusWidget())) {
        // Without the flag, KeepFocus would see `next` outside the still visible panel and pull
        // the focus straight back; the rollback clears the flag once setFocus returns.
        const QScopedValueRollback<bool> releasing(releasing_, true);
        next->setFocus(Qt::OtherFocusReason);
    }
    panel_->hide();
}

bool TitlePage::MoveFocus(bool next) {
    if (!IsShown())
        return false;
    const QList<QWidget*> controls = Tabbable(panel_);
    if (controls.isEmpty())
        return true;
    const qsizetype count = controls.size();
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    // The index wraps. With 3 controls, Tab from index 2 gives (2 + 1) % 3 = 0, and Shift+Tab from
    // 0 gives (0 + 2) % 3 = 2. A focus outside the list starts at the first control either way.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TitlePage::KeepFocus(QWidget* focused) {
    // A focus that is gone, or that is in another window, is left alone.
    if (releasing_ || focused == nullptr || !IsShown() || focused->window() != panel_->window())
        return;
    if (focused == panel_ || panel_->isAncestorOf(focused))
        return;
    FocusFirstIn(panel_);
}

} // namespace velquor::ui
