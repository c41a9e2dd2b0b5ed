// The stored measurement without a window, on a device played by the test on
// an in-process line with a clock of its own.
#include "AwaitCondition.h"
#include "comphard.h"
#include "LineSteps.h"
#include "LinkTimings.h"
#include "ScriptedLine.h"
#include "StoredMeasurement.h"
#include "StoredReadOut.h"
#include "TestTicks.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimer>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = ScriptedLine::Bytes;

// Counts of the 61 readings, in order.
std::vector<std::int32_t> Counts(const TMeasurement& measurement)
{
    std::vector<std::int32_t> counts;
    for (const TSample& sample : measurement.Samples)
        counts.push_back(sample.Count);
    return counts;
}

// A device that answers a ping as ready.
class StoredOnALine : public testing::Test {
protected:
    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TWatchedTimers timers;
    TLineTurns sequence{timers.Factory()};
    TStoredMeasurement stored{timers.Factory(), sequence};
};

TEST_F(StoredOnALine, BeforeAReadOutItHolds61ZerosAtTheFirstDurationsTimes)
{
    const TMeasurement& measurement = stored.Measurement();
    EXPECT_EQ(measurement.Kind, TMeasurementKind::Stored);
    EXPECT_EQ(Counts(measurement), std::vector<std::int32_t>(61, 0));
    EXPECT_EQ(measurement.DurationMs, 7500);
    EXPECT_EQ(measurement.Samples[1].TimeMs, 125u);
    EXPECT_EQ(measurement.Samples[60].TimeMs, 7500u);
    EXPECT_FALSE(measurement.Ended.isValid());
    EXPECT_FALSE(measurement.Measured());
    EXPECT_FALSE(stored.Running());
}

struct DurationCase {
    int index;
    std::int32_t durationMs;
    std::uint32_t intervalMs;
};

void PrintTo(const DurationCase& c, std::ostream* out) { *out << "index " << c.index; }

class StoredDuration : public StoredOnALine, public testing::WithParamInterface<DurationCase> {};

// Before the first read-out the times follow the duration list; the
// read-out takes the cells' duration, and later choices leave it.
TEST_P(StoredDuration, SetsTheDurationAndTheReadingsTimesUntilTheReadOut)
{
    const DurationCase& c = GetParam();
    const auto expectTimesOf = [this](const DurationCase& expected) {
        EXPECT_EQ(stored.Measurement().DurationMs, expected.durationMs);
        for (std::uint32_t k = 0; k < 61; ++k)
            EXPECT_EQ(stored.Measurement().Samples[k].TimeMs, k * expected.intervalMs) << "reading " << k;
    };
    stored.ChooseDuration(c.index);
    expectTimesOf(c);

    StartWhole(stored, sequence, c.index, chTemperature);
    stored.ChooseDuration(c.index == 7 ? 8 : 7);
    line.SetScript(CellReads(StoredCells(chTemperature, c.index, CellAddress)));
    ReadOutWhole(stored, 1);
    const std::vector<std::int32_t> counts = Counts(stored.Measurement());
    stored.ChooseDuration(c.index == 7 ? 8 : 7);
    expectTimesOf(c);
    EXPECT_EQ(Counts(stored.Measurement()), counts);
}

// A run started for one duration keeps it, whatever the list shows at its read-out.
TEST_F(StoredOnALine, TheReadOutTakesTheDurationOfTheRunStarted)
{
    stored.ChooseDuration(11);
    StartWhole(stored, sequence, 11, chTemperature, 1);
    stored.ChooseDuration(0);
    EXPECT_EQ(stored.Measurement().DurationMs, 7500) << "nothing read out yet";
    line.SetScript(CellReads(StoredCells(chTemperature, 11, CellAddress)));
    ReadOutWhole(stored, 1);
    EXPECT_EQ(stored.Measurement().DurationMs, 3600000);
    EXPECT_EQ(stored.Measurement().Samples[60].TimeMs, 3600000u);
}

