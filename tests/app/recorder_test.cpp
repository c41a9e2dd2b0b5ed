// The recorder without a window, on a device played by the test on an
// in-process line: its time stamps run on the line's clock.
#include "AwaitCondition.h"
#include "comphard.h"
#include "LineSteps.h"
#include "ModelLinkLine.h"
#include "Recorder.h"
#include "ScriptedLine.h"
#include "TestTicks.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = ScriptedLine::Bytes;
using TOutcome = TRecorderTick::TOutcome;

// Rows of the duration list.
constexpr int OneSecond = 0;      // 50 samples
constexpr int TenSeconds = 3;     // 500 samples at 20 ms
constexpr int TwentyMinutes = 11; // 1500 samples

// A device that answers a ping as ready and each channel with its reading.
class RecorderOnALine : public testing::Test {
protected:
    // The line answers from this map as it stands, so a test may change a reading between two
    // ticks. A channel without an entry gets no reply.
    void Answer(TChannel channel, std::uint8_t reading) { replies[static_cast<std::uint8_t>(channel)] = reading; }
    // Takes away the channels' replies but leaves the ping's, so a reset still succeeds while a
    // reading fails.
    void Silence() { std::erase_if(replies, [](const auto& reply) { return reply.first != cmdPing; }); }
    // A tick whose reading the device takes ms after the last one did.
    TRecorderTick TickAfter(std::uint32_t ms)
    {
        // The request itself takes SendGapMs, so only the rest is waited here: TickAfter(20) waits
        // 18 ms and the reply is read 2 ms later. ms must not be less than SendGapMs, as the
        // unsigned difference would wrap to a wait of weeks.
        line.WaitMs(ms - SendGapMs);
        return recorder.Tick();
    }
    const std::vector<TSample>& Samples() const { return recorder.Measurement().Samples; }

    // A request waits this long on the line before its reply is read.
    static constexpr std::uint32_t SendGapMs = 2;

    // Members are built in this order and destroyed in reverse: the replies before the line that
    // answers from them, and the recorder last, since it uses the line, the timers and the turns.
    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TWatchedTimers timers;
    TLineTurns sequence{timers.Factory()};
    // The clock is passed as a function and runs on the line in use, so time stamps follow the
    // waits on that line and not the speed of the test run.
    TRecorder recorder{&ComNowMs, timers.Factory(), sequence};
};

// A row of the duration list with the limits it must give. The interval is the duration spread
// over the capacity: 10000 ms over 500 samples is 20 ms, 120000 over 1000 is 120 ms, and 86400000
// over 1500 is 57600 ms.
struct RowCase {
    int index;
    std::int32_t capacity;
    std::int32_t durationMs;
    int intervalMs;
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << "row " << c.index; }

class RecorderStart : public RecorderOnALine, public testing::WithParamInterface<RowCase> {};

TEST_P(RecorderStart, ResetsTheDeviceAndTakesItsRowsLimitsAndPace)
{
    const RowCase& c = GetParam();
    recorder.ChooseChannel(chLight, chLight);
    EXPECT_EQ(StartWhole(recorder, sequence, c.index), "Ok");
    // The reset's ping is the only byte sent: starting asks for no reading, and with both channels
    // on light there is no noise to end.
    EXPECT_EQ(line.Received(), Bytes{cmdPing});
    EXPECT_TRUE(recorder.Running());
    EXPECT_EQ(timers.Of(TTicker::RecorderTick).interval(), c.intervalMs);
    EXPECT_EQ(timers.Of(TTicker::RecorderTick).timerType(), Qt::PreciseTimer);
    EXPECT_EQ(recorder.Row().Capacity, c.capacity);
    EXPECT_EQ(recorder.Row().DurationMs, c.durationMs);

    const TMeasurement& recording = recorder.Measurement();
    EXPECT_EQ(recording.Kind, TMeasurementKind::Recorded);
    EXPECT_EQ(recording.Channel, chLight);
    EXPECT_EQ(recording.DurationMs, c.durationMs);
    EXPECT_TRUE(recording.Samples.empty());
    EXPECT_FALSE(recording.Ended.isValid());
}

INSTANTIATE_TEST_SUITE_P(Rows, RecorderStart,
                         testing::Values(RowCase{TenSeconds, 500, 10000, 20}, RowCase{8, 1000, 120000, 120},
                                         RowCase{22, 1500, 86400000, 57600}),
                         [](const auto& info) { return "Row" + std::to_string(info.param.index); });

