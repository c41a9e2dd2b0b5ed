/*
 * Works out whole seconds left and permille gone from two millisecond counts, and writes seconds
 * as clock text.
 */
#include "StoredProgress.h"

#include <algorithm>

std::int64_t TStoredProgress::SecondsLeft() const
{
    const std::int64_t leftMs = std::max<std::int64_t>(DurationMs - ElapsedMs, 0);
    return (leftMs + 999) / 1000;
}

int TStoredProgress::Permille() const
{
    // Also keeps a zero duration from reaching the division below.
    if (DurationMs <= 0 || Overdue())
        return 1000;
    // Multiplied first: ElapsedMs / DurationMs alone would truncate to 0 here.
    return static_cast<int>(std::max<std::int64_t>(ElapsedMs, 0) * 1000 / DurationMs);
}

QString ClockText(std::int64_t seconds)
{
    const auto twoDigits = [](std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const std::int64_t hours = seconds / 3600;
    // 3725 seconds are 62 whole minutes, 2 past the hour.
    const std::int64_t minutes = seconds / 60 % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), twoDigits(seconds % 60));
    return QStringLiteral("%1:%2").arg(minutes).arg(twoDigits(seconds % 60));
}
