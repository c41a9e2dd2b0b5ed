#include "AwaitCondition.h"
#include "KavtoIni.h"
#include "LinkFixture.h"
#include "LinkTimings.h"
#include "PortProbe.h"
#include "PseudoTerminal.h"
#include "RecordedPortLine.h"
#include "ScriptedPeer.h"
#include "SimProcess.h"
#include "TerminalSession.h"

#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int32_t kLightChannel = 21;
// The pace at which the tests' line looks for a lost port, and the looks a
// test lets it take before it holds that something was not taken back.
constexpr uint32_t kQuickReopenMs = 20;
constexpr int kTries = 3;

std::vector<uint8_t> Echo(uint8_t request) { return {request}; }

std::chrono::nanoseconds ThreadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The device is unplugged and plugged in again under one path, a symbolic
// link such as a /dev/serial/by-id name, while the link keeps talking.
class LinkReplug : public LinkTest {
protected:
    void SetUp() override { ComPortLine().SetReopenEveryMs(kQuickReopenMs); }
    void TearDown() override
    {
        LinkTest::TearDown();
        ComPortLine().SetReopenEveryMs(ReopenEveryMs);
    }

    // Points the port's path at target, as udev does when a device appears.
    void PlugIn(const std::string& target)
    {
        fs::remove(path);
        fs::create_symlink(target, path);
    }

    // Opens COM7 on an echoing device under the path, then pulls it out.
    void OpenThenUnplugAnEchoingDevice()
    {
        ScriptedPeer device(Echo);
        PlugIn(device.devicePath());
        OpenAsCom7(path);
        ComSendByte(kLightChannel);
        ASSERT_EQ(ComReadByte(), kLightChannel);
    }

    // Asks for a reading every 100 ms, as a polling window does, until one
    // comes: the time until then, or nothing within limit.
    static std::optional<std::chrono::milliseconds> FirstReadingWithin(std::chrono::milliseconds limit)
    {
        const auto start = Clock::now();
        while (Clock::now() - start < limit) {
            ComSendByte(kLightChannel);
            if (ComReadByte() >= 0)
                return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }

    // Watches the lost port, as on the title page, until the link takes a device back.
    static bool AwaitTakenBack()
    {
        return AwaitCondition([] {
            ComWatchPort();
            return !ComPortLine().IsLost();
        });
    }

    // Sends a request kTries times, one round of the line's pace apart, so
    // that the link looks for its lost port before each: whether it took
    // something back.
    static bool TakenBackAfterTries()
    {
        for (int round = 0; round < kTries; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kQuickReopenMs));
            ComSendByte(kLightChannel);
        }
        return ComIsOpen() && !ComPortLine().IsLost();
    }

    const QTemporaryDir scratch;
    const std::string path = scratch.filePath("kavto").toStdString();
};

