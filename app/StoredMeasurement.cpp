#include "StoredMeasurement.h"

#include "Channels.h"
#include "LoggerSchedule.h"
#include "comphard.h"

#include <QDateTime>

#include <cstdint>
#include <utility>

TStoredMeasurement::TStoredMeasurement()
{
    measurement_.Samples.resize(LoggerReadings);
    ChooseDuration(0);
}

TStoredMeasurement::~TStoredMeasurement()
{
    if (Running())
        ComStopAwaitingEndByte();
}

void TStoredMeasurement::ChooseDuration(int durationIndex)
{
    measurement_.DurationMs = static_cast<std::int32_t>(LoggerIntervalCount(durationIndex).DurationMs());
    for (std::size_t k = 0; k < measurement_.Samples.size(); ++k)
        measurement_.Samples[k].TimeMs = static_cast<std::uint32_t>(
            LoggerReadingTimeMs(measurement_.DurationMs, static_cast<std::int64_t>(k)));
}

std::string TStoredMeasurement::Start(int durationIndex, TChannel channel)
{
    const TLoggerInterval interval = LoggerIntervalCount(durationIndex);
    DeviceCommand(cmdSleep);
    std::string reset = DeviceReset();
    if (reset != ResetOkText)
        return reset;
    DeviceWriteCell(static_cast<std::uint8_t>(channel), ChannelCell);
    DeviceWriteCell(interval.High, IntervalHighCell);
    DeviceWriteCell(interval.Low, IntervalLowCell);
    ComSendByte(cmdStartLogging);
    ComAwaitEndByte();
    // Already on after a read-out by hand: the end watch keeps its pace.
    if (!timer_.isActive())
        timer_.start();
    return reset;
}

bool TStoredMeasurement::WatchForEnd()
{
    // Any byte at all is the device's end of the measurement, also one that
    // another exchange took in the meantime.
    const bool ended = ComEndByteArrived() || ComReadByte() >= 0;
    if (!ended)
        return false;
    ComStopAwaitingEndByte();
    timer_.stop();
    return true;
}

void TStoredMeasurement::ReadOut(TChannel channel)
{
    for (std::size_t k = 0; k < measurement_.Samples.size(); ++k) {
        const std::int32_t reading = DeviceReadCell(static_cast<std::uint8_t>(FirstReadingCell + k));
        measurement_.Samples[k].Count = channel == chNoise ? KeptNoise(reading) : reading;
    }
    measurement_.Channel = channel;
    measurement_.Ended = QDateTime::currentDateTime();
}

bool TStoredMeasurement::Adopt(TMeasurement measurement)
{
    const bool stored = measurement.Kind == TMeasurementKind::Stored && measurement.Samples.size() == LoggerReadings;
    if (Running() || !stored)
        return false;
    measurement_ = std::move(measurement);
    return true;
}
