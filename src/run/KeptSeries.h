#pragma once
// The table of runs kept over a quit, for the next start. Every program keeps its rows in a
// file of its own in the user's data folder ("letzte-messreihe-<id>.json"), so that programs
// of one user that run side by side never write over each other's rows; the next start
// claims the files of all of them (and "letzte-messreihe.json", which earlier versions
// wrote) and offers their rows as one series.

#include "JumpRecorder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace velquor::run {

// The user's data folder for the program (QStandardPaths::AppDataLocation, which follows
// the application's name: call it once the application object exists); empty when the
// system names none.
QString KeptSeriesFolder();
// The kept series there, oldest first: every entry named like a kept file.
QStringList KeptSeriesFiles();
// Writes `records` (SaveSeries) into a new file of this program's own in the folder, made
// first. On failure returns false and puts why into *why (when given).
bool KeepSeries(const JumpRecords& records, QString* why = nullptr);
// "vorherige-messreihe.json" in the folder: where the series offered at a start stays, for
// "Messreihe öffnen…", until the next offer or until the user discards it.
QString OfferedSeriesPath();

// Rows of several series, the oldest series first, as the table takes them: numbered on
// without a gap, the newest JumpRecorder::MaxRecords, curves within the sample budget.
JumpRecords TakenTogether(std::vector<JumpRecords> series);

// What the last sessions left for this one.
struct LastSeries {
    JumpRecords records;  // empty: nothing to offer
    QDateTime written;    // when the newest of them was kept
    QStringList problems; // what was wrong with the folder's entries (for standard error)
};
// Claims what the last sessions kept, for the offer at a start: the rows of every kept
// file taken together (TakenTogether, the oldest file's first), written to
// OfferedSeriesPath() (replacing what is there), and the files read removed, so that no row
// is offered twice, nor to two programs starting at once (the claim holds a lock). A file
// that cannot be read, is damaged or holds no row is removed; an entry that is no file (a
// folder of that name) is left alone; each is named in `problems`. Touches nothing else, so
// that it may run on a thread of its own.
LastSeries ClaimLastSeries();

} // namespace velquor::run
