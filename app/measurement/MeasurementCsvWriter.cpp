/*
 * Turns a measurement into CSV bytes: lines for title, kind, channel, restarts, duration and end,
 * then a header and one row per sample. MeasurementCsv sets that order and calls one line builder
 * after another; each builder makes strings of its values and hands them to CsvLine, which quotes,
 * joins and encodes them. The language picks the table of labels and the decimal sign picks the
 * number locale, independently of each other. No line depends on one built before it, so a builder
 * can also be called by itself.
 */
#include "MeasurementCsvLines.h"

#include "LocaleNumbers.h"

#include <QStringList>

#include <cstdlib>
#include <numeric>

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The text a table of the channels in list order holds for a channel; a code
// outside them by its number.
template <typename Table>
QString ChannelEntry(const Table& table, TChannel channel)
{
    const auto index = ChannelIndex(channel);
    return index ? Text(table[static_cast<std::size_t>(*index)]) : QString::number(channel);
}

QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// "+01:00", "-05:00", "+05:45"; seconds only where a zone's offset of old has them.
QString OffsetText(int offsetSeconds)
{
    // The sign is split off first, because division and remainder of a negative number would put a
    // minus into each part. For -19800 the parts come from 19800: 5 hours and 330 % 60 = 30
    // minutes, giving "-05:30".
    const int seconds = std::abs(offsetSeconds);
    QString text = (offsetSeconds < 0 ? u'-' : u'+') + TwoDigits(seconds / 3600) + u':' + TwoDigits(seconds / 60 % 60);
    if (seconds % 60 != 0)
        text += u':' + TwoDigits(seconds % 60);
    return text;
}

// Quotes a field only if it holds a comma or a quote, and doubles the quotes inside. This is what
// lets a decimal comma share the file with the comma as separator: 1,234 is written as "1,234" in
// quotes.
QString CsvField(QString text)
{
    if (!text.contains(u',') && !text.contains(u'"'))
        return text;
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// Built in one string: a file has a line per sample, and the reader makes
// each line again to hold the input to it.
QByteArray CsvLine(const QStringList& fields)
{
    // The extra fields.size() + 1 is one comma fewer than there are fields, plus two for CR LF:
    // three fields need 2 + 2 = 4.
    QString line;
    // Room for the fields, their commas and CR LF; only quotes make it grow.
    line.reserve(std::accumulate(fields.begin(), fields.end(), fields.size() + 1,
                                 [](qsizetype room, const QString& field) { return room + field.size(); }));
    // Empty for the first field and a comma from then on, so no line starts or ends with a stray
    // separator.
    QStringView separator;
    for (const QString& field : fields) {
        line += separator;
        line += CsvField(field);
        separator = u",";
    }
    line += u"\r\n";
    return line.toUtf8();
}

} // namespace

const TMeasurementCsvTexts& CsvTexts(TCsvLanguage language)
{
    return language == TCsvLanguage::English ? EnglishCsvTexts : GermanCsvTexts;
}

// Both locales are built once and live until the program ends, so the returned reference stays
// valid and rows don't construct a locale each time.
const QLocale& CsvNumberLocale(TDecimalSign sign)
{
    static const QLocale point = QLocale::c();
    static const QLocale comma(QLocale::German);
    return sign == TDecimalSign::Comma ? comma : point;
}

QString CsvTimeText(std::int64_t ms, TDecimalSign sign)
{
    return FormatFixed(static_cast<double>(ms) / 1000.0, 3, 0, CsvNumberLocale(sign));
}

// No reply, no value.
QString CsvValueText(TChannel channel, std::int32_t count, TDecimalSign sign)
{
    // A negative count leaves the value empty, while CsvRowLine still writes the count itself, so
    // the row keeps its three fields.
    return count < 0 ? QString() : FormatFixed(ReadingValue(channel, count), 3, 0, CsvNumberLocale(sign));
}

QString CsvDurationText(std::int32_t durationMs, TDecimalSign sign)
{
    return FormatGeneral(durationMs / 1000.0, CsvNumberLocale(sign));
}

QByteArray CsvTitleLine()
{
    return CsvLine({Text(MeasurementCsvTitle)});
}

