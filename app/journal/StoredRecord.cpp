/*
 * Turns a started measurement into a small JSON file per port and back. Writing builds the bytes
 * and hands them to SaveWholeFile; loading reads the same path, passes the bytes through
 * ReadStoredRecord's strict checks and deletes a file that fails them. Nothing is kept in memory
 * between calls, so the file is the only state, and both directions must agree on keys, ranges and
 * path.
 */
#include "StoredRecord.h"

#include "Channels.h"
#include "FileWrite.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// Shared by writer and reader: with a key renamed, records already on disk no longer read and are
// deleted at their next load.
constexpr auto PortKey = "port";
constexpr auto DeviceKey = "device";
constexpr auto ChannelKey = "channel";
constexpr auto IntervalKey = "interval";
constexpr auto StartedKey = "started";

// The port numbers a record can be for, as the port menu offers them.
constexpr int FirstRecordPort = 1;
constexpr int LastRecordPort = 99;

QString RecordPath(const QString& journalFolder, int port)
{
    return QDir(StoredRecordFolder(journalFolder)).filePath(QStringLiteral("COM%1.json").arg(port));
}

// A whole number in the JSON value within the bounds; none for anything else.
std::optional<int> WholeNumber(const QJsonValue& value, int lowest, int highest)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Put as a negated range test so that NaN fails too. With bounds 1 and 99, 7.0 passes, while
    // 7.5 and 100 give none. The cast below relies on the value being in range.
    if (!(number >= lowest && number <= highest) || std::trunc(number) != number)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

// Checks nothing itself: a value outside what ReadStoredRecord accepts is written all the same and
// refused when read back.
QByteArray StoredRecordBytes(const TStoredRecord& record)
{
    const QJsonObject object{
        {QLatin1String(PortKey), record.Port},
        {QLatin1String(DeviceKey), record.Device},
        {QLatin1String(ChannelKey), record.Start.Channel},
        {QLatin1String(IntervalKey), record.Start.Interval.Count()},
        {QLatin1String(StartedKey), record.Start.Started.toString(Qt::ISODateWithMs)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<TStoredRecord> ReadStoredRecord(QByteArrayView bytes)
{
    if (bytes.size() > StoredRecordFileBound)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Exactly the five keys: an extra one is refused here, and a missing one whose place another
    // took reads as undefined and fails its type check below.
    if (object.size() != 5)
        return std::nullopt;
    const std::optional<int> port = WholeNumber(object.value(QLatin1String(PortKey)), FirstRecordPort, LastRecordPort);
    const QJsonValue device = object.value(QLatin1String(DeviceKey));
    const std::optional<int> channel = WholeNumber(object.value(QLatin1String(ChannelKey)), 0, 255);
    const std::optional<int> count = WholeNumber(object.value(QLatin1String(IntervalKey)), 1, 0xFFFF);
    const QJsonValue started = object.value(QLatin1String(StartedKey));
    if (!port || !device.isString() || device.toString().isEmpty() || !channel || !ChannelIndex(*channel) || !count
        || !started.isString())
        return std::nullopt;
    // The count split into high and low byte: 300 becomes 1 and 44. The bound 0xFFFF above keeps
    // the high byte within 255.
    const TLoggerInterval interval{static_cast<std::uint8_t>(*count / 256), static_cast<std::uint8_t>(*count % 256)};
    // Only what a start of this program makes: a duration of the list, a time with its offset.
    // Written with an offset from UTC, or "Z" where the offset is 0: a time of no zone is none.
    QDateTime at = QDateTime::fromString(started.toString(), Qt::ISODateWithMs);
    if (!LoggerDurationIndex(interval.DurationMs()) || !at.isValid()
        || (at.timeSpec() != Qt::OffsetFromUTC && at.timeSpec() != Qt::UTC))
        return std::nullopt;
    at.setOffsetFromUtc(at.offsetFromUtc());
    return TStoredRecord{*port, device.toString(), TStoredStart{*channel, interval, at}};
}

QString StoredRecordFolder(const QString& journalFolder)
{
    return QDir(journalFolder).filePath(QStringLiteral("stored"));
}

bool WriteStoredRecord(const QString& journalFolder, const TStoredRecord& record, QString* whyNot)
{
    const QString folder = StoredRecordFolder(journalFolder);
    // Holds the reason for a failure; empty means the record was written.
    std::optional<QString> failed;
    if (!QDir().mkpath(folder))
        failed = FileErrorText(errno, QString::fromLocal8Bit(std::strerror(errno)));
    else
        failed = SaveWholeFile(RecordPath(journalFolder, record.Port), StoredRecordBytes(record));
    // On success whyNot is left as the caller passed it.
    if (failed && whyNot)
        *whyNot = *failed;
    return !failed;
}

std::optional<TStoredRecord> LoadStoredRecord(const QString& journalFolder, int port)
{
    QFile file(RecordPath(journalFolder, port));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the bound is enough to have an oversized file refused, rather than judged by
    // its first 4096 bytes.
    const std::optional<TStoredRecord> record = ReadStoredRecord(file.read(StoredRecordFileBound + 1));
    // Damaged, or another port's under this one's name: no record to keep.
    if (!record || record->Port != port) {
        // Only a file that could be opened gets this far; one that cannot be opened stays where it
        // is.
        file.remove();
        return std::nullopt;
    }
    return record;
}

void RemoveStoredRecord(const QString& journalFolder, int port)
{
    QFile::remove(RecordPath(journalFolder, port));
}