// 60 intervals of 2, 4, 32, 960 and 23040 sixteenths of a second; an index
// before the list counts as its first.
INSTANTIATE_TEST_SUITE_P(Durations, StoredDuration,
                         testing::Values(DurationCase{0, 7500, 125}, DurationCase{1, 15000, 250},
                                         DurationCase{5, 120000, 2000}, DurationCase{11, 3600000, 60000},
                                         DurationCase{19, 86400000, 1440000}, DurationCase{-1, 7500, 125}),
                         [](const auto& info) {
                             return info.param.index < 0 ? std::string("BeforeTheList")
                                                         : "Index" + std::to_string(info.param.index);
                         });

struct StartCase {
    const char* name;
    int durationIndex;
    TChannel channel;
    std::uint8_t high;
    std::uint8_t low;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StoredStart : public StoredOnALine, public testing::WithParamInterface<StartCase> {};

TEST_P(StoredStart, SendsTheDeviceToSleepResetsItAndProgramsChannelAndInterval)
{
    const StartCase& c = GetParam();
    EXPECT_EQ(StartWhole(stored, sequence, c.durationIndex, c.channel, 1), "Ok");
    const auto channel = static_cast<std::uint8_t>(c.channel);
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing, cmdSetData, channel, cmdStoreData, 0, cmdSetData, c.high,
                                      cmdStoreData, 1, cmdSetData, c.low, cmdStoreData, 2, cmdStartLogging}));
    EXPECT_TRUE(stored.Running());
}

// 2, 320 and 23040 sixteenths of a second; the low byte stays 0 beside a high one.
INSTANTIATE_TEST_SUITE_P(Starts, StoredStart,
                         testing::Values(StartCase{"SevenAndAHalfSecondsOfTemperature", 0, chTemperature, 0, 2},
                                         StartCase{"TwentyMinutesOfLight", 8, chLight, 1, 64},
                                         StartCase{"TwentyFourHoursOfNoise", 19, chNoise, 90, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start steps through its exchanges one at a time, each within the
// longest step of a reset, and what else ticks meanwhile leaves the line to
// it: a byte that turns up between two steps is no end of a run, and a
// read-out's next cell waits.
TEST_F(StoredOnALine, TheStartIsOneSequenceOfSingleExchangesThatOthersWaitFor)
{
    // Acknowledges each cell write's two halves after their argument.
    line.SetScript([previous = std::uint8_t{0}](std::uint8_t request) mutable {
        const bool argument = previous == cmdSetData || previous == cmdStoreData;
        previous = argument ? 0 : request;
        if (argument)
            return Bytes{0x55};
        return request == cmdPing ? Bytes{ReadyReply} : Bytes{};
    });
    stored.StartReadOut(1);
    std::string outcome;
    stored.Start(8, chLight, 1, [&outcome](const std::string& reset) { outcome = reset; });
    EXPECT_TRUE(stored.Starting());
    for (int step = 0; sequence.HoldsLine(); ++step) {
        ASSERT_LT(step, 20) << "the start never ends";
        const std::uint32_t before = line.NowMs();
        sequence.Step();
        EXPECT_LE(line.NowMs() - before, ResetStepLimitMs) << "step " << step;
        if (!sequence.HoldsLine())
            break;
        if (step == 0)
            line.Send(0x42); // late, after the sleep: the drain takes it
        EXPECT_EQ(stored.WatchForEnd(), TStoredWatch::Waiting) << "step " << step;
        stored.ReadNextCell();
        EXPECT_EQ(stored.CellsRead(), 0u) << "step " << step;
    }
    EXPECT_EQ(outcome, "Ok");
    EXPECT_FALSE(stored.Starting());
    EXPECT_TRUE(stored.Running());
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing, cmdSetData, chLight, cmdStoreData, 0, cmdSetData, 1,
                                      cmdStoreData, 1, cmdSetData, 64, cmdStoreData, 2, cmdStartLogging}));
    sequence.WindowHadItsTurn(); // after the drain's silent read
    const std::size_t sent = line.Received().size();
    stored.ReadNextCell();
    EXPECT_EQ(line.ReceivedSince(sent), (Bytes{cmdReadCell, ChannelCell})) << "the read-out goes on once the line is free";
}

