#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

// The durations of a stored measurement, in milliseconds, by the item index of
// the duration list. The first is 10000, not 7500: the interval's integer
// steps make 7.5 s of it, where 7500 would make 3.75 s.
inline constexpr std::array<std::int32_t, 20> LoggerDurations{
    10000,   15000,   30000,    45000,    60000,    120000,   300000,   600000,   1200000,  1800000,
    2700000, 3600000, 7200000, 10800000, 14400000, 21600000, 28800000, 36000000, 43200000, 86400000};

// The interval of a stored measurement in sixteenths of a second, as the
// device takes it: a high and a low byte, never both 0.
struct TLoggerInterval {
    std::uint8_t High = 0;
    std::uint8_t Low = 1;

    std::uint16_t Count() const { return static_cast<std::uint16_t>(High * 256 + Low); }
    double Seconds() const { return Count() / 16.0; }
    // The whole measurement: 60 intervals.
    double DurationSeconds() const { return Seconds() * 60; }
};

// The interval of the duration at a list index; an index below 0 counts as 0
// and one past the table as its last entry.
TLoggerInterval LoggerIntervalCount(int durationIndex);
// The interval of a duration in milliseconds, by the integer steps of the device's count.
TLoggerInterval LoggerIntervalOf(std::int32_t durationMs);

// The chart's X range for a duration: seconds up to 60 s, minutes up to an
// hour, hours beyond.
struct TLoggerRange {
    double Xmax = 0;
    QString Unit;   // "Sekunden", "Minuten" or "Stunden"
};
TLoggerRange LoggerRange(double durationSeconds);

// "60 Messpunkte, Dauer 7,5 s, Intervall 0,125 s": both numbers in general
// format with the locale's decimal separator.
QString LoggerSummary(const TLoggerInterval& interval, const QLocale& locale = QLocale::system());
