#include "KeptSeries.h"

#include "SeriesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

namespace velquor::run {

namespace {

// A kept file's name: the program's own ("letzte-messreihe-<id>.json") or an earlier
// version's ("letzte-messreihe.json").
const QString KeptPattern = QStringLiteral("letzte-messreihe*.json");
// Another program claiming at the same moment holds the lock only while it reads.
constexpr int LockWaitMs = 10'000;

// Oldest first. A program's own names sort by the time they were written, which breaks a
// tie of the times the file system kept.
QFileInfoList KeptEntries(const QString& folder) {
    QFileInfoList entries = QDir(folder).entryInfoList(
        {KeptPattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::NoSort);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    return entries;
}

// "letzte-messreihe-<time written>-<count>-<random>.json": the program's own, never another's.
QString NewKeptName() {
    static std::atomic<int> count = 0;
    return QStringLiteral("letzte-messreihe-%1-%2-%3.json")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
        .arg(++count, 6, 10, QLatin1Char('0'))
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// A kept file that cannot be offered is removed (it would be refused at every start); the
// message says whether it went.
QString Unusable(const QString& path, const QString& why) {
    if (QFile::remove(path))
        return QCoreApplication::translate(
                   "KeptSeries",
                   "Die beim letzten Beenden gesicherte Messreihe „%1“ ist unbrauchbar und wurde "
                   "gelöscht: %2")
            .arg(path, why);
    return QCoreApplication::translate(
               "KeptSeries",
               "Die beim letzten Beenden gesicherte Messreihe „%1“ ist unbrauchbar und ließ sich "
               "nicht löschen: %2")
        .arg(path, why);
}

} // namespace

QString KeptSeriesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList KeptSeriesFiles() {
    const QString folder = KeptSeriesFolder();
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    for (const QFileInfo& entry : KeptEntries(folder))
        paths << entry.absoluteFilePath();
    return paths;
}

bool KeepSeries(const JumpRecords& records, QString* why) {
    const QString folder = KeptSeriesFolder();
    if (folder.isEmpty()) {
        if (why != nullptr)
            *why = QCoreApplication::translate(
                "KeptSeries", "Das System nennt keinen Ordner für die Daten des Programms.");
        return false;
    }
    QDir().mkpath(folder);
    return SaveSeries(folder + u'/' + NewKeptName(), records, why);
}

QString OfferedSeriesPath() {
    const QString folder = KeptSeriesFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/vorherige-messreihe.json");
}

JumpRecords TakenTogether(std::vector<JumpRecords> series) {
    JumpRecords all;
    for (JumpRecords& rows : series)
        all.insert(all.end(), std::make_move_iterator(rows.begin()),
                   std::make_move_iterator(rows.end()));
    JumpRecorder table;
    table.Restore(std::move(all));
    return table.Records();
}

LastSeries ClaimLastSeries() {
    LastSeries last;
    const QString folder = KeptSeriesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return last;
    QLockFile lock(folder + QStringLiteral("/letzte-messreihe.lock"));
    if (!lock.tryLock(LockWaitMs)) {
        last.problems << QCoreApplication::translate(
                             "KeptSeries",
                             "Die gesicherten Messreihen in „%1“ sind gesperrt und werden diesmal "
                             "nicht angeboten.")
                             .arg(folder);
        return last;
    }
    std::vector<JumpRecords> series;
    QStringList read;
    for (const QFileInfo& entry : KeptEntries(folder)) {
        const QString path = entry.absoluteFilePath();
        if (!entry.isFile()) {
            last.problems << QCoreApplication::translate(
                                 "KeptSeries", "„%1“ ist keine Datei und wurde übergangen.")
                                 .arg(path);
            continue;
        }
        SeriesLoad load = ReadSeries(path);
        if (!load.Loaded()) {
            last.problems << Unusable(path, load.error);
            continue;
        }
        series.push_back(std::move(load.records));
        read << path;
        if (!last.written.isValid() || entry.lastModified() > last.written)
            last.written = entry.lastModified();
    }
    if (series.empty())
        return last;
    last.records = TakenTogether(std::move(series));
    // Offered once: from here on the rows are in the offered copy, whatever the answer.
    // Where that cannot be written, the files stay and are offered again.
    if (QString why; !WriteFileAtomically(OfferedSeriesPath(), SeriesJson(last.records), &why)) {
        last.problems << QCoreApplication::translate(
                             "KeptSeries", "Die Messreihe ließ sich nicht nach „%1“ legen: %2")
                             .arg(OfferedSeriesPath(), why);
        return last;
    }
    for (const QString& path : read)
        QFile::remove(path);
    return last;
}

} // namespace velquor::run
