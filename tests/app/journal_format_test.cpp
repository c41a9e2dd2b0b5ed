// The journal's lines as pure functions: what is written reads back as
// itself, and damage costs the damaged records only.
#include "JournalFormat.h"
#include "JournalText.h"
#include "KeptCounts.h"
#include "LoggerSchedule.h"
#include "MeasurementCsv.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The fixed offset keeps the fixtures independent of the machine's time zone, and the 250 ms make
// a start cut to whole seconds compare unequal.
const QDateTime Started = QDateTime(QDate(2026, 12, 18), QTime(9, 15, 30, 250), Qt::OffsetFromUTC, 3600);

// A full set of LoggerReadings samples, with -1 for each reading without a reply. With a stop
// after 40, readings 3, 10, 17, 24, 31 and 38 are -1, and so is each one from 40 on.
TJournalContent Stored(TChannel channel, std::int32_t durationMs, std::optional<std::size_t> stoppedAfter)
{
    TJournalContent content;
    TMeasurement& m = content.Measurement;
    m.Kind = TMeasurementKind::Stored;
    m.Channel = channel;
    m.DurationMs = durationMs;
    m.StoppedAfter = stoppedAfter;
    for (int k = 0; k < LoggerReadings; ++k) {
        // Without a stop the limit is LoggerReadings itself, so only the gaps at every seventh
        // reading remain; a stop after 0 leaves no reading taken.
        const bool taken = k < int(stoppedAfter.value_or(LoggerReadings)) && k % 7 != 3;
        // The raw count runs through 0 to 255 (k = 7 gives 259 % 256 = 3) and is passed through
        // KeptCount, because the reader refuses a count that the channel cannot have.
        m.Samples.push_back({std::uint32_t(LoggerReadingTimeMs(durationMs, k)),
                             *KeptCount(m.Kind, channel, taken ? (k * 37) % 256 : -1)});
    }
    // Read out four seconds after the last reading. The head of a stored measurement carries this
    // time, so it does not depend on which samples survive.
    m.Ended = Started.addMSecs(durationMs + 4000);
    content.Started = Started;
    return content;
}

// A recording of the row's duration, `parts` times over, a sample every `stepMs`.
TJournalContent Recorded(TChannel channel, std::int32_t durationMs, std::uint32_t stepMs, int samplesPerPart,
                         int parts = 1)
{
    // Samples of one part must stay within durationMs: 50 samples 20 ms apart end at 980 of 1000
    // ms, and the next part begins at 1000.
    TJournalContent content;
    TMeasurement& m = content.Measurement;
    m.Kind = TMeasurementKind::Recorded;
    m.Channel = channel;
    // As the recorder keeps it: to the last part's end.
    m.DurationMs = parts * durationMs;
    for (int part = 0; part < parts; ++part) {
        const auto partStart = std::uint32_t(part * durationMs);
        // The first part begins with the recording and has no restart. Four parts of 1000 ms give
        // restarts at 1000, 2000 and 3000, each also the time of its part's first sample, as the
        // reader requires.
        if (part > 0)
            m.RestartsMs.push_back(partStart);
        for (int k = 0; k < samplesPerPart; ++k)
            m.Samples.push_back({partStart + std::uint32_t(k) * stepMs, *KeptCount(m.Kind, channel, (k * 53 + part) % 256)});
    }
    content.Started = Started;
    // A recording's end is not in its head; it follows from the last sample. With no sample it
    // stays a null QDateTime, and back() must not be called.
    if (!m.Samples.empty())
        m.Ended = Started.addMSecs(m.Samples.back().TimeMs);
    return content;
}

// Takes the content by value, so the change is made to a copy and a varied fixture can be written
// inline in a list of cases.
TJournalContent With(TJournalContent content, const std::function<void(TJournalContent&)>& change)
{
    change(content);
    return content;
}

// As long as a SHA-256. The reader refuses a save record whose hash is empty.
const QByteArray Sha = QByteArray(32, '\xA5');

