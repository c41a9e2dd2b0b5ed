// The record of a stored measurement both ways. Any bytes read: a record it
// accepts is one a start of this program makes, and writes back to bytes that
// read as the same record. A record such as a start makes, built from the same
// bytes, reads back as itself.
#include "Channels.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "LoggerSchedule.h"
#include "StoredRecord.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace {

void CheckRead(QByteArrayView bytes)
{
    const std::optional<TStoredRecord> record = ReadStoredRecord(bytes);
    if (!record)
        return;
    FuzzCheck(ChannelIndex(record->Start.Channel).has_value(), "an accepted record names a channel of the list");
    FuzzCheck(LoggerDurationIndex(record->Start.Interval.DurationMs()).has_value(),
              "an accepted record lasts a duration of the list");
    FuzzCheck(record->Start.Started.isValid() && !record->Device.isEmpty(), "an accepted record is whole");
    FuzzCheck(ReadStoredRecord(StoredRecordBytes(*record)) == record, "an accepted record writes back as itself");
}

void CheckMade(FuzzInput& input)
{
    const std::string_view device = input.Text();
    TStoredRecord record;
    record.Port = 1 + input.Byte() % 99;
    record.Device = QString::fromUtf8(device.data(), static_cast<qsizetype>(device.size()));
    record.Start.Channel = ChannelCodes[input.Byte() % ChannelCodes.size()];
    record.Start.Interval = LoggerIntervalCount(input.Byte() % static_cast<int>(LoggerSchedule.size()));
    // Any moment of a century, at any offset a zone has.
    const qint64 ms = input.Raw<std::uint32_t>() * qint64{1000} % (qint64{100} * 365 * 86400 * 1000);
    const int offset = (input.Raw<std::int16_t>() % (14 * 60)) * 60;
    record.Start.Started =
        QDateTime::fromMSecsSinceEpoch(qint64{1700000000000} + ms, Qt::OffsetFromUTC, offset);
    const std::optional<TStoredRecord> read = ReadStoredRecord(StoredRecordBytes(record));
    // A device text that is no UTF-8 or is empty makes no record of a start.
    if (record.Device.isEmpty())
        return;
    FuzzCheck(read == record, "a record as a start makes it reads back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRead(QByteArrayView(data, static_cast<qsizetype>(size)));
    FuzzInput input(data, size);
    CheckMade(input);
    return 0;
}
