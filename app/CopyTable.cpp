/*
 * Builds a table as one string by appending a formatted line per reading; no readings give an
 * empty string, which the copy command takes as nothing to copy.
 */
#include "CopyTable.h"

#include "LocaleNumbers.h"

namespace {

QString TableLine(double seconds, double value, const QLocale& locale)
{
    return FormatFixed(seconds, 2, 0, locale) + u'\t' + FormatFixed(value, 2, 0, locale) + QStringLiteral("\r\n");
}

} // namespace

QString RecorderTable(std::span<const QPointF> points, const QLocale& locale)
{
    QString table;
    for (const QPointF& point : points)
        table += TableLine(point.x(), point.y(), locale);
    return table;
}

QString LoggerTable(std::span<const std::int32_t> readings, double intervalSeconds, const QLocale& locale)
{
    QString table;
    double seconds = 0;
    for (const std::int32_t reading : readings) {
        table += TableLine(seconds, reading, locale);
        // The running sum stays exact for intervals in sixteenths of a second, such as 0.125,
        // which a double holds without rounding.
        seconds += intervalSeconds;
    }
    return table;
}
