#include "MeasurementCsvLines.h"

#include "LocaleNumbers.h"
#include "LoggerSchedule.h"
#include "RecorderSchedule.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The context of the reasons' texts in the catalogue.
struct MeasurementCsvReader {
    Q_DECLARE_TR_FUNCTIONS(MeasurementCsvReader)
};

// The lines before the first sample, the restarts' line not counted.
constexpr int HeadLines = 6;
// The line of the restarts, if any, comes before the duration's.
constexpr int RestartsLine = 4;
constexpr int EndedLine = 5;
// Input quoted in a reason is cut to this many characters.
constexpr qsizetype QuotedLength = 60;

// A duration of a kind's list and the most samples it holds: the whole
// measurement's or, in a recording with restarts, each part's.
struct TDurationEntry {
    std::int32_t DurationMs;
    int Rows;
};

std::vector<TDurationEntry> DurationEntries(TMeasurementKind kind)
{
    std::vector<TDurationEntry> entries;
    if (kind == TMeasurementKind::Stored) {
        // A stored measurement lasts LoggerIntervals whole intervals, 7.5 s for "7,5 Sekunden".
        for (int index = 0; index < std::ssize(LoggerSchedule); ++index)
            entries.push_back({static_cast<std::int32_t>(LoggerIntervalCount(index).DurationMs()), LoggerReadings});
    } else {
        for (const TRecorderRow& row : RecorderSchedule)
            entries.push_back({row.DurationMs, row.Capacity});
    }
    return entries;
}

// Input text in a reason, cut short.
QString Cut(const QString& text)
{
    return text.size() > QuotedLength ? text.first(QuotedLength) + u'…' : text;
}

QString ExpectedFound(const char* expected, const QString& found)
{
    return MeasurementCsvReader::tr("erwartet „%1“, gefunden „%2“").arg(QString::fromUtf8(expected), Cut(found));
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The local zone's offset from UTC at an instant.
int LocalOffsetAt(qint64 secsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secsSinceEpoch).offsetFromUtc();
}

// The local zone's offset for a date and time there: where the clocks pass
// it twice, the first; where they skip it, the one from before the skip, as
// if they had not been put forward yet.
int LocalOffsetOf(QDate date, QTime time)
{
    constexpr qint64 Day = 24 * 3600;
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const int before = LocalOffsetAt(wall - Day);
    for (const int offset : {before, LocalOffsetAt(wall + Day)}) {
        if (LocalOffsetAt(wall - offset) == offset)
            return offset;
    }
    return before;
}

// Whether a line's first field is this label, as it is written.
bool HasLabel(const QString& text, const char* label)
{
    const QString written = QString::fromUtf8(label);
    return text == written || text.startsWith(written + u',');
}

bool AreAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// "+01:00", or "+00:53:28" for a zone's offset of old, in seconds.
std::optional<int> OffsetSeconds(QStringView text)
{
    if ((text.size() != 6 && text.size() != 9) || (text[0] != u'+' && text[0] != u'-'))
        return std::nullopt;
    int seconds = 0;
    int unit = 3600;
    for (qsizetype at = 1; at < text.size(); at += 3, unit /= 60) {
        const QStringView digits = text.sliced(at, 2);
        if (!AreAsciiDigits(digits) || (at + 2 < text.size() && text[at + 2] != u':'))
            return std::nullopt;
        seconds += digits.toInt() * unit;
    }
    return text[0] == u'-' ? -seconds : seconds;
}

// The end as a file gives it: its date and time, and their offset or, in the
// first files, none. Its date and time stay as written.
struct TEnded {
    QDateTime At;
    bool WithOffset = false;
};

