/*
 * Drives the link's Com functions over a serial line whose far end is a ScriptedPeer, and checks
 * results, timing and error text. A test names the peer's device path as a COM port, opens it with
 * a mode string, then sends and reads bytes that the peer answers from its script or leaves
 * unanswered. The open port is state shared by the Com functions, so what a call does depends on
 * the last ComOpen or ComClose. Time limits are loose above and tight below: a wait may run long
 * on a busy machine but must not be cut short.
 */
#include "LinkFixture.h"
#include "PortProbe.h"
#include "ScriptedPeer.h"
#include "SerialPort.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;

// Every line the link wrote to stderr while action ran.
template <typename Action>
std::string StderrOf(Action action)
{
    // GoogleTest allows one stderr capture at a time, so action must not start another.
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

using SerialLink = LinkTest;

TEST_F(SerialLink, WithoutAPortNothingIsSentAndNothingWaits)
{
    ASSERT_FALSE(ComIsOpen());
    // A single read that waited for its time-out, 150 ms or more, would break the limit as well.
    const auto took = TimeOf([] {
        EXPECT_EQ(ComReadByte(), -1);
        for (int i = 0; i < 20; ++i)
            ComSendByte(1); // with the 2 ms wait these alone would take 20 ms or more
        ComSetRts(true);
        ComFlushInput();
        ComClose();
    });
    EXPECT_LT(took, 10ms);
    EXPECT_FALSE(ComIsOpen());
}

TEST_F(SerialLink, OpensThePortNamedInTheSettings)
{
    // The reply is the request plus one, so 21 for 20 cannot be the sent byte echoed back.
    ScriptedPeer peer([](uint8_t request) { return std::vector<uint8_t>{static_cast<uint8_t>(request + 1)}; });
    OpenAsCom7(peer.devicePath());
    EXPECT_TRUE(ComIsOpen());
    EXPECT_FALSE(IsFree(peer.devicePath())) << "the link holds its port exclusively";
    ComSendByte(20);
    EXPECT_EQ(ComReadByte(), 21);

    ComClose();
    EXPECT_FALSE(ComIsOpen());
    EXPECT_TRUE(IsFree(peer.devicePath()));
}

TEST_F(SerialLink, ReopeningTheHeldPortWorks)
{
    ScriptedPeer peer([](uint8_t request) { return std::vector<uint8_t>{request}; });
    OpenAsCom7(peer.devicePath());
    // The port is held exclusively, so this succeeds only if the link's own hold does not get in
    // the way.
    ASSERT_EQ(ComOpen(ModeFor(7)), 1);
    ComSendByte(33);
    EXPECT_EQ(ComReadByte(), 33);
}

TEST_F(SerialLink, PortThatWillNotOpenClosesTheHeldOneAndSaysWhyOnOneLine)
{
    const QTemporaryDir scratch;
    const std::string regularFile = scratch.filePath("not-a-port").toStdString();
    std::ofstream(regularFile) << "data\n";

    struct Case {
        std::string path;
        std::string reason;
    };
    // A missing path, a regular file and a directory: the last two exist, so they must be turned
    // down for not being terminals.
    for (const Case& c : {Case{"/nonexistent/ttyUSB7", "No such file or directory"},
                          Case{regularFile, "not a terminal"},
                          Case{scratch.path().toStdString(), "not a terminal"}}) {
        // A new peer on each pass gives ComOpen a held port to close every time.
        ScriptedPeer peer;
        OpenAsCom7(peer.devicePath());
        NamePort(8, c.path);

        // Starts at a value other than 0, so the 0 expected below must come from ComOpen.
        int32_t result = -1;
        const std::string message = StderrOf([&] { result = ComOpen(ModeFor(8)); });
        EXPECT_EQ(result, 0) << c.path;
        EXPECT_FALSE(ComIsOpen()) << c.path;
        EXPECT_TRUE(IsFree(peer.devicePath())) << "the port held before is closed";
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find("COM8"), std::string::npos) << message;
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST_F(SerialLink, PortWithoutASettingIsTheSystemsSerialPort)
{
    // The default path counts from zero, so COM9 maps to ttyS8. Where that device exists the open
    // might succeed, and there would be no message to check.
    if (std::filesystem::exists("/dev/ttyS8"))
        GTEST_SKIP() << "this machine has a /dev/ttyS8";
    const std::string message = StderrOf([] { EXPECT_EQ(ComOpen(ModeFor(9)), 0); });
    EXPECT_NE(message.find("COM9 (/dev/ttyS8)"), std::string::npos) << message;
}

TEST_F(SerialLink, PortInUseByAnotherProgramDoesNotOpen)
{
    ScriptedPeer peer;
    // A second SerialPort in this same process plays the other program, so the exclusive hold must
    // also work between two handles of one process.
    SerialPort otherProgram;
    std::string whyNot;
    ASSERT_TRUE(otherProgram.Open(peer.devicePath(), whyNot)) << whyNot;
    NamePort(7, peer.devicePath());

    const std::string message = StderrOf([] { EXPECT_EQ(ComOpen(ModeFor(7)), 0); });
    EXPECT_FALSE(ComIsOpen());
    EXPECT_NE(message.find("in use by another program"), std::string::npos) << message;
}

TEST_F(SerialLink, PortThatCannotBeConfiguredStaysHeld)
{
    ScriptedPeer peer;
    NamePort(7, peer.devicePath());
    // X is no parity the link accepts. The result is 0 although the port stays open, so a caller
    // cannot take 0 to mean that no port is held.
    EXPECT_EQ(ComOpen("COM7:9600,X,8,2"), 0);
    EXPECT_TRUE(ComIsOpen());
    EXPECT_FALSE(IsFree(peer.devicePath()));
}

TEST_F(SerialLink, ModeStringWithoutAPortOpensNothing)
{
    const std::string message = StderrOf([] { EXPECT_EQ(ComOpen("9600,N,8,2"), 0); });
    EXPECT_FALSE(ComIsOpen());
    EXPECT_NE(message.find("9600,N,8,2"), std::string::npos) << message;
}

TEST_F(SerialLink, SendPutsTheLowEightBitsOnTheLine)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    // 300 is 256 + 44 and goes out as 44, 256 leaves 0, and -1 has all low bits set and goes out
    // as 255.
    for (const int32_t value : {300, 256, 255, -1, 0})
        ComSendByte(value);
    ComReadByte(); // gives the peer time to take everything in
    EXPECT_EQ(peer.ReceivedBytes(), (std::vector<uint8_t>{44, 0, 255, 255, 0}));
}

TEST_F(SerialLink, SendWaitsAboutTwoMilliseconds)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    // The 2 ms are counted on the millisecond clock: each wait lasts over 1 ms.
    const auto took = TimeOf([] {
        for (int i = 0; i < 10; ++i)
            ComSendByte(20);
    });
    EXPECT_GE(took, 10ms);
    EXPECT_LT(took, 200ms);
}