struct RoundTrip {
    std::string name;
    TJournalContent content;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the whole content.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class JournalRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(JournalRoundTrip, ReadsBackWhatWasWritten)
{
    const TJournalContent& content = GetParam().content;
    const TJournalReading reading = ReadJournal(JournalText(content));
    ASSERT_TRUE(reading.Content.has_value());
    EXPECT_EQ(reading.Lost, 0u);
    // Compared ahead of the whole content, so that a failure tells a wrong measurement from a
    // wrong start, name or save.
    EXPECT_EQ(reading.Content->Measurement, content.Measurement);
    EXPECT_EQ(*reading.Content, content);
}

INSTANTIATE_TEST_SUITE_P(
    Journal, JournalRoundTrip,
    testing::Values(
        RoundTrip{"StoredWithMissingAndStopped", Stored(chTemperature, 60000, 40)},
        RoundTrip{"StoredStoppedBeforeAnyReading", Stored(chLight, 7500, 0)},
        RoundTrip{"StoredNoise", Stored(chNoise, 7200000, std::nullopt)},
        RoundTrip{"StoredEndedInAnotherZone", With(Stored(chVoltage, 30000, std::nullopt), [](TJournalContent& c) {
                      // Nine and a half hours west of UTC, while the start is one hour east: each
                      // time must keep its own offset. This read-out also lies before the start,
                      // so the order of the two must not matter to the reader.
                      c.Measurement.Ended = QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59), Qt::OffsetFromUTC, -34200);
                  })},
        // Known by its read-out: the head has no start.
        RoundTrip{"StoredOfAStartNobodyKnows", With(Stored(chLight, 120000, std::nullopt), [](TJournalContent& c) {
                      c.Measurement.StartUnknown = true;
                      // The reader puts the read-out in place of the missing start, so the
                      // expected content has to do the same to compare equal.
                      c.Started = c.Measurement.Ended;
                  })},
        RoundTrip{"RecordedInput", Recorded(chInput, 20000, 20, 1000)},
        RoundTrip{"RecordedNoise", Recorded(chNoise, 5000, 20, 250)},
        RoundTrip{"RecordedWithRestarts", Recorded(chBattery, 1000, 20, 50, 4)},
        RoundTrip{"RecordedNothingYet", Recorded(chResistance, 10000, 20, 0)},
        RoundTrip{"RecordedStartedInLocalTime",
                  With(Recorded(chLight, 2000, 40, 3), [](TJournalContent& c) {
                      c.Started = QDateTime(QDate(2026, 7, 1), QTime(12, 0));
                      // Recorded() derived the end from the fixed start, so it has to be derived
                      // again from the new one: the third sample, at 80 ms, after it.
                      c.Measurement.Ended = c.Started.addMSecs(c.Measurement.Samples.back().TimeMs);
                  })},
        RoundTrip{"NamedAndSaved", With(Recorded(chTemperature, 10000, 20, 30), [](TJournalContent& c) {
                      // The line break and the spaces would split the record if written as they
                      // are, and the literal %41 must not come back as "A".
                      c.Name = QStringLiteral("Versuch; 2\nzweite Zeile – Wärme ✓ %41 ");
                      // A save may cover fewer samples than the journal holds, here 20 of 30.
                      c.Saved = TJournalSave{QStringLiteral("/home/schüler/Messung; 1.csv"), 20, Sha};
                  })},
        RoundTrip{"StoredSaved", With(Stored(chVoltage, 15000, std::nullopt), [](TJournalContent& c) {
                      c.Saved = TJournalSave{QStringLiteral("/tmp/a b.csv"), LoggerReadings, Sha};
                  })}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// A short recording with a name, its lines and where each ends.
struct SmallJournal {
    // Must stay declared before the bytes, which are made from it: members are initialised in the
    // order of their declaration.
    TJournalContent content = With(Recorded(chLight, 1000, 20, 4), [](TJournalContent& c) { c.Name = "Licht"; });
    QByteArray bytes = JournalText(content);
};

TEST(JournalCut, EveryCutGivesBackEveryWholeReadingAndLosesTheCutLine)
{
    const SmallJournal journal;
    const QByteArray& bytes = journal.bytes;
    const qsizetype headEnd = JournalHead(journal.content.Measurement, Started).size();
    const qsizetype nameEnd = headEnd + JournalNameLine(journal.content.Name).size();
    // The last round cuts nothing off, so the undamaged journal is checked as well.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const TJournalReading reading = ReadJournal(bytes.first(cut));
        if (cut < headEnd) {
            EXPECT_FALSE(reading.Content.has_value());
            continue;
        }
        ASSERT_TRUE(reading.Content.has_value());
        // A line counts only with its line break: a cut just before the final one still loses the
        // last sample. The index is valid because the cut is at least headEnd here.
        const bool atLineEnd = bytes[cut - 1] == '\n';
        EXPECT_EQ(reading.Lost, atLineEnd ? 0u : 1u);
        EXPECT_EQ(reading.Content->Name, cut >= nameEnd ? journal.content.Name : QString());
        // The samples whose lines end before the cut.
        std::vector<TSample> whole;
        // The samples follow the name's line, so their ends are added up from there; another order
        // of lines in JournalText would break this sum.
        qsizetype end = nameEnd;
        for (const TSample& sample : journal.content.Measurement.Samples) {
            end += JournalSampleLine(sample).size();
            if (end <= cut)
                whole.push_back(sample);
        }
        EXPECT_EQ(reading.Content->Measurement.Samples, whole);
    }
}

