// Journals as users' disks hold them, byte for byte: each reads back as what
// was measured, and the writer writes it so again, so that no later change of
// the format leaves an existing journal behind.
#include "JournalFormat.h"
#include "JournalText.h"
#include "LoggerSchedule.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <ostream>
#include <string>

namespace {
// Apart from the other journal tests' fixtures, which share a unit with these.
namespace pinned {

const QDateTime Started(QDate(2026, 12, 18), QTime(9, 15, 30, 250), Qt::OffsetFromUTC, 3600);
// Read out four seconds after its last reading.
const QDateTime ReadOut = Started.addMSecs(11500);

// 7.5 s of 61 readings 125 ms apart, every seventh without a reply, none
// after a reset's stop.
TJournalContent Stored(TChannel channel, std::optional<std::size_t> stoppedAfter = std::nullopt)
{
    TJournalContent content;
    TMeasurement& m = content.Measurement;
    m.Kind = TMeasurementKind::Stored;
    m.Channel = channel;
    m.DurationMs = 7500;
    m.StoppedAfter = stoppedAfter;
    for (int k = 0; k < LoggerReadings; ++k) {
        const bool taken = k < int(stoppedAfter.value_or(LoggerReadings)) && k % 7 != 3;
        m.Samples.push_back({std::uint32_t(k * 125), taken ? 100 + k : -1});
    }
    m.Ended = ReadOut;
    content.Started = Started;
    return content;
}

TJournalContent StoredOfUnknownStart()
{
    TJournalContent content = Stored(chLight);
    content.Measurement.StartUnknown = true;
    // Known by its read-out alone.
    content.Started = content.Measurement.Ended;
    return content;
}

// Three parts of a 1 s row, four replies 20 ms apart in each.
TJournalContent RecordedWithRestarts()
{
    TJournalContent content;
    TMeasurement& m = content.Measurement;
    m.Kind = TMeasurementKind::Recorded;
    m.Channel = chBattery;
    m.DurationMs = 3000;
    m.RestartsMs = {1000, 2000};
    for (std::uint32_t part = 0; part < 3; ++part)
        for (std::uint32_t k = 0; k < 4; ++k)
            m.Samples.push_back({part * 1000 + k * 20, std::int32_t(200 - part * 10 - k)});
    content.Started = Started;
    m.Ended = Started.addMSecs(2060);
    return content;
}

// A 2 s recording begun west of UTC, renamed and saved after its five readings.
TJournalContent NamedAndSaved()
{
    TJournalContent content;
    TMeasurement& m = content.Measurement;
    m.Kind = TMeasurementKind::Recorded;
    m.Channel = chTemperature;
    m.DurationMs = 2000;
    m.Samples = {{0, 131}, {20, 132}, {40, 132}, {60, 134}, {80, 0}};
    content.Started = QDateTime(QDate(2026, 7, 1), QTime(14, 5, 0), Qt::OffsetFromUTC, -4 * 3600);
    m.Ended = content.Started.addMSecs(80);
    content.Name = QStringLiteral("Versuch 1 – Wärme");
    content.Saved = TJournalSave{QStringLiteral("/home/schüler/Messung 1.csv"), 5,
                                 QByteArray::fromHex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")};
    return content;
}

// As the window writes it: the readings as they come, then a rename and a save.
QByteArray Written(const TJournalContent& content)
{
    TJournalContent readings = content;
    readings.Name.clear();
    readings.Saved.reset();
    QByteArray bytes = JournalText(readings);
    if (!content.Name.isEmpty())
        bytes += JournalNameLine(content.Name);
    if (content.Saved)
        bytes += JournalSavedLine(*content.Saved);
    return bytes;
}

// Written once by the writer, checked against the format line by line
// (fields, times, offsets, percent-encoding, each line's CRC-16), then kept.
// The 61 readings of Stored(), as their lines stand in both journals of it below.
const QByteArray StoredSampleLines = R"(s 0 100 b0e3
s 125 101 8ecb
s 250 102 2ebb
s 375 -1 5f26
s 500 104 9812
s 625 105 0ff7
s 750 106 983c
s 875 107 be43
s 1000 108 3e80
s 1125 109 9ede
s 1250 -1 b7ca
s 1375 111 2872
s 1500 112 78a1
s 1625 113 ef44
s 1750 114 3eab
s 1875 115 18d4
s 2000 116 44f6
s 2125 -1 4d52
s 2250 118 8eb4
s 2375 119 2eea
s 2500 120 fb0b
s 2625 121 6cee
s 2750 122 fb25
s 2875 123 dd5a
s 3000 -1 ae73
s 3125 125 6c6d
s 3250 126 cc1d
s 3375 127 6c43
s 3500 128 f6fc
s 3625 129 6119
s 3750 130 4050
s 3875 -1 d1a0
s 4000 132 2cd3
s 4125 133 8c8d
s 4250 134 6ad9
s 4375 135 ca87
s 4500 136 9a54
s 4625 137 0db1
s 4750 -1 53ee
s 4875 139 7669
s 5000 140 c376
s 5125 141 6328
s 5250 142 c358
s 5375 143 6306
s 5500 144 75f1
s 5625 -1 969b
s 5750 146 75df
s 5875 147 53a0
s 6000 148 c5ee
s 6125 149 65b0
s 6250 150 7342
s 6375 151 d31c
s 6500 -1 4a57
s 6625 153 142a
s 6750 154 c5c5
s 6875 155 e3ba
s 7000 156 b4f7
s 7125 157 14a9
s 7250 158 7eb5
s 7375 -1 93f3
s 7500 160 0b0a
)";

const QByteArray StoredBytes = R"(kavto-journal 1 3167
head stored 22 7500 1797581730250/3600 - 1797581741750/3600 e610
)" + StoredSampleLines;

const QByteArray StoredOfUnknownStartBytes = R"(kavto-journal 1 3167
head stored 21 7500 - - 1797581741750/3600 6528
)" + StoredSampleLines;

