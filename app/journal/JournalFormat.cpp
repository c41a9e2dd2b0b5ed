/*
 * Writes and reads the journal's lines, the reader leaning on the writer. Every record passes
 * through Line, which adds the checksum; the reader parses a line, builds it again with the same
 * functions and accepts it only when both are equal byte for byte. The magic and the head must
 * come first, and without them nothing is read. Later lines are taken one at a time, and a refused
 * one only adds to the lost count. Whether a sample or restart fits depends on the head and on
 * what was accepted before it.
 */
#include "JournalFormat.h"

#include "Channels.h"
#include "KeptCounts.h"
#include "LoggerSchedule.h"
#include "RecorderSchedule.h"

#include <QByteArrayList>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr QByteArrayView Magic = "kavto-journal 1";
constexpr QByteArrayView HeadTag = "head";
constexpr QByteArrayView SampleTag = "s";
constexpr QByteArrayView RestartTag = "r";
constexpr QByteArrayView NameTag = "n";
constexpr QByteArrayView SavedTag = "w";
constexpr QByteArrayView StoredKind = "stored";
constexpr QByteArrayView RecordedKind = "recorded";
constexpr QByteArrayView None = "-";
constexpr char Separator = ' ';
constexpr char OffsetMark = '/';
// A space, four hex digits and the LF.
constexpr qsizetype ChecksumSuffix = 6;
constexpr qsizetype Sha256Size = 32;
// Points in time within what QDateTime holds to the millisecond, and offsets
// beyond any zone's: nothing outside them is ever written.
constexpr qint64 LatestMs = 253'402'300'799'999; // 9999-12-31 23:59:59.999 UTC
constexpr int LargestOffsetS = 18 * 3600;
// Counts as kept run from -3 (noise without reply) to 255.
constexpr std::int32_t LowestCount = -3;
constexpr std::int32_t HighestCount = 255;

// The checksum covers the payload alone, without the space after it. Padding to four digits, as 1f
// to 001f, keeps the suffix at the fixed length that Fields cuts off.
QByteArray Line(QByteArrayView payload)
{
    QByteArray line = payload.toByteArray();
    line += Separator;
    line += QByteArray::number(qChecksum(payload, Qt::ChecksumIso3309), 16).rightJustified(4, '0');
    line += '\n';
    return line;
}

// No field may hold a space, or the line would split into more fields when read. Text is therefore
// percent-encoded before it comes here.
QByteArray Record(QByteArrayView tag, const QByteArrayList& fields)
{
    return Line(tag.toByteArray() + Separator + fields.join(Separator));
}

// The offset is kept beside the instant so that the same local time reads back: 1000 ms at one
// hour east of UTC is "1000/3600".
QByteArray TimeField(const QDateTime& at)
{
    if (!at.isValid())
        return None.toByteArray();
    return QByteArray::number(at.toMSecsSinceEpoch()) + OffsetMark + QByteArray::number(at.offsetFromUtc());
}