// A damaged journal: its bytes, what it still gives back and how many records it lost.
struct Damage {
    std::string name;
    QByteArray bytes;
    // Empty where the head cannot be read; the number of lost records is then 0, whatever follows
    // the head.
    std::optional<TJournalContent> expected;
    std::size_t lost;
};

void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

// Changes the byte whatever it was: a 7 becomes 8, anything else 7. The index must lie within the
// bytes.
QByteArray Garbled(QByteArray bytes, qsizetype at)
{
    bytes[at] = bytes[at] == '7' ? '8' : '7';
    return bytes;
}

// Leaves the end as it is, which for a recording is right only if k is not its last sample.
TJournalContent WithoutSample(TJournalContent content, std::size_t k)
{
    content.Measurement.Samples.erase(content.Measurement.Samples.begin() + std::ptrdiff_t(k));
    return content;
}

// The constants below are computed from this one, so it must stay defined first.
const SmallJournal Small;
const qsizetype ThirdSampleAt = Small.bytes.indexOf(JournalSampleLine(Small.content.Measurement.Samples[2]));
const QByteArray SmallHead = JournalHead(Small.content.Measurement, Started) + JournalNameLine("Licht");
const auto& SmallSamples = Small.content.Measurement.Samples;

// Without samples, as only its head is wanted; the cases add their own sample lines.
TMeasurement InputRecording()
{
    return Recorded(chInput, 1000, 20, 0).Measurement;
}

class JournalDamage : public testing::TestWithParam<Damage> {};

TEST_P(JournalDamage, KeepsEveryWholeValidRecord)
{
    const Damage& c = GetParam();
    const TJournalReading reading = ReadJournal(c.bytes);
    EXPECT_EQ(reading.Content, c.expected);
    EXPECT_EQ(reading.Lost, c.lost);
}