std::optional<TEnded> EndedAt(QStringView when)
{
    const qsizetype timeAt = QStringView(CsvDateFormat).size() + 1;
    const qsizetype offsetAt = timeAt + QStringView(CsvTimeFormat).size();
    if (when.size() < offsetAt || when[timeAt - 1] != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(when.first(timeAt - 1), CsvDateFormat);
    const QTime time = QTime::fromString(when.sliced(timeAt, offsetAt - timeAt), CsvTimeFormat);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const bool withOffset = when.size() > offsetAt;
    const std::optional<int> offset = withOffset ? OffsetSeconds(when.sliced(offsetAt)) : LocalOffsetOf(date, time);
    if (!offset)
        return std::nullopt;
    const QDateTime at(date, time, Qt::OffsetFromUTC, *offset);
    if (!at.isValid())
        return std::nullopt;
    return TEnded{at, withOffset};
}

// Any finite number in either decimal sign, however written.
bool IsNumber(QString text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.replace(u',', u'.'), &ok);
    return ok && std::isfinite(value);
}

// Takes the input apart line by line and holds every line to the line the
// writer makes of what it read so far, so that what it accepts writes back
// unchanged. Each step returns false with the reason kept for the fault.
class TCsvParser {
public:
    std::variant<TCsvMeasurement, TCsvFault> Parse(QByteArrayView bytes);

private:
    bool TakeLine(QByteArrayView line);
    // Which line of a head with every line the line read is: the restarts'
    // line comes only in some recordings, the end's not in every stored measurement.
    int HeadLine() const
    {
        return line_ - (measurement_.RestartsMs.empty() ? 0 : 1) + (measurement_.StartUnknown ? 1 : 0);
    }
    bool Title(QByteArrayView line, const QString& text);
    bool Kind(QByteArrayView line, const QString& text);
    bool Channel(QByteArrayView line, const QString& text);
    bool Restarts(QByteArrayView line, const QString& text);
    bool Duration(QByteArrayView line, const QString& text);
    bool Ended(QByteArrayView line, const QString& text);
    bool Row(QByteArrayView line, const QString& text);
    bool Seconds(const QString& field, std::int64_t& ms);
    bool Time(const QString& field, std::uint32_t& timeMs);
    bool InPart(std::uint32_t timeMs);
    bool MissedRestart();
    bool Count(const QString& field, std::int32_t& count);
    bool Value(const QString& field, std::int32_t count);
    bool Complete();

    bool Fields(const QString& text, qsizetype count, QStringList& fields);
    bool Fields(const QString& text, qsizetype least, qsizetype most, QStringList& fields);
    bool Labelled(const QString& text, const char* label, QString& value);
    bool TakeSign(const QString& number);
    bool WrittenAs(QByteArrayView line, const QByteArray& written);
    bool Refuse(const QString& reason);

    TMeasurement measurement_;
    TCsvForm form_;
    // The language's texts, from the second line on.
    const TMeasurementCsvTexts* texts_ = nullptr;
    // Until a number with a decimal sign comes, the file's sign is open.
    std::optional<TDecimalSign> sign_;
    int signLine_ = 0;
    // The row of the duration list: the most samples and the time a part
    // holds; without restarts the one part is the whole measurement.
    int rows_ = 0;
    std::int32_t partDurationMs_ = 0;
    // The part the last sample is in: where it began, how many samples it
    // holds so far, and the next restart to come.
    std::uint32_t partStartMs_ = 0;
    int partSamples_ = 0;
    std::size_t nextRestart_ = 0;
    int line_ = 0;
    QString reason_;
};

std::variant<TCsvMeasurement, TCsvFault> TCsvParser::Parse(QByteArrayView bytes)
{
    if (bytes.size() > MaxMeasurementCsvSize)
        return OversizeFault();
    if (bytes.isEmpty())
        return TCsvFault{1, MeasurementCsvReader::tr("die Datei ist leer")};
    form_.ByteOrderMark = bytes.startsWith(CsvByteOrderMark);
    if (form_.ByteOrderMark)
        bytes = bytes.sliced(CsvByteOrderMark.size());
    while (!bytes.isEmpty()) {
        ++line_;
        const qsizetype lineFeed = bytes.indexOf('\n');
        const qsizetype length = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        if (!TakeLine(bytes.first(length)))
            return TCsvFault{line_, reason_};
        bytes = bytes.sliced(length);
    }
    ++line_;
    if (!Complete())
        return TCsvFault{line_, reason_};
    form_.Sign = *sign_;
    return TCsvMeasurement{measurement_, form_};
}

