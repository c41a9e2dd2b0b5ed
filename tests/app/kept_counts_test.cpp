// The counts a measurement file may hold are the counts the workflows keep:
// the stored measurement's read-out and the recorder's ticks, on a device
// played by the test that gives every reply there is and none.
#include "Channels.h"
#include "comphard.h"
#include "LineSteps.h"
#include "MeasurementCsv.h"
#include "MeasurementCsvLines.h"
#include "Recorder.h"
#include "ScriptedLine.h"
#include "StoredMeasurement.h"
#include "StoredReadOut.h"
#include "TestTicks.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// Every reply to a reading: none, then each byte.
constexpr std::int32_t NoReply = -1;
constexpr std::int32_t LargestReply = 255;

// The counts a file of the kind and channel may hold, over a range well beyond them.
std::set<std::int32_t> CountsAFileMayHold(TMeasurementKind kind, TChannel channel)
{
    std::set<std::int32_t> counts;
    for (std::int32_t count = -300; count <= 300; ++count) {
        if (IsKeptCount(kind, channel, count))
            counts.insert(count);
    }
    return counts;
}

class KeptCounts : public testing::TestWithParam<TChannel> {
protected:
    TChannel Channel() const { return GetParam(); }

    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
};

TEST_P(KeptCounts, AreWhatTheRecorderKeepsOfEachReply)
{
    TTestTicks ticks;
    TLineTurns sequence{ticks.Factory()};
    TRecorder recorder(&ComNowMs, ticks.Factory(), sequence);
    recorder.ChooseChannel(Channel(), Channel());
    std::set<std::int32_t> kept;
    for (std::int32_t reply = NoReply; reply <= LargestReply; ++reply) {
        SCOPED_TRACE("reply " + std::to_string(reply));
        replies.erase(static_cast<std::uint8_t>(Channel()));
        if (reply != NoReply)
            replies[static_cast<std::uint8_t>(Channel())] = static_cast<std::uint8_t>(reply);
        StartWhole(recorder, sequence, 0);
        recorder.Tick();
        const std::vector<TSample>& samples = recorder.Measurement().Samples;
        const std::optional<std::int32_t> count =
            samples.empty() ? std::nullopt : std::optional<std::int32_t>(samples.front().Count);
        EXPECT_EQ(count, KeptCount(TMeasurementKind::Recorded, Channel(), reply));
        if (count)
            kept.insert(*count);
    }
    recorder.Stop();
    EXPECT_EQ(kept, CountsAFileMayHold(TMeasurementKind::Recorded, Channel()));
}

TEST_P(KeptCounts, AreWhatTheStoredMeasurementReadsOutOfEachCell)
{
    TTestTicks ticks;
    TLineTurns sequence{ticks.Factory()};
    TStoredMeasurement stored{ticks.Factory(), sequence};
    std::set<std::int32_t> kept;
    // Cell k of round r replies 61 r + k: every byte, and no reply from 256 on.
    for (std::int32_t first = 0; first <= LargestReply + 1; first += LoggerReadings) {
        line.SetScript(CellReads(StoredCells(Channel(), 0, [first](std::uint8_t address) -> std::optional<std::uint8_t> {
            const std::int32_t content = first + address - FirstReadingCell;
            if (content > LargestReply)
                return std::nullopt;
            return static_cast<std::uint8_t>(content);
        })));
        ReadOutWhole(stored, 1);
        const std::vector<TSample>& samples = stored.Measurement().Samples;
        for (std::int32_t k = 0; k < LoggerReadings; ++k) {
            const std::int32_t reply = first + k <= LargestReply ? first + k : NoReply;
            const std::int32_t count = samples[static_cast<std::size_t>(k)].Count;
            SCOPED_TRACE("reply " + std::to_string(reply));
            EXPECT_EQ(KeptCount(TMeasurementKind::Stored, Channel(), reply), count);
            kept.insert(count);
        }
    }
    EXPECT_EQ(kept, CountsAFileMayHold(TMeasurementKind::Stored, Channel()));
}

INSTANTIATE_TEST_SUITE_P(Channels, KeptCounts, testing::ValuesIn(ChannelCodes),
                         [](const auto& info) { return std::string(EnglishCsvTexts.ChannelNames[info.index]); });

} // namespace