TEST_F(SerialLink, ReadGivesTheByteAndZeroIsNotAMissingByte)
{
    // 0 and 255 are the edge values: 0 must not pass for "nothing came", and 255 must not turn
    // into -1 through a signed byte.
    ScriptedPeer peer([](uint8_t request) { return std::vector<uint8_t>{static_cast<uint8_t>(request == 20 ? 0 : 255)}; });
    OpenAsCom7(peer.devicePath());
    ComSendByte(20);
    EXPECT_EQ(ComReadByte(), 0);
    ComSendByte(21);
    EXPECT_EQ(ComReadByte(), 255);
}

TEST_F(SerialLink, SilentDeviceCostsOneTimeOutPerExpectedByte)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    // The second round shows that a time-out is paid again for every missing reply.
    for (int request = 0; request < 2; ++request) {
        ComSendByte(21);
        int32_t reply = 0;
        const auto took = TimeOf([&] { reply = ComReadByte(); });
        EXPECT_EQ(reply, -1);
        EXPECT_GE(took, 150ms);
        EXPECT_LT(took, 600ms);
    }
}

TEST_F(SerialLink, ReadReturnsAsSoonAsTheByteArrives)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    peer.SendAt(ScriptedPeer::Clock::now() + 60ms, {99});
    int32_t reply = 0;
    const auto took = TimeOf([&] { reply = ComReadByte(); });
    EXPECT_EQ(reply, 99);
    EXPECT_GE(took, 50ms);
    // Waiting out a further time-out after the byte would take at least 60 + 150 = 210 ms.
    EXPECT_LT(took, 180ms);
}

TEST_F(SerialLink, FlushDrainsUntilTheLineIsQuietForOneTimeOut)
{
    ScriptedPeer peer;
    OpenAsCom7(peer.devicePath());
    const auto start = ScriptedPeer::Clock::now();
    peer.SendAt(start, {1, 2, 3, 4, 5});
    // The gaps of 100 ms are shorter than the time-out, so each late byte must restart the quiet
    // period; a flush that ended 150 ms after its start would miss the byte at 200 ms.
    peer.SendAt(start + 100ms, {6});
    peer.SendAt(start + 200ms, {7});

    ComFlushInput();
    const auto took = ScriptedPeer::Clock::now() - start;
    EXPECT_GE(took, 350ms) << "a byte at 200 ms, then one whole time-out";
    EXPECT_LT(took, 1000ms);
    EXPECT_EQ(ComReadByte(), -1);
}

TEST_F(SerialLink, WaitCountsMilliseconds)
{
    EXPECT_LT(TimeOf([] { WaitMs(0); }), 1ms);
    const auto took = TimeOf([] { WaitMs(20); });
    // The wait can start partway through a clock millisecond, so 20 counted steps may last little
    // more than 19 ms.
    EXPECT_GE(took, 19ms);
    EXPECT_LT(took, 200ms);
}

} // namespace
