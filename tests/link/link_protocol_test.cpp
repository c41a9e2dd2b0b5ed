#include "LinkFixture.h"
#include "LinkTimings.h"
#include "MsClock.h"
#include "PseudoTerminal.h"
#include "RecordedPortLine.h"
#include "ScriptedLine.h"
#include "ScriptedPeer.h"

#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

using DeviceProtocol = LinkTest;

// Sent on the port side behind the link's bytes, it shows the peer has them
// all: no request of these tests, and unanswered.
constexpr uint8_t kMarker = 0xA5;

TEST_F(DeviceProtocol, EachCommandSendsItsByteAndReadsNothing)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    const auto command = [](int32_t byte) { return std::function<void()>([byte] { DeviceCommand(byte); }); };
    const std::pair<std::function<void()>, uint8_t> commands[] = {
        {command(cmdOutputOn), cmdOutputOn}, {command(cmdOutputOff), cmdOutputOff}, {command(cmdLedOn), cmdLedOn},
        {command(cmdLedOff), cmdLedOff},     {command(cmdBeep), cmdBeep},           {command(cmdLedBlink), cmdLedBlink},
        {command(cmdSleep), cmdSleep},       {DeviceNoiseEnd, cmdNoiseEnd},
    };
    std::vector<uint8_t> expected;
    for (const auto& [command, byte] : commands) {
        const auto took = TimeOf(command);
        EXPECT_LT(took, 100ms) << int(byte) << ": no reply is waited for";
        expected.push_back(byte);
    }
    EXPECT_EQ(peer.ReceivedUpToMarker(0, kMarker), expected);
}

TEST_F(DeviceProtocol, CommandsWaitTheirGapsAlsoWithoutAPort)
{
    // 2 + 1 ms and 2 + 1 + 10 ms on the millisecond clock with a port; 1 and
    // 11 ms without one.
    EXPECT_GE(TimeOf([] { DeviceNoiseEnd(); }), 9ms);
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    EXPECT_GE(TimeOf([] { DeviceNoiseEnd(); }), 11ms);
    EXPECT_GE(TimeOf([] { DeviceCommand(cmdBeep); }), 1ms);
}

// A device's memory cells, as far as the cell sequences need them.
class CellDevice {
public:
    std::vector<uint8_t> operator()(uint8_t byte)
    {
        const uint8_t command = std::exchange(pending_, 0);
        switch (command) {
        case cmdSetData: data_ = byte; return {1};
        case cmdStoreData: cells_[byte] = data_; return {2};
        case cmdReadCell: return {cells_[byte]};
        default: pending_ = byte; return {};
        }
    }

private:
    uint8_t pending_ = 0;
    uint8_t data_ = 0;
    std::array<uint8_t, 256> cells_{};
};

TEST_F(DeviceProtocol, CellWriteAndReadFollowTheirSequences)
{
    ScriptedPeer peer(CellDevice{});
    OpenAsCom7(peer.devicePath());
    DeviceWriteCell(200, 1);
    DeviceWriteCell(0, 2);
    EXPECT_EQ(DeviceReadCell(1), 200);
    EXPECT_EQ(DeviceReadCell(2), 0);
    EXPECT_EQ(ComReadByte(), -1) << "both acknowledgements of each write were taken";
    EXPECT_EQ(peer.ReceivedBytes(), (std::vector<uint8_t>{cmdSetData, 200, cmdStoreData, 1, cmdSetData, 0,
                                                          cmdStoreData, 2, cmdReadCell, 1, cmdReadCell, 2}));
}

TEST_F(DeviceProtocol, SilentDeviceCostsACellWriteTwoTimeOutsAndACellReadOne)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    const auto write = TimeOf([] { DeviceWriteCell(9, 0); });
    EXPECT_GE(write, 2 * 150ms);
    EXPECT_LT(write, 2 * 600ms);
    int32_t cell = 0;
    const auto read = TimeOf([&] { cell = DeviceReadCell(3); });
    EXPECT_EQ(cell, -1);
    EXPECT_GE(read, 150ms);
    EXPECT_LT(read, 600ms);
    EXPECT_EQ(peer.ReceivedUpToMarker(0, kMarker),
              (std::vector<uint8_t>{cmdSetData, 9, cmdStoreData, 0, cmdReadCell, 3}));
}