// While its reset holds the line, a tick sends nothing; "Stop" ends the
// reset where it is, and nothing more goes out.
TEST_F(RecorderOnALine, TicksWaitForTheResetAndStopEndsItAtOnce)
{
    Answer(chTemperature, 120);
    std::string outcome;
    // Start returns before the reset is done and reports the result through the callback. With
    // only one step run, the recorder is already running while the reset still holds the line.
    recorder.Start(TenSeconds, [&outcome](const std::string& reset) { outcome = reset; });
    sequence.Step(); // the reset line's pulse
    EXPECT_TRUE(recorder.Running());
    EXPECT_EQ(recorder.Tick().Outcome, TOutcome::Held);
    EXPECT_TRUE(Samples().empty());
    recorder.Stop();
    EXPECT_FALSE(sequence.HoldsLine());
    EXPECT_FALSE(recorder.Running());
    // Stop drops the reset without calling back, so a caller must not wait for the result after
    // it.
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(line.Received(), Bytes{}) << "neither the reset's ping nor a request";
}

TEST_F(RecorderOnALine, AFailedResetStartsTheRecordingAllTheSame)
{
    // This removes the ping's reply as well, so the reset gets no answer. Its failure is reported
    // but does not stop the recorder.
    replies.clear();
    EXPECT_EQ(StartWhole(recorder, sequence, TenSeconds), "Kein Erfolg bei Reset!");
    EXPECT_TRUE(recorder.Running());
}

TEST_F(RecorderOnALine, TheFirstSampleIsAtTimeZeroAndEachTickDrawsFromTheLastKept)
{
    Answer(chTemperature, 120);
    StartWhole(recorder, sequence, TenSeconds);
    const TRecorderTick first = recorder.Tick();
    EXPECT_EQ(first.Outcome, TOutcome::Kept);
    EXPECT_FALSE(first.Segment) << "one sample makes no line";
    EXPECT_FALSE(first.BeganPart) << "the first part begins with no restart";
    // The tick has just read its reply, so the clock stands at the moment of the first sample.
    // After a wait of 30 ms and the request's 2 ms, the second lies at 32 ms.
    const std::uint32_t firstReadAt = line.NowMs();

    line.WaitMs(30);
    Answer(chTemperature, 121);
    const TRecorderTick second = recorder.Tick();
    const TSample secondSample{line.NowMs() - firstReadAt, 121};
    EXPECT_EQ(second.Outcome, TOutcome::Kept);
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, 120}, secondSample}));
    ASSERT_TRUE(second.Segment);
    EXPECT_EQ(second.Segment->From, (TSample{0, 120}));
    EXPECT_EQ(second.Segment->To, secondSample);
    EXPECT_EQ(line.Received(), (Bytes{cmdPing, chTemperature, chTemperature}));
}

TEST_F(RecorderOnALine, TimeStampsCountOnAcrossTheClocksWrap)
{
    Answer(chTemperature, 100);
    StartWhole(recorder, sequence, TenSeconds);
    // Leaves the clock 25 ms short of its largest value. The first reading comes 2 ms later, at
    // max - 23, the second at max - 3, and the third after the wrap at 16. Unsigned subtraction
    // works modulo 2^32, so 16 - (max - 23) still gives 40.
    line.WaitMs(std::numeric_limits<std::uint32_t>::max() - 25 - line.NowMs());
    recorder.Tick();
    for (int tick = 0; tick < 3; ++tick)
        TickAfter(20);
    ASSERT_LT(line.NowMs(), 100u) << "the clock went round";
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, 100}, {20, 100}, {40, 100}, {60, 100}}));
}

TEST_F(RecorderOnALine, KeepsNoMoreThanItsCapacityAndDrawsTheReadingThatEndsIt)
{
    Answer(chTemperature, 10);
    StartWhole(recorder, sequence, OneSecond);
    // The row allows 50 samples and 1000 ms. At 10 ms a tick the samples lie at 0 to 490 ms, so
    // the next tick comes at 500 ms, well within the duration, and only the capacity can end the
    // recording.
    for (int tick = 0; tick < 50; ++tick)
        ASSERT_EQ(TickAfter(10).Outcome, TOutcome::Kept) << "tick " << tick;

    Answer(chTemperature, 250);
    const TRecorderTick over = TickAfter(10);
    // The reading that meets a full recording is drawn but not stored, and the same tick stops the
    // recorder. The curve reaches 500 ms while the last sample stays at 490 ms.
    EXPECT_EQ(over.Outcome, TOutcome::Over);
    ASSERT_TRUE(over.Segment);
    EXPECT_EQ(over.Segment->From, Samples().back());
    EXPECT_EQ(over.Segment->To, (TSample{500, 250}));
    EXPECT_EQ(Samples().size(), 50u);
    EXPECT_FALSE(recorder.Running());
}