QByteArray CsvKindLine(const TMeasurementCsvTexts& texts, TMeasurementKind kind)
{
    return CsvLine({Text(texts.KindLabel), CsvKindText(texts, kind)});
}

QByteArray CsvChannelLine(const TMeasurementCsvTexts& texts, TChannel channel)
{
    return CsvLine({Text(texts.ChannelLabel), CsvChannelText(texts, channel)});
}

// One field per restart follows the label, so the line's length varies. An empty list would give
// the label alone; MeasurementCsv leaves the line out then.
QByteArray CsvRestartsLine(const TMeasurementCsvTexts& texts, const std::vector<std::uint32_t>& restartsMs,
                           TDecimalSign sign)
{
    QStringList fields{Text(texts.RestartsLabel)};
    for (const std::uint32_t restartMs : restartsMs)
        fields.append(CsvTimeText(restartMs, sign));
    return CsvLine(fields);
}

QByteArray CsvDurationLine(const TMeasurementCsvTexts& texts, std::int32_t durationMs, TDecimalSign sign)
{
    return CsvLine({Text(texts.DurationLabel), CsvDurationText(durationMs, sign)});
}

QByteArray CsvEndedLine(const TMeasurementCsvTexts& texts, const QDateTime& ended, bool withOffset)
{
    // Date and time are those of the QDateTime's own zone, and the offset added below is the one
    // in force at that moment, so the two belong together.
    QString when = ended.date().toString(CsvDateFormat) + u' ' + ended.time().toString(CsvTimeFormat);
    if (withOffset)
        when += OffsetText(ended.offsetFromUtc());
    return CsvLine({Text(texts.EndedLabel), when});
}

QByteArray CsvHeaderLine(const TMeasurementCsvTexts& texts, TChannel channel)
{
    return CsvLine({Text(texts.TimeHeader), Text(texts.CountHeader), ChannelEntry(texts.ValueHeaders, channel)});
}

QByteArray CsvRowLine(TChannel channel, const TSample& sample, TDecimalSign sign)
{
    return CsvLine({CsvTimeText(sample.TimeMs, sign), QString::number(sample.Count),
                    CsvValueText(channel, sample.Count, sign)});
}

QString CsvKindText(const TMeasurementCsvTexts& texts, TMeasurementKind kind)
{
    return Text(texts.KindNames[kind == TMeasurementKind::Stored ? 0 : 1]);
}

QString CsvChannelText(const TMeasurementCsvTexts& texts, TChannel channel)
{
    return ChannelEntry(texts.ChannelNames, channel);
}

// Any decimal point other than a comma counts as Point, since the file knows just these two signs.
TDecimalSign DecimalSignOf(const QLocale& locale)
{
    return locale.decimalPoint() == u',' ? TDecimalSign::Comma : TDecimalSign::Point;
}

QByteArray MeasurementCsv(const TMeasurement& measurement, TDecimalSign sign, TCsvLanguage language)
{
    return MeasurementCsv(measurement, TCsvForm{sign, language});
}

QByteArray MeasurementCsv(const TMeasurement& measurement, const TCsvForm& form)
{
    const TMeasurementCsvTexts& texts = CsvTexts(form.Language);
    // The byte order mark has to precede the title, as it only counts as one at the very start.
    QByteArray csv = form.ByteOrderMark ? CsvByteOrderMark.toByteArray() : QByteArray();
    csv += CsvTitleLine() + CsvKindLine(texts, measurement.Kind) + CsvChannelLine(texts, measurement.Channel);
    if (!measurement.RestartsMs.empty())
        csv += CsvRestartsLine(texts, measurement.RestartsMs, form.Sign);
    csv += CsvDurationLine(texts, measurement.DurationMs, form.Sign);
    if (!measurement.StartUnknown)
        csv += CsvEndedLine(texts, measurement.Ended, form.EndedOffset);
    csv += CsvHeaderLine(texts, measurement.Channel);
    for (const TSample& sample : measurement.Samples)
        csv += CsvRowLine(measurement.Channel, sample, form.Sign);
    return csv;
}
