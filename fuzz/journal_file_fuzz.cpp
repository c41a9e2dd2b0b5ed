// The journal both ways. Any bytes read: no more records are lost than there
// are lines, and a journal it accepts gives back what it holds: written again
// from its content, it reads back as the same content, nothing lost. A
// journal such as a window writes, built from the same bytes: it reads back
// as itself, and written again gives the same bytes.
#include "Channels.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "JournalFormat.h"
#include "JournalText.h"
#include "KeptCounts.h"
#include "LoggerSchedule.h"
#include "RecorderSchedule.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

void CheckRead(QByteArrayView bytes)
{
    const TJournalReading reading = ReadJournal(bytes);
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))
        + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
    FuzzCheck(reading.Lost <= lines, "no more records lost than there are lines");
    if (!reading.Content)
        return;
    const TJournalReading again = ReadJournal(JournalText(*reading.Content));
    FuzzCheck(again.Content == reading.Content, "an accepted journal written again reads back as itself");
    FuzzCheck(again.Lost == 0, "an accepted journal written again loses nothing");
}

template <typename Table>
const auto& Entry(const Table& table, FuzzInput& input)
{
    return table[input.Byte() % table.size()];
}

// A point in time to the millisecond, at an offset from -12 to +14 hours.
QDateTime TimeOf(FuzzInput& input)
{
    const auto ms = static_cast<qint64>(input.Raw<std::uint32_t>()) * 1000 + input.Raw<std::uint16_t>() % 1000;
    constexpr int QuarterHour = 15 * 60;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, (input.Byte() % 105 - 48) * QuarterHour);
}

// A stored measurement's readings as far as the journal got, a cell without
// reply among them and none after a stop.
void AddStoredSamples(TMeasurement& measurement, FuzzInput& input)
{
    measurement.DurationMs = static_cast<std::int32_t>(
        LoggerIntervalCount(input.Byte() % static_cast<int>(LoggerSchedule.size())).DurationMs());
    if (input.Byte() % 2 == 0)
        measurement.StoppedAfter = input.Byte() % (LoggerReadings + 1);
    const int readings = input.Byte() % (LoggerReadings + 1);
    for (int k = 0; k < readings; ++k) {
        const bool taken = k < static_cast<int>(measurement.StoppedAfter.value_or(LoggerReadings));
        const std::int32_t reply = taken ? input.Raw<std::uint16_t>() % 257 - 1 : -1;
        measurement.Samples.push_back({static_cast<std::uint32_t>(LoggerReadingTimeMs(measurement.DurationMs, k)),
                                       *KeptCount(measurement.Kind, measurement.Channel, reply)});
    }
    measurement.Ended = TimeOf(input);
    // Whose start nobody knows: known by its read-out, which is then its journal's start too.
    measurement.StartUnknown = input.Byte() % 4 == 0;
}

// A recording in parts, each begun anew after the last, within its row's
// duration and capacity (mostly a few samples), about an interval apart, some
// late and some at once.
void AddRecordedSamples(TMeasurement& measurement, FuzzInput& input)
{
    const TRecorderRow& row = Entry(RecorderSchedule, input);
    measurement.DurationMs = row.DurationMs;
    const int parts = 1 + input.Byte() % 3;
    std::uint32_t partStartMs = 0;
    for (int part = 0; part < parts && !input.Empty(); ++part) {
        if (part > 0) {
            partStartMs = measurement.Samples.back().TimeMs + 1 + input.Byte();
            measurement.RestartsMs.push_back(partStartMs);
            // As the recorder keeps it: to the last part's end.
            measurement.DurationMs = static_cast<std::int32_t>(partStartMs) + row.DurationMs;
        }
        const int samples = input.Count(row.Capacity);
        std::uint32_t timeMs = partStartMs;
        for (int k = 0; k < samples && timeMs - partStartMs < static_cast<std::uint32_t>(row.DurationMs); ++k) {
            measurement.Samples.push_back({timeMs, *KeptCount(measurement.Kind, measurement.Channel, input.Byte())});
            timeMs += input.Raw<std::uint32_t>() % static_cast<std::uint32_t>(2 * row.IntervalMs() + 1);
        }
    }
}

void CheckWritten(FuzzInput input)
{
    TJournalContent content;
    TMeasurement& measurement = content.Measurement;
    measurement.Kind = input.Byte() % 2 == 0 ? TMeasurementKind::Stored : TMeasurementKind::Recorded;
    measurement.Channel = Entry(ChannelCodes, input);
    content.Started = TimeOf(input);
    const std::string_view name = input.Text();
    content.Name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (measurement.Kind == TMeasurementKind::Stored)
        AddStoredSamples(measurement, input);
    else
        AddRecordedSamples(measurement, input);
    if (measurement.Kind == TMeasurementKind::Recorded && !measurement.Samples.empty())
        measurement.Ended = content.Started.addMSecs(measurement.Samples.back().TimeMs);
    if (measurement.StartUnknown)
        content.Started = measurement.Ended;
    if (input.Byte() % 2 == 0) {
        const std::string_view path = input.Text();
        QByteArray sha256(32, '\0');
        for (char& byte : sha256)
            byte = static_cast<char>(input.Byte());
        content.Saved = TJournalSave{QStringLiteral("/home/a/") + QString::fromUtf8(path.data(), qsizetype(path.size())),
                                     input.Raw<std::uint16_t>() % (measurement.Samples.size() + 1), sha256};
    }

    // Written again to the same bytes, it would read back as itself again:
    // CheckRead's promise, without reading it twice.
    const QByteArray written = JournalText(content);
    const TJournalReading reading = ReadJournal(written);
    FuzzCheck(reading.Content == content, "a journal as a window writes it reads back as itself");
    FuzzCheck(reading.Lost == 0, "a journal as a window writes it loses nothing");
    FuzzCheck(JournalText(*reading.Content) == written, "a journal as a window writes it is written again the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRead(QByteArrayView(data, static_cast<qsizetype>(size)));
    CheckWritten(FuzzInput(data, size));
    return 0;
}
