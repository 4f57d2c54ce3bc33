#pragma once
// The main window's companion windows: the diagram with the table of runs (docked beside
// the layout where the window has room for it, else a window of its own over the main
// window), the parameter study and the explanation. Each is made at its first request,
// no larger than the screen, and made anew after the X server destroyed it behind Qt's
// back. The diagram follows the model on its own: the recorder's rows, the runs' clock
// for its growing curves, and the end of a run for the whole chart.

#include "run/Model.h"
#include "run/Study.h"

#include <QObject>

class QScrollArea;
class QSplitter;
class QWidget;

namespace velquor::ui {

class DiagramWindow;
class ExplanationWindow;
class StudyWindow;

class Companions : public QObject {
    Q_OBJECT

  public:
    // `window` is the main window, whose `body` holds the `scroller` with the layout and,
    // docked, the diagram beside it; the floating diagram covers `scene` least.
    Companions(QWidget& window, run::Model& model, QSplitter& body, const QScrollArea& scroller,
               const QWidget& scene);
    ~Companions() override;

    // Where the window is this much wider than the layout, the diagram docks beside it.
    static constexpr int DockedDiagramWidth = 560;
    // The layout with the diagram docked beside it (and the frames between them): what a
    // window that fills a projector's screen is scaled to hold, so that scene and graph are
    // seen side by side.
    static QSize LayoutBesideDockedDiagram();

    DiagramWindow* diagram() const { return diagram_; }
    StudyWindow* study() const { return study_; }
    ExplanationWindow* explanation() const { return explanation_; }

    // The diagram shown, docked or floating as the window's width allows; called while it
    // is shown, it closes it.
    void ShowDiagram();
    // The study shown and raised, set up for `kind` and `setting` where they are given,
    // else as the user left it (the spring's constant the first time).
    void ShowStudy();
    void ShowStudy(physics::SimulatorKind kind, run::StudiedSetting setting);
    // The explanation shown and raised, with the numbers of the sliders as they stand.
    void ShowExplanation();
    // Closes the floating companion that holds the keyboard focus; false where none does.
    bool CloseFocused();
    // Where a message about the table of runs appears: over the diagram where it is shown,
    // else over the main window.
    QWidget* DialogParent();

  signals:
    // A new diagram was made (the first, or one in place of a destroyed one), before it
    // is first shown.
    void diagramMade(DiagramWindow* diagram);

  private:
    bool HasRoomForDiagram() const;
    void DockDiagram();
    void FloatDiagram();
    void ToggleDock();
    StudyWindow& MakeStudy();
    // No larger than the screen, and forgotten when the X server destroys it.
    template <typename Window> void Watch(Window*& companion);
    // The recorder's change, and the end of a run, reach the diagram.
    void TakeRecorderChange();
    void TakeRunsEnd();

    QWidget& window_;
    run::Model& model_;
    QSplitter& body_;
    const QScrollArea& scroller_;
    const QWidget& scene_;
    DiagramWindow* diagram_ = nullptr;
    StudyWindow* study_ = nullptr;
    ExplanationWindow* explanation_ = nullptr;
};

} // namespace velquor::ui