bool TCsvParser::TakeLine(QByteArrayView line)
{
    QByteArrayView content = line;
    if (content.endsWith('\n'))
        content.chop(1);
    if (content.endsWith('\r'))
        content.chop(1);
    if (!content.isValidUtf8())
        return Refuse(MeasurementCsvReader::tr("kein UTF-8-Text (Binärdaten?)"));
    const QString text = QString::fromUtf8(content);
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c < u' ' || c == u'\x7F'; }))
        return Refuse(MeasurementCsvReader::tr("Steuerzeichen im Text (Binärdaten?)"));
    if (!line.endsWith('\n'))
        return Refuse(MeasurementCsvReader::tr("die Zeile endet nicht mit CR LF: die Datei ist unvollständig"));
    if (!line.endsWith("\r\n"))
        return Refuse(MeasurementCsvReader::tr("die Zeile endet mit LF statt mit CR LF"));
    if (line_ == RestartsLine && HasLabel(text, texts_->RestartsLabel))
        return Restarts(line, text);
    // A stored measurement whose start nobody knows has no end to tell.
    if (line_ == EndedLine && measurement_.Kind == TMeasurementKind::Stored && !HasLabel(text, texts_->EndedLabel))
        measurement_.StartUnknown = true;
    switch (HeadLine()) {
    case 1:
        return Title(line, text);
    case 2:
        return Kind(line, text);
    case 3:
        return Channel(line, text);
    case 4:
        return Duration(line, text);
    case 5:
        return Ended(line, text);
    case HeadLines:
        return WrittenAs(line, CsvHeaderLine(*texts_, measurement_.Channel));
    default:
        return Row(line, text);
    }
}

bool TCsvParser::Title(QByteArrayView line, const QString& text)
{
    if (line == CsvTitleLine())
        return true;
    return Refuse(ExpectedFound(MeasurementCsvTitle, text));
}

// Its label sets the language of the file.
bool TCsvParser::Kind(QByteArrayView line, const QString& text)
{
    QStringList fields;
    if (!Fields(text, 2, fields))
        return false;
    for (const TCsvLanguage language : CsvLanguages) {
        if (fields[0] == QString::fromUtf8(CsvTexts(language).KindLabel)) {
            form_.Language = language;
            texts_ = &CsvTexts(language);
        }
    }
    if (!texts_) {
        return Refuse(MeasurementCsvReader::tr("erwartet „%1“ oder „%2“, gefunden „%3“")
                          .arg(QString::fromUtf8(GermanCsvTexts.KindLabel),
                               QString::fromUtf8(EnglishCsvTexts.KindLabel), Cut(fields[0])));
    }
    for (const TMeasurementKind kind : {TMeasurementKind::Stored, TMeasurementKind::Recorded}) {
        if (fields[1] == CsvKindText(*texts_, kind)) {
            measurement_.Kind = kind;
            return WrittenAs(line, CsvKindLine(*texts_, kind));
        }
    }
    return Refuse(MeasurementCsvReader::tr("unbekannte Art „%1“").arg(Cut(fields[1])));
}

bool TCsvParser::Channel(QByteArrayView line, const QString& text)
{
    QString name;
    if (!Labelled(text, texts_->ChannelLabel, name))
        return false;
    for (const TChannel channel : ChannelCodes) {
        if (name == CsvChannelText(*texts_, channel)) {
            measurement_.Channel = channel;
            return WrittenAs(line, CsvChannelLine(*texts_, channel));
        }
    }
    return Refuse(MeasurementCsvReader::tr("unbekannter Kanal „%1“").arg(Cut(name)));
}

