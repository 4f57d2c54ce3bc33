#include "SeriesFile.h"

#include "JsonOutline.h"
#include "NumberText.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

namespace velquor::run {

namespace {

const QString FormatName = QStringLiteral("velquor-series");

// The file's key of the take-off speed. Every file has named it so since the first version:
// files written before must still open, and files written now must read as those did.
constexpr char TakeOffSpeedKey[] = "launchSpeed";

// The names of the simulators in the file, by physics::indexOf.
constexpr std::array<const char*, physics::SimulatorCount> SimulatorNames{"earth", "moon", "spring",
                                                                          "counterweight", "rope"};

// The four values of a sample, each written as one array of its own.
struct SampleColumn {
    const char* key;
    double JumpSample::*member;
};
constexpr std::array<SampleColumn, 4> SampleColumns{{{"time", &JumpSample::time},
                                                     {"height", &JumpSample::height},
                                                     {"velocity", &JumpSample::velocity},
                                                     {"acceleration", &JumpSample::acceleration}}};

QString Key(const char* key) {
    return QString::fromLatin1(key);
}

// ---- Writing ----

// The shortest decimal text that reads back as the same double.
QJsonValue DoubleValue(double value) {
    std::array<char, 32> text{}; // the longest shortest form, -2.2250738585072014e-308, is 24
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value);
    return QString::fromLatin1(text.data(), written.ptr - text.data());
}

// The spring constant is whole, as its slider sets it, and the file holds it as an integer
// (JSON number), as every file has since the first version.
QJsonValue WholeValue(double value) {
    return QJsonValue(static_cast<qint64>(std::llround(value)));
}

QJsonValue SamplesValue(const JumpRecord& record) {
    if (!record.samples)
        return QJsonValue::Null;
    const JumpSamples& samples = *record.samples;
    QJsonObject object;
    object.insert(QStringLiteral("count"), static_cast<qint64>(samples.size()));
    for (const SampleColumn& column : SampleColumns) {
        QJsonArray values;
        for (const JumpSample& sample : samples)
            values.append(DoubleValue(sample.*column.member));
        object.insert(Key(column.key), values);
    }
    return object;
}

QJsonObject JumpObject(const JumpRecord& record) {
    QJsonObject settings;
    settings.insert(Key(TakeOffSpeedKey), DoubleValue(record.settings.takeOffSpeed));
    settings.insert(QStringLiteral("timeStep"), DoubleValue(record.settings.timeStep));
    settings.insert(QStringLiteral("springConstant"), WholeValue(record.settings.springConstant));
    settings.insert(QStringLiteral("ropeLength"), DoubleValue(record.settings.ropeLength));

    QJsonObject jump;
    jump.insert(QStringLiteral("number"), record.number);
    jump.insert(QStringLiteral("simulator"), Key(SimulatorNames[physics::indexOf(record.kind)]));
    jump.insert(QStringLiteral("joint"), record.joint);
    jump.insert(QStringLiteral("settings"), settings);
    jump.insert(QStringLiteral("flightTime"), DoubleValue(record.flightTime));
    jump.insert(QStringLiteral("height"), DoubleValue(record.height));
    jump.insert(QStringLiteral("timeText"), record.timeText);
    jump.insert(QStringLiteral("heightText"), record.heightText);
    jump.insert(QStringLiteral("samples"), SamplesValue(record));
    return jump;
}

// ---- Reading ----

QString Damaged() {
    return QCoreApplication::translate("SeriesFile",
                                       "Die Datei ist beschädigt oder unvollständig.");
}

QString NotASeries() {
    return QCoreApplication::translate("SeriesFile", "Die Datei ist keine Messreihe von Velquor.");
}

QString Newer(const QString& version) {
    return QCoreApplication::translate(
               "SeriesFile", "Die Datei stammt von einer neueren Version von Velquor (Format %1).")
        .arg(version);
}

QString NoJump() {
    return QCoreApplication::translate("SeriesFile", "Die Datei enthält keinen Sprung.");
}

QString Megabytes(qint64 bytes) {
    return RoundedText(static_cast<double>(bytes) / (1 << 20), 1, QLocale());
}

QString TooLarge(qint64 bytes) {
    return QCoreApplication::translate("SeriesFile",
                                       "Die Datei ist mit %1 MiB zu groß für eine Messreihe "
                                       "(höchstens %2 MiB).")
        .arg(Megabytes(bytes), Megabytes(MaxSeriesFileBytes));
}

// A value of the file as the user reads it: the shortest text that gives it back, with the
// language's decimal separator; an exponent only for the very large and the very small.
QString Shown(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double size = std::abs(value);
    if (size == 0 || (size >= 1e-4 && size < 1e15))
        return ShortestFixedText(value, locale);
    std::array<char, 32> text{};
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    return QString::fromLatin1(text.data(), written.ptr - text.data())
        .replace(u'.', locale.decimalPoint());
}

// A finite double, from its text or from a JSON number.
std::optional<double> ReadDouble(const QJsonValue& value) {
    double result = 0;
    if (value.isDouble()) {
        result = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString();
        std::array<char, 64> ascii{};
        if (text.isEmpty() || text.size() > static_cast<qsizetype>(ascii.size()))
            return std::nullopt;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c > 127)
                return std::nullopt;
            ascii[static_cast<std::size_t>(i)] = static_cast<char>(c);
        }
        const char* end = ascii.data() + text.size();
        const std::from_chars_result read = std::from_chars(ascii.data(), end, result);
        if (read.ec != std::errc() || read.ptr != end)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

// A whole JSON number from `low` to `high`.
std::optional<int> ReadInt(const QJsonValue& value, int low, int high) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= low && number <= high) || number != std::floor(number))
        return std::nullopt;
    return static_cast<int>(number);
}

