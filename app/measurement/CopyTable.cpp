#include "CopyTable.h"

#include "LocaleNumbers.h"
#include "SamplePoint.h"

QString MeasurementTable(const TMeasurement& measurement, bool units, const QLocale& locale)
{
    QString table;
    for (const TSample& sample : measurement.Samples) {
        const QPointF point = SamplePoint(sample, measurement.Channel, units);
        table += FormatFixed(point.x(), 2, 0, locale) + u'\t' + FormatFixed(point.y(), 2, 0, locale) +
                 QStringLiteral("\r\n");
    }
    return table;
}