// Restarts rise from the first sample at 0, so that no part is empty.
bool TCsvParser::Restarts(QByteArrayView line, const QString& text)
{
    if (measurement_.Kind != TMeasurementKind::Recorded) {
        return Refuse(MeasurementCsvReader::tr("Neustarts gibt es nur beim „%1“")
                          .arg(CsvKindText(*texts_, TMeasurementKind::Recorded)));
    }
    QStringList fields;
    if (!Fields(text, 2, MaxMeasurementCsvSize, fields)) // as many restarts as the line holds
        return false;
    std::vector<std::uint32_t> restarts;
    for (const QString& field : fields.sliced(1)) {
        std::int64_t ms = 0;
        if (!Seconds(field, ms))
            return false;
        const std::int64_t previous = restarts.empty() ? 0 : restarts.back();
        if (ms >= std::numeric_limits<std::int32_t>::max()) {
            return Refuse(MeasurementCsvReader::tr("der Neustart „%1“ liegt jenseits jeder möglichen Dauer")
                              .arg(Cut(field)));
        }
        if (ms <= previous) {
            return Refuse(MeasurementCsvReader::tr("die Neustarts steigen nicht: „%1“ nach %2")
                              .arg(Cut(field), CsvTimeText(previous, *sign_)));
        }
        restarts.push_back(static_cast<std::uint32_t>(ms));
    }
    measurement_.RestartsMs = std::move(restarts);
    return WrittenAs(line, CsvRestartsLine(*texts_, measurement_.RestartsMs, *sign_));
}

// With restarts, the duration runs on from the last of them by a row of the list.
bool TCsvParser::Duration(QByteArrayView line, const QString& text)
{
    QString seconds;
    if (!Labelled(text, texts_->DurationLabel, seconds) || !TakeSign(seconds))
        return false;
    const TMeasurementKind kind = measurement_.Kind;
    const TDecimalSign sign = sign_.value_or(TDecimalSign::Point);
    const auto& restarts = measurement_.RestartsMs;
    const std::int64_t lastRestartMs = restarts.empty() ? 0 : restarts.back();
    for (const TDurationEntry& entry : DurationEntries(kind)) {
        const std::int64_t durationMs = lastRestartMs + entry.DurationMs;
        if (durationMs > std::numeric_limits<std::int32_t>::max())
            continue;
        if (seconds == CsvDurationText(static_cast<std::int32_t>(durationMs), sign)) {
            measurement_.DurationMs = static_cast<std::int32_t>(durationMs);
            rows_ = entry.Rows;
            partDurationMs_ = entry.DurationMs;
            return WrittenAs(line, CsvDurationLine(*texts_, measurement_.DurationMs, sign));
        }
    }
    if (!IsNumber(seconds))
        return Refuse(MeasurementCsvReader::tr("die Dauer „%1“ ist keine Zahl").arg(Cut(seconds)));
    if (!restarts.empty()) {
        return Refuse(MeasurementCsvReader::tr("„%1“ s ist nicht der letzte Neustart bei %2 s plus eine Dauer "
                                               "der Liste für „%3“")
                          .arg(Cut(seconds), CsvTimeText(lastRestartMs, sign), CsvKindText(*texts_, kind)));
    }
    return Refuse(MeasurementCsvReader::tr("„%1“ s ist keine Dauer der Liste für „%2“")
                      .arg(Cut(seconds), CsvKindText(*texts_, kind)));
}

bool TCsvParser::Ended(QByteArrayView line, const QString& text)
{
    QString when;
    if (!Labelled(text, texts_->EndedLabel, when))
        return false;
    const std::optional<TEnded> ended = EndedAt(when);
    if (!ended) {
        return Refuse(
            MeasurementCsvReader::tr("„%1“ ist kein Zeitpunkt der Form JJJJ-MM-TT hh:mm:ss+hh:mm").arg(Cut(when)));
    }
    measurement_.Ended = ended->At;
    form_.EndedOffset = ended->WithOffset;
    return WrittenAs(line, CsvEndedLine(*texts_, ended->At, ended->WithOffset));
}

