// Opening a series file: the peak memory and the time it takes, against the file's size,
// for files of a few sizes; and, for comparison, what building the whole file as one
// QJsonDocument (as the loader once did) takes.
//
//   velquor_series_bench [size in MB ...]            (default: 50 200)
//
// Each file is opened in a process of its own, so that its peak resident memory is the
// opening's alone.

#include "Report.h"
#include "run/SeriesFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using velquor::run::JumpRecord;
using velquor::run::JumpRecords;
using velquor::run::JumpSample;
using velquor::run::JumpSamples;

// A Moon jump of `count` samples at the smallest step, as a run records it.
JumpRecord MoonRow(int number, int count) {
    constexpr double Step = 0.0001;
    JumpRecord row;
    row.number = number;
    row.kind = velquor::physics::SimulatorKind::Moon;
    row.settings = {2.4, Step, 327, 60};
    auto samples = std::make_shared<JumpSamples>();
    for (int i = 0; i < count; ++i) {
        const double t = i * Step;
        samples->push_back({t, 2.4 * t - 0.8175 * t * t, 2.4 - 1.635 * t, -1.635});
    }
    row.flightTime = samples->back().time;
    row.height = 1.76;
    row.timeText = QStringLiteral("2,94");
    row.heightText = QStringLiteral("1,76");
    row.samples = std::move(samples);
    return row;
}

// Rows of Moon jumps until the file has about `megabytes`.
QByteArray SeriesOfSize(double megabytes) {
    constexpr int PerRow = 20'000; // about 1.7 MB
    JumpRecords one{MoonRow(1, PerRow)};
    const double rowBytes = static_cast<double>(velquor::run::SeriesJson(one).size());
    const int rows = std::max(1, static_cast<int>(std::lround(megabytes * 1e6 / rowBytes)));
    JumpRecords records;
    for (int i = 1; i <= rows; ++i)
        records.push_back(MoonRow(i, PerRow));
    return velquor::run::SeriesJson(records);
}

double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The process's peak resident memory. (Not getrusage's: across the exec of a child that
// holds the peak of the parent it was forked from.)
double PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// In the child: opens the file one way and prints "<peak increase MiB> <ms> <rows>".
int Open(const QString& how, const QString& path) {
    const double before = ResidentMiB();
    QElapsedTimer clock;
    clock.start();
    qsizetype rows = 0;
    if (how == QLatin1String("loader")) {
        const velquor::run::SeriesLoad load = velquor::run::ReadSeries(path);
        if (!load.Loaded()) {
            std::fprintf(stderr, "%s\n", qPrintable(load.error));
            return 1;
        }
        rows = static_cast<qsizetype>(load.records.size());
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        rows = document.object().value(QStringLiteral("jumps")).toArray().size();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%.1f %.0f %lld\n", PeakMiB() - before, ms, static_cast<long long>(rows));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && !args[0].front().isDigit())
        return Open(args[0], args[1]);

    QList<double> sizes;
    for (const QString& arg : args)
        sizes << arg.toDouble();
    if (sizes.isEmpty())
        sizes = {50, 200};
    const QTemporaryDir folder;
    for (double megabytes : sizes) {
        const QString path = folder.filePath(QStringLiteral("reihe-%1.json").arg(megabytes));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(SeriesOfSize(megabytes)) < 0)
                return 1;
        }
        const double fileMiB = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
        const auto measure = [&](const char* how) {
            QProcess child;
            child.start(app.applicationFilePath(), {QString::fromLatin1(how), path});
            child.waitForFinished(-1);
            const QList<QByteArray> out = child.readAllStandardOutput().simplified().split(' ');
            return std::pair{out.value(0).toDouble(), out.value(1).toDouble()};
        };
        const auto [peak, ms] = measure("loader");
        const auto [wholePeak, wholeMs] = measure("whole");
        std::printf("file %.1f MiB: opened with %.1f MiB more at peak in %.0f ms; "
                    "as one QJsonDocument %.1f MiB in %.0f ms\n",
                    fileMiB, peak, ms, wholePeak, wholeMs);
        const std::string figure = "peak memory opening a series file of " +
                                   std::to_string(static_cast<int>(std::lround(fileMiB))) +
                                   " MiB (its rows " + std::to_string(static_cast<int>(ms)) +
                                   " ms)";
        velquor::bench::PrintRow(figure, "MiB", velquor::bench::Exactly(peak), "the file's size",
                                 velquor::bench::Exactly(fileMiB));
        velquor::bench::PrintNote("the same file built whole as one QJsonDocument: " +
                                  std::to_string(static_cast<int>(std::lround(wholePeak))) +
                                  " MiB at peak");
    }
    return 0;
}
