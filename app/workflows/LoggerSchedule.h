#pragma once

#include "DeviceProtocol.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A duration of a stored measurement: its text in the duration list, as
// written (LoggerDurationText gives it in the user's language), and its length
// in milliseconds, from which the device's interval is worked out.
struct TLoggerEntry {
    const char* Caption;
    std::int32_t DurationMs;
};

// The duration list, in item order. The first is 10000, not 7500: the
// interval's integer steps make 7.5 s of it, where 7500 would make 3.75 s.
inline constexpr std::array<TLoggerEntry, 20> LoggerSchedule{{
    {QT_TRANSLATE_NOOP("LoggerDurations", "7,5 Sekunden"), 10000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "15 Sekunden"), 15000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "30 Sekunden"), 30000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "45 Sekunden"), 45000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "60 Sekunden"), 60000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  2 Minuten"), 120000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  5 Minuten"), 300000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "10 Minuten"), 600000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "20 Minuten"), 1200000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "30 Minuten"), 1800000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "45 Minuten"), 2700000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "60 Minuten"), 3600000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  2 Stunden"), 7200000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  3 Stunden"), 10800000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  4 Stunden"), 14400000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  6 Stunden"), 21600000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "  8 Stunden"), 28800000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "10 Stunden"), 36000000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "12 Stunden"), 43200000},
    {QT_TRANSLATE_NOOP("LoggerDurations", "24 Stunden"), 86400000},
}};

// The interval of a stored measurement in ticks of the device's clock, as
// the device takes it: a high and a low byte, never both 0.
struct TLoggerInterval {
    std::uint8_t High = 0;
    std::uint8_t Low = 1;

    std::uint16_t Count() const { return static_cast<std::uint16_t>(High * 256 + Low); }
    double Seconds() const { return Count() / double{DeviceTicksPerSecond}; }
    // The whole measurement: all its intervals.
    double DurationSeconds() const { return Seconds() * LoggerIntervals; }
    std::int64_t DurationMs() const { return std::int64_t{Count()} * LoggerIntervals * 1000 / DeviceTicksPerSecond; }

    bool operator==(const TLoggerInterval&) const = default;
};

// When reading k of a stored measurement that lasts durationMs is taken,
// counted from the first: its intervals are equal.
inline std::int64_t LoggerReadingTimeMs(std::int64_t durationMs, std::int64_t k)
{
    return k * durationMs / LoggerIntervals;
}

// The text of a duration in the list, in the user's language.
QString LoggerDurationText(const TLoggerEntry& entry);

// The interval of the duration at a list index; an index below 0 counts as 0
// and one past the table as its last entry.
TLoggerInterval LoggerIntervalCount(int durationIndex);
// The interval of a duration in milliseconds, by the integer steps of the device's count.
TLoggerInterval LoggerIntervalOf(std::int32_t durationMs);
// The list index whose measurement lasts durationMs (all its intervals, 7500
// for "7,5 Sekunden"); none for a duration the list does not offer.
std::optional<int> LoggerDurationIndex(std::int64_t durationMs);

// The chart's X range for a duration: seconds up to 60 s, minutes up to an
// hour, hours beyond.
struct TLoggerRange {
    double Xmax = 0;
    QString Unit;   // "Sekunden", "Minuten" or "Stunden", in the user's language
};
TLoggerRange LoggerRange(double durationSeconds);

// "60 Messpunkte, Dauer 7,5 s, Intervall 0,125 s", in the user's language:
// both numbers in general format with the locale's decimal separator.
QString LoggerSummary(const TLoggerInterval& interval, const QLocale& locale = QLocale::system());