TEST_F(LinkReplug, SimulatorBackUnderItsLinkIsReopenedWithoutTouchingTheSettings)
{
    // At the program's own pace: the device is back within about a second.
    ComPortLine().SetReopenEveryMs(ReopenEveryMs);
    auto sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", path});
    OpenAsCom7(path);
    const QByteArray iniBefore = KavtoIniBytes();
    ComSendByte(kLightChannel);
    ASSERT_GE(ComReadByte(), 0);

    testing::internal::CaptureStderr();
    sim.reset(); // unplugged
    // Gone: every poll finds a silent device, in time too, and waits out its
    // read limit asleep, through several looks at the empty path.
    constexpr int polls = 4;
    const auto cpuBefore = ThreadCpuTime();
    std::chrono::nanoseconds reading{};
    const auto polling = TimeOf([&] {
        for (int poll = 0; poll < polls; ++poll) {
            ComSendByte(kLightChannel);
            reading += TimeOf([] { EXPECT_EQ(ComReadByte(), -1); });
        }
    });
    EXPECT_TRUE(ComIsOpen()) << "the port stays chosen";
    // Less a millisecond each: the line's clock counts whole ones.
    EXPECT_GE(reading, polls * std::chrono::milliseconds(ReadLimitMs - 1)) << "each read waits out its limit";
    EXPECT_LT(ThreadCpuTime() - cpuBefore, polling / 5);

    SimProcess replugged({"--link", path});
    const auto tookToReturn = FirstReadingWithin(5s);
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(tookToReturn) << messages;
    RecordProperty("reopen_ms", static_cast<int>(tookToReturn->count()));
    std::printf("readings again %lld ms after the device came back\n", static_cast<long long>(tookToReturn->count()));
    EXPECT_LT(*tookToReturn, 3s) << "about a second, with room for a loaded machine";

    EXPECT_FALSE(IsFree(replugged.devicePath())) << "the reopened port is held exclusively";
    EXPECT_EQ(KavtoIniBytes(), iniBefore);
    EXPECT_EQ(CountOf(messages, "kavto: COM7 (" + path + ") lost"), 1u) << messages;
    EXPECT_EQ(CountOf(messages, "kavto: COM7 (" + path + ") reopened\n"), 1u) << messages;
}

// Nothing talks to the port, as on the title page: the watch alone lets go of
// the pulled device and takes the returning one back.
TEST_F(LinkReplug, AnIdleLinkIsWatchedForTheDevicesLossAndReturn)
{
    auto sim = std::make_unique<SimProcess>(std::vector<std::string>{"--link", path});
    OpenAsCom7(path);
    testing::internal::CaptureStderr();
    ComWatchPort();
    sim.reset(); // unplugged
    ComWatchPort();
    const std::string loss = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(loss, "kavto: COM7 (" + path + ") lost"), 1u) << loss;

    SimProcess replugged({"--link", path});
    EXPECT_TRUE(AwaitTakenBack());
    EXPECT_FALSE(IsFree(replugged.devicePath())) << "taken back without a byte sent";
    ComSendByte(kLightChannel);
    EXPECT_GE(ComReadByte(), 0);
}

