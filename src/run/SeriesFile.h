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
// "launchSpeed" is the take-off speed, under the name the files have always given it.
// "simulator" is one of earth, moon, spring, counterweight, rope. "samples" is null for a
// row whose curve the sample budget dropped; otherwise the four arrays hold one value per
// sample each, "count" of them. Every double is written as the shortest decimal text that
// reads back as the same double (std::to_chars), so that a loaded series has the very bits
// that were saved, -0 included; a JSON number is read as well. Integers are JSON numbers.

#include "JumpRecorder.h"
#include "physics/Constants.h"
#include "physics/SliderScales.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace velquor::run {

// The format this program writes, and the newest it reads.
inline constexpr int SeriesFormatVersion = 1;

// ---- What a series file may hold ----
// Every value is checked against what a run can record, with room to spare. The settings
// lie within the sliders' ranges (a joint run's step is up to five single steps). No jump
// flies longer, higher or faster than the counterweight's at the top take-off speed (its
// g/11 is the smallest deceleration of the five models: 6.73 s, 5.05 m, 3 m/s), and none
// accelerates more than the Earth's gravity (the spring's force at its highest point and the
// rope's along its swing stay below it). Heights lie on or above the floor but for the
// rope's highest point at take-off speed 0: where its first step left it, a step's fall at
// g/6 below its floor (0.26 mm at the joint run's largest step).
namespace recorded {
inline constexpr double TopTakeOffSpeed =
    physics::takeOffSpeedFor(physics::TakeOffSpeedScale.maximum);
inline constexpr double SlowestFall = -physics::CounterweightAcceleration;
inline constexpr double SmallestStep = physics::timeStepFor(physics::SimulationSpeedScale.minimum);
inline constexpr double LargestSingleStep =
    physics::timeStepFor(physics::SimulationSpeedScale.maximum);

inline constexpr double MaxFlightTime = 15; // s
static_assert(MaxFlightTime >= 2 * (2 * TopTakeOffSpeed / SlowestFall),
              "twice the longest jump there is");
inline constexpr double MaxHeight = 12; // m
static_assert(MaxHeight >= 2 * (TopTakeOffSpeed * TopTakeOffSpeed / (2 * SlowestFall)),
              "twice the highest jump there is");
inline constexpr double LowestHeight = -0.001; // m
static_assert(-LowestHeight >= 2 * -physics::MoonAcceleration *
                                   (physics::SimulatorCount * LargestSingleStep) *
                                   (physics::SimulatorCount * LargestSingleStep),
              "twice the rope's first step below its floor");
inline constexpr double MaxSpeed = 2 * TopTakeOffSpeed;                              // m/s
inline constexpr double MaxAcceleration = 2 * static_cast<double>(physics::Gravity); // m/s²
} // namespace recorded

// The most samples of one jump: the longest flight allowed at the smallest step, and the
// take-off.
inline constexpr std::size_t MaxSamplesPerJump =
    static_cast<std::size_t>(recorded::MaxFlightTime / recorded::SmallestStep) + 2;

// The largest series file the program opens, checked before it is read: more than any file
// it writes, so that each one opens again. A file holds at most MaxRecords rows (each under
// 1 KiB without its samples), and samples within the recorder's budget but for the curves it
// keeps whatever they cost (each column's last jump, and during a joint run the ones before),
// each sample four values of at most 27 bytes ("-2.2250738585072014e-308", quotes, comma).
inline constexpr qint64 MaxSeriesFileBytes = qint64{256} << 20; // 256 MiB
static_assert(MaxSeriesFileBytes >= qint64{JumpRecorder::MaxRecords} * 1024 +
                                        qint64{JumpRecorder::DefaultSampleBudget +
                                               2 * physics::SimulatorCount * MaxSamplesPerJump} *
                                            4 * 27,
              "a file of the most rows and samples the program keeps opens again");

// The rows, oldest first, as a series file.
QByteArray SeriesJson(const JumpRecords& records);

// What LoadSeries found: either every row of the file and no error, or no row at all and a
// message for the user (in the program's language) naming what is wrong with the file.
struct SeriesLoad {
    JumpRecords records;
    QString error;

    bool Loaded() const { return error.isEmpty(); }
};

// Reads a series file. Nothing is taken from a file with anything wrong in it: one larger
// than MaxSeriesFileBytes, one that is not JSON or is cut off, another program's file, a
// newer format, one without a jump, or content that does not fit together (an unknown
// simulator, a value that is missing, of the wrong kind, not a finite number or one that no
// run records (see "What a series file may hold"), sample times that do not start at 0 and
// grow up to the flight time, a sample count that does not match its samples, numbers of
// rows with a gap, a simulator's last row without its samples). The file is parsed one jump
// at a time: opening it takes little more memory than the file and the rows it holds.
SeriesLoad LoadSeries(const QByteArray& data);

// Writes `data` to `path` in one piece: a new file under another name first, which then
// replaces the old one, so that a failure leaves the old file as it was and no partial file.
// On failure, returns false and puts why into *why (when given), with the reason
// (WriteFailureReason).
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* why = nullptr);
// Why a write failed, for the user: a full disk or an exhausted quota (`systemError` ENOSPC
// or EDQUOT) as "Kein Platz auf dem Datenträger", any other error in the system's words.
QString WriteFailureReason(int systemError, const QString& systemText);

// SeriesJson written to `path` with WriteFileAtomically.
bool SaveSeries(const QString& path, const JumpRecords& records, QString* why = nullptr);
// LoadSeries on the file at `path`; a file that cannot be read gives its message, and one
// larger than MaxSeriesFileBytes is refused before it is read.
SeriesLoad ReadSeries(const QString& path);

} // namespace velquor::run
