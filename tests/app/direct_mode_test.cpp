#include "AMAdvLed.h"
#include "ApplicationTitle.h"
#include "AwaitCondition.h"
#include "DeviceProtocol.h"
#include "DirectMode.h"
#include "FileBytes.h"
#include "LineSteps.h"
#include "WindowDriver.h"
#include "RememberedPort.h"
#include "ScriptedLine.h"
#include "ScriptedPeer.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "TestTicks.h"
#include "TraceFile.h"
#include "amm.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Bytes = ScriptedLine::Bytes;
using Replies = std::map<std::uint8_t, std::uint8_t>;
using TOutcome = TDirectPoll::TOutcome;

// Direct mode without a window, on a device played by the test.
class DirectModeOnALine : public testing::Test {
protected:
    Replies replies;
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TTestTicks ticks;
    TLineTurns sequence{ticks.Factory()};
    TDirectMode direct{ticks.Factory(), sequence};
};

struct PollCase {
    const char* name;
    TChannel channel;
    Replies replies;
    Bytes sent;
    TOutcome outcome;
    std::int32_t count;
    bool inputLow;
    QString text;
    int interval;
};

void PrintTo(const PollCase& c, std::ostream* out) { *out << c.name; }

class DirectPoll : public DirectModeOnALine, public testing::WithParamInterface<PollCase> {};

TEST_P(DirectPoll, AsksForTheChannelThenForTheInputAndSetsThePace)
{
    const PollCase& c = GetParam();
    direct.ChooseChannel(c.channel);
    replies = c.replies;
    const std::size_t before = line.Received().size();
    const TDirectPoll poll = direct.Poll();
    EXPECT_EQ(line.ReceivedSince(before), c.sent);
    EXPECT_EQ(poll.Outcome, c.outcome);
    EXPECT_EQ(poll.Count, c.count);
    EXPECT_EQ(poll.InputLow, c.inputLow);
    EXPECT_EQ(poll.Text, c.text);
    EXPECT_EQ(direct.PollIntervalMs(), c.interval);
}