// Going on past its end, a recording stays one: the next part's times run on
// from the first sample across the reset, and each part has its row's limits.
TEST_F(RecorderOnALine, GoingOnTheNextPartsTimesRunOnAndItsFirstSampleMarksTheRestart)
{
    Answer(chTemperature, 10);
    StartWhole(recorder, sequence, OneSecond);
    recorder.Tick();
    // Read straight after the first tick, this is the time of the first sample, the zero that both
    // parts count from.
    const std::uint32_t startMs = ComNowMs();
    for (int tick = 1; tick < 50; ++tick)
        TickAfter(10);
    ASSERT_EQ(TickAfter(10).Outcome, TOutcome::Over);

    StartWhole(recorder, sequence, OneSecond, TRecorderStart::GoOn);
    Answer(chTemperature, 20);
    const TRecorderTick first = recorder.Tick();
    EXPECT_TRUE(first.BeganPart);
    const std::uint32_t restartMs = ComNowMs() - startMs;
    // The first part's last sample is at 490 ms, so the restart must lie beyond 740 ms. The time
    // spent in the reset counts in the stamps and is not cut out.
    ASSERT_GT(restartMs, Samples()[49].TimeMs + 250) << "after the first part and the reset";
    EXPECT_EQ(first.Outcome, TOutcome::Kept);
    EXPECT_FALSE(first.Segment) << "no line joins the two parts";
    ASSERT_EQ(Samples().size(), 51u);
    EXPECT_EQ(Samples()[50], (TSample{restartMs, 20}));
    EXPECT_EQ(recorder.Measurement().RestartsMs, (std::vector<std::uint32_t>{restartMs}));
    // The duration grows by the gap as well, since the second part has its row's whole 1000 ms
    // from its own first sample. A restart at 800 ms, say, would give 1800 ms.
    EXPECT_EQ(recorder.Measurement().DurationMs, static_cast<std::int32_t>(restartMs) + 1000);
    EXPECT_EQ(recorder.PartBegin(), 50u);
    EXPECT_EQ(recorder.PartStartMs(), restartMs);

    // The row's limits count from the part's beginning and not the recording's, so 49 more ticks
    // are kept although the list already holds more than the row's 50 samples.
    for (int tick = 1; tick < 50; ++tick)
        ASSERT_EQ(TickAfter(10).Outcome, TOutcome::Kept) << "tick " << tick << " of the second part";
    EXPECT_EQ(TickAfter(10).Outcome, TOutcome::Over) << "the part holds its row's capacity";
    EXPECT_EQ(Samples().size(), 100u);
}

// Going on needs something to go on from, on the same row and channel.
TEST_F(RecorderOnALine, GoingOnAfterAnotherChoiceOrFromNothingBeginsAnew)
{
    Answer(chTemperature, 10);
    Answer(chLight, 30);
    // Each pair changes just one condition against the recording made first in the round: the row,
    // then the channel. Either is enough for GoOn to clear the samples, so only the new one is
    // left.
    for (const auto& [row, channel] : {std::pair{TenSeconds, chTemperature}, std::pair{OneSecond, chLight}}) {
        StartWhole(recorder, sequence, OneSecond);
        recorder.Tick();
        recorder.Stop();
        recorder.ChooseChannel(channel, chTemperature);
        StartWhole(recorder, sequence, row, TRecorderStart::GoOn);
        recorder.Tick();
        EXPECT_EQ(Samples().size(), 1u) << "row " << row;
        EXPECT_TRUE(recorder.Measurement().RestartsMs.empty());
        recorder.Stop();
        recorder.ChooseChannel(chTemperature, chTemperature);
    }
    StartWhole(recorder, sequence, OneSecond);
    recorder.Stop();
    // The recording before was stopped ahead of its first tick. Without a first sample there is no
    // zero to count from, so the next sample sets it and lies at 0.
    StartWhole(recorder, sequence, OneSecond, TRecorderStart::GoOn);
    recorder.Tick();
    EXPECT_TRUE(recorder.Measurement().RestartsMs.empty()) << "an empty recording has no part to go on from";
    EXPECT_EQ(Samples().front().TimeMs, 0u);
}