bool TCsvParser::Row(QByteArrayView line, const QString& text)
{
    // A measurement of one part has no room for a row more, whatever its
    // fields; in one with restarts the row's time tells its part (InPart).
    if (measurement_.RestartsMs.empty() && std::ssize(measurement_.Samples) >= rows_) {
        return Refuse(MeasurementCsvReader::tr("mehr als die %1 Messpunkte von „%2“ über %3 s")
                          .arg(QString::number(rows_), CsvKindText(*texts_, measurement_.Kind),
                               CsvDurationText(measurement_.DurationMs, *sign_)));
    }
    QStringList fields;
    TSample sample;
    if (!Fields(text, 3, fields) || !Time(fields[0], sample.TimeMs) || !InPart(sample.TimeMs)
        || !Count(fields[1], sample.Count))
        return false;
    // A row as written has its value right; in one that differs, a wrong value
    // has a reason of its own.
    const QByteArray written = CsvRowLine(measurement_.Channel, sample, *sign_);
    if (line != written && !Value(fields[2], sample.Count))
        return false;
    measurement_.Samples.push_back(sample);
    return WrittenAs(line, written);
}

// Seconds with three decimals, as times are written.
bool TCsvParser::Seconds(const QString& field, std::int64_t& ms)
{
    if (!TakeSign(field))
        return false;
    // Seconds with three decimals; seven digits are far beyond 24 hours.
    const qsizetype mark = field.indexOf(sign_ == TDecimalSign::Comma ? u',' : u'.');
    const bool written = mark >= 1 && mark <= 7 && field.size() == mark + 4
        && std::all_of(field.begin(), field.begin() + mark, IsAsciiDigit)
        && std::all_of(field.begin() + mark + 1, field.end(), IsAsciiDigit);
    if (!written) {
        return Refuse((IsNumber(field) ? MeasurementCsvReader::tr("die Zeit „%1“ hat nicht drei Nachkommastellen")
                                       : MeasurementCsvReader::tr("die Zeit „%1“ ist keine Zahl"))
                          .arg(Cut(field)));
    }
    const QStringView digits(field);
    ms = digits.first(mark).toLongLong() * 1000 + digits.sliced(mark + 1).toLongLong();
    return true;
}

bool TCsvParser::Time(const QString& field, std::uint32_t& timeMs)
{
    std::int64_t time = 0;
    if (!Seconds(field, time))
        return false;
    const auto& samples = measurement_.Samples;
    if (measurement_.Kind == TMeasurementKind::Stored) {
        const std::int64_t expected = LoggerReadingTimeMs(measurement_.DurationMs, std::ssize(samples));
        if (time != expected) {
            const double stepSeconds = measurement_.DurationMs / 1000.0 / LoggerIntervals;
            return Refuse(MeasurementCsvReader::tr("die Zeit „%1“ passt nicht zum Takt von %2 s, erwartet %3")
                              .arg(Cut(field), FormatGeneral(stepSeconds, CsvNumberLocale(*sign_)),
                                   CsvTimeText(expected, *sign_)));
        }
    } else {
        // The recording's time runs from its first sample.
        if (samples.empty() && time != 0) {
            return Refuse(
                MeasurementCsvReader::tr("die Zeit „%1“ des ersten Messpunkts ist nicht 0").arg(Cut(field)));
        }
        if (!samples.empty() && time < samples.back().TimeMs) {
            return Refuse(MeasurementCsvReader::tr("die Zeit geht zurück: „%1“ nach %2")
                              .arg(Cut(field), CsvTimeText(samples.back().TimeMs, *sign_)));
        }
        if (time >= measurement_.DurationMs) {
            return Refuse(MeasurementCsvReader::tr("die Zeit „%1“ liegt nicht vor dem Ende bei %2 s")
                              .arg(Cut(field), CsvDurationText(measurement_.DurationMs, *sign_)));
        }
    }
    timeMs = static_cast<std::uint32_t>(time);
    return true;
}