// Noise shows three times its count, with no cap; only an input reply of 0
// lights the LED. Light counts of 128 and 10 are 162 and 5 lux.
INSTANTIATE_TEST_SUITE_P(
    Polls, DirectPoll,
    testing::Values(PollCase{"InputLow", chLight, {{chLight, 128}, {chInput, 0}}, {chLight, chInput},
                             TOutcome::Reading, 128, true, "   162 Lux", 50},
                    PollCase{"InputHigh", chLight, {{chLight, 10}, {chInput, 1}}, {chLight, chInput},
                             TOutcome::Reading, 10, false, "     5 Lux", 50},
                    PollCase{"InputUnanswered", chLight, {{chLight, 10}}, {chLight, chInput}, TOutcome::Reading, 10,
                             false, "     5 Lux", 50},
                    PollCase{"Noise", chNoise, {{chNoise, 100}, {chInput, 1}}, {chNoise, chInput}, TOutcome::Reading,
                             300, false, "Lärm: 300", 50},
                    PollCase{"NoiseUncapped", chNoise, {{chNoise, 255}, {chInput, 1}}, {chNoise, chInput},
                             TOutcome::Reading, 765, false, "Lärm: 765", 50},
                    PollCase{"Offline", chLight, {{chInput, 0}}, {chLight}, TOutcome::Offline, 0, false, "", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectModeOnALine, WithoutAPortAPollSendsNothingAndKeepsThePace)
{
    replies = {{chLight, 10}, {chInput, 1}};
    direct.Poll(); // an answered poll's pace
    line.Close();
    EXPECT_EQ(direct.Poll().Outcome, TOutcome::NoPort);
    EXPECT_EQ(direct.PollIntervalMs(), 50);
}

// A poll that sets the interval the timer already has must not restart its
// count, or the polls fall behind by the time each one takes.
TEST_F(DirectModeOnALine, APollKeepsTheRunningTimersPhase)
{
    TWatchedTimers timers;
    TLineTurns timedSequence{timers.Factory()};
    TDirectMode timed{timers.Factory(), timedSequence};
    const QTimer& timer = timers.Of(TTicker::DirectPoll);
    struct Case {
        const char* name;
        Replies replies;
        int interval;
    };
    const Case cases[] = {{"Answered", {{chLight, 10}, {chInput, 1}}, 50}, {"Offline", {}, 1000}};
    for (const Case& c : cases) {
        replies = c.replies;
        timed.Poll(); // settles the interval
        ASSERT_EQ(timer.interval(), c.interval) << c.name;
        timed.StartPolling();
        ASSERT_TRUE(AwaitCondition([&] { return timer.remainingTime() <= c.interval - 30; })) << c.name;
        timed.Poll();
        timed.Poll();
        // Untouched, at least the 30 ms are gone; restarted, the whole interval would be left.
        EXPECT_LE(timer.remainingTime(), c.interval - 20) << c.name;
        timed.StopPolling();
    }
}

TEST_F(DirectModeOnALine, LeavingTheNoiseChannelEndsTheNoiseMeasurementOnce)
{
    struct Step {
        TChannel channel;
        Bytes sent;
    };
    const Step steps[] = {
        {chTemperature, {}}, {chNoise, {}}, {chNoise, {cmdNoiseEnd}}, {chLight, {cmdNoiseEnd}}, {chVoltage, {}},
    };
    for (const Step& step : steps) {
        const std::size_t before = line.Received().size();
        direct.ChooseChannel(step.channel);
        EXPECT_EQ(line.ReceivedSince(before), step.sent) << "to channel " << step.channel;
        EXPECT_EQ(direct.Channel(), step.channel);
    }
}

// While a reset holds the line, polls send nothing and change nothing;
// commands and a noise measurement's end go out once it is over, after the
// reset's own bytes.
TEST_F(DirectModeOnALine, DuringAResetNothingElseIsSentAndCommandsFollowIt)
{
    replies = {{cmdPing, ReadyReply}, {chLight, 10}, {chInput, 1}};
    direct.ChooseChannel(chNoise);
    direct.Reset();
    ASSERT_TRUE(sequence.HoldsLine());
    sequence.Step(); // the reset line's pulse
    EXPECT_EQ(direct.Poll().Outcome, TOutcome::Held);
    direct.Send(cmdBeep);
    direct.ChooseChannel(chLight);
    EXPECT_EQ(line.Received(), Bytes{}) << "nothing between the pulse and the ping";
    FinishSequence(sequence);
    EXPECT_EQ(line.Received(), (Bytes{cmdPing, cmdBeep, cmdNoiseEnd}));
    EXPECT_EQ(direct.Poll().Outcome, TOutcome::Reading);
}

// The window's direct tab, shown, on a device played by the test.
class DirectTab : public testing::Test {
protected:
    void SetUp() override
    {
        RememberPort1At("/nonexistent/kavto"); // the window's own port, not needed here
        form.Show();
        form.ShowTab("TabSheet2");
    }
    QString Status() const { return form.Status(); }

    Replies replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TWindowDriver form;
};

TEST_F(DirectTab, APollShowsTheReadingOnMeterLedStatusBarAndTitle)
{
    EXPECT_EQ(form.Window().DirectMode().Channel(), chLight) << "\"Licht\" is chosen at the start";
    replies = {{chLight, 128}, {chInput, 0}};
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(form.Find<TAnal>("Anal1").Value(), 128);
    EXPECT_TRUE(form.Find<TAMAdvLed>("Led").LedOn());
    EXPECT_EQ(Status(), "   162 Lux");
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins    162 Lux") << "the leading blanks too";
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 50);

    form.Radio("RadioButton5").click();
    replies = {{chNoise, 255}, {chInput, 1}};
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(form.Find<TAnal>("Anal1").Value(), 765);
    EXPECT_FALSE(form.Find<TAMAdvLed>("Led").LedOn());
    EXPECT_EQ(Status(), "Lärm: 765");
}

// A screen reader finds the meter and the lamp by their names on the tab, with
// the count and whether the lamp is lit.
TEST_F(DirectTab, TheMeterAndTheLampTellAScreenReaderTheirNamesAndState)
{
    replies = {{chLight, 128}, {chInput, 0}};
    form.Fire(TTicker::DirectPoll);
    QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(&form.Find<TAnal>("Anal1"));
    QAccessibleInterface* lamp = QAccessible::queryAccessibleInterface(&form.Find<TAMAdvLed>("Led"));
    ASSERT_TRUE(meter && lamp);
    EXPECT_EQ(meter->text(QAccessible::Name), "Wert");
    EXPECT_EQ(meter->text(QAccessible::Value), "128");
    EXPECT_EQ(lamp->text(QAccessible::Name), "Eingang");
    EXPECT_TRUE(lamp->state().checked);
}

TEST_F(DirectTab, GoesOfflineWithoutAReplyAndComesBack)
{
    replies = {{chLight, 200}, {chInput, 0}};
    form.Fire(TTicker::DirectPoll);
    ASSERT_EQ(ApplicationTitle(), "Kavto Eins    712 Lux");

    replies.clear();
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(Status(), "Offline");
    EXPECT_EQ(form.Find<TAnal>("Anal1").Value(), 0);
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins    712 Lux") << "the title keeps the last reading";
    EXPECT_TRUE(form.Find<TAMAdvLed>("Led").LedOn()) << "so does the LED";
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 1000);

    replies = {{chLight, 50}, {chInput, 1}};
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(form.Find<TAnal>("Anal1").Value(), 50);
    EXPECT_FALSE(form.Find<TAMAdvLed>("Led").LedOn());
    EXPECT_EQ(Status(), "    34 Lux");
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 50);
}

TEST_F(DirectTab, WithoutAPortAPollLeavesTheStatusText)
{
    form.StatusBar().SetSimpleText("COM nicht geöffnet!");
    line.Close();
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(Status(), "COM nicht geöffnet!");
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 1000);
}