TEST_F(LinkReplug, PortThatWasNeverLostIsNeverReopened)
{
    ScriptedPeer silentDevice;
    OpenAsCom7(silentDevice.devicePath());
    testing::internal::CaptureStderr();
    // Each silent read lasts many rounds of the pace a lost port is looked for at.
    for (int request = 0; request < 2; ++request) {
        ComSendByte(kLightChannel);
        EXPECT_EQ(ComReadByte(), -1);
        ComWatchPort();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(silentDevice.ReceivedBytes(), std::vector<uint8_t>(2, kLightChannel));
}

TEST_F(LinkReplug, ReopenSetsThePortUpFromTheSameModeString)
{
    RecordedPortLine lines;
    const auto seen = [&lines] {
        std::vector<std::string> changes;
        for (const auto& change : lines.changes)
            changes.push_back(std::string(change.line) + (change.on ? " on" : " off"));
        return changes;
    };
    const std::vector<std::string> openingLines{"RTS off", "DTR on"};

    auto first = std::make_unique<PseudoTerminal>();
    PlugIn(first->devicePath());
    NamePort(7, path);
    const std::string mode = "COM7:4800,N,8,2";
    ASSERT_EQ(lines.Open(mode), 1);
    ASSERT_EQ(seen(), openingLines);
    lines.changes.clear();

    PseudoTerminal second; // in the terminal's cooked default
    first->Hangup();
    PlugIn(second.devicePath());
    const auto lostBefore = Clock::now();
    lines.Watch();
    const auto lostAfter = Clock::now();
    ASSERT_TRUE(lines.IsLost());
    first.reset();
    // A line nobody gave a pace looks again at the program's: not before
    // ReopenEveryMs, nor a round later.
    Clock::time_point lookBefore;
    ASSERT_TRUE(AwaitCondition([&] {
        lookBefore = Clock::now();
        lines.Watch();
        return !lines.changes.empty();
    }));
    const auto lookAfter = Clock::now();
    // From the widest span for the first bound, the narrowest for the second;
    // less a millisecond: the line's clock counts whole ones.
    EXPECT_GE(lookAfter - lostBefore, std::chrono::milliseconds(ReopenEveryMs - 1));
    EXPECT_LT(lookBefore - lostAfter, 2 * std::chrono::milliseconds(ReopenEveryMs));
    EXPECT_EQ(seen(), openingLines);

    termios options{};
    ASSERT_EQ(tcgetattr(second.portFd(), &options), 0);
    EXPECT_EQ(cfgetospeed(&options), B4800);
    EXPECT_TRUE(options.c_cflag & CSTOPB);
    EXPECT_FALSE(options.c_lflag & (ICANON | ECHO));
    EXPECT_FALSE(IsFree(second.devicePath()));
    second.Send({77});
    EXPECT_EQ(ComReadByte(), 77);
    ComSendByte(5);
    EXPECT_EQ(second.Receive(1s, 1), std::vector<uint8_t>{5});
}

// Whatever else shows up at the path is left alone; the terminal after it is taken.
TEST_F(LinkReplug, OnlyATerminalThatComesBackIsOpened)
{
    OpenThenUnplugAnEchoingDevice();
    const std::string port = "kavto: COM7 (" + path + ")";
    testing::internal::CaptureStderr();
    ComWatchPort();
    ASSERT_EQ(testing::internal::GetCapturedStderr(), port + " lost: the device hung up\n");

    struct Case {
        const char* name;
        std::function<void()> place;
        std::string messages;
    };
    const Case cases[] = {
        {"RegularFile", [this] { std::ofstream(path) << "data\n"; }, ""},
        {"Directory", [this] { fs::create_directory(path); }, ""},
        {"DeviceThatIsNoTerminal", [this] { PlugIn("/dev/null"); }, port + " not opened: not a terminal\n"},
    };
    for (const Case& c : cases) {
        fs::remove(path);
        c.place();
        testing::internal::CaptureStderr();
        // A reason is told once, not at every try.
        EXPECT_FALSE(TakenBackAfterTries()) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages) << c.name;
        EXPECT_TRUE(ComIsOpen()) << c.name;
    }

    fs::remove(path);
    ScriptedPeer replugged(Echo);
    PlugIn(replugged.devicePath());
    ASSERT_TRUE(AwaitTakenBack());
    ComSendByte(kLightChannel);
    EXPECT_EQ(ComReadByte(), kLightChannel);
}

TEST_F(LinkReplug, ClosingOrOpeningAnotherPortForgetsALostOne)
{
    NamePort(9, "/nonexistent/ttyUSB9");
    const std::function<void()> endings[] = {ComClose, [] { ComOpen(ModeFor(9)); }};
    for (const auto& end : endings) {
        OpenThenUnplugAnEchoingDevice();
        ComWatchPort();
        ASSERT_TRUE(ComPortLine().IsLost());

        testing::internal::CaptureStderr();
        end();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ComIsOpen());
        ScriptedPeer replugged(Echo);
        PlugIn(replugged.devicePath());
        EXPECT_FALSE(TakenBackAfterTries());
        EXPECT_TRUE(IsFree(replugged.devicePath()));
    }
}

} // namespace

// --- Who the device is ---

void PrintTo(TPortChange change, std::ostream* out)
{
    switch (change) {
    case TPortChange::Lost:
        *out << "Lost";
        break;
    case TPortChange::Returned:
        *out << "Returned";
        break;
    case TPortChange::OtherDevice:
        *out << "OtherDevice";
        break;
    case TPortChange::OtherSocket:
        *out << "OtherSocket";
        break;
    }
}

