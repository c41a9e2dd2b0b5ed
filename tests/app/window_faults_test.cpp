// The window against a simulated device whose line goes wrong: replies left
// out, late or garbled, streams of bytes, a device that goes away. Each mode
// goes on as its rules say, and no handler holds the event loop longer than
// the link's time-outs allow for what it exchanges. The seeds fix which
// replies meet which fault.
#include "Channels.h"
#include "comphard.h"
#include "DeviceProtocol.h"
#include "EventLoop.h"
#include "LineTurns.h"
#include "LinkTimings.h"
#include "RecordedSamples.h"
#include "Recorder.h"
#include "RememberedPort.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "TraceFile.h"
#include "WindowDriver.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

namespace {

using namespace std::chrono_literals;

// A direct-mode poll: two requests, each with its reply.
constexpr qint64 kPollMs = 2 * ExchangeLimitMs;

// Direct mode's pace while the device does not answer, a quarter of the
// program's, so that an offline spell takes a fraction of a second. The next
// poll still comes after a late reply to an unanswered one (300 to 400 ms
// after its request, whose read gave up after ExchangeLimitMs), as at the
// program's own pace.
TWindowSettings QuickOfflinePolls()
{
    TWindowSettings settings;
    settings.DirectOfflinePoll = 250ms;
    return settings;
}

class WindowUnderFaults : public testing::Test {
protected:
    void TearDown() override { ComClose(); }

    void OpenOn(int tab, std::vector<std::string> simArgs)
    {
        simArgs.insert(simArgs.end(), {"--trace", tracePath});
        sim = std::make_unique<SimProcess>(simArgs);
        RememberPort1At(sim->devicePath());
        form.Show();
        ASSERT_TRUE(ComIsOpen());
        form.Find<QTabWidget>("PageControl1").setCurrentIndex(tab);
    }
    QString Status() const { return form.Status(); }

    QTemporaryDir scratch;
    const std::string tracePath = scratch.filePath("trace.txt").toStdString();
    std::unique_ptr<SimProcess> sim;
    TWindowDriver form{TWindowDriver::TTicks::Timers, QuickOfflinePolls()};
};

constexpr int DirectTab = 1;
constexpr int LoggerTab = 2;
constexpr int RecorderTab = 3;

// What each direct-mode poll left behind: the status text and the interval
// to the next poll.
class DirectPolls {
public:
    explicit DirectPolls(TWindowDriver& form)
    {
        // Connected after the window's own handler, so it sees the poll's outcome.
        QObject::connect(&form.Timer(TTicker::DirectPoll), &QTimer::timeout, [this, &form] {
            polls.push_back({form.Status(), form.Window().DirectMode().PollIntervalMs()});
        });
    }
    struct Poll {
        QString status;
        int interval;
    };
    std::vector<Poll> polls;

