#include "SeriesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

namespace velquor::run {

namespace {

const QString FormatName = QStringLiteral("velquor-series");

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
    settings.insert(QStringLiteral("launchSpeed"), DoubleValue(record.settings.launchSpeed));
    settings.insert(QStringLiteral("timeStep"), DoubleValue(record.settings.timeStep));
    settings.insert(QStringLiteral("springConstant"), record.settings.springConstant);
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
        const std::optional<int> number = ReadInt(jump.value(QStringLiteral("number")), 1,
                                                  INT_MAX - 1); // room for the next number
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
        if (!Double(settings, "launchSpeed", s.launchSpeed) ||
            !Double(settings, "timeStep", s.timeStep) ||
            !Double(settings, "ropeLength", s.ropeLength))
            return std::nullopt;
        if (!(s.timeStep > 0))
            return Bad("timeStep");
        const std::optional<int> springConstant =
            ReadInt(settings.value(QStringLiteral("springConstant")), INT_MIN, INT_MAX);
        if (!springConstant)
            return Bad("springConstant");
        s.springConstant = *springConstant;

        if (!Double(jump, "flightTime", record.flightTime) ||
            !Double(jump, "height", record.height))
            return std::nullopt;
        if (!(record.flightTime >= 0))
            return Bad("flightTime");
        if (!Text(jump, "timeText", record.timeText) ||
            !Text(jump, "heightText", record.heightText))
            return std::nullopt;
        if (!Samples(jump.value(QStringLiteral("samples")), record.samples))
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

    bool Double(const QJsonObject& object, const char* key, double& result) {
        const std::optional<double> value = ReadDouble(object.value(Key(key)));
        if (!value) {
            Bad(key);
            return false;
        }
        result = *value;
        return true;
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

    bool Samples(const QJsonValue& value, std::shared_ptr<const JumpSamples>& result) {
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
        result = std::move(samples);
        return true;
    }

    int position_ = 0;
};

SeriesLoad Failed(QString error) {
    return SeriesLoad{{}, std::move(error)};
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
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failed(Damaged());
    if (!document.isObject())
        return Failed(NotASeries());
    const QJsonObject root = document.object();
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!format.isString() || format.toString() != FormatName)
        return Failed(NotASeries());
    const QJsonValue versionValue = root.value(QStringLiteral("version"));
    const double version = versionValue.toDouble();
    if (!versionValue.isDouble() || version < 1 || version != std::floor(version))
        return Failed(Damaged());
    if (version > SeriesFormatVersion)
        return Failed(Newer(QString::number(version, 'g', 17)));
    const QJsonValue jumpsValue = root.value(QStringLiteral("jumps"));
    if (!jumpsValue.isArray())
        return Failed(Damaged());

    const QJsonArray jumps = jumpsValue.toArray();
    SeriesLoad load;
    JumpReader reader;
    for (qsizetype i = 0; i < jumps.size(); ++i) {
        const int position = static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX));
        std::optional<JumpRecord> record = reader.Read(jumps.at(i), position);
        if (!record)
            return Failed(reader.error);
        if (!load.records.empty() && record->number != load.records.back().number + 1) {
            return Failed(QCoreApplication::translate("SeriesFile",
                                                      "Die Sprünge der Datei sind nicht lückenlos "
                                                      "nummeriert (Sprung %1 hat die Nummer %2).")
                              .arg(position)
                              .arg(record->number));
        }
        load.records.push_back(std::move(*record));
    }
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

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* why) {
    QSaveFile file(path);
    QString failure;
    if (!file.open(QIODevice::WriteOnly)) {
        failure =
            QCoreApplication::translate("SeriesFile", "Die Datei lässt sich dort nicht anlegen.");
    } else if (file.write(data) != data.size()) {
        failure = QCoreApplication::translate("SeriesFile", "Beim Schreiben trat ein Fehler auf.");
        file.cancelWriting();
    } else if (!file.commit()) {
        failure =
            QCoreApplication::translate("SeriesFile", "Die Datei ließ sich nicht fertigstellen.");
    }
    if (failure.isEmpty())
        return true;
    if (why != nullptr)
        *why = failure + QStringLiteral(" (") + file.errorString() + u')';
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
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Failed(QCoreApplication::translate("SeriesFile", "Beim Lesen trat ein Fehler auf.") +
                      QStringLiteral(" (") + file.errorString() + u')');
    }
    return LoadSeries(data);
}

QString AutosavePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/letzte-messreihe.json");
}

bool SaveAutosave(const JumpRecords& records, QString* why) {
    const QString path = AutosavePath();
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveSeries(path, records, why);
}

SeriesLoad LoadAutosave() {
    const QString path = AutosavePath();
    if (path.isEmpty() || !QFile::exists(path))
        return {};
    return ReadSeries(path);
}

QString OfferedAutosavePath() {
    const QString path = AutosavePath();
    if (path.isEmpty())
        return {};
    return QFileInfo(path).absolutePath() + QStringLiteral("/vorherige-messreihe.json");
}

LastSeries ReadLastSeries(const QString& path) {
    LastSeries last;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return last;
    last.written = file.lastModified();
    SeriesLoad load = ReadSeries(path);
    if (load.Loaded() && load.records.empty())
        load.error = QCoreApplication::translate("SeriesFile", "Die Datei enthält keinen Sprung.");
    if (!load.Loaded()) {
        // Offered, it would only be refused; kept, it would be refused at every start.
        last.problem = load.error;
        QFile::remove(path);
        return last;
    }
    last.records = std::move(load.records);
    return last;
}

bool SetOfferedSeriesAside(const QString& path, const QString& offered, QString* why) {
    QFile file(path);
    if (QFile::exists(offered))
        QFile::remove(offered);
    if (file.rename(offered))
        return true;
    if (why != nullptr)
        *why = file.errorString();
    return false;
}

} // namespace velquor::run