// A recording's part begins at the sample of its restart and holds at most a
// row's samples, taken before the row's duration is over.
bool TCsvParser::InPart(std::uint32_t timeMs)
{
    const auto& restarts = measurement_.RestartsMs;
    if (restarts.empty())
        return true;
    if (nextRestart_ < restarts.size() && timeMs >= restarts[nextRestart_]) {
        if (timeMs > restarts[nextRestart_])
            return MissedRestart();
        partStartMs_ = restarts[nextRestart_++];
        partSamples_ = 0;
    }
    if (timeMs - partStartMs_ >= static_cast<std::uint32_t>(partDurationMs_)) {
        return Refuse(MeasurementCsvReader::tr("die Zeit „%1“ liegt nicht vor dem Ende des Teils, der bei %2 s beginnt "
                                               "und %3 s dauert")
                          .arg(CsvTimeText(timeMs, *sign_), CsvTimeText(partStartMs_, *sign_),
                               CsvDurationText(partDurationMs_, *sign_)));
    }
    if (++partSamples_ > rows_) {
        return Refuse(MeasurementCsvReader::tr("mehr als die %1 Messpunkte von %2 s im Teil ab %3 s")
                          .arg(QString::number(rows_), CsvDurationText(partDurationMs_, *sign_),
                               CsvTimeText(partStartMs_, *sign_)));
    }
    return true;
}

bool TCsvParser::Count(const QString& field, std::int32_t& count)
{
    bool ok = false;
    count = field.toInt(&ok);
    if (!ok)
        return Refuse(MeasurementCsvReader::tr("der Rohwert „%1“ ist keine ganze Zahl").arg(Cut(field)));
    if (!IsKeptCount(measurement_.Kind, measurement_.Channel, count)) {
        return Refuse(MeasurementCsvReader::tr("einen Rohwert %1 gibt es bei „%2“ auf dem Kanal „%3“ nicht")
                          .arg(QString::number(count), CsvKindText(*texts_, measurement_.Kind),
                               CsvChannelText(*texts_, measurement_.Channel)));
    }
    return true;
}

bool TCsvParser::Value(const QString& field, std::int32_t count)
{
    const QString written = CsvValueText(measurement_.Channel, count, *sign_);
    if (field == written)
        return true;
    if (count < 0)
        return Refuse(MeasurementCsvReader::tr("ein Wert zum Rohwert %1, der für keine Antwort steht").arg(count));
    if (field.isEmpty())
        return Refuse(MeasurementCsvReader::tr("der Wert zum Rohwert %1 fehlt").arg(count));
    if (!IsNumber(field))
        return Refuse(MeasurementCsvReader::tr("der Wert „%1“ ist keine Zahl").arg(Cut(field)));
    return Refuse(MeasurementCsvReader::tr("der Wert „%1“ passt nicht zum Rohwert %2, erwartet „%3“")
                      .arg(Cut(field), QString::number(count), written));
}

bool TCsvParser::Complete()
{
    const auto& restarts = measurement_.RestartsMs;
    if (HeadLine() <= HeadLines)
        return Refuse(MeasurementCsvReader::tr("die Datei endet vor den Messpunkten"));
    const auto rows = std::ssize(measurement_.Samples);
    if (measurement_.Kind == TMeasurementKind::Stored && rows < LoggerReadings) {
        return Refuse(
            MeasurementCsvReader::tr("die Datei endet nach %1 von %2 Messpunkten").arg(rows).arg(LoggerReadings));
    }
    if (rows == 0)
        return Refuse(MeasurementCsvReader::tr("die Datei endet ohne Messpunkte"));
    if (nextRestart_ < restarts.size())
        return MissedRestart();
    return true;
}

// The next restart came, or the file ended, without a sample at its time.
bool TCsvParser::MissedRestart()
{
    return Refuse(MeasurementCsvReader::tr("kein Messpunkt zum Neustart bei %1 s")
                      .arg(CsvTimeText(measurement_.RestartsMs[nextRestart_], *sign_)));
}