// The range a value can have in a row.
struct Range {
    double low;
    double high;

    bool Holds(double value) const { return value >= low && value <= high; }
};

// The ranges of a row's settings, as the sliders set them.
Range SliderRange(physics::Slider slider) {
    const physics::SliderScale& scale = physics::ScaleOf(slider);
    const double a = scale.valueAt(scale.minimum);
    const double b = scale.valueAt(scale.maximum);
    return {std::min(a, b), std::max(a, b)};
}

Range TimeStepRange(bool joint) {
    const double largest =
        joint ? physics::JointTimeStep(physics::SimulatorCount, recorded::LargestSingleStep)
              : recorded::LargestSingleStep;
    return {recorded::SmallestStep, largest};
}

// A single run counts every step into its flight time, so at least one; a joint run does
// not count the step that lands, so a jumper that lands at its first step flew 0 s.
Range FlightTimeRange(bool joint) {
    return {joint ? 0.0 : recorded::SmallestStep, recorded::MaxFlightTime};
}

constexpr Range HeightRange{recorded::LowestHeight, recorded::MaxHeight};

// Reads the jumps of a file one by one; the first problem ends the reading with its
// message.
class JumpReader {
  public:
    // The jump at `position` (1 for the first) of the file.
    std::optional<JumpRecord> Read(const QJsonValue& value, int position) {
        position_ = position;
        if (!value.isObject()) {
            error = Damaged();
            return std::nullopt;
        }
        const QJsonObject jump = value.toObject();
        JumpRecord record;
        const std::optional<int> number =
            ReadInt(jump.value(QStringLiteral("number")), 1, JumpRecorder::LastNumber);
        if (!number)
            return Bad("number");
        record.number = *number;
        if (!Kind(jump.value(QStringLiteral("simulator")), record.kind))
            return std::nullopt;
        const QJsonValue joint = jump.value(QStringLiteral("joint"));
        if (!joint.isBool())
            return Bad("joint");
        record.joint = joint.toBool();

        const QJsonValue settingsValue = jump.value(QStringLiteral("settings"));
        if (!settingsValue.isObject())
            return Bad("settings");
        const QJsonObject settings = settingsValue.toObject();
        JumpSettings& s = record.settings;
        if (!Double(settings, TakeOffSpeedKey, s.takeOffSpeed,
                    SliderRange(physics::Slider::TakeOffSpeed)) ||
            !Double(settings, "timeStep", s.timeStep, TimeStepRange(record.joint)) ||
            !Double(settings, "ropeLength", s.ropeLength, SliderRange(physics::Slider::RopeLength)))
            return std::nullopt;
        const std::optional<int> springConstant =
            ReadInt(settings.value(QStringLiteral("springConstant")), INT_MIN, INT_MAX);
        if (!springConstant)
            return Bad("springConstant");
        s.springConstant = *springConstant;
        if (!Within("springConstant", s.springConstant,
                    SliderRange(physics::Slider::SpringConstant)))
            return std::nullopt;

        if (!Double(jump, "flightTime", record.flightTime, FlightTimeRange(record.joint)) ||
            !Double(jump, "height", record.height, HeightRange))
            return std::nullopt;
        if (!Text(jump, "timeText", record.timeText) ||
            !Text(jump, "heightText", record.heightText))
            return std::nullopt;
        if (!Samples(jump.value(QStringLiteral("samples")), record))
            return std::nullopt;
        return record;
    }