// Bytes that came unasked, late or in a burst are no reply to the next
// request: the reading after them is the device's answer to it.
TEST_F(DeviceProtocol, BytesWaitingBeforeARequestAreNotItsReply)
{
    ScriptedPeer peer([](uint8_t request) {
        switch (request) {
        case cmdLedOn: return std::vector<uint8_t>{99};
        case cmdBeep: return std::vector<uint8_t>(600, 7);
        case cmdReadCell: return std::vector<uint8_t>{};
        default: return std::vector<uint8_t>{static_cast<uint8_t>(request + 100)};
        }
    });
    OpenAsCom7(peer.devicePath());
    // Until the peer has taken the requests, and the bytes it sent wait on our side.
    const auto answered = [&peer](std::size_t requests, std::size_t waiting) {
        EXPECT_TRUE(peer.AwaitReceived(requests));
        EXPECT_TRUE(peer.AwaitWaitingForProgram(waiting));
    };

    DeviceCommand(cmdLedOn);
    answered(1, 1);
    ComSendByte(21);
    EXPECT_EQ(ComReadByte(), 121);

    DeviceCommand(cmdBeep);
    answered(3, 600);
    EXPECT_EQ(DeviceReadCell(5), 105);

    peer.SendAt(ScriptedPeer::Clock::now(), {1, 2, 3});
    EXPECT_TRUE(peer.AwaitWaitingForProgram(3));
    ComSendByte(22);
    EXPECT_EQ(ComReadByte(), 122);
    EXPECT_EQ(ComReadByte(), -1);
}

// --- Reset handshake ---

// Answers the n-th ping (counting from 1) with the byte given, the others not.
ScriptedPeer::Script AnswerPing(int n, uint8_t reply)
{
    return [n, reply, pings = 0](uint8_t request) mutable {
        if (request == cmdPing && ++pings == n)
            return std::vector<uint8_t>{reply};
        return std::vector<uint8_t>{};
    };
}

struct ResetCase {
    const char* name;
    ScriptedPeer::Script script;
    std::string_view result;
    size_t pings;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

// The probing is the link's own, whatever the line: on a line with a clock of
// its own the unanswered pings cost no real read limits. The resets below
// take the same steps on a real port.
class DeviceResetHandshake : public testing::TestWithParam<ResetCase> {};

TEST_P(DeviceResetHandshake, ProbesUntilAnAnswer)
{
    ScriptedLine line(GetParam().script);
    const ComLineInUse inUse(line);
    EXPECT_EQ(DeviceReset(), GetParam().result);
    EXPECT_EQ(line.Received(), std::vector<uint8_t>(GetParam().pings, cmdPing));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceResetHandshake,
                         testing::Values(ResetCase{"ReadyAtOnce", AnswerPing(1, 32), ResetOkText, 1},
                                         ResetCase{"ReadyAtTheSecondProbe", AnswerPing(2, 32), ResetOkText, 2},
                                         ResetCase{"ReadyAtTheThirdProbe", AnswerPing(3, 32), ResetOkText, 3},
                                         ResetCase{"WrongFirstReply", AnswerPing(1, 0), ResetFailedText, 1},
                                         ResetCase{"WrongSecondReply", AnswerPing(2, 33), ResetFailedText, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceProtocol, ResetOfASilentDeviceSpendsAllItsProbesAndWaits)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    const auto took = TimeOf([] { EXPECT_EQ(DeviceReset(), ResetFailedText); });
    // Its spin waits count whole milliseconds: each may end up to one early.
    EXPECT_GE(took, std::chrono::milliseconds(SilentResetMs) - 10ms);
    EXPECT_LT(took, 2500ms);
    EXPECT_EQ(peer.ReceivedUpToMarker(0, kMarker), std::vector<uint8_t>(ResetProbes, cmdPing));
}

TEST_F(DeviceProtocol, ResetDrainsWhatTheDeviceSaysWhileItWakesUp)
{
    ScriptedPeer peer(AnswerPing(1, 32));
    OpenAsCom7(peer.devicePath());
    const auto start = ScriptedPeer::Clock::now();
    peer.SendAt(start + 20ms, {0});   // while RTS is low
    peer.SendAt(start + 100ms, {7, 7, 7});
    peer.SendAt(start + 240ms, {32}); // a ready byte too early counts for nothing
    EXPECT_EQ(DeviceReset(), ResetOkText);
    const auto requests = peer.Received();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].byte, cmdPing);
    EXPECT_GE(requests[0].at - start, 240ms + 150ms) << "the ping follows the drain";
}

TEST_F(DeviceProtocol, OpenAndResetDriveTheLinesInOrderAndTime)
{
    RecordedPortLine lines;
    ScriptedPeer peer(AnswerPing(1, 32));
    NamePort(7, peer.devicePath());
    ASSERT_EQ(lines.Open(ModeFor(7)), 1);
    EXPECT_EQ(DeviceReset(), ResetOkText);

    const std::vector<std::pair<std::string, bool>> expected = {
        {"RTS", false}, {"DTR", true}, // the open
        {"RTS", false}, {"RTS", true}, // the reset's pulse
    };
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& change : lines.changes)
        seen.emplace_back(change.line, change.on);
    ASSERT_EQ(seen, expected);
    const uint32_t lowMs = MsElapsed(lines.changes[2].atMs, lines.changes[3].atMs);
    EXPECT_GE(lowMs, ResetLowMs);
    EXPECT_LT(lowMs, 1000u);
}