// The duration counts from the first sample: a reading is kept while the
// clock, read once more as it is kept, is below it.
TEST_F(RecorderOnALine, KeepsOnlyTheReadingsTakenWithinItsDuration)
{
    Answer(chTemperature, 10);
    // The limit itself is excluded: 999 is below 1000 and is kept, 1000 is not and ends the
    // recording. With two readings a round, the capacity of 50 plays no part.
    for (const auto& [afterMs, outcome] : {std::pair{999u, TOutcome::Kept}, std::pair{1000u, TOutcome::Over}}) {
        StartWhole(recorder, sequence, OneSecond);
        recorder.Tick();
        EXPECT_EQ(TickAfter(afterMs).Outcome, outcome) << afterMs << " ms after the first sample";
    }
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, 10}})) << "the reading at the second's end is not kept";
    EXPECT_FALSE(recorder.Running());
}

TEST_F(RecorderOnALine, ATickWithoutAReplyKeepsAndDrawsNothing)
{
    Answer(chTemperature, 99);
    StartWhole(recorder, sequence, TenSeconds);
    recorder.Tick();
    Silence();
    const TRecorderTick tick = TickAfter(20);
    EXPECT_EQ(tick.Outcome, TOutcome::NoReply);
    EXPECT_FALSE(tick.Segment);
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, 99}}));
    EXPECT_TRUE(recorder.Running()) << "the window starts it anew";
}

// A raw reading and the value it must be kept as. Noise is tripled and held at 255: 50 gives 150,
// 85 just reaches 255, and 100 would give 300 but stays at 255. The input gives 249 for 0, and 1
// for both 1 and 255.
struct ReadingCase {
    const char* name;
    TChannel channel;
    std::uint8_t reading;
    std::int32_t kept;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class RecorderReading : public RecorderOnALine, public testing::WithParamInterface<ReadingCase> {};

TEST_P(RecorderReading, IsKeptAsItsChannelAdjustsIt)
{
    const ReadingCase& c = GetParam();
    recorder.ChooseChannel(c.channel, chLight);
    Answer(c.channel, c.reading);
    StartWhole(recorder, sequence, TenSeconds);
    recorder.Tick();
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, c.kept}}));
    EXPECT_EQ(line.Received().back(), c.channel);
}