    QString error;

  private:
    std::nullopt_t Bad(const char* key) {
        error = QCoreApplication::translate(
                    "SeriesFile", "Sprung %1 der Datei hat einen ungültigen Wert bei „%2“.")
                    .arg(position_)
                    .arg(Key(key));
        return std::nullopt;
    }

    // A value that no run records is named with what a run can record.
    bool Within(const char* key, double value, Range range) {
        if (range.Holds(value))
            return true;
        error = QCoreApplication::translate("SeriesFile",
                                            "Sprung %1 der Datei hat bei „%2“ den Wert %3, den "
                                            "kein Sprung haben kann (möglich: %4 bis %5).")
                    .arg(position_)
                    .arg(Key(key), Shown(value), Shown(range.low), Shown(range.high));
        return false;
    }

    bool WithinAt(const char* key, qsizetype sample, double value, Range range) {
        if (range.Holds(value))
            return true;
        error = QCoreApplication::translate(
                    "SeriesFile", "Sprung %1 der Datei hat bei „%2“ im %3. Messpunkt den Wert %4, "
                                  "den kein Sprung haben kann (möglich: %5 bis %6).")
                    .arg(position_)
                    .arg(Key(key))
                    .arg(sample + 1)
                    .arg(Shown(value), Shown(range.low), Shown(range.high));
        return false;
    }

    bool Kind(const QJsonValue& value, SimulatorKind& kind) {
        if (!value.isString()) {
            Bad("simulator");
            return false;
        }
        const QString name = value.toString();
        for (SimulatorKind candidate : physics::AllKinds) {
            if (name == QLatin1String(SimulatorNames[physics::indexOf(candidate)])) {
                kind = candidate;
                return true;
            }
        }
        error = QCoreApplication::translate(
                    "SeriesFile", "Sprung %1 der Datei nennt einen unbekannten Simulator („%2“).")
                    .arg(position_)
                    .arg(name);
        return false;
    }

    bool Double(const QJsonObject& object, const char* key, double& result, Range range) {
        const std::optional<double> value = ReadDouble(object.value(Key(key)));
        if (!value) {
            Bad(key);
            return false;
        }
        result = *value;
        return Within(key, result, range);
    }

    bool Text(const QJsonObject& object, const char* key, QString& result) {
        const QJsonValue value = object.value(Key(key));
        if (!value.isString()) {
            Bad(key);
            return false;
        }
        result = value.toString();
        return true;
    }

    bool Samples(const QJsonValue& value, JumpRecord& record) {
        if (value.isNull())
            return true; // the curve was dropped
        if (!value.isObject()) {
            Bad("samples");
            return false;
        }
        const QJsonObject object = value.toObject();
        const std::optional<int> count = ReadInt(object.value(QStringLiteral("count")), 1, INT_MAX);
        if (!count) {
            Bad("count");
            return false;
        }
        if (static_cast<std::size_t>(*count) > MaxSamplesPerJump) {
            error = QCoreApplication::translate(
                        "SeriesFile",
                        "Sprung %1 der Datei hat %2 Messpunkte; ein Sprung hat höchstens %3.")
                        .arg(position_)
                        .arg(*count)
                        .arg(MaxSamplesPerJump);
            return false;
        }
        // The sizes first: the count alone must not decide how much memory is taken.
        std::array<QJsonArray, SampleColumns.size()> columns;
        for (std::size_t c = 0; c < SampleColumns.size(); ++c) {
            const QJsonValue column = object.value(Key(SampleColumns[c].key));
            if (!column.isArray()) {
                Bad(SampleColumns[c].key);
                return false;
            }
            columns[c] = column.toArray();
            if (columns[c].size() != *count) {
                error = QCoreApplication::translate("SeriesFile",
                                                    "Bei Sprung %1 der Datei passt die Zahl der "
                                                    "Messpunkte (%2) nicht zu den Messwerten.")
                            .arg(position_)
                            .arg(*count);
                return false;
            }
        }
        auto samples = std::make_shared<JumpSamples>(static_cast<std::size_t>(*count));
        for (std::size_t c = 0; c < SampleColumns.size(); ++c) {
            for (qsizetype n = 0; n < *count; ++n) {
                const std::optional<double> v = ReadDouble(columns[c].at(n));
                if (!v) {
                    Bad(SampleColumns[c].key);
                    return false;
                }
                (*samples)[static_cast<std::size_t>(n)].*SampleColumns[c].member = *v;
            }
        }
        if (!Recordable(*samples, record.flightTime))
            return false;
        record.samples = std::move(samples);
        return true;
    }

