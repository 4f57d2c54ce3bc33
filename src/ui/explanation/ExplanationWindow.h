#pragma once
// The window "Erklärung": the page of Explanation.h in a text browser, with "Drucken…" and
// "Schließen". A window of its own over the main window; the main window opens it (F1, the
// scene's context menu) and calls Refresh when a slider moves. Its links ask for the
// parameter study set up for a simulator and a setting (studyRequested).

#include "physics/SliderScales.h"
#include "run/CurrentSettings.h"
#include "run/Study.h"

#include <QString>
#include <QWidget>

class QPrinter;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace velquor::ui {

class ExplanationWindow : public QWidget {
    Q_OBJECT
  public:
    // `positions` gives the four sliders' positions as they stand now.
    ExplanationWindow(const run::CurrentSettings& settings, QWidget* parent);

    // Computes the numbers anew from the sliders and rewrites the page, keeping the scroll
    // position. Called when a slider moves and when the window is shown; while the window
    // is hidden it waits for the showing.
    void Refresh();

    // What the browser shows, for tests.
    QString PageHtml() const { return html_; }

    // Prints the page as it stands; false where the printer could not be started.
    bool Print(QPrinter& printer);

    QTextBrowser* browser() const { return browser_; }

  signals:
    // A link "Parameterstudie öffnen: …" was followed.
    void studyRequested(physics::SimulatorKind kind, run::StudiedSetting setting);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FollowLink(const QUrl& url);
    void AskAndPrint();

    const run::CurrentSettings& settings_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
    QString html_;
};

} // namespace velquor::ui
