/*
 * Writes a measurement as CSV text, one function per kind of line. Each of them passes its texts
 * through one joining helper, which quotes fields, adds the line end and encodes to UTF-8. Numbers
 * are formatted in one of two fixed locales picked by the decimal sign, so the same measurement
 * and sign do not depend on the system's settings.
 */
#include "MeasurementCsvLines.h"

#include "LocaleNumbers.h"

#include <QStringList>

#include <initializer_list>

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A channel without an index has no header of its own and gets its number, as in the channel line.
QString ValueHeader(TChannel channel)
{
    const auto index = ChannelIndex(channel);
    return index ? Text(MeasurementCsvTexts.ValueHeaders[static_cast<std::size_t>(*index)])
                 : MeasurementChannelText(channel);
}

// With the comma as decimal sign, 21,563 holds the separator and is written as "21,563" in quotes,
// which keeps it one field.
QString CsvField(QString text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    // Inner quotes are doubled before the outer ones are added, which would otherwise be doubled
    // too.
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QByteArray CsvLine(std::initializer_list<QString> fields)
{
    QStringList line;
    for (const QString& field : fields)
        line.append(CsvField(field));
    return (line.join(u',') + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

// Returns a reference to a static, built on first use and valid for the rest of the run.
const QLocale& CsvNumberLocale(TDecimalSign sign)
{
    static const QLocale point = QLocale::c();
    static const QLocale comma(QLocale::German);
    return sign == TDecimalSign::Comma ? comma : point;
}

// Three decimals keep every millisecond: 1234 becomes 1.234, or 1,234 with the comma.
QString CsvTimeText(std::int64_t ms, TDecimalSign sign)
{
    return FormatFixed(static_cast<double>(ms) / 1000.0, 3, 0, CsvNumberLocale(sign));
}

// No reply, no value.
QString CsvValueText(TChannel channel, std::int32_t count, TDecimalSign sign)
{
    // A negative count leaves the field empty but keeps its separator, so a row with count -1 at
    // time 0 reads 0.000,-1, and still has three fields.
    return count < 0 ? QString() : FormatFixed(ReadingValue(channel, count), 3, 0, CsvNumberLocale(sign));
}

// General format drops needless zeros: 10000 ms gives 10 and 7500 ms gives 7.5.
QString CsvDurationText(std::int32_t durationMs, TDecimalSign sign)
{
    return FormatGeneral(durationMs / 1000.0, CsvNumberLocale(sign));
}

QByteArray CsvTitleLine()
{
    return CsvLine({Text(MeasurementCsvTexts.Title)});
}

QByteArray CsvKindLine(TMeasurementKind kind)
{
    return CsvLine({Text(MeasurementCsvTexts.KindLabel), MeasurementKindText(kind)});
}

QByteArray CsvChannelLine(TChannel channel)
{
    return CsvLine({Text(MeasurementCsvTexts.ChannelLabel), MeasurementChannelText(channel)});
}

QByteArray CsvDurationLine(std::int32_t durationMs, TDecimalSign sign)
{
    return CsvLine({Text(MeasurementCsvTexts.DurationLabel), CsvDurationText(durationMs, sign)});
}

QByteArray CsvEndedLine(const QDateTime& ended)
{
    // The C locale keeps the digits of the date the same whatever the system's language.
    return CsvLine(
        {Text(MeasurementCsvTexts.EndedLabel), QLocale::c().toString(ended, MeasurementCsvEndedFormat)});
}

QByteArray CsvHeaderLine(TChannel channel)
{
    return CsvLine(
        {Text(MeasurementCsvTexts.TimeHeader), Text(MeasurementCsvTexts.CountHeader), ValueHeader(channel)});
}

QByteArray CsvRowLine(TChannel channel, const TSample& sample, TDecimalSign sign)
{
    return CsvLine({CsvTimeText(sample.TimeMs, sign), QString::number(sample.Count),
                    CsvValueText(channel, sample.Count, sign)});
}

TDecimalSign DecimalSignOf(const QLocale& locale)
{
    // Any separator other than a comma is written as a point, since the file knows just these two
    // signs.
    return locale.decimalPoint() == u',' ? TDecimalSign::Comma : TDecimalSign::Point;
}

QString MeasurementKindText(TMeasurementKind kind)
{
    return Text(MeasurementCsvTexts.KindNames[kind == TMeasurementKind::Stored ? 0 : 1]);
}

// A code outside the channels, which the program does not measure, by its number.
QString MeasurementChannelText(TChannel channel)
{
    const auto index = ChannelIndex(channel);
    return index ? Text(ChannelNames[static_cast<std::size_t>(*index)]) : QString::number(channel);
}

// Six head lines come first, in this fixed order, then the samples in the order they are held;
// without samples the file ends after the column heads.
QByteArray MeasurementCsv(const TMeasurement& measurement, TDecimalSign sign)
{
    QByteArray csv = CsvTitleLine() + CsvKindLine(measurement.Kind) + CsvChannelLine(measurement.Channel)
        + CsvDurationLine(measurement.DurationMs, sign) + CsvEndedLine(measurement.Ended)
        + CsvHeaderLine(measurement.Channel);
    for (const TSample& sample : measurement.Samples)
        csv += CsvRowLine(measurement.Channel, sample, sign);
    return csv;
}
