/*
 * Builds the table as one string, from reading numbers for a foreign measurement and from
 * SamplePoint's coordinates otherwise.
 */
#include "CopyTable.h"

#include "LocaleNumbers.h"
#include "SamplePoint.h"

QString MeasurementTable(const TMeasurement& measurement, bool units, const QLocale& locale)
{
    QString table;
    // Counts of no known channel by their number, counted from 1, as they are.
    if (measurement.Foreign) {
        // A first reading of 118 gives 1, a tab and 118.
        for (std::size_t k = 0; k < measurement.Samples.size(); ++k)
            table += QString::number(k + 1) + u'\t' + QString::number(measurement.Samples[k].Count)
                   + QStringLiteral("\r\n");
        // Returns before SamplePoint, because a foreign measurement has no known channel or times.
        return table;
    }
    for (const TSample& sample : measurement.Samples) {
        const QPointF point = SamplePoint(sample, measurement.Channel, units);
        table += FormatFixed(point.x(), 2, 0, locale) + u'\t' + FormatFixed(point.y(), 2, 0, locale) +
                 QStringLiteral("\r\n");
    }
    return table;
}