    // Samples as a run records them: from the take-off at time 0, one after every step up
    // to the flight time, within what a jump can reach.
    bool Recordable(const JumpSamples& samples, double flightTime) {
        if (samples.front().time != 0) {
            error = QCoreApplication::translate(
                        "SeriesFile", "Bei Sprung %1 der Datei beginnt die Zeit nicht bei 0, "
                                      "sondern bei %2.")
                        .arg(position_)
                        .arg(Shown(samples.front().time));
            return false;
        }
        const Range speed{-recorded::MaxSpeed, recorded::MaxSpeed};
        const Range acceleration{-recorded::MaxAcceleration, recorded::MaxAcceleration};
        for (std::size_t n = 0; n < samples.size(); ++n) {
            const JumpSample& sample = samples[n];
            const auto at = static_cast<qsizetype>(n);
            if (n > 0 && !(sample.time > samples[n - 1].time)) {
                error = QCoreApplication::translate(
                            "SeriesFile", "Bei Sprung %1 der Datei ist die Zeit im %2. Messpunkt "
                                          "(%3) nicht größer als die davor (%4).")
                            .arg(position_)
                            .arg(at + 1)
                            .arg(Shown(sample.time), Shown(samples[n - 1].time));
                return false;
            }
            if (!WithinAt("time", at, sample.time, {0, flightTime}) ||
                !WithinAt("height", at, sample.height, HeightRange) ||
                !WithinAt("velocity", at, sample.velocity, speed) ||
                !WithinAt("acceleration", at, sample.acceleration, acceleration))
                return false;
        }
        return true;
    }

    int position_ = 0;
};

SeriesLoad Failed(QString error) {
    return SeriesLoad{{}, std::move(error)};
}

// The text of a jump, as long as the most samples at their longest may make it, spaces
// between the values included.
constexpr qsizetype MaxJumpTextBytes = qsizetype{2} * (MaxSamplesPerJump * 4 * 27 + 4096);

// A small value of the file's top level (the format, the version), or an undefined one.
QJsonValue SmallValue(QByteArrayView text) {
    if (text.size() > 1024)
        return QJsonValue(QJsonValue::Undefined);
    const QByteArray wrapped = '[' + text.toByteArray() + ']';
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

} // namespace

QByteArray SeriesJson(const JumpRecords& records) {
    QJsonArray jumps;
    for (const JumpRecord& record : records)
        jumps.append(JumpObject(record));
    QJsonObject root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), SeriesFormatVersion);
    root.insert(QStringLiteral("jumps"), jumps);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