    // A reading shown after an "Offline" one: the poll came back.
    bool CameBack() const
    {
        const auto offline = std::find_if(polls.begin(), polls.end(), [](const Poll& p) { return p.status == "Offline"; });
        return offline != polls.end() &&
               std::any_of(offline, polls.end(), [](const Poll& p) { return p.status != "Offline"; });
    }
};

std::set<QString> LightTexts()
{
    std::set<QString> texts;
    for (int count = 0; count <= 255; ++count)
        texts.insert(FormatReading(chLight, count).Text);
    return texts;
}

// Every poll shows a light reading at the fast pace or "Offline" at the slow one.
void ExpectPollsFollowTheRules(const DirectPolls& direct)
{
    const std::set<QString> light = LightTexts();
    for (const DirectPolls::Poll& poll : direct.polls) {
        if (poll.status == "Offline")
            EXPECT_EQ(poll.interval, QuickOfflinePolls().DirectOfflinePoll.count());
        else {
            EXPECT_TRUE(light.count(poll.status)) << poll.status.toStdString();
            EXPECT_EQ(poll.interval, 50) << poll.status.toStdString();
        }
    }
}

// A named set of kavto-sim fault options.
struct FaultCase {
    const char* name;
    std::vector<std::string> simArgs;
    // How many direct-mode polls to watch at the least.
    std::size_t polls = 10;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class DirectModeUnderFaults : public WindowUnderFaults, public testing::WithParamInterface<FaultCase> {};

// Every poll goes out at its pace, shows what its rules say, and the window
// shows readings again once the device answers.
TEST_P(DirectModeUnderFaults, KeepsPollingAndShowsOfflineUntilTheDeviceAnswersAgain)
{
    OpenOn(DirectTab, GetParam().simArgs);
    DirectPolls direct(form);
    EventLoopGaps gaps;
    const std::size_t polls = GetParam().polls;
    ProcessEventsUntil([&] { return direct.CameBack() && direct.polls.size() >= polls; }, kHangGuardMs);
    EXPECT_TRUE(direct.CameBack());
    EXPECT_GE(direct.polls.size(), polls);
    ExpectPollsFollowTheRules(direct);
    EXPECT_LE(gaps.LongestMs(), kPollMs + kMarginMs);
}

// Left-out replies; a device that goes away for half a second every second,
// longer than an offline poll and its pace, so that it misses one or two in a
// row, whenever the polls begin; late, garbled and streamed bytes, each of
// which is taken as a reading. A poll asks twice, so the burst, which stands
// for the 50th reply, comes by the 25th poll; its half second at the fast
// pace takes about ten more, and the polls after them meet the device again.
INSTANTIATE_TEST_SUITE_P(Faults, DirectModeUnderFaults,
                         testing::Values(FaultCase{"Dropped", {"--drop", "0.1", "--seed", "11"}},
                                         FaultCase{"Away", {"--away", "0.5:1", "--seed", "11"}},
                                         FaultCase{"LateGarbledStreamed",
                                                    {"--late", "0.1", "--garbage", "0.1", "--stream", "0.5",
                                                     "--seed", "3"},
                                                    45}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The reply to each cell read on the line, by cell; nothing for a cell whose
// reply never came. Commands with an argument take the next byte as it.
std::map<int, std::optional<int>> CellReadReplies(const std::vector<TracedByte>& bytes)
{
    std::map<int, std::optional<int>> replies;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!bytes[i].received)
            continue;
        const int command = bytes[i].value;
        if (command != cmdSetData && command != cmdStoreData && command != cmdReadCell)
            continue;
        if (++i == bytes.size())
            break;
        if (command == cmdReadCell) {
            const bool answered = i + 1 < bytes.size() && !bytes[i + 1].received;
            replies[bytes[i].value] = answered ? std::optional(bytes[i + 1].value) : std::nullopt;
        }
    }
    return replies;
}

// Left-out replies cost a stored measurement only the readings whose replies
// were left out: every other cell is read out as the device sent it.
TEST_F(WindowUnderFaults, AStoredMeasurementReadsOutEveryCellThatAnswered)
{
    // The seed leaves two replies of the read-out out, and none before it.
    OpenOn(LoggerTab, {"--speed", "100", "--drop", "0.1", "--seed", "44"});
    form.Click("Button9");
    ASSERT_EQ(Status(), "Messung läuft ...");
    EventLoopGaps gaps;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Status() == "Messung ausgelesen."; }, kHangGuardMs)) << Status().toStdString();
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());

    const std::map<int, std::optional<int>> replies = CellReadReplies(TracedBytes(tracePath));
    ASSERT_EQ(replies.size(), FirstReadingCell + LoggerReadings) << "cells 0 to 2 and the readings";
    int missing = 0;
    for (std::size_t k = 0; k < LoggerReadings; ++k) {
        const std::optional<int> reply = replies.at(static_cast<int>(k) + 3);
        EXPECT_EQ(form.Window().StoredMeasurement().Measurement().Samples[k].Count, reply.value_or(-1)) << "reading " << k;
        missing += reply ? 0 : 1;
    }
    EXPECT_GT(missing, 0) << "the seed leaves some replies of the read-out out";
    // One cell read a turn of the event loop, each within its read limit (how
    // soon an answered one ends depends on the machine's load).
    EXPECT_LE(gaps.LongestMs(), static_cast<qint64>(CellReadLimitMs) + kMarginMs);
}

// With the device off, "Auslesen" counts its cells, says nothing answers,
// lets the user go to another tab and back, and "Abbrechen" ends it at once;
// the window has its turn after every cell, also while the polls of
// "Direkt" go out between them.
TEST_F(WindowUnderFaults, ASilentReadOutLeavesTheWindowAnsweringAndIsCancelled)
{
    OpenOn(LoggerTab, {"--drop", "1"});
    EventLoopGaps gaps;
    form.Click("Button10");
    const TStoredMeasurement& stored = form.Window().StoredMeasurement();
    ASSERT_TRUE(ProcessEventsUntil([&] { return stored.CellsRead() >= 3; }, kHangGuardMs));
    form.ShowTab("TabSheet2");
    // A poll's request, not a cell's address of the same value.
    const auto polls = [this] {
        const std::vector<int> received = ReceivedBytesOfTrace(tracePath);
        int requests = 0;
        for (std::size_t i = 0; i < received.size(); ++i)
            requests += received[i] == chLight && (i == 0 || received[i - 1] != cmdReadCell) ? 1 : 0;
        return requests;
    };
    ASSERT_TRUE(ProcessEventsUntil([&] { return stored.CellsRead() >= 5 && polls() >= 2; }, kHangGuardMs))
        << "the polls go out between the cells";
    EXPECT_EQ(form.Notice(), "Keine Antwort vom Kavto");
    form.ShowTab("TabSheet3");
    EXPECT_TRUE(ProcessEventsUntil([&] { return Status().startsWith("Auslesen: "); }, kHangGuardMs)) << "the next cell counts";
    form.Click("Button10"); // "Abbrechen"
    EXPECT_FALSE(stored.ReadingOut());
    EXPECT_EQ(Status(), "Messung ausgelesen.");
    EXPECT_LE(gaps.LongestMs(), static_cast<qint64>(CellReadLimitMs) + kMarginMs);
    for (const TSample& reading : stored.Measurement().Samples)
        EXPECT_EQ(reading.Count, -1);
}

