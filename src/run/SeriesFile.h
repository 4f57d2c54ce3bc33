#pragma once
// A series of runs kept in one file: the rows of the table of runs with every setting,
// result and sample, as JSON.
//
// The layout (format "velquor-series", version 1), written compact, with the keys of each
// object in alphabetical order:
//
//   {"format": "velquor-series", "version": 1,
//    "jumps": [{"number": 1, "simulator": "earth", "joint": false,
//               "settings": {"launchSpeed": "2.4", "timeStep": "0.00125",
//                            "springConstant": 327, "ropeLength": "60"},
//               "flightTime": "0.48875", "height": "0.29...",
//               "timeText": "0,49", "heightText": "0,29",
//               "samples": {"count": 392, "time": ["0", "0.00125", ...], "height": [...],
//                           "velocity": [...], "acceleration": [...]}},
//              ...]}
//
// "simulator" is one of earth, moon, spring, counterweight, rope. "samples" is null for a
// row whose curve the sample budget dropped; otherwise the four arrays hold one value per
// sample each, "count" of them. Every double is written as the shortest decimal text that
// reads back as the same double (std::to_chars), so that a loaded series has the very bits
// that were saved, -0 included; a JSON number is read as well. Integers are JSON numbers.

#include "JumpRecorder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velquor::run {

// The format this program writes, and the newest it reads.
inline constexpr int SeriesFormatVersion = 1;

// The rows, oldest first, as a series file.
QByteArray SeriesJson(const JumpRecords& records);

// What LoadSeries found: either every row of the file and no error, or no row at all and a
// message for the user (in the program's language) naming what is wrong with the file.
struct SeriesLoad {
    JumpRecords records;
    QString error;

    bool Loaded() const { return error.isEmpty(); }
};

// Reads a series file. Nothing is taken from a file with anything wrong in it: one that is
// not JSON or is cut off, another program's file, a newer format, or content that does not
// fit together (an unknown simulator, a value that is missing, of the wrong kind or not a
// finite number, a sample count that does not match its samples, numbers of rows with a
// gap, a simulator's last row without its samples).
SeriesLoad LoadSeries(const QByteArray& data);

// Writes `data` to `path` in one piece: a new file under another name first, which then
// replaces the old one, so that a failure leaves the old file as it was. On failure,
// returns false and puts why into *why (when given).
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* why = nullptr);

// SeriesJson written to `path` with WriteFileAtomically.
bool SaveSeries(const QString& path, const JumpRecords& records, QString* why = nullptr);
// LoadSeries on the file at `path`; a file that cannot be read gives its message.
SeriesLoad ReadSeries(const QString& path);

// ---- The series of the last session, for the next start ----
// "letzte-messreihe.json" in the user's data folder for the program
// (QStandardPaths::AppDataLocation, which follows the application's name: call it once the
// application object exists); empty when the system names no such folder.
QString AutosavePath();
// SaveSeries to AutosavePath(), making the folder first.
bool SaveAutosave(const JumpRecords& records, QString* why = nullptr);
// ReadSeries of AutosavePath(); no file there gives no rows and no error.
SeriesLoad LoadAutosave();

// Where an offered series goes so that it is offered only once: "vorherige-messreihe.json"
// beside AutosavePath(). It replaces the one offered before, and stays there, for
// "Messreihe öffnen…", until the next offer or until the user discards it.
QString OfferedAutosavePath();

// What the last session left for this one.
struct LastSeries {
    JumpRecords records; // empty: nothing to offer
    QDateTime written;   // when the last session wrote it
    QString problem;     // why a file that was there is not offered (for standard error)
};
// Reads the series at `path` (AutosavePath()) for the offer at the start. A file that
// cannot be read, is damaged or holds no row is not offered: it is removed, and `problem`
// says why. Touches nothing else, so that it may run on a thread of its own.
LastSeries ReadLastSeries(const QString& path);
// Moves the file at `path` to `offered` (AutosavePath() to OfferedAutosavePath()),
// replacing what is there: the series has been offered. On failure, returns false and puts
// why into *why (when given).
bool SetOfferedSeriesAside(const QString& path, const QString& offered, QString* why = nullptr);

} // namespace velquor::run