SeriesLoad LoadSeries(const QByteArray& data) {
    // The whole syntax first, as QJsonDocument would check it, without building the document.
    const std::optional<QByteArrayView> whole = json::WholeValue(data);
    if (!whole)
        return Failed(Damaged());
    const std::optional<std::vector<json::Member>> members = json::Members(*whole);
    if (!members)
        return Failed(NotASeries());
    // As in a QJsonObject, a key given twice has the value given last.
    QJsonValue format(QJsonValue::Undefined);
    QJsonValue versionValue(QJsonValue::Undefined);
    std::optional<QByteArrayView> jumps;
    for (const json::Member& member : *members) {
        const QString key = json::KeyText(member.key);
        if (key == QLatin1String("format"))
            format = SmallValue(member.value);
        else if (key == QLatin1String("version"))
            versionValue = SmallValue(member.value);
        else if (key == QLatin1String("jumps"))
            jumps = member.value;
    }
    if (!format.isString() || format.toString() != FormatName)
        return Failed(NotASeries());
    const double version = versionValue.toDouble();
    if (!versionValue.isDouble() || version < 1 || version != std::floor(version))
        return Failed(Damaged());
    if (version > SeriesFormatVersion)
        return Failed(Newer(QString::number(version, 'g', 17)));
    if (!jumps || !jumps->startsWith('['))
        return Failed(Damaged());

    SeriesLoad load;
    JumpReader reader;
    QString error;
    int position = 0;
    json::ForEachElement(*jumps, [&](QByteArrayView text) {
        position = position < INT_MAX ? position + 1 : position;
        if (text.size() > MaxJumpTextBytes) {
            error = QCoreApplication::translate(
                        "SeriesFile", "Sprung %1 der Datei ist mit %2 MiB zu groß (höchstens "
                                      "%3 MiB).")
                        .arg(position)
                        .arg(Megabytes(text.size()), Megabytes(MaxJumpTextBytes));
            return false;
        }
        // One jump at a time: only its own document is built.
        QJsonParseError parseError{};
        const QJsonDocument jump =
            QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            error = Damaged();
            return false;
        }
        std::optional<JumpRecord> record =
            reader.Read(jump.isObject() ? QJsonValue(jump.object()) : QJsonValue(), position);
        if (!record) {
            error = reader.error;
            return false;
        }
        if (!load.records.empty() && record->number != load.records.back().number + 1) {
            error = QCoreApplication::translate("SeriesFile",
                                                "Die Sprünge der Datei sind nicht lückenlos "
                                                "nummeriert (Sprung %1 hat die Nummer %2).")
                        .arg(position)
                        .arg(record->number);
            return false;
        }
        load.records.push_back(std::move(*record));
        return true;
    });
    if (!error.isEmpty())
        return Failed(error);
    if (load.records.empty())
        return Failed(NoJump());
    // The last jump of each simulator is the one its column draws: it has its curve.
    std::array<const JumpRecord*, physics::SimulatorCount> last{};
    for (const JumpRecord& record : load.records)
        last[physics::indexOf(record.kind)] = &record;
    for (const JumpRecord* record : last) {
        if (record != nullptr && !record->samples) {
            return Failed(QCoreApplication::translate("SeriesFile",
                                                      "Sprung %1 der Datei ist der letzte seines "
                                                      "Simulators, hat aber keine Messwerte.")
                              .arg(record->number - load.records.front().number + 1));
        }
    }
    return load;
}

QString WriteFailureReason(int systemError, const QString& systemText) {
    if (systemError == ENOSPC || systemError == EDQUOT)
        return QCoreApplication::translate("SeriesFile", "Kein Platz auf dem Datenträger");
    return systemText;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* why) {
    QSaveFile file(path);
    QString failure;
    QString reason;
    // Unbuffered, a write that does not fit fails at once with the system's reason. Buffered,
    // the rest would go to the disk in commit(), which (Qt 6.4) reports success over a failed
    // flush and leaves the file cut off.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failure =
            QCoreApplication::translate("SeriesFile", "Die Datei lässt sich dort nicht anlegen.");
        reason = file.errorString();
    } else {
        errno = 0;
        if (file.write(data) != data.size()) {
            failure =
                QCoreApplication::translate("SeriesFile", "Beim Schreiben trat ein Fehler auf.");
            // Taken before cancelWriting(), which puts its own text in the error's place.
            reason = WriteFailureReason(errno, file.errorString());
            file.cancelWriting();
        } else if (!file.commit()) {
            failure = QCoreApplication::translate("SeriesFile",
                                                  "Die Datei ließ sich nicht fertigstellen.");
            reason = WriteFailureReason(errno, file.errorString());
        }
    }
    if (failure.isEmpty())
        return true;
    if (why != nullptr)
        *why = failure + QStringLiteral(" (") + reason + u')';
    return false;
}

bool SaveSeries(const QString& path, const JumpRecords& records, QString* why) {
    return WriteFileAtomically(path, SeriesJson(records), why);
}

SeriesLoad ReadSeries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failed(
            QCoreApplication::translate("SeriesFile", "Die Datei lässt sich nicht öffnen.") +
            QStringLiteral(" (") + file.errorString() + u')');
    }
    // Before anything is read.
    if (file.size() > MaxSeriesFileBytes)
        return Failed(TooLarge(file.size()));
    // In pieces, and never beyond the limit: a device may give more than its size says.
    QByteArray data;
    data.reserve(file.size());
    constexpr qint64 Piece = qint64{1} << 20;
    while (!file.atEnd() || file.isSequential()) {
        const QByteArray piece = file.read(std::min(Piece, MaxSeriesFileBytes + 1 - data.size()));
        if (piece.isEmpty())
            break;
        data += piece;
        if (data.size() > MaxSeriesFileBytes)
            return Failed(TooLarge(data.size()));
    }
    if (file.error() != QFileDevice::NoError) {
        return Failed(QCoreApplication::translate("SeriesFile", "Beim Lesen trat ein Fehler auf.") +
                      QStringLiteral(" (") + file.errorString() + u')');
    }
    return LoadSeries(data);
}

} // namespace velquor::run