// Another sequence that takes the line, such as a reset by hand, ends the
// start where it is: nothing more of it is sent, and no run is awaited.
TEST_F(StoredOnALine, AStartReplacedByAnotherSequenceProgramsNothingMore)
{
    bool started = false;
    bool abandoned = false;
    stored.Start(0, chTemperature, 1, [&started](const std::string&) { started = true; }, [&abandoned] { abandoned = true; });
    sequence.Step(); // the sleep
    sequence.RunReset();
    EXPECT_TRUE(abandoned);
    EXPECT_FALSE(stored.Starting());
    FinishSequence(sequence);
    EXPECT_FALSE(started);
    EXPECT_FALSE(stored.Running());
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing})) << "the sleep, then the other reset's ping";
}

TEST_F(StoredOnALine, AStartWhoseResetFailsProgramsNothing)
{
    replies.clear();
    EXPECT_EQ(StartWhole(stored, sequence, 0, chTemperature, 1), "Kein Erfolg bei Reset!");
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing, cmdPing, cmdPing})) << "three pings, then nothing";
    EXPECT_FALSE(stored.Running());
}

struct EndCase {
    const char* name;
    // How the device's byte reaches the program.
    void (*arrives)(ScriptedLine& line);
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class StoredEnd : public StoredOnALine, public testing::WithParamInterface<EndCase> {};

TEST_P(StoredEnd, TheFirstByteEndsTheWatchWhoeverTakesIt)
{
    StartWhole(stored, sequence, 0, chTemperature, 1);
    EXPECT_EQ(stored.WatchForEnd(), TStoredWatch::Waiting) << "no byte yet";
    EXPECT_TRUE(stored.Running());

    GetParam().arrives(line);
    EXPECT_EQ(stored.WatchForEnd(), TStoredWatch::Ended);
    EXPECT_FALSE(stored.Running());
    EXPECT_EQ(ComEndWatch(), TEndWatch::Off) << "the watch is over";
}

INSTANTIATE_TEST_SUITE_P(Ends, StoredEnd,
                         testing::Values(EndCase{"ReadByTheWatch", [](ScriptedLine& line) { line.Send(0x42); }},
                                         // A request drops what waits before it, and with it the end byte.
                                         EndCase{"DroppedBeforeAnotherRequest",
                                                 [](ScriptedLine& line) {
                                                     line.Send(0);
                                                     ComSendByte(chLight);
                                                 }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells of a measurement: 50, 85 and 100 first, then one that does not
// answer, one of 0, and 10 in all others.
std::optional<std::uint8_t> SampleCell(std::uint8_t address)
{
    static const std::map<std::uint8_t, std::optional<std::uint8_t>> cells{
        {3, 50}, {4, 85}, {5, 100}, {6, std::nullopt}, {7, 0}};
    const auto cell = cells.find(address);
    return cell == cells.end() ? std::optional<std::uint8_t>(10) : cell->second;
}

std::vector<std::int32_t> ReadingsOf(std::vector<std::int32_t> first, std::int32_t rest)
{
    first.resize(61, rest);
    return first;
}

// What the cells of a read-out hold: cells 0 to 2 as a start wrote them, or
// silent, or another program's; the readings of SampleCell.
struct ReadOutCase {
    const char* name;
    // The start this program made, before the read-out at port 1.
    std::optional<TChannel> started;
    int startedPort;
    std::optional<std::uint8_t> (*cell)(std::uint8_t address);
    TStoredFinding finding;
    TChannel channel;
    std::int32_t durationMs;
    bool startUnknown;
    std::vector<std::int32_t> counts;
};

void PrintTo(const ReadOutCase& c, std::ostream* out) { *out << c.name; }

// "  2 Minuten", the start of every case that starts.
constexpr int TwoMinutes = 5;

std::optional<std::uint8_t> LightOverTwoMinutes(std::uint8_t address)
{
    return StoredCells(chLight, TwoMinutes, SampleCell)(address);
}

class StoredReadOut : public StoredOnALine, public testing::WithParamInterface<ReadOutCase> {};

// The read-out asks for every cell, the three that say what was measured
// first, and presents what they say: never the lists' choice, and a known
// start only where the cells are that start's.
TEST_P(StoredReadOut, PresentsWhatCells0To2Say)
{
    const ReadOutCase& c = GetParam();
    std::optional<TStoredStart> start;
    if (c.started) {
        StartWhole(stored, sequence, TwoMinutes, *c.started, c.startedPort);
        start = stored.KnownStart();
    }
    // The lists and the watch have no say: the measurement is what the device took.
    stored.ChooseDuration(0);
    line.SetScript(CellReads(c.cell));
    const std::size_t before = line.Received().size();
    const QDateTime readOutFrom = QDateTime::currentDateTime();
    ReadOutWhole(stored, 1);
    const QDateTime readOutTo = QDateTime::currentDateTime();

    Bytes requests;
    for (std::uint8_t cell = 0; cell <= 63; ++cell)
        requests.insert(requests.end(), {cmdReadCell, cell});
    EXPECT_EQ(line.ReceivedSince(before), requests);
    const TMeasurement& measurement = stored.Measurement();
    EXPECT_EQ(stored.Finding(), c.finding);
    EXPECT_EQ(Counts(measurement), c.counts);
    EXPECT_EQ(measurement.Channel, c.channel);
    EXPECT_EQ(measurement.DurationMs, c.durationMs);
    EXPECT_EQ(measurement.Foreign, c.finding == TStoredFinding::Foreign);
    EXPECT_EQ(measurement.Samples[60].TimeMs, static_cast<std::uint32_t>(c.durationMs));
    EXPECT_EQ(measurement.StartUnknown, c.startUnknown);
    EXPECT_TRUE(measurement.Measured());
    if (c.startUnknown) {
        EXPECT_GE(measurement.Ended, readOutFrom) << "known by its read-out";
        EXPECT_LE(measurement.Ended, readOutTo);
    } else {
        ASSERT_TRUE(start);
        EXPECT_EQ(measurement.Ended, start->Started.addMSecs(c.durationMs)) << "its start and its duration";
        EXPECT_EQ(measurement.Ended.offsetFromUtc(), start->Started.offsetFromUtc());
    }
}

// Noise is three times the byte within 255, and -3 for a cell without reply;
// other channels keep the byte and -1; counts of no known channel stay bytes.
INSTANTIATE_TEST_SUITE_P(
    Cells, StoredReadOut,
    testing::Values(
        ReadOutCase{"TheStartMadeHere", chLight, 1, LightOverTwoMinutes, TStoredFinding::KnownStart, chLight, 120000,
                    false, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"NoiseOfAnotherStart", chLight, 1,
                    [](std::uint8_t address) { return StoredCells(chNoise, 0, SampleCell)(address); },
                    TStoredFinding::OtherStart, chNoise, 7500, true, ReadingsOf({150, 255, 255, -3, 0}, 30)},
        ReadOutCase{"NoStartKnown", std::nullopt, 1, LightOverTwoMinutes, TStoredFinding::OtherStart, chLight, 120000,
                    true, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"AStartAtAnotherPort", chLight, 2, LightOverTwoMinutes, TStoredFinding::OtherStart, chLight, 120000,
                    true, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"SilentCellsStandInForByTheStart", chNoise, 1,
                    [](std::uint8_t address) { return address < FirstReadingCell ? std::nullopt : SampleCell(address); },
                    TStoredFinding::SilentCellsKnownStart, chNoise, 120000, false,
                    ReadingsOf({150, 255, 255, -3, 0}, 30)},
        ReadOutCase{"SilentCellsWithoutAStart", std::nullopt, 1,
                    [](std::uint8_t address) { return address < FirstReadingCell ? std::nullopt : SampleCell(address); },
                    TStoredFinding::Foreign, -1, 0, true, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"NoDevice", chTemperature, 1, [](std::uint8_t) { return std::optional<std::uint8_t>(); },
                    TStoredFinding::SilentCellsKnownStart, chTemperature, 120000, false, ReadingsOf({}, -1)},
        ReadOutCase{"AChannelOfNoList", chLight, 1,
                    [](std::uint8_t address) { return address == ChannelCell ? 99 : LightOverTwoMinutes(address); },
                    TStoredFinding::Foreign, 99, 0, true, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"AnIntervalOf0", chNoise, 1,
                    [](std::uint8_t address) {
                        return address == IntervalLowCell ? 0 : StoredCells(chNoise, 0, SampleCell)(address);
                    },
                    TStoredFinding::Foreign, chNoise, 0, true, ReadingsOf({50, 85, 100, -1, 0}, 10)},
        ReadOutCase{"AnIntervalOfNoListedDuration", chLight, 1,
                    [](std::uint8_t address) { return address == IntervalLowCell ? 5 : LightOverTwoMinutes(address); },
                    TStoredFinding::Foreign, chLight, 0, true, ReadingsOf({50, 85, 100, -1, 0}, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// One cell a step, on the read-out's own ticks as soon as the window had its
// turn: the measurement changes only once the last cell is in.
TEST_F(StoredOnALine, TheReadOutReadsOneCellAStepAndShowsTheReadingsOnlyWhenAllAreIn)
{
    line.SetScript(CellReads(StoredCells(chTemperature, 0, CellAddress)));
    const QTimer& steps = timers.Of(TTicker::ReadOutStep);
    stored.StartReadOut(1);
    EXPECT_TRUE(stored.ReadingOut());
    EXPECT_TRUE(steps.isActive());
    EXPECT_EQ(steps.interval(), 0);
    EXPECT_EQ(line.Received(), Bytes{}) << "the start sends nothing";
    for (std::size_t cell = 1; cell < FirstReadingCell + LoggerReadings; ++cell) {
        stored.ReadNextCell();
        EXPECT_EQ(stored.CellsRead(), cell < FirstReadingCell ? 0 : cell - FirstReadingCell) << "readings counted";
        EXPECT_EQ(line.Received().size(), 2 * cell) << "one cell a step";
    }
    EXPECT_EQ(Counts(stored.Measurement()), std::vector<std::int32_t>(61, 0)) << "nothing shown before the last cell";
    stored.ReadNextCell();
    EXPECT_FALSE(stored.ReadingOut());
    EXPECT_FALSE(steps.isActive());
    EXPECT_EQ(stored.Measurement().Samples[60].Count, 63);
}

// Cancelled, a read-out keeps the cells read; the rest count as missing.
// Cells without a reply are counted in a row, until one answers again.
TEST_F(StoredOnALine, ACancelledReadOutKeepsWhatCameAndCountsSilentCells)
{
    bool silent = false;
    line.SetScript(CellReads(StoredCells(chTemperature, 0, [&silent](std::uint8_t address) {
        return silent ? std::nullopt : std::optional<std::uint8_t>(address);
    })));
    stored.StartReadOut(1);
    for (std::uint8_t cell = 0; cell <= FirstReadingCell; ++cell)
        stored.ReadNextCell();
    silent = true;
    stored.ReadNextCell();
    stored.ReadNextCell();
    EXPECT_EQ(stored.SilentCellsInARow(), 2);
    silent = false;
    stored.ReadNextCell();
    EXPECT_EQ(stored.SilentCellsInARow(), 0) << "the device is back";
    stored.CancelReadOut();
    EXPECT_FALSE(stored.ReadingOut());
    EXPECT_FALSE(timers.Of(TTicker::ReadOutStep).isActive());
    std::vector<std::int32_t> expected(61, -1);
    expected[0] = 3;
    expected[3] = 6;
    EXPECT_EQ(Counts(stored.Measurement()), expected);
    EXPECT_TRUE(stored.Measurement().Measured());
}

TEST_F(StoredOnALine, NothingIsTakenInWhileAReadOutBringsAMeasurement)
{
    stored.StartReadOut(1);
    const TMeasurement opened{.Kind = TMeasurementKind::Stored, .Channel = chNoise, .DurationMs = 120000,
                              .Samples = std::vector<TSample>(LoggerReadings, TSample{2000, 150}),
                              .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7))};
    EXPECT_FALSE(stored.Adopt(opened));
    stored.CancelReadOut();
    EXPECT_TRUE(stored.Adopt(opened));
}

TEST_F(StoredOnALine, AReadOutDuringTheWaitLeavesTheEndWatchOn)
{
    StartWhole(stored, sequence, 0, chTemperature, 1);
    ReadOutWhole(stored, 1);
    EXPECT_TRUE(stored.Running());
}

// "Auslesen" during the wait enables "Start" again; a second start leaves
// the running end watch on its pace.
TEST_F(StoredOnALine, AStartWhileWaitingKeepsTheEndWatchsPace)
{
    StartWhole(stored, sequence, 0, chTemperature, 1);
    ASSERT_TRUE(AwaitCondition([&] { return timers.Of(TTicker::EndWatch).remainingTime() <= 470; }));
    EXPECT_EQ(StartWhole(stored, sequence, 0, chTemperature, 1), "Ok");
    EXPECT_LE(timers.Of(TTicker::EndWatch).remainingTime(), 470) << "restarted, it would have its whole 500 ms again";
}

TEST_F(StoredOnALine, WhenItGoesTheLinkStopsWatchingForTheEnd)
{
    {
        TStoredMeasurement awaited{timers.Factory(), sequence};
        StartWhole(awaited, sequence, 0, chTemperature, 1);
    }
    line.Send(7);
    EXPECT_EQ(ComReadByte(), 7);
    EXPECT_EQ(ComEndWatch(), TEndWatch::Off);
}

struct StoredAdoptCase {
    const char* name;
    TMeasurementKind kind;
    std::size_t samples;
    bool whileWaiting;
    bool taken;
};

void PrintTo(const StoredAdoptCase& c, std::ostream* out) { *out << c.name; }

class StoredAdopt : public StoredOnALine, public testing::WithParamInterface<StoredAdoptCase> {};

TEST_P(StoredAdopt, TakesInAStoredMeasurementWhileNoneIsAwaited)
{
    const StoredAdoptCase& c = GetParam();
    if (c.whileWaiting)
        StartWhole(stored, sequence, 0, chTemperature, 1);
    const TMeasurement before = stored.Measurement();
    const TMeasurement opened{.Kind = c.kind, .Channel = chNoise, .DurationMs = 120000,
                              .Samples = std::vector<TSample>(c.samples, TSample{2000, 150}),
                              .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7))};
    EXPECT_EQ(stored.Adopt(opened), c.taken);
    EXPECT_EQ(stored.Measurement(), c.taken ? opened : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredAdopt,
                         testing::Values(StoredAdoptCase{"StoredMeasurement", TMeasurementKind::Stored, 61, false, true},
                                         StoredAdoptCase{"WhileWaiting", TMeasurementKind::Stored, 61, true, false},
                                         StoredAdoptCase{"Recording", TMeasurementKind::Recorded, 61, false, false},
                                         StoredAdoptCase{"TooFewReadings", TMeasurementKind::Stored, 60, false, false},
                                         StoredAdoptCase{"TooManyReadings", TMeasurementKind::Stored, 62, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