// Noise three times over, within a byte; the input's two states far apart.
INSTANTIATE_TEST_SUITE_P(Channels, RecorderReading,
                         testing::Values(ReadingCase{"Noise50", chNoise, 50, 150},
                                         ReadingCase{"Noise85", chNoise, 85, 255},
                                         ReadingCase{"Noise100", chNoise, 100, 255},
                                         ReadingCase{"Input0", chInput, 0, 249}, ReadingCase{"Input1", chInput, 1, 1},
                                         ReadingCase{"Input255", chInput, 255, 1},
                                         ReadingCase{"Temperature255", chTemperature, 255, 255},
                                         ReadingCase{"Light0", chLight, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recorder's channel before the change, the direct mode's channel, and how often the device
// must be told to end noise: once for each of the two that is on it.
struct ChannelChangeCase {
    const char* name;
    TChannel from;
    TChannel direct;
    std::size_t noiseEnds;
};

void PrintTo(const ChannelChangeCase& c, std::ostream* out) { *out << c.name; }

class RecorderChannelChange : public RecorderOnALine, public testing::WithParamInterface<ChannelChangeCase> {};

TEST_P(RecorderChannelChange, EndsNoiseOnceForEachChannelOnIt)
{
    const ChannelChangeCase& c = GetParam();
    recorder.ChooseChannel(c.from, chLight);
    // Counted after the first choice, so bytes that it may have sent are left out of the
    // comparison.
    const std::size_t before = line.Received().size();
    recorder.ChooseChannel(chLight, c.direct);
    EXPECT_EQ(line.ReceivedSince(before), Bytes(c.noiseEnds, cmdNoiseEnd));
    EXPECT_EQ(recorder.Channel(), chLight);
}

INSTANTIATE_TEST_SUITE_P(Channels, RecorderChannelChange,
                         testing::Values(ChannelChangeCase{"BothOnNoise", chNoise, chNoise, 2},
                                         ChannelChangeCase{"RecorderOnNoise", chNoise, chLight, 1},
                                         ChannelChangeCase{"DirectModeOnNoise", chTemperature, chNoise, 1},
                                         ChannelChangeCase{"NeitherOnNoise", chTemperature, chLight, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderOnALine, StopKeepsTheSamplesAndTheNextStartClearsThem)
{
    Answer(chTemperature, 99);
    StartWhole(recorder, sequence, TenSeconds);
    recorder.Tick();
    TickAfter(20);
    recorder.Stop();
    EXPECT_FALSE(recorder.Running());
    EXPECT_EQ(Samples().size(), 2u);

    StartWhole(recorder, sequence, TenSeconds);
    EXPECT_TRUE(Samples().empty());
}

// Kept samples show in the unit of the channel they were recorded on, also
// after another channel is chosen for the next recording.
TEST_F(RecorderOnALine, TheAxisFollowsTheKeptSamplesChannel)
{
    // AxisChannel goes by what the measurement holds: without samples it gives the chosen channel,
    // with samples the one they were recorded on.
    EXPECT_EQ(AxisChannel(recorder.Measurement(), recorder.Channel()), chTemperature) << "the list's choice at the start";
    recorder.ChooseChannel(chVoltage, chLight);
    EXPECT_EQ(AxisChannel(recorder.Measurement(), recorder.Channel()), chVoltage) << "nothing kept yet";

    Answer(chVoltage, 128);
    StartWhole(recorder, sequence, TenSeconds);
    recorder.Tick();
    recorder.Stop();
    recorder.ChooseChannel(chLight, chLight);
    EXPECT_EQ(AxisChannel(recorder.Measurement(), recorder.Channel()), chVoltage);
    EXPECT_EQ(recorder.Measurement().Channel, chVoltage);

    StartWhole(recorder, sequence, TenSeconds);
    EXPECT_EQ(AxisChannel(recorder.Measurement(), recorder.Channel()), chLight);
    EXPECT_EQ(recorder.Measurement().Channel, chLight);
}

TEST_F(RecorderOnALine, EndsAtEachKeptSample)
{
    Answer(chTemperature, 99);
    StartWhole(recorder, sequence, TenSeconds);
    // Ended is wall-clock time, unlike the stamps, so the scripted line can't fix its value. It is
    // only bracketed between two readings of the system clock.
    const QDateTime before = QDateTime::currentDateTime();
    recorder.Tick();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(recorder.Measurement().Ended, before);
    EXPECT_LE(recorder.Measurement().Ended, after);
    EXPECT_TRUE(recorder.Measurement().Measured());

    StartWhole(recorder, sequence, TenSeconds);
    EXPECT_FALSE(recorder.Measurement().Ended.isValid()) << "a new recording has measured nothing yet";
}

// The room for the largest recording is taken when the recorder is made; no
// recording moves its samples elsewhere.
TEST_F(RecorderOnALine, AFullRecordingStaysInTheRoomTakenAtTheStart)
{
    EXPECT_GE(Samples().capacity(), RecorderSampleRoom);
    // A vector that outgrows its room moves its samples to another address. An unchanged data()
    // shows that this did not happen and that the clearing at the start kept the room.
    const TSample* room = Samples().data();
    Answer(chTemperature, 77);
    StartWhole(recorder, sequence, TwentyMinutes);
    recorder.Tick();
    // 1500 samples 800 ms apart fill the row's 20 minutes: the last kept one lies at 1499 * 800 =
    // 1199200 ms, and the next tick at 1200000 ms meets both the capacity and the duration.
    for (int tick = 1; tick < 1500; ++tick)
        ASSERT_EQ(TickAfter(800).Outcome, TOutcome::Kept) << "tick " << tick;
    EXPECT_EQ(TickAfter(800).Outcome, TOutcome::Over);
    EXPECT_EQ(Samples().size(), 1500u);
    EXPECT_EQ(Samples().data(), room);
}

// A restart after a tick without a reply runs on the timer as it was, or
// the ticks would fall behind by the restart's time.
TEST_F(RecorderOnALine, AStartWhileRecordingKeepsTheTimersPace)
{
    StartWhole(recorder, sequence, 22); // a tick every 57.6 s
    const int interval = timers.Of(TTicker::RecorderTick).interval();
    ASSERT_TRUE(AwaitCondition([&] { return timers.Of(TTicker::RecorderTick).remainingTime() <= interval - 30; }));
    StartWhole(recorder, sequence, 22);
    // At most 57570 ms were left before the second start. A restarted timer would stand near 57600
    // ms, above the bound of 57580 ms.
    EXPECT_LE(timers.Of(TTicker::RecorderTick).remainingTime(), interval - 20) << "restarted, it would have its whole interval again";
}

// What is offered to the recorder and whether it is taken. The recorder must be idle, the kind
// must be Recorded, and 1500 samples are accepted while 1501 are refused.
struct RecorderAdoptCase {
    const char* name;
    TMeasurementKind kind;
    std::size_t samples;
    bool whileRecording;
    bool taken;
};

void PrintTo(const RecorderAdoptCase& c, std::ostream* out) { *out << c.name; }

class RecorderAdopt : public RecorderOnALine, public testing::WithParamInterface<RecorderAdoptCase> {};

TEST_P(RecorderAdopt, TakesInARecordingWhileIdle)
{
    const RecorderAdoptCase& c = GetParam();
    if (c.whileRecording)
        StartWhole(recorder, sequence, TenSeconds);
    const TMeasurement before = recorder.Measurement();
    TMeasurement opened{.Kind = c.kind, .Channel = chLight, .DurationMs = 60000,
                        .Samples = std::vector<TSample>(c.samples, TSample{40, 7}),
                        .Ended = QDateTime(QDate(2026, 12, 15), QTime(10, 42, 7))};
    EXPECT_EQ(recorder.Adopt(opened), c.taken);
    EXPECT_EQ(recorder.Measurement(), c.taken ? opened : before);
    EXPECT_EQ(AxisChannel(recorder.Measurement(), recorder.Channel()), c.taken ? chLight : chTemperature);
    // Checked for taken and refused alike. An adopted vector with less room would make the next
    // recording move its samples while it runs.
    EXPECT_GE(recorder.Measurement().Samples.capacity(), RecorderSampleRoom) << "room for the next recording";
}

INSTANTIATE_TEST_SUITE_P(Cases, RecorderAdopt,
                         testing::Values(RecorderAdoptCase{"Recording", TMeasurementKind::Recorded, 1500, false, true},
                                         RecorderAdoptCase{"WhileRecording", TMeasurementKind::Recorded, 3, true, false},
                                         RecorderAdoptCase{"StoredMeasurement", TMeasurementKind::Stored, 61, false, false},
                                         RecorderAdoptCase{"MoreThanARecordingHolds", TMeasurementKind::Recorded, 1501, false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording of a second at 20 ms on the device model run in-process: its
// time stamps are the model's clock, so every tick is exactly on time.
TEST(RecorderOnTheDeviceModel, RecordsASecondOfRoomTemperatureAtItsPace)
{
    DeviceModel device{3};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TTestTicks ticks;
    TLineTurns sequence{ticks.Factory()};
    TRecorder recorder{&ComNowMs, ticks.Factory(), sequence};
    ASSERT_EQ(StartWhole(recorder, sequence, OneSecond), "Ok");
    // Each tick is due 20 ms after the one before, as the timer makes them.
    const Millis firstDue = line.Now();
    TRecorderTick tick = recorder.Tick();
    // The first tick came at 0, so the 51st is due at 1000 ms and must end the recording. The
    // bound keeps the loop finite if it does not. The counter hides the timers of the same name.
    for (int ticks = 1; tick.Outcome == TOutcome::Kept && ticks <= 50; ++ticks) {
        // Waits only for what is left until the due time. A tick must take less than 20 ms, as a
        // difference below zero would become a huge wait in the cast.
        line.WaitMs(static_cast<std::uint32_t>(firstDue + 20 * ticks - line.Now()));
        tick = recorder.Tick();
    }
    EXPECT_EQ(tick.Outcome, TOutcome::Over);
    const std::vector<TSample>& samples = recorder.Measurement().Samples;
    ASSERT_EQ(samples.size(), 50u);
    for (std::uint32_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].TimeMs, 20 * i);
        EXPECT_GE(samples[i].Count, 100) << "room temperature";
        EXPECT_LE(samples[i].Count, 135) << "room temperature";
    }
    EXPECT_EQ(device.state(), DeviceModel::State::Ready);
}

} // namespace