// Spaces, line feeds and percent signs all become %XX, so any text stays one field on one line.
QByteArray TextField(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray MagicLine()
{
    return Line(Magic);
}

// Checks the range, not the spelling: "007" passes as 7. Such forms fail later, when the line
// built again differs from the one read.
std::optional<qint64> Number(const QByteArray& field, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "-" has no offset part and gives none here, so a field that may lack a time must be tested for
// it beforehand, as Head does for the start.
std::optional<QDateTime> TimeOf(const QByteArray& field)
{
    const QByteArrayList parts = field.split(OffsetMark);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<qint64> ms = Number(parts[0], -LatestMs, LatestMs);
    const std::optional<qint64> offset = Number(parts[1], -LargestOffsetS, LargestOffsetS);
    if (!ms || !offset)
        return std::nullopt;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*ms, Qt::OffsetFromUTC, static_cast<int>(*offset));
    return at.isValid() ? std::optional(at) : std::nullopt;
}

// Invalid UTF-8 is refused here because fromUtf8 would quietly put replacement characters in its
// place.
std::optional<QString> TextOf(const QByteArray& field)
{
    const QByteArray utf8 = QByteArray::fromPercentEncoding(field);
    if (!QByteArrayView(utf8).isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

// Takes the lines one by one and holds each record to the line the writer
// makes of what it read, so that a record it accepts is written exactly so.
class TJournalReader {
public:
    TJournalReading Read(QByteArrayView bytes);

private:
    bool Head(QByteArrayView line);
    bool Take(QByteArrayView line);
    bool Sample(const TSample& sample);
    bool Restart(std::uint32_t timeMs);
    bool Saved(const TJournalSave& save);
    bool IsKept(std::int32_t count) const;

    // Filled as lines are accepted and moved out at the end of Read, so a reader serves one input.
    TJournalContent content_;
    // Which counts the kind and channel keep, from LowestCount on.
    std::array<bool, HighestCount - LowestCount + 1> kept_{};
    // Set by Head for recordings only; its duration and capacity bound each part.
    TRecorderRow row_;
    // A recording's current part: where it began and its samples so far.
    std::uint32_t partStartMs_ = 0;
    std::size_t partSamples_ = 0;
    // A restart waiting for the sample that begins its part.
    std::optional<std::uint32_t> restart_;
    std::size_t lost_ = 0;
};

// The fields of a whole line whose checksum holds.
std::optional<QByteArrayList> Fields(QByteArrayView line)
{
    if (line.size() < ChecksumSuffix + 1)
        return std::nullopt;
    const QByteArrayView payload = line.chopped(ChecksumSuffix);
    // One comparison checks the space, the checksum, its lower-case digits and the LF.
    if (Line(payload) != line)
        return std::nullopt;
    return payload.toByteArray().split(Separator);
}

TJournalReading TJournalReader::Read(QByteArrayView bytes)
{
    for (int index = 0; !bytes.isEmpty(); ++index) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        // After the head, a line without its LF costs one record. Among the first two it goes on
        // to the checks below and fails them, so the input is no journal.
        if (lineFeed < 0 && index >= 2) {
            ++lost_;
            break;
        }
        const QByteArrayView line = bytes.first(lineFeed < 0 ? bytes.size() : lineFeed + 1);
        bytes = bytes.sliced(line.size());
        if (index == 0 && line != MagicLine())
            return {};
        if (index == 1 && !Head(line))
            return {};
        if (index < 2)
            continue;
        if (content_.Measurement.Samples.size() >= JournalSampleBound) {
            // Counts this line, each further LF and a last line without one: two whole lines and a
            // cut-off one still to come make 1 + 2 + 1 = 4. Names and saves after the bound are
            // lost too.
            lost_ += 1 + static_cast<std::size_t>(bytes.count('\n')) + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
            break;
        }
        if (!Take(line))
            ++lost_;
    }
    if (!content_.Started.isValid())
        return {}; // the input ends before the head
    if (restart_)
        ++lost_;
    TMeasurement& measurement = content_.Measurement;
    if (measurement.Kind == TMeasurementKind::Recorded && !measurement.Samples.empty())
        measurement.Ended = content_.Started.addMSecs(measurement.Samples.back().TimeMs);
    return {std::move(content_), lost_};
}

// Fills content_ as it goes, so a refusal may leave it half set; Read then drops it and returns an
// empty reading.
bool TJournalReader::Head(QByteArrayView line)
{
    const std::optional<QByteArrayList> fields = Fields(line);
    if (!fields || fields->size() != 7 || (*fields)[0] != HeadTag)
        return false;
    const QByteArrayList& field = *fields;
    TMeasurement& measurement = content_.Measurement;
    if (field[1] != StoredKind && field[1] != RecordedKind)
        return false;
    measurement.Kind = field[1] == StoredKind ? TMeasurementKind::Stored : TMeasurementKind::Recorded;
    const bool stored = measurement.Kind == TMeasurementKind::Stored;
    const std::optional<qint64> channel = Number(field[2], 0, HighestCount);
    const std::optional<qint64> duration = Number(field[3], 0, std::numeric_limits<std::int32_t>::max());
    // A stored measurement whose start nobody knows has none in its head.
    const bool startUnknown = stored && field[4] == None;
    const std::optional<QDateTime> started = startUnknown ? std::optional(QDateTime()) : TimeOf(field[4]);
    if (!channel || std::find(ChannelCodes.begin(), ChannelCodes.end(), *channel) == ChannelCodes.end() || !duration
        || !started)
        return false;
    measurement.Channel = static_cast<TChannel>(*channel);
    measurement.DurationMs = static_cast<std::int32_t>(*duration);
    if (stored ? !LoggerDurationIndex(*duration) : !RecorderDurationIndex(*duration))
        return false;
    if (!stored)
        row_ = RecorderRow(*RecorderDurationIndex(*duration));
    if (field[5] != None) {
        // Only a stored measurement may have StoppedAfter; in a recording's head anything but "-"
        // is refused.
        const std::optional<qint64> stoppedAfter = Number(field[5], 0, LoggerReadings);
        if (!stored || !stoppedAfter)
            return false;
        measurement.StoppedAfter = static_cast<std::size_t>(*stoppedAfter);
    }
    if (stored) {
        const std::optional<QDateTime> ended = TimeOf(field[6]);
        if (!ended)
            return false;
        measurement.Ended = *ended;
        measurement.StartUnknown = startUnknown;
    }
    // Tries each reply once, from -1 for a missing one, and marks the count kept for it, so that
    // checking a sample is a lookup. Count -3 lands at index 0 and 255 at 258.
    for (std::int32_t reply = -1; reply <= HighestCount; ++reply) {
        const std::optional<std::int32_t> count = KeptCount(measurement.Kind, measurement.Channel, reply);
        if (count && *count >= LowestCount && *count <= HighestCount)
            kept_[static_cast<std::size_t>(*count - LowestCount)] = true;
    }
    const QDateTime start = startUnknown ? measurement.Ended : *started;
    // Also catches what was not looked at above, such as a recording whose last field is not "-".
    if (JournalHead(measurement, start) != MagicLine() + line.toByteArray())
        return false;
    // Set last, as Read takes a valid start for the sign that a head was accepted. With an unknown
    // start this is the time the measurement ended.
    content_.Started = start;
    return true;
}

bool TJournalReader::Take(QByteArrayView line)
{
    const std::optional<QByteArrayList> fields = Fields(line);
    if (!fields)
        return false;
    const QByteArrayList& field = *fields;
    const QByteArrayView tag = field[0];
    if (tag == SampleTag && field.size() == 3) {
        const std::optional<qint64> time = Number(field[1], 0, std::numeric_limits<std::uint32_t>::max());
        const std::optional<qint64> count = Number(field[2], LowestCount, HighestCount);
        if (!time || !count)
            return false;
        const TSample sample{static_cast<std::uint32_t>(*time), static_cast<std::int32_t>(*count)};
        // The line is compared before Sample is called, because Sample changes the reader's state.
        return JournalSampleLine(sample) == line && Sample(sample);
    }
    if (tag == RestartTag && field.size() == 2) {
        const std::optional<qint64> time = Number(field[1], 1, std::numeric_limits<std::uint32_t>::max());
        return time && JournalRestartLine(static_cast<std::uint32_t>(*time)) == line
            && Restart(static_cast<std::uint32_t>(*time));
    }
    if (tag == NameTag && field.size() == 2) {
        const std::optional<QString> name = TextOf(field[1]);
        if (!name || JournalNameLine(*name) != line)
            return false;
        // The latest name replaces any earlier one.
        content_.Name = *name;
        return true;
    }
    if (tag == SavedTag && field.size() == 4) {
        const std::optional<QString> path = TextOf(field[1]);
        const std::optional<qint64> samples = Number(field[2], 0, JournalSampleBound);
        if (!path || !samples)
            return false;
        // fromHex skips characters that are not hex digits; the comparison with the rebuilt line
        // refuses a field that had any.
        const TJournalSave save{*path, static_cast<std::size_t>(*samples), QByteArray::fromHex(field[3])};
        return JournalSavedLine(save) == line && Saved(save);
    }
    return false;
}

bool TJournalReader::Sample(const TSample& sample)
{
    TMeasurement& measurement = content_.Measurement;
    std::vector<TSample>& samples = measurement.Samples;
    if (!IsKept(sample.Count))
        return false;
    if (measurement.Kind == TMeasurementKind::Stored) {
        const std::size_t k = samples.size();
        const bool missing = sample.Count == KeptCount(measurement.Kind, measurement.Channel, -1);
        // A stored reading must have exactly the time of its place k, so one meant for a later
        // place is refused. With StoppedAfter 10, places 0 to 9 take any kept count and those from
        // 10 on only the missing one.
        if (k >= std::size_t{LoggerReadings} || sample.TimeMs != LoggerReadingTimeMs(measurement.DurationMs, std::int64_t(k))
            || (k >= measurement.StoppedAfter.value_or(std::size_t{LoggerReadings}) && !missing))
            return false;
        samples.push_back(sample);
        return true;
    }
    // A restart that this sample does not begin is lost.
    const bool beginsPart = restart_ == sample.TimeMs;
    if (restart_ && !beginsPart)
        ++lost_;
    restart_.reset();
    // The part's new values stay local until the sample is accepted, so a refused one leaves the
    // current part as it was.
    const std::uint32_t partStartMs = beginsPart ? sample.TimeMs : partStartMs_;
    const std::size_t partSamples = beginsPart ? 0 : partSamples_;
    // A recording begins at 0, and later samples may share a time but not go back. This is tested
    // first, so the subtraction below cannot wrap. With a row of 20000 ms and a part begun at
    // 20000, a sample at 39999 fits and one at 40000 does not.
    const bool inOrder = samples.empty() ? sample.TimeMs == 0 : sample.TimeMs >= samples.back().TimeMs;
    if (!inOrder || sample.TimeMs - partStartMs >= static_cast<std::uint32_t>(row_.DurationMs)
        || partSamples >= static_cast<std::size_t>(row_.Capacity)) {
        // The refused sample takes its restart with it: one lost here, the other counted by Read.
        lost_ += beginsPart ? 1 : 0;
        return false;
    }
    if (beginsPart) {
        // As the recorder keeps it: the recording lasts to its last part's end.
        measurement.RestartsMs.push_back(sample.TimeMs);
        // A restart at 20000 with a row of 20000 ms gives 40000; JournalHead subtracts the last
        // restart to get the row's 20000 back.
        measurement.DurationMs = static_cast<std::int32_t>(sample.TimeMs) + row_.DurationMs;
    }
    partStartMs_ = partStartMs;
    partSamples_ = partSamples + 1;
    samples.push_back(sample);
    return true;
}

// Only notes the time. RestartsMs gets it once Sample accepts a sample at that very time, so no
// part is without samples.
bool TJournalReader::Restart(std::uint32_t timeMs)
{
    const TMeasurement& measurement = content_.Measurement;
    const bool follows = measurement.Kind == TMeasurementKind::Recorded && !measurement.Samples.empty()
        && timeMs > measurement.Samples.back().TimeMs
        && (measurement.RestartsMs.empty() || timeMs > measurement.RestartsMs.back());
    if (!follows)
        return false;
    if (restart_)
        ++lost_; // one without its sample
    restart_ = timeMs;
    return true;
}

bool TJournalReader::Saved(const TJournalSave& save)
{
    // A save may not cover more samples than were read so far: one covering 61 is refused when one
    // of them was lost. The save noted before it then stands.
    if (save.Path.isEmpty() || save.Samples > content_.Measurement.Samples.size() || save.Sha256.size() != Sha256Size)
        return false;
    content_.Saved = save;
    return true;
}

// The range is tested first because it guards the index.
bool TJournalReader::IsKept(std::int32_t count) const
{
    return count >= LowestCount && count <= HighestCount && kept_[static_cast<std::size_t>(count - LowestCount)];
}

} // namespace

// The reader calls this to check a head, so a change to the fields here needs the same change in
// TJournalReader::Head.
QByteArray JournalHead(const TMeasurement& head, const QDateTime& started)
{
    const bool stored = head.Kind == TMeasurementKind::Stored;
    // The row's duration: a recording that went on past restarts lasts to its last part's end.
    const std::int32_t rowMs = head.RestartsMs.empty() ? head.DurationMs
                                                       : head.DurationMs - static_cast<std::int32_t>(head.RestartsMs.back());
    // With StartUnknown the start passed in is not written; "-" stands in its place.
    return MagicLine()
        + Record(HeadTag, {(stored ? StoredKind : RecordedKind).toByteArray(), QByteArray::number(head.Channel),
                           QByteArray::number(rowMs),
                           stored && head.StartUnknown ? None.toByteArray() : TimeField(started),
                           head.StoppedAfter ? QByteArray::number(*head.StoppedAfter) : None.toByteArray(),
                           stored ? TimeField(head.Ended) : None.toByteArray()});
}

QByteArray JournalSampleLine(const TSample& sample)
{
    return Record(SampleTag, {QByteArray::number(sample.TimeMs), QByteArray::number(sample.Count)});
}

QByteArray JournalRestartLine(std::uint32_t timeMs)
{
    return Record(RestartTag, {QByteArray::number(timeMs)});
}

QByteArray JournalNameLine(const QString& name)
{
    return Record(NameTag, {TextField(name)});
}

// The hash goes in as lower-case hex, 64 digits for the 32 bytes that the reader insists on.
QByteArray JournalSavedLine(const TJournalSave& save)
{
    return Record(SavedTag, {TextField(save.Path), QByteArray::number(qulonglong(save.Samples)), save.Sha256.toHex()});
}

TJournalReading ReadJournal(QByteArrayView bytes)
{
    return TJournalReader().Read(bytes);
}
