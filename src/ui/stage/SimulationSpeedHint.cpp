/*
 * Builds the hint once as a hidden panel of the window, holding a read-only text box with no
 * scroll bars and an "X" button. Show and Close only change the panel's visibility and move the
 * focus in or out of it. Close hands the focus to the caller's widget before hiding, so it does
 * not stay with the hidden panel.
 */
#include "ui/stage/SimulationSpeedHint.h"

#include "ui/kit/Keyboard.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"
#include "ui/stage/Geometry.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velquor::ui {

SimulationSpeedHint::SimulationSpeedHint(QWidget* window) : QObject(window) {
    // Three lines taller than the five of the plain hint, for the one on "Echtzeit".
    panel_ =
        MakePanel(window, QStringLiteral("simulationSpeedHint"), geometry::HintPanel, HintColour);
    text_ = Named(new QPlainTextEdit(panel_), QStringLiteral("hintText"));
    // The box stops short of the "X": 16 + 377 = 393, which leaves 7 px before the button at x
    // 400.
    text_->setGeometry(16, 8, 377, 145);
    text_->setFont(LayoutFont(13));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // No scroll bar is ever drawn, so the text has to fit the 377 × 145 box.
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain one-pixel black box on white, drawn by the frame rather than a style sheet.
    text_->setFrameStyle(QFrame::Box | QFrame::Plain);
    text_->setLineWidth(1);
    QPalette colours = text_->palette();
    colours.setColor(QPalette::Base, White);
    colours.setColor(QPalette::Text, Black);
    colours.setColor(QPalette::WindowText, Black); // the frame
    text_->setPalette(colours);
    text_->document()->setDocumentMargin(2);
    // The explicit line breaks are kept as they are; WidgetWidth wrapping still breaks any line
    // that is too wide for the box.
    text_->setPlainText(tr("Um die Bewegungsabläufe in realer Geschwindigkeit ablaufen \n"
                           "zu lassen, können Sie die Simulationsgeschwindigkeit so \n"
                           "einstellen, dass bei einem Mondsprung die angezeigte \n"
                           "Computerzeit für den Sprung mit der berechneten Zeit ungefähr \n"
                           "übereinstimmt.\n"
                           "Ist die Computerzeit länger als die Flugzeit, schieben Sie \n"
                           "den Regler nach rechts, sonst nach links – oder kreuzen \n"
                           "Sie „Echtzeit“ an."));
    close_ = MakeButton(panel_, QStringLiteral("closeHint"), {400, 8, 27, 25}, QStringLiteral("X"),
                        LayoutFont(19, true));
    panel_->hide();

    close_->setAccessibleName(tr("Hinweis schließen"));
    text_->setAccessibleName(tr("Hinweis zur Simulationsgeschwindigkeit"));
}

bool SimulationSpeedHint::IsShown() const {
    return panel_->isVisible();
}

void SimulationSpeedHint::Show() {
    panel_->show();
    // The focus moves in only after the panel is shown, and it stays there until Close hands it
    // on.
    FocusFirstIn(panel_);
}

void SimulationSpeedHint::Close(QWidget* focusBack) {
    // The focus is handed over only if it is inside the panel; a focus elsewhere is left alone. It
    // moves before the hide, so the focus lands on `focusBack` and not on a widget Qt would pick
    // itself.
    if (panel_->isAncestorOf(QApplication::focusWidget()))
        focusBack->setFocus(Qt::OtherFocusReason);
    panel_->hide();
}

} // namespace velquor::ui