namespace {

// What a USB adapter says of itself; an empty serial, none at all.
struct UsbAdapter {
    std::string vendor;
    std::string product;
    std::string serial;
};

// A sysfs tree of the test's own, in which character devices can be made
// USB adapters in the USB sockets a test gives them.
class FakeSysfs {
public:
    // The device at path, a character device, becomes the adapter plugged into
    // socket, a USB port path such as "1-2"; whatever sat there before is gone.
    void MakeUsbAdapter(const std::string& path, const UsbAdapter& adapter, const std::string& socket)
    {
        struct stat info{};
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        const std::string number = std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
        const fs::path usbDevice = UsbDevice(socket);
        const fs::path tty = usbDevice / (socket + ":1.0/ttyUSB" + number + "/tty/ttyUSB" + number);
        fs::create_directories(tty);
        std::ofstream(usbDevice / "idVendor") << adapter.vendor << "\n";
        std::ofstream(usbDevice / "idProduct") << adapter.product << "\n";
        fs::remove(usbDevice / "serial");
        if (!adapter.serial.empty())
            std::ofstream(usbDevice / "serial") << adapter.serial << "\n";
        fs::create_directories(root / "dev/char");
        fs::remove(root / "dev/char" / number); // a terminal number used again
        fs::create_symlink(tty, root / "dev/char" / number);
    }

    // The directory of the USB device in socket, with its numbers.
    fs::path UsbDevice(const std::string& socket) const { return root / "devices/pci0000:00/usb1" / socket; }

    const QTemporaryDir scratch;
    const fs::path root = scratch.path().toStdString();
};

// Two adapters of one kind, told apart by their serial numbers.
const UsbAdapter kAdapter{"0403", "6001", "A10K2F3Q"};
const UsbAdapter kOtherAdapter{"0403", "6001", "B77Z01XY"};
// Adapters without a serial number, known together with their socket.
const UsbAdapter kPlainAdapter{"1a86", "7523", ""};
const UsbAdapter kOtherPlainAdapter{"067b", "2303", ""};

class LinkDeviceIdentity : public LinkReplug {
protected:
    void SetUp() override
    {
        LinkReplug::SetUp();
        ComPortLine().SetSysfsRoot(sysfs.root.string());
        ComPortLine().SetListener([this](const TPortNotice& notice) { notices.push_back(notice.Change); });
    }
    void TearDown() override
    {
        LinkReplug::TearDown();
        ComPortLine().SetListener(nullptr);
        ComPortLine().SetSysfsRoot("/sys");
    }

    // Opens COM7 on the adapter behind the path, then pulls it out. The
    // device stays in being, so no later terminal gets its number.
    void OpenThenUnplug(ScriptedPeer& adapter)
    {
        PlugIn(adapter.devicePath());
        OpenAsCom7(path);
        ComSendByte(kLightChannel);
        ASSERT_EQ(ComReadByte(), kLightChannel);
        adapter.Hangup();
        ComWatchPort();
        ASSERT_EQ(notices, std::vector<TPortChange>{TPortChange::Lost});
        notices.clear();
    }

    // The device plugged in under the path answers again, and the program hears of its return.
    void ExpectTakenBack(const ScriptedPeer& device)
    {
        PlugIn(device.devicePath());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(AwaitCondition([this] {
            ComWatchPort();
            return !notices.empty();
        }));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(notices, std::vector<TPortChange>{TPortChange::Returned});
        ComSendByte(kLightChannel);
        EXPECT_EQ(ComReadByte(), kLightChannel);
    }