const QByteArray StoredStoppedByResetBytes = R"(kavto-journal 1 3167
head stored 20 7500 1797581730250/3600 20 1797581741750/3600 9d54
s 0 100 b0e3
s 125 101 8ecb
s 250 102 2ebb
s 375 -1 5f26
s 500 104 9812
s 625 105 0ff7
s 750 106 983c
s 875 107 be43
s 1000 108 3e80
s 1125 109 9ede
s 1250 -1 b7ca
s 1375 111 2872
s 1500 112 78a1
s 1625 113 ef44
s 1750 114 3eab
s 1875 115 18d4
s 2000 116 44f6
s 2125 -1 4d52
s 2250 118 8eb4
s 2375 119 2eea
s 2500 -1 2521
s 2625 -1 5183
s 2750 -1 0b23
s 2875 -1 4e75
s 3000 -1 ae73
s 3125 -1 d287
s 3250 -1 8071
s 3375 -1 fc85
s 3500 -1 baf4
s 3625 -1 ce56
s 3750 -1 94f6
s 3875 -1 d1a0
s 4000 -1 696b
s 4125 -1 159f
s 4250 -1 4769
s 4375 -1 3b9d
s 4500 -1 7dec
s 4625 -1 094e
s 4750 -1 53ee
s 4875 -1 16b8
s 5000 -1 f6be
s 5125 -1 8a4a
s 5250 -1 d8bc
s 5375 -1 a448
s 5500 -1 e239
s 5625 -1 969b
s 5750 -1 cc3b
s 5875 -1 896d
s 6000 -1 5ed0
s 6125 -1 2224
s 6250 -1 70d2
s 6375 -1 0c26
s 6500 -1 4a57
s 6625 -1 3ef5
s 6750 -1 6455
s 6875 -1 2103
s 7000 -1 c105
s 7125 -1 bdf1
s 7250 -1 ef07
s 7375 -1 93f3
s 7500 -1 d582
)";