TEST_F(DirectTab, EachRadioButtonChoosesItsChannelAndLeavingNoiseEndsIt)
{
    struct Step {
        QRadioButton* radio;
        Bytes sent;
        TChannel channel;
    };
    const Step steps[] = {
        {&form.Radio("RadioButton3"), {}, chTemperature},         {&form.Radio("RadioButton5"), {}, chNoise},
        {&form.Radio("RadioButton5"), {cmdNoiseEnd}, chNoise},   {&form.Radio("RadioButton2"), {cmdNoiseEnd}, chLight},
        {&form.Radio("RadioButton1"), {}, chVoltage},            {&form.Radio("RadioButton4"), {}, chResistance},
        {&form.Radio("RadioButton6"), {}, chBattery},
    };
    for (const Step& step : steps) {
        const std::size_t before = line.Received().size();
        step.radio->click();
        EXPECT_EQ(line.ReceivedSince(before), step.sent) << step.radio->objectName().toStdString();
        EXPECT_EQ(form.Window().DirectMode().Channel(), step.channel) << step.radio->objectName().toStdString();
    }
}

TEST_F(DirectTab, CommandButtonsSendTheirByteAndReadNothing)
{
    const std::pair<QPushButton*, std::uint8_t> buttons[] = {
        {&form.Button("Button1"), cmdBeep},     {&form.Button("Button2"), cmdLedOff},    {&form.Button("Button3"), cmdLedOn},
        {&form.Button("Button8"), cmdLedBlink}, {&form.Button("Button5"), cmdOutputOff}, {&form.Button("Button6"), cmdOutputOn},
        {&form.Button("Button7"), cmdSleep},
    };
    for (const auto& [button, command] : buttons) {
        // An answer the device should not give, left unread by the handler.
        replies = {{command, 0x5A}};
        const std::size_t before = line.Received().size();
        button->click();
        EXPECT_EQ(line.ReceivedSince(before), Bytes{command}) << button->objectName().toStdString();
        EXPECT_EQ(ComReadByte(), 0x5A) << button->objectName().toStdString();
    }
}

TEST_F(DirectTab, ResetRunsTheHandshakeAndLeavesTheStatusText)
{
    form.StatusBar().SetSimpleText("vorher");
    form.Click("Button4");
    EXPECT_EQ(line.Received(), Bytes{cmdPing});
    EXPECT_EQ(Status(), "vorher");
}

// A poll against the simulated device through the serial port: the room's
// light, and the two requests on the line.
TEST(DirectModeWithSimulatedDevice, APollShowsTheRoomsLight)
{
    QTemporaryDir scratch;
    const std::string tracePath = scratch.filePath("trace.txt").toStdString();
    SimProcess sim({"--trace", tracePath});
    RememberPort1At(sim.devicePath());
    TWindowDriver form;
    form.Show();
    ASSERT_TRUE(ComIsOpen());
    form.ShowTab("TabSheet2");
    form.Fire(TTicker::DirectPoll);
    const QString status = form.Status();
    EXPECT_TRUE(status.endsWith(" Lux")) << status.toStdString();
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins " + status);
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 50);
    EXPECT_EQ(ReceivedBytesOfTrace(tracePath), (std::vector<int>{chLight, chInput}));
    ComClose();
}

// The adapter is pulled out while direct mode polls and plugged in again
// under the same name, here a symbolic link such as a /dev/serial/by-id name.
class DirectModeReplug : public testing::Test {
protected:
    void TearDown() override { ComClose(); }
};

TEST_F(DirectModeReplug, ShowsOfflineWhileTheDeviceIsGoneAndReadingsOnceItIsBack)
{
    const auto answeringLight = [](std::uint8_t count) {
        return [count](std::uint8_t request) { return request == chLight ? Bytes{count} : Bytes{1}; };
    };
    const QTemporaryDir scratch;
    const std::string path = scratch.filePath("kavto").toStdString();
    auto device = std::make_unique<ScriptedPeer>(answeringLight(128));
    std::filesystem::create_symlink(device->devicePath(), path);
    RememberPort1At(path);
    const QByteArray settings = FileBytes(KavtoIniPath());
    TWindowDriver form;
    form.Show();
    form.ShowTab("TabSheet2");
    form.Fire(TTicker::DirectPoll);
    ASSERT_EQ(form.Status(), "   162 Lux");

    device.reset(); // unplugged
    form.Fire(TTicker::DirectPoll);
    EXPECT_EQ(form.Status(), "Offline");
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 1000);

    ScriptedPeer replugged(answeringLight(50));
    std::filesystem::remove(path);
    std::filesystem::create_symlink(replugged.devicePath(), path);
    // The window's own poll brings the port back; the test polls back to back
    // rather than every 1000 ms only to finish sooner, as each poll of the
    // lost port waits out its read anyway.
    const auto aPollBringsThePortBack = [&form] {
        form.Fire(TTicker::DirectPoll);
        return form.Status() != "Offline";
    };
    EXPECT_TRUE(AwaitCondition(aPollBringsThePortBack));
    EXPECT_EQ(form.Status(), "    34 Lux");
    EXPECT_EQ(form.Window().DirectMode().PollIntervalMs(), 50);
    EXPECT_TRUE(form.Item("COM11").isChecked()) << "the port stays chosen";
    EXPECT_EQ(FileBytes(KavtoIniPath()), settings);
}

} // namespace
