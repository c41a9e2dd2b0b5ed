// The measurement file both ways. Any bytes read: a refusal names a line of
// the input and says why, and a file it accepts is a measurement that saves
// back to the same bytes in the form it was found in. A measurement such as a
// workflow makes, built from the same bytes and saved in either decimal sign
// and either language, a recording with restarts among them: it reads back
// as itself, in that form, and saves back to the same bytes.
#include "Channels.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "LoggerSchedule.h"
#include "MeasurementCsv.h"
#include "RecorderSchedule.h"

#include <QByteArrayView>
#include <QDateTime>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What it accepted, if anything.
std::optional<TCsvMeasurement> CheckRead(QByteArrayView bytes)
{
    auto read = ReadMeasurementCsv(bytes);
    if (const auto* fault = std::get_if<TCsvFault>(&read)) {
        // One past the last line is where a file that ends too soon is at fault.
        const auto lastLine = std::count(bytes.begin(), bytes.end(), '\n') + 1;
        const bool wholeFile = fault->Line == 0 && bytes.size() > MaxMeasurementCsvSize;
        FuzzCheck(wholeFile || (fault->Line >= 1 && fault->Line <= lastLine), "a refusal names a line of the input");
        FuzzCheck(!fault->Reason.isEmpty(), "a refusal says why");
        return std::nullopt;
    }
    auto& accepted = std::get<TCsvMeasurement>(read);
    FuzzCheck(accepted.Measurement.Measured(), "an accepted file holds a measurement");
    FuzzCheck(MeasurementCsv(accepted.Measurement, accepted.Form) == bytes,
              "an accepted file saves back to the same bytes");
    return std::move(accepted);
}

template <typename Table>
const auto& Entry(const Table& table, FuzzInput& input)
{
    return table[input.Byte() % table.size()];
}

// A stored measurement's readings, one for each cell, a cell without reply among them.
void AddStoredSamples(TMeasurement& measurement, FuzzInput& input)
{
    measurement.DurationMs = static_cast<std::int32_t>(
        LoggerIntervalCount(input.Byte() % static_cast<int>(LoggerSchedule.size())).DurationMs());
    for (int k = 0; k < LoggerReadings; ++k) {
        const std::int32_t reply = input.Raw<std::uint16_t>() % 257 - 1;
        measurement.Samples.push_back({static_cast<std::uint32_t>(LoggerReadingTimeMs(measurement.DurationMs, k)),
                                       *KeptCount(measurement.Kind, measurement.Channel, reply)});
    }
}

// A recording's replies from time 0 on, about an interval apart, some late and
// some at once, up to its capacity or its end (mostly a few); sometimes it
// begins anew at its end, up to three times, each part a while after the last
// reply.
void AddRecordedSamples(TMeasurement& measurement, FuzzInput& input)
{
    const TRecorderRow& row = Entry(RecorderSchedule, input);
    const auto rowMs = static_cast<std::uint32_t>(row.DurationMs);
    const int restarts = std::max(0, input.Byte() % 8 - 4);
    std::uint32_t partStartMs = 0;
    for (int part = 0; part <= restarts; ++part) {
        if (part > 0) {
            partStartMs = measurement.Samples.back().TimeMs + 1 + input.Raw<std::uint32_t>() % rowMs;
            measurement.RestartsMs.push_back(partStartMs);
        }
        const int samples = input.Count(row.Capacity);
        std::uint32_t timeMs = partStartMs;
        for (int k = 0; k < samples && timeMs - partStartMs < rowMs; ++k) {
            measurement.Samples.push_back({timeMs, *KeptCount(measurement.Kind, measurement.Channel, input.Byte())});
            timeMs += input.Raw<std::uint32_t>() % static_cast<std::uint32_t>(2 * row.IntervalMs() + 1);
        }
    }
    measurement.DurationMs = static_cast<std::int32_t>(partStartMs + rowMs);
}

// Ended to the second: in the local zone, as a workflow keeps it, or at an
// offset from -12 to +14 hours, as a file opened from another zone gives it.
QDateTime EndedTime(FuzzInput& input)
{
    const auto secs = static_cast<qint64>(input.Raw<std::uint32_t>());
    const std::uint8_t zone = input.Byte();
    if (zone % 2 == 0)
        return QDateTime::fromSecsSinceEpoch(secs);
    constexpr int QuarterHour = 15 * 60;
    return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, (zone / 2 % 105 - 48) * QuarterHour);
}

void CheckWritten(FuzzInput input)
{
    TMeasurement measurement;
    measurement.Kind = input.Byte() % 2 == 0 ? TMeasurementKind::Stored : TMeasurementKind::Recorded;
    measurement.Channel = Entry(ChannelCodes, input);
    if (measurement.Kind == TMeasurementKind::Stored)
        AddStoredSamples(measurement, input);
    else
        AddRecordedSamples(measurement, input);
    measurement.Ended = EndedTime(input);
    const std::uint8_t choice = input.Byte();
    // A stored measurement whose start nobody knows: its file tells no end.
    if (measurement.Kind == TMeasurementKind::Stored && choice & 4) {
        measurement.StartUnknown = true;
        measurement.Ended = QDateTime();
    }
    const TCsvForm form{choice & 1 ? TDecimalSign::Comma : TDecimalSign::Point,
                        choice & 2 ? TCsvLanguage::English : TCsvLanguage::German};

    const auto accepted = CheckRead(MeasurementCsv(measurement, form.Sign, form.Language));
    FuzzCheck(accepted.has_value(), "a measurement as a workflow makes it is read back");
    FuzzCheck(accepted->Measurement == measurement, "it reads back as itself");
    FuzzCheck(accepted->Form == form, "it reads back in the form it was written in");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckRead(QByteArrayView(data, static_cast<qsizetype>(size)));
    CheckWritten(FuzzInput(data, size));
    return 0;
}
