#pragma once
// The table of runs between saves: whether it has rows never saved, what becomes of them
// when a series from a file would take their place, and their keeping over a quit. Once
// the program asks for it (KeepForNextStart), the window's end with rows never saved
// writes them to a file of their own in the user's data folder (run::KeepSeries), without
// a question, and the series the previous sessions left there are claimed and offered once
// (SeriesOffer), as soon as they are read on a thread of their own, so that the start waits
// for nothing. The windows that tests and benchmarks make by the hundred are no session
// of the user: without that call they neither read nor write the user's data folder.

#include "run/KeptSeries.h"
#include "run/Model.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <memory>

class QThread;
class QWidget;

namespace velquor::ui {

class Companions;
class DiagramWindow;
class SeriesOffer;

class SeriesKeeping : public QObject {
    Q_DECLARE_TR_FUNCTIONS(SeriesKeeping)

  public:
    // The table is the model's recorder; its messages and the offer appear over `window`
    // (or the diagram, where it is shown), whose companions show the diagram.
    SeriesKeeping(QWidget& window, run::Model& model, Companions& companions);
    // Whatever ended the program (the event loop left without a close), the rows go along.
    ~SeriesKeeping() override;

    void KeepForNextStart();
    // True while the series of the last session is being read for the offer.
    bool ReadingLastSeries() const { return reader_ != nullptr; }
    // A series opened from a file ("Messreihe öffnen…") in place of the table; refused with
    // a message during a run. Rows never saved are not dropped without a question: the
    // user saves them first, discards them, or keeps them and opens nothing. True when the
    // series was taken.
    bool Open(run::JumpRecords records);
    // The series offered at the start, put before the rows made since (which stay); refused
    // with a message during a run. True when it was taken.
    bool RestoreLastSeries(run::JumpRecords records);
    // The window closes: an offer still unanswered is put away (its series stays in the
    // offered copy), and the rows never saved are kept for the next start.
    void WindowClosed();

  private:
    // The diagram saves the table and opens files through the keeping.
    void Attach(DiagramWindow* diagram);
    // The offer of the series the last sessions left (lastSeries_, claimed).
    void OfferLastSeries();
    // What was wrong with the kept series, on standard error, once.
    void ReportLastSeriesProblems();
    // The rows never saved, and a claimed series never offered, for the next start.
    void KeepUnsaved();
    // Before rows never saved would go: true when they may (saved first or discarded).
    bool UnsavedRowsMayGo();
    // Refuses, with a message, to replace the table during a run.
    bool RefusedDuringRun();

    QWidget& window_;
    run::Model& model_;
    Companions& companions_;
    // Rows recorded or taken back since the table was last saved, opened or kept for the
    // next start.
    bool unsaved_ = false;
    bool keep_ = false; // KeepForNextStart
    QThread* reader_ = nullptr;
    // The series claimed for the offer; its rows are taken when they are offered.
    std::shared_ptr<run::LastSeries> lastSeries_;
    QPointer<SeriesOffer> offer_;
};

} // namespace velquor::ui