// Lost counts refused lines, not missing readings: 200 zeros and a line break in place of the last
// two samples count as one. A refused line does not spoil those after it: of samples at 0, 40, 20
// and 60 ms only the one at 20 is dropped. In a recording of 1000 ms a sample at 1000 is already
// too late, and a stored measurement stopped after 60 readings refuses a count for its 61st.
INSTANTIATE_TEST_SUITE_P(
    Journal, JournalDamage,
    testing::Values(
        Damage{"GarbledByteInASample", Garbled(Small.bytes, ThirdSampleAt + 3), WithoutSample(Small.content, 2), 1},
        Damage{"GarbledChecksum", Garbled(Small.bytes, Small.bytes.indexOf('\n', ThirdSampleAt) - 1),
               WithoutSample(Small.content, 2), 1},
        Damage{"ZerosAppendedByAPowerLoss", Small.bytes + QByteArray(4096, '\0'), Small.content, 1},
        Damage{"ZerosOverTheLastLines", Small.bytes.first(ThirdSampleAt) + QByteArray(200, '\0') + "\n",
               With(Small.content, [](TJournalContent& c) { c.Measurement.Samples.resize(2); c.Measurement.Ended = Started.addMSecs(20); }), 1},
        Damage{"DamagedHead", Garbled(Small.bytes, SmallHead.indexOf("head") + 12), std::nullopt, 0},
        Damage{"DamagedMagic", "kavto-journal 2" + Small.bytes.sliced(15), std::nullopt, 0},
        Damage{"HeadCutOff", Small.bytes.first(SmallHead.indexOf("head") + 10), std::nullopt, 0},
        Damage{"Empty", QByteArray(), std::nullopt, 0},
        Damage{"MeasurementFile",
               MeasurementCsv(Small.content.Measurement, TDecimalSign::Point), std::nullopt, 0},
        Damage{"CountTheChannelCannotHave",
               JournalHead(InputRecording(), Started) + JournalSampleLine({0, 249}) + JournalSampleLine({20, 5})
                   + JournalSampleLine({40, 1}),
               With(Recorded(chInput, 1000, 20, 0), [](TJournalContent& c) {
                   c.Measurement.Samples = {{0, 249}, {40, 1}};
                   // The end follows the last sample kept, at 40 ms.
                   c.Measurement.Ended = Started.addMSecs(40);
               }),
               1},
        Damage{"TimeGoingBack", SmallHead + JournalSampleLine(SmallSamples[0]) + JournalSampleLine(SmallSamples[2])
                                    + JournalSampleLine(SmallSamples[1]) + JournalSampleLine(SmallSamples[3]),
               WithoutSample(Small.content, 1), 1},
        Damage{"FirstSampleNotAtZero", SmallHead + JournalSampleLine({20, 5}), With(Small.content, [](TJournalContent& c) {
                   c.Measurement.Samples.clear();
                   // With its only sample refused, the recording has no end, though its head and
                   // name are still given back.
                   c.Measurement.Ended = QDateTime();
               }), 1},
        Damage{"BeyondTheRecordingsDuration", Small.bytes + JournalSampleLine({1000, 5}), Small.content, 1},
        Damage{"RestartNotAtASampleTime", SmallHead + JournalSampleLine(SmallSamples[0]) + JournalRestartLine(30)
                                              + JournalSampleLine(SmallSamples[1]) + JournalSampleLine(SmallSamples[2])
                                              + JournalSampleLine(SmallSamples[3]),
               Small.content, 1},
        Damage{"RestartWhoseSampleWasCutOff", Small.bytes + JournalRestartLine(1000), Small.content, 1},
        Damage{"RestartInAStoredMeasurement",
               JournalText(Stored(chVoltage, 7500, std::nullopt)) + JournalRestartLine(20000),
               Stored(chVoltage, 7500, std::nullopt), 1},
        Damage{"StoredSampleOffItsInterval",
               JournalHead(Stored(chVoltage, 7500, std::nullopt).Measurement, Started) + JournalSampleLine({0, 10})
                   + JournalSampleLine({100, 11}) + JournalSampleLine({125, 12}),
               With(Stored(chVoltage, 7500, std::nullopt), [](TJournalContent& c) {
                   // 7500 ms over 60 intervals puts the readings 125 ms apart, so the one at 100
                   // is refused and the one at 125 kept. The end stays the read-out from the head.
                   c.Measurement.Samples = {{0, 10}, {125, 12}};
               }),
               1},
        Damage{"StoredReadingAfterItsStop",
               JournalText(Stored(chVoltage, 7500, 60)).replace(JournalSampleLine({7500, -1}), JournalSampleLine({7500, 3})),
               With(Stored(chVoltage, 7500, 60), [](TJournalContent& c) { c.Measurement.Samples.pop_back(); }), 1},
        Damage{"SaveOfMoreSamplesThanWritten",
               Small.bytes + JournalSavedLine({QStringLiteral("/tmp/x.csv"), 5, Sha}), Small.content, 1},
        Damage{"SaveWithoutAHash", Small.bytes + JournalSavedLine({QStringLiteral("/tmp/x.csv"), 4, {}}), Small.content, 1}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

} // namespace