// Step by step, a caller with a window has its turn between the waits and
// exchanges: each step takes at most a ping and its read, and the steps of a
// silent device add up to the whole handshake's time, on the same bytes.
TEST_F(DeviceProtocol, TheResetHandshakeStepsThroughOneWaitOrExchangeAtATime)
{
    ScriptedLine line;
    const ComLineInUse inUse(line);
    TResetHandshake handshake;
    const uint32_t start = line.NowMs();
    std::vector<uint32_t> steps;
    for (bool more = true; more;) {
        const uint32_t before = line.NowMs();
        more = handshake.Step();
        steps.push_back(line.NowMs() - before);
    }
    EXPECT_EQ(steps, (std::vector<uint32_t>{ResetLowMs, ResetSettleMs, ReadLimitMs, ResetStepLimitMs, ResetStepLimitMs,
                                            ResetStepLimitMs}));
    EXPECT_EQ(line.NowMs() - start, SilentResetMs);
    EXPECT_EQ(handshake.Outcome(), ResetFailedText);
    EXPECT_EQ(line.Received(), std::vector<uint8_t>(ResetProbes, cmdPing));
}

// A handshake left in the middle of its pulse puts the reset line back up,
// or the device would stay in reset.
TEST_F(DeviceProtocol, AHandshakeLeftDuringItsPulseRaisesTheResetLineAgain)
{
    RecordedPortLine lines;
    ScriptedPeer peer;
    NamePort(7, peer.devicePath());
    ASSERT_EQ(lines.Open(ModeFor(7)), 1);
    lines.changes.clear();
    {
        TResetHandshake handshake;
        handshake.Step();
    }
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& change : lines.changes)
        seen.emplace_back(change.line, change.on);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"RTS", false}, {"RTS", true}}));
}

TEST_F(DeviceProtocol, WithoutAPortNoLineChanges)
{
    RecordedPortLine lines;
    DeviceReset();
    EXPECT_TRUE(lines.changes.empty());
}

// A wrong device, or a floating line, that sends without pause.
TEST_F(DeviceProtocol, ResetOfADeviceThatNeverPausesEndsAfterItsDrainLimit)
{
    PseudoTerminal terminal;
    std::atomic<bool> stop{false};
    std::thread stream([&] {
        // Bounded, so that a drain without a limit shows as slow, not as a hang.
        const auto end = Clock::now() + 6s;
        while (!stop && Clock::now() < end) {
            terminal.Send(std::vector<uint8_t>(16, 0x55));
            std::this_thread::sleep_for(1ms);
        }
    });
    OpenAsCom7(terminal.devicePath());
    std::string result;
    const auto took = TimeOf([&] { result = DeviceReset(); });
    stop = true;
    stream.join();
    EXPECT_EQ(result, ResetFailedText);
    EXPECT_LT(took, 3000ms); // 250 ms of pulse, at most a second of draining, one probe
}

TEST_F(DeviceProtocol, ResetWithoutAPortFailsAfterItsWaits)
{
    const auto took = TimeOf([] { EXPECT_EQ(DeviceReset(), ResetFailedText); });
    EXPECT_GE(took, 240ms);
    EXPECT_LT(took, 600ms);
}

TEST_F(DeviceProtocol, DeviceThatDisappearsMidExchangeLeavesTheLinkUsable)
{
    // Under a name of its own that goes with the device, as an adapter's
    // does: the terminal's freed number may soon be another process's.
    const QTemporaryDir scratch;
    const std::string path = scratch.filePath("kavto").toStdString();
    ScriptedPeer peer;
    std::filesystem::create_symlink(peer.devicePath(), path);
    OpenAsCom7(path);
    ComSendByte(21);
    std::thread unplug([&peer, &path] {
        std::this_thread::sleep_for(50ms);
        peer.Hangup();
        std::filesystem::remove(path);
    });
    int32_t reply = 0;
    const auto took = TimeOf([&] { reply = ComReadByte(); });
    unplug.join();
    EXPECT_EQ(reply, -1);
    EXPECT_LT(took, 600ms);

    // Nothing answers any more, nothing blocks, nothing breaks.
    const auto rest = TimeOf([] {
        ComSendByte(22);
        EXPECT_EQ(ComReadByte(), -1);
        ComFlushInput();
        DeviceWriteCell(1, 2);
        EXPECT_EQ(DeviceReadCell(3), -1);
        EXPECT_EQ(DeviceReset(), ResetFailedText);
    });
    EXPECT_LT(rest, 2500ms);
    EXPECT_TRUE(ComIsOpen()) << "the port stays held until it is closed or replaced";
}

} // namespace