    FakeSysfs sysfs;
    std::vector<TPortChange> notices;
};

TEST_F(LinkDeviceIdentity, AnotherAdapterUnderTheSameNameIsLeftAloneAndTheSameOneTakenBack)
{
    ScriptedPeer first(Echo);
    sysfs.MakeUsbAdapter(first.devicePath(), kAdapter, "1-1");
    OpenThenUnplug(first);

    ScriptedPeer other(Echo);
    sysfs.MakeUsbAdapter(other.devicePath(), kOtherAdapter, "1-1");
    PlugIn(other.devicePath());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TakenBackAfterTries());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "kavto: COM7 (" + path + ") not reopened: another device sits there, not 0403:6001 A10K2F3Q\n");
    EXPECT_EQ(notices, std::vector<TPortChange>{TPortChange::OtherDevice}) << "told once";
    EXPECT_TRUE(IsFree(other.devicePath()));
    EXPECT_TRUE(other.ReceivedBytes().empty()) << "not a byte for another device";
    notices.clear();

    ScriptedPeer same(Echo);
    sysfs.MakeUsbAdapter(same.devicePath(), kAdapter, "1-1");
    ExpectTakenBack(same);
}

struct SocketCase {
    const char* name;
    UsbAdapter opened;
    UsbAdapter back; // plugged in again under the port's path
    std::string backSocket;
    TPortChange change;
    std::string message; // after "kavto: COM7 (path) "
};

// The adapter is opened in socket 1-1. With a serial number it is the same
// device in any socket; without one its socket is part of who it is, and what
// comes back elsewhere may be it or its twin, so it is left alone.
TEST_F(LinkDeviceIdentity, WithoutASerialNumberTheSocketTellsAdaptersApart)
{
    const SocketCase cases[] = {
        {"PlainAdapterInItsSocket", kPlainAdapter, kPlainAdapter, "1-1", TPortChange::Returned, "reopened"},
        {"PlainAdapterInAnotherSocket", kPlainAdapter, kPlainAdapter, "1-2", TPortChange::OtherSocket,
         "not reopened: an adapter of its kind sits there, but in USB port 1-2, not 1-1"},
        {"PlainAdapterOfAnotherKindInItsSocket", kPlainAdapter, kOtherPlainAdapter, "1-1", TPortChange::OtherDevice,
         "not reopened: another device sits there, not 1a86:7523 in USB port 1-1"},
        {"SameKindWithASerialNumberInItsSocket", kPlainAdapter, {"1a86", "7523", "X1"}, "1-1", TPortChange::OtherDevice,
         "not reopened: another device sits there, not 1a86:7523 in USB port 1-1"},
        {"AdapterWithSerialNumberInAnotherSocket", kAdapter, kAdapter, "1-2", TPortChange::Returned, "reopened"},
    };
    for (const SocketCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer first(Echo);
        sysfs.MakeUsbAdapter(first.devicePath(), c.opened, "1-1");
        ASSERT_NO_FATAL_FAILURE(OpenThenUnplug(first));

        ScriptedPeer back(Echo);
        sysfs.MakeUsbAdapter(back.devicePath(), c.back, c.backSocket);
        PlugIn(back.devicePath());
        testing::internal::CaptureStderr();
        const bool told = AwaitCondition([this] {
            ComWatchPort();
            return !notices.empty();
        });
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(told) << messages;
        EXPECT_EQ(notices, std::vector<TPortChange>{c.change});
        EXPECT_EQ(messages, "kavto: COM7 (" + path + ") " + c.message + "\n");
        if (c.change == TPortChange::Returned) {
            ComSendByte(kLightChannel);
            EXPECT_EQ(ComReadByte(), kLightChannel);
        } else {
            EXPECT_TRUE(IsFree(back.devicePath()));
            EXPECT_TRUE(back.ReceivedBytes().empty()) << "not a byte for another device";
        }
        ComClose();
        notices.clear();
    }
}

