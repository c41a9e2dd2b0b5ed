/*
 * Turns logger durations into the two-byte interval count, and back into a list index, an axis
 * range and texts. Units stay untranslated constants until a function returns them, so each call
 * uses the translation then installed.
 */
#include "LoggerSchedule.h"

#include "LocaleNumbers.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context of the logger's texts in the catalogue.
struct LoggerDurations {
    Q_DECLARE_TR_FUNCTIONS(LoggerDurations)
};

constexpr double SecondsPerMinute = 60;
constexpr double SecondsPerHour = 3600;

const char* const SecondsUnit = QT_TRANSLATE_NOOP("LoggerDurations", "Sekunden");
const char* const MinutesUnit = QT_TRANSLATE_NOOP("LoggerDurations", "Minuten");
const char* const HoursUnit = QT_TRANSLATE_NOOP("LoggerDurations", "Stunden");

} // namespace

QString LoggerDurationText(const TLoggerEntry& entry)
{
    return LoggerDurations::tr(entry.Caption);
}

TLoggerInterval LoggerIntervalOf(std::int32_t durationMs)
{
    const std::int32_t seconds = durationMs / 1000;
    // Both divisions drop their remainder, so the interval may cover less than the duration asked
    // for.
    const std::int32_t count = seconds * DeviceTicksPerSecond / LoggerIntervals;
    TLoggerInterval interval;
    // High byte first: a count of 300 gives High 1 and Low 44.
    interval.High = static_cast<std::uint8_t>((count / 256) % 256);
    interval.Low = static_cast<std::uint8_t>(count % 256);
    // A count of 0 becomes 1, so the interval is never zero.
    if (interval.High == 0 && interval.Low == 0)
        interval.Low = 1;
    return interval;
}

TLoggerInterval LoggerIntervalCount(int durationIndex)
{
    // Indexes outside the list take its nearest end: -1 gives the first entry.
    const int last = static_cast<int>(LoggerSchedule.size()) - 1;
    return LoggerIntervalOf(LoggerSchedule[static_cast<std::size_t>(std::clamp(durationIndex, 0, last))].DurationMs);
}

std::optional<int> LoggerDurationIndex(std::int64_t durationMs)
{
    for (int index = 0; index < static_cast<int>(LoggerSchedule.size()); ++index) {
        // Compares with the duration the rounded interval really yields, not the list's own; the
        // first match wins.
        if (LoggerIntervalCount(index).DurationMs() == durationMs)
            return index;
    }
    return std::nullopt;
}

TLoggerRange LoggerRange(double durationSeconds)
{
    double xmax = durationSeconds;
    const char* unit = SecondsUnit;
    // Strictly greater: 3600 s falls through to become 60 minutes, while 7200 s becomes 2 hours.
    if (xmax > SecondsPerHour) {
        xmax /= SecondsPerHour;
        unit = HoursUnit;
    }
    if (xmax > SecondsPerMinute) {
        xmax /= SecondsPerMinute;
        // Only a range still in seconds becomes minutes: no duration of the
        // list, 24 hours at most, is divided twice.
        if (unit == SecondsUnit)
            unit = MinutesUnit;
    }
    return {xmax, LoggerDurations::tr(unit)};
}

QString LoggerSummary(const TLoggerInterval& interval, const QLocale& locale)
{
    return LoggerDurations::tr("60 Messpunkte, Dauer %1 s, Intervall %2 s")
        .arg(FormatGeneral(interval.DurationSeconds(), locale), FormatGeneral(interval.Seconds(), locale));
}
