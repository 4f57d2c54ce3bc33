#include "ui/window/SeriesKeeping.h"

#include "ui/diagram/DiagramWindow.h"
#include "ui/window/Companions.h"
#include "ui/window/SeriesOffer.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace velquor::ui {

SeriesKeeping::SeriesKeeping(QWidget& window, run::Model& model, Companions& companions)
    : window_(window), model_(model), companions_(companions) {
    connect(&model_.recorder, &run::JumpRecorder::changed, this, [this] { unsaved_ = true; });
    connect(&companions_, &Companions::diagramMade, this, &SeriesKeeping::Attach);
}

SeriesKeeping::~SeriesKeeping() {
    KeepUnsaved();
    if (reader_ != nullptr) {
        reader_->wait();
        delete reader_;
    }
}

void SeriesKeeping::Attach(DiagramWindow* diagram) {
    diagram->SetSeriesTaker([this](run::JumpRecords records) { return Open(std::move(records)); });
    connect(diagram, &DiagramWindow::seriesSaved, this, [this] { unsaved_ = false; });
}

// A series never replaces the table under a run in progress, whose landings would follow
// the new rows.
bool SeriesKeeping::RefusedDuringRun() {
    if (!model_.runs.IsRunning())
        return false;
    QMessageBox::information(companions_.DialogParent(), tr("Messreihe öffnen"),
                             tr("Eine Messreihe lässt sich erst nach dem Sprung öffnen."));
    return true;
}

bool SeriesKeeping::UnsavedRowsMayGo() {
    if (!unsaved_ || model_.recorder.Records().empty())
        return true;
    QMessageBox question(QMessageBox::Question, tr("Messreihe öffnen"),
                         tr("Die Sprünge in der Tabelle sind nicht gespeichert."),
                         QMessageBox::NoButton, companions_.DialogParent());
    question.setObjectName(QStringLiteral("unsavedRowsQuestion"));
    question.setInformativeText(
        tr("Die geöffnete Messreihe tritt an ihre Stelle. Vorher speichern?"));
    QPushButton* save = question.addButton(tr("Speichern…"), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveUnsavedRows"));
    QPushButton* discard = question.addButton(tr("Verwerfen"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discardUnsavedRows"));
    QPushButton* cancel = question.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("keepUnsavedRows"));
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == discard)
        return true;
    // Saved where the user chose; a save dialog left without a file opens nothing.
    DiagramWindow* diagram = companions_.diagram();
    return question.clickedButton() == save && diagram != nullptr && diagram->AskAndSaveSeries();
}

bool SeriesKeeping::Open(run::JumpRecords records) {
    if (RefusedDuringRun() || !UnsavedRowsMayGo())
        return false;
    model_.recorder.Restore(std::move(records));
    // The rows are a file's as they stand: saved.
    unsaved_ = false;
    return true;
}

bool SeriesKeeping::RestoreLastSeries(run::JumpRecords records) {
    if (RefusedDuringRun())
        return false;
    // Taken like an opened file, the restored rows count as saved: they are in a file still
    // (the offered copy, which "Messreihe öffnen…" opens too), and written back unchanged at
    // the quit they would be offered again at the next start, and at every start after it,
    // an offer without end. Rows made since the start keep what they were: never saved,
    // the quit keeps them all, the restored ones with them; and so does the next new row.
    const bool unsaved = unsaved_;
    model_.recorder.RestoreBefore(std::move(records));
    unsaved_ = unsaved;
    return true;
}

// ---- The table of runs over a quit -------------------------------------------------------

void SeriesKeeping::KeepForNextStart() {
    if (keep_)
        return;
    keep_ = true;
    lastSeries_ = std::make_shared<run::LastSeries>();
    reader_ = QThread::create([last = lastSeries_] { *last = run::ClaimLastSeries(); });
    connect(reader_, &QThread::finished, this, [this] {
        reader_->deleteLater();
        reader_ = nullptr;
        OfferLastSeries();
    });
    reader_->start(QThread::LowPriority);
}

void SeriesKeeping::ReportLastSeriesProblems() {
    for (const QString& problem : std::exchange(lastSeries_->problems, {}))
        std::fprintf(stderr, "velquor: %s\n", qPrintable(problem));
}

void SeriesKeeping::OfferLastSeries() {
    ReportLastSeriesProblems();
    // A window closed meanwhile offers nothing: its quit has kept the rows for the next
    // start.
    if (lastSeries_->records.empty() || !window_.isVisible())
        return;
    const std::size_t rows = lastSeries_->records.size();
    auto records = std::make_shared<run::JumpRecords>(std::exchange(lastSeries_->records, {}));
    const auto restore = [this, records] {
        if (!RestoreLastSeries(*records))
            return false;
        const DiagramWindow* diagram = companions_.diagram();
        if (diagram == nullptr || !diagram->isVisible())
            companions_.ShowDiagram();
        return true;
    };
    const auto discard = [offered = run::OfferedSeriesPath()] { QFile::remove(offered); };
    offer_ = new SeriesOffer(&window_, rows, lastSeries_->written, restore, discard);
    offer_->show();
    offer_->raise();
    offer_->activateWindow();
}

void SeriesKeeping::WindowClosed() {
    if (offer_ != nullptr)
        offer_->close();
    KeepUnsaved();
}

void SeriesKeeping::KeepUnsaved() {
    if (!keep_)
        return;
    // The claim at the start must be over: its rows, never offered, go along.
    if (reader_ != nullptr)
        reader_->wait();
    ReportLastSeriesProblems();
    std::vector<run::JumpRecords> kept;
    if (!lastSeries_->records.empty())
        kept.push_back(std::exchange(lastSeries_->records, {}));
    if (unsaved_ && !model_.recorder.Records().empty())
        kept.push_back(model_.recorder.Records());
    // Written or not, once: a failure is no news to a user who is leaving.
    unsaved_ = false;
    if (kept.empty())
        return;
    if (QString why; !run::KeepSeries(run::TakenTogether(std::move(kept)), &why)) {
        std::fprintf(stderr, "velquor: %s\n",
                     qPrintable(tr("Die Messreihe ließ sich nicht für den nächsten Start "
                                   "sichern: %1")
                                    .arg(why)));
    }
}

} // namespace velquor::ui