// The device at the path changes between the look at who it is and the open:
// the sysfs attribute the link reads last is a pipe that answers only once
// another terminal has taken the path.
TEST_F(LinkDeviceIdentity, ADeviceSwappedInWhileItsIdentityIsReadIsNotTaken)
{
    ScriptedPeer first(Echo);
    sysfs.MakeUsbAdapter(first.devicePath(), kAdapter, "1-1");
    ASSERT_NO_FATAL_FAILURE(OpenThenUnplug(first));

    ScriptedPeer back(Echo);
    sysfs.MakeUsbAdapter(back.devicePath(), kAdapter, "1-1");
    const fs::path serial = sysfs.UsbDevice("1-1") / "serial";
    fs::remove(serial);
    ASSERT_EQ(mkfifo(serial.c_str(), 0600), 0);
    PlugIn(back.devicePath());
    ScriptedPeer swappedIn(Echo);
    std::atomic<bool> swapped{false};
    std::thread swapper([&] {
        std::ofstream answer(serial); // opens once the link reads the serial number
        PlugIn(swappedIn.devicePath());
        answer << kAdapter.serial << "\n";
        swapped = true;
    });
    testing::internal::CaptureStderr();
    const bool read = AwaitCondition([&] {
        ComWatchPort();
        return swapped.load();
    });
    const std::string messages = testing::internal::GetCapturedStderr();
    // Without the link as its reader the swapper would wait for ever.
    const int release = read ? -1 : open(serial.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    swapper.join();
    if (release >= 0)
        close(release);
    ASSERT_TRUE(read) << "the link never read the serial number";
    EXPECT_EQ(messages,
              "kavto: COM7 (" + path + ") not opened: another device took its place while it was opened\n");
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(ComIsOpen()) << "the lost port stays chosen";
    EXPECT_TRUE(IsFree(swappedIn.devicePath()));
    EXPECT_TRUE(swappedIn.ReceivedBytes().empty()) << "not a byte for the device swapped in";

    // The next look finds the device as it was checked, and takes it.
    fs::remove(serial);
    std::ofstream(serial) << kAdapter.serial << "\n";
    PlugIn(back.devicePath());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(AwaitCondition([this] {
        ComWatchPort();
        return !notices.empty();
    }));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(notices, std::vector<TPortChange>{TPortChange::Returned});
    ComSendByte(kLightChannel);
    EXPECT_EQ(ComReadByte(), kLightChannel);
}

// A port without a USB identity, a built-in one or a pseudo-terminal, is
// known by its name: whatever terminal comes back there is taken.
TEST_F(LinkDeviceIdentity, APortWithoutUsbIdentityIsTakenBackByItsName)
{
    ScriptedPeer first(Echo);
    OpenThenUnplug(first);
    ScriptedPeer adapter(Echo);
    sysfs.MakeUsbAdapter(adapter.devicePath(), kAdapter, "1-1");
    ExpectTakenBack(adapter);
}

// A terminal window's or a login's terminal is somebody's, not a device:
// never opened, set raw, locked or written to, first choice or reopen.
TEST_F(LinkDeviceIdentity, SomebodysTerminalIsNeverOpened)
{
    const auto expectUntouched = [](const PseudoTerminal& terminal) {
        termios options{};
        ASSERT_EQ(tcgetattr(terminal.portFd(), &options), 0);
        EXPECT_TRUE(options.c_lflag & ICANON) << "still in its cooked mode";
        const int fd = open(terminal.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0) << "not marked exclusive";
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "not locked";
        close(fd);
        EXPECT_TRUE(const_cast<PseudoTerminal&>(terminal).Receive(100ms).empty()) << "nothing typed into it";
    };

    PseudoTerminal terminal;
    TerminalSession shell(terminal.devicePath());
    NamePort(7, terminal.devicePath());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ComOpen(ModeFor(7)), 0);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("COM7 (" + terminal.devicePath() + ") not opened: "), std::string::npos) << messages;
    EXPECT_FALSE(ComIsOpen());
    expectUntouched(terminal);

    ScriptedPeer first(Echo);
    OpenThenUnplug(first);
    PlugIn(terminal.devicePath());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TakenBackAfterTries());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ComIsOpen()) << "the lost port stays chosen";
    expectUntouched(terminal);
}

} // namespace