// A device that stops answering in the middle of a recording gets a reset and
// a fresh recording; once it is back the recording runs to its end and keeps
// its samples.
TEST_F(WindowUnderFaults, ARecordingStartsAfreshAfterTheDeviceWasAwayAndKeepsItsSamples)
{
    OpenOn(RecorderTab, {"--away", "1", "--seed", "2"});
    form.Choose("timeyt", 0); // one second, at the pace of the longer ones
    form.Click("ytstart");
    ASSERT_EQ(Status(), "Ok");
    EventLoopGaps gaps;
    ASSERT_TRUE(ProcessEventsUntil([&] { return !form.Window().Recorder().Running(); }, kHangGuardMs));
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");

    const std::vector<int> received = ReceivedBytesOfTrace(tracePath);
    EXPECT_GE(std::count(received.begin(), received.end(), cmdPing), 2) << "a reset after the device went away";
    const std::size_t kept = form.Window().Recorder().Measurement().Samples.size();
    ASSERT_GE(kept, 10u) << "even a busy machine takes ten samples in a second";
    ExpectRoomTemperatureSamples(form, 1000);
    // A restart is a tick without a reply, then a reset of a silent device a
    // step at a time: the longest is a ping and its read.
    EXPECT_LE(gaps.LongestMs(), ResetStepLimitMs + kMarginMs);
}

class RecorderStopUnderFaults : public WindowUnderFaults, public testing::WithParamInterface<FaultCase> {};

// "Stop" pressed while ticks restart against a device that does not answer
// ends the recording at once, in the middle of a restart's reset: the window
// has its turn between the reset's steps, and no restart follows.
TEST_P(RecorderStopUnderFaults, StopEndsTheRecordingInTheMiddleOfARestart)
{
    OpenOn(RecorderTab, GetParam().simArgs);
    form.Choose("timeyt", 2); // five seconds
    form.Click("ytstart");
    const TLineTurns& line = form.Window().LineTurns();
    const unsigned long long started = line.Begun();
    EventLoopGaps gaps;
    ASSERT_TRUE(ProcessEventsUntil([&] { return line.Begun() > started && line.HoldsLine(); }, kHangGuardMs))
        << "no tick went unanswered";
    EXPECT_LE(gaps.LongestMs(), ResetStepLimitMs + kMarginMs);
    form.Press("ytstart");
    EXPECT_FALSE(form.Window().Recorder().Running());
    EXPECT_FALSE(line.HoldsLine()) << "the restart's reset ends with the stop";
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
    const unsigned long long stopped = line.Begun();
    QApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_FALSE(form.Window().Recorder().Running()) << "no restart after the stop";
    EXPECT_EQ(line.Begun(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecorderStopUnderFaults,
                         testing::Values(FaultCase{"Silent", {"--drop", "1"}}, FaultCase{"Away", {"--away", "1"}}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Late and garbled replies: a start either stops at a failed reset or runs,
// ends and is read out, as its rules say, and the window goes on answering.
TEST_F(WindowUnderFaults, AStoredMeasurementWithLateAndGarbledRepliesEndsAsItsRulesSay)
{
    OpenOn(LoggerTab, {"--speed", "100", "--late", "0.05", "--garbage", "0.05", "--seed", "4"});
    form.Click("Button9");
    if (Status() == "Kein Erfolg bei Reset!") {
        EXPECT_FALSE(form.Window().StoredMeasurement().Running());
        EXPECT_TRUE(form.Button("Button9").isEnabled());
        return;
    }
    ASSERT_EQ(Status(), "Messung läuft ...");
    EventLoopGaps gaps;
    ASSERT_TRUE(ProcessEventsUntil([&] { return Status() == "Messung ausgelesen."; }, kHangGuardMs)) << Status().toStdString();
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_LE(gaps.LongestMs(), static_cast<qint64>(LoggerReadings) * CellReadLimitMs + kMarginMs);
}

} // namespace
