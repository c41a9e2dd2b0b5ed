/*
 * Turns a duration from the list into the interval count the device takes, and that count back
 * into the duration, axis range and summary the user sees. Integer division shortens some
 * durations, so everything shown is derived from the interval and not from the list entry.
 */
#include "LoggerSchedule.h"

#include "LocaleNumbers.h"

#include <algorithm>

namespace {

constexpr double SecondsPerMinute = 60;
constexpr double SecondsPerHour = 3600;

} // namespace

TLoggerInterval LoggerIntervalOf(std::int32_t durationMs)
{
    const std::int32_t seconds = durationMs / 1000;
    // Sixteenths of a second, shared among 60 intervals and rounded down: 10 s gives 160 / 60 = 2,
    // so 0.125 s each and 7.5 s in all. The longest, 86400 s, gives 23040, which is High 90 and
    // Low 0.
    const std::int32_t count = seconds * 16 / 60;
    TLoggerInterval interval;
    interval.High = static_cast<std::uint8_t>((count / 256) % 256);
    interval.Low = static_cast<std::uint8_t>(count % 256);
    // Durations below 4 s round down to 0, so they get the shortest interval instead.
    if (interval.High == 0 && interval.Low == 0)
        interval.Low = 1;
    return interval;
}

TLoggerInterval LoggerIntervalCount(int durationIndex)
{
    const int last = static_cast<int>(LoggerSchedule.size()) - 1;
    return LoggerIntervalOf(LoggerSchedule[static_cast<std::size_t>(std::clamp(durationIndex, 0, last))].DurationMs);
}

// Compares with the duration after rounding, so 7500 finds index 0 while 10000 finds nothing.
std::optional<int> LoggerDurationIndex(std::int64_t durationMs)
{
    for (int index = 0; index < static_cast<int>(LoggerSchedule.size()); ++index) {
        if (LoggerIntervalCount(index).DurationMs() == durationMs)
            return index;
    }
    return std::nullopt;
}

TLoggerRange LoggerRange(double durationSeconds)
{
    TLoggerRange range{durationSeconds, QStringLiteral("Sekunden")};
    // Strictly greater, so 3600 s falls through to the next step and reads 60 minutes, while 7200
    // s becomes 2 hours.
    if (range.Xmax > SecondsPerHour) {
        range.Xmax /= SecondsPerHour;
        range.Unit = QStringLiteral("Stunden");
    }
    if (range.Xmax > SecondsPerMinute) {
        range.Xmax /= SecondsPerMinute;
        // Only a range still in seconds becomes minutes: no duration of the
        // list, 24 hours at most, is divided twice.
        if (range.Unit == QStringLiteral("Sekunden"))
            range.Unit = QStringLiteral("Minuten");
    }
    return range;
}

QString LoggerSummary(const TLoggerInterval& interval, const QLocale& locale)
{
    return QStringLiteral("60 Messpunkte, Dauer ") + FormatGeneral(interval.DurationSeconds(), locale) +
           QStringLiteral(" s, Intervall ") + FormatGeneral(interval.Seconds(), locale) + QStringLiteral(" s");
}