// RFC 4180 fields, as many as the line should have.
bool TCsvParser::Fields(const QString& text, qsizetype count, QStringList& fields)
{
    return Fields(text, count, count, fields);
}

bool TCsvParser::Fields(const QString& text, qsizetype least, qsizetype most, QStringList& fields)
{
    if (text.isEmpty())
        return Refuse(MeasurementCsvReader::tr("leere Zeile"));
    const auto enough = [this, least, most](qsizetype found) {
        if (found >= least)
            return true;
        return Refuse((least == most ? MeasurementCsvReader::tr("%1 Felder erwartet, %2 gefunden")
                                     : MeasurementCsvReader::tr("mindestens %1 Felder erwartet, %2 gefunden"))
                          .arg(least)
                          .arg(found));
    };
    qsizetype at = 0;
    while (true) {
        if (fields.size() == most)
            return Refuse(MeasurementCsvReader::tr("%1 Felder erwartet, mehr gefunden").arg(most));
        QString field;
        if (at < text.size() && text[at] == u'"') {
            for (++at;; ++at) {
                if (at == text.size())
                    return Refuse(MeasurementCsvReader::tr("ein Anführungszeichen wird nicht geschlossen"));
                if (text[at] == u'"' && (at + 1 == text.size() || text[at + 1] != u'"'))
                    break;
                if (text[at] == u'"')
                    ++at; // a doubled quote stands for one
                field += text[at];
            }
            ++at;
            if (at < text.size() && text[at] != u',')
                return Refuse(MeasurementCsvReader::tr("Text nach dem schließenden Anführungszeichen"));
        } else {
            const qsizetype comma = text.indexOf(u',', at);
            const qsizetype end = comma < 0 ? text.size() : comma;
            field = text.sliced(at, end - at);
            if (field.contains(u'"'))
                return Refuse(MeasurementCsvReader::tr("ein Anführungszeichen mitten im Feld"));
            at = end;
        }
        fields.append(field);
        if (at == text.size())
            return enough(fields.size());
        ++at; // past the comma
    }
}

bool TCsvParser::Labelled(const QString& text, const char* label, QString& value)
{
    QStringList fields;
    if (!Fields(text, 2, fields))
        return false;
    if (fields[0] != QString::fromUtf8(label))
        return Refuse(ExpectedFound(label, fields[0]));
    value = fields[1];
    return true;
}

// The first number with a decimal sign sets it for the file.
bool TCsvParser::TakeSign(const QString& number)
{
    const bool comma = number.contains(u',');
    if (comma == number.contains(u'.'))
        return true; // none, or both: not a number its field would accept
    const TDecimalSign found = comma ? TDecimalSign::Comma : TDecimalSign::Point;
    if (!sign_) {
        sign_ = found;
        signLine_ = line_;
    }
    if (*sign_ == found)
        return true;
    const QString reason = found == TDecimalSign::Comma
        ? MeasurementCsvReader::tr("„%1“ hat ein Dezimalkomma, die Zahlen ab Zeile %2 haben einen Dezimalpunkt")
        : MeasurementCsvReader::tr("„%1“ hat einen Dezimalpunkt, die Zahlen ab Zeile %2 haben ein Dezimalkomma");
    return Refuse(reason.arg(Cut(number), QString::number(signLine_)));
}

bool TCsvParser::WrittenAs(QByteArrayView line, const QByteArray& written)
{
    if (line == written)
        return true;
    return Refuse(MeasurementCsvReader::tr("anders geschrieben als von Kavto Eins, erwartet „%1“")
                      .arg(Cut(QString::fromUtf8(written.chopped(2)))));
}

bool TCsvParser::Refuse(const QString& reason)
{
    reason_ = reason;
    return false;
}

} // namespace

TCsvFault OversizeFault()
{
    return {0, MeasurementCsvReader::tr("größer als 1 MiB")};
}

std::variant<TCsvMeasurement, TCsvFault> ReadMeasurementCsv(QByteArrayView bytes)
{
    return TCsvParser().Parse(bytes);
}