const QByteArray RecordedWithRestartsBytes = R"(kavto-journal 1 3167
head recorded 25 1000 1797581730250/3600 - - 3baa
s 0 200 5f87
s 20 199 67d7
s 40 198 6ea4
s 60 197 9e05
r 1000 0b8f
s 1000 190 65d0
s 1020 189 e99f
s 1040 188 e0ec
s 1060 187 104d
r 2000 2e42
s 2000 180 f6d8
s 2020 179 e087
s 2040 178 e9f4
s 2060 177 1955
)";

const QByteArray NamedAndSavedBytes = R"(kavto-journal 1 3167
head recorded 22 2000 1782929100000/-14400 - - 99f5
s 0 131 8b02
s 20 132 2474
s 40 132 3c8e
s 60 134 51ee
s 80 0 6356
n Versuch%201%20%E2%80%93%20W%C3%A4rme 5249
w %2Fhome%2Fsch%C3%BCler%2FMessung%201.csv 5 e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 575c
)";

struct Pinned {
    std::string name;
    QByteArray bytes;
    TJournalContent content;
};

void PrintTo(const Pinned& c, std::ostream* out) { *out << c.name; }

class PinnedJournal : public testing::TestWithParam<Pinned> {};

TEST_P(PinnedJournal, ReadsBackAsWhatWasMeasured)
{
    const TJournalContent& expected = GetParam().content;
    const TJournalReading reading = ReadJournal(GetParam().bytes);
    ASSERT_TRUE(reading.Content.has_value());
    EXPECT_EQ(reading.Lost, 0u);
    const TJournalContent& content = *reading.Content;
    const TMeasurement& m = content.Measurement;
    EXPECT_EQ(m.Kind, expected.Measurement.Kind);
    EXPECT_EQ(m.Channel, expected.Measurement.Channel);
    EXPECT_EQ(m.DurationMs, expected.Measurement.DurationMs);
    EXPECT_EQ(m.Samples, expected.Measurement.Samples);
    EXPECT_EQ(m.StoppedAfter, expected.Measurement.StoppedAfter);
    EXPECT_EQ(m.RestartsMs, expected.Measurement.RestartsMs);
    EXPECT_EQ(m.StartUnknown, expected.Measurement.StartUnknown);
    EXPECT_EQ(m.Foreign, expected.Measurement.Foreign);
    // A point in time compares by its instant alone; its offset is part of it too.
    EXPECT_EQ(m.Ended, expected.Measurement.Ended);
    EXPECT_EQ(m.Ended.offsetFromUtc(), expected.Measurement.Ended.offsetFromUtc());
    EXPECT_EQ(content.Started, expected.Started);
    EXPECT_EQ(content.Started.offsetFromUtc(), expected.Started.offsetFromUtc());
    EXPECT_EQ(content.Name, expected.Name);
    EXPECT_EQ(content.Saved, expected.Saved);
    EXPECT_EQ(content, expected);
}

TEST_P(PinnedJournal, IsWrittenToTheSameBytes)
{
    EXPECT_EQ(Written(GetParam().content), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Journal, PinnedJournal,
    testing::Values(Pinned{"Stored", StoredBytes, Stored(chTemperature)},
                    Pinned{"StoredOfUnknownStart", StoredOfUnknownStartBytes, StoredOfUnknownStart()},
                    Pinned{"StoredStoppedByReset", StoredStoppedByResetBytes, Stored(chVoltage, 20)},
                    Pinned{"RecordedWithRestarts", RecordedWithRestartsBytes, RecordedWithRestarts()},
                    Pinned{"NamedAndSaved", NamedAndSavedBytes, NamedAndSaved()}),
    [](const testing::TestParamInfo<Pinned>& info) { return info.param.name; });

} // namespace pinned
} // namespace
