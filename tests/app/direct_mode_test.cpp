#include "AMAdvLed.h"
#include "ApplicationTitle.h"
#include "AwaitCondition.h"
#include "Channels.h"
#include "DeviceProtocol.h"
#include "DirectMode.h"
#include "FileBytes.h"
#include "Kavto.h"
#include "RememberedPort.h"
#include "ScriptedPeer.h"
#include "SettingsPaths.h"
#include "StatusBar.h"
#include "amm.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// No command or channel of the window, and no request the tests answer.
constexpr std::uint8_t kMarker = 0xA5;

// The direct tab with its port open on a device played by the test.
class DirectMode : public testing::Test {
protected:
    void SetUp() override
    {
        RememberPort1At(device.devicePath());
        form.show();
        ASSERT_TRUE(ComIsOpen());
        form.PageControl1->setCurrentIndex(1);
    }
    void TearDown() override { ComClose(); }

    // The device answers each request from the table and is silent otherwise.
    void Answer(std::map<std::uint8_t, std::uint8_t> replies)
    {
        device.SetScript([replies](std::uint8_t request) {
            const auto reply = replies.find(request);
            return reply == replies.end() ? Bytes{} : Bytes{reply->second};
        });
    }
    // Everything the window sent after the device's first `before` bytes.
    Bytes SentSince(size_t before)
    {
        const std::optional<Bytes> sent = device.ReceivedUpToMarker(before, kMarker);
        EXPECT_TRUE(sent) << "the test's marker did not reach the device";
        return sent.value_or(Bytes{});
    }
    QString Status() const { return form.StatusBar1->SimpleText(); }

    ScriptedPeer device;
    TForm1 form;
};

TEST_F(DirectMode, APollRequestsTheChannelAndTheInputAndShowsTheReading)
{
    Answer({{chLight, 128}, {chInput, 0}});
    form.Timer1Timer();
    EXPECT_EQ(device.ReceivedBytes(), (Bytes{chLight, chInput}));
    EXPECT_EQ(form.Anal1->Value(), 128);
    EXPECT_TRUE(form.Led->LedOn());
    EXPECT_EQ(Status(), FormatReading(chLight, 128).Text);
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins " + Status());
    EXPECT_EQ(form.Timer1->interval(), 50);
}

TEST_F(DirectMode, NoiseIsTripledWithoutACap)
{
    form.RadioButton5->click();
    for (const auto& [count, shown] : {std::pair{100, 300}, std::pair{255, 765}}) {
        Answer({{chNoise, static_cast<std::uint8_t>(count)}, {chInput, 1}});
        form.Timer1Timer();
        EXPECT_EQ(form.Anal1->Value(), shown);
        EXPECT_TRUE(Status().startsWith("Lärm: ")) << Status().toStdString();
        EXPECT_TRUE(Status().contains(QString::number(shown))) << Status().toStdString();
    }
}

TEST_F(DirectMode, TheLedIsLitOnlyByAnInputReplyOfZero)
{
    struct Case {
        std::map<std::uint8_t, std::uint8_t> replies;
        bool lit;
    };
    const Case cases[] = {
        {{{chLight, 10}, {chInput, 0}}, true},
        {{{chLight, 10}, {chInput, 1}}, false},
        {{{chLight, 10}, {chInput, 0}}, true},
        {{{chLight, 10}}, false},
    };
    for (const Case& c : cases) {
        Answer(c.replies);
        form.Timer1Timer();
        EXPECT_EQ(form.Led->LedOn(), c.lit);
    }
}

TEST_F(DirectMode, GoesOfflineWithoutAReplyAndComesBack)
{
    Answer({{chLight, 200}, {chInput, 0}});
    form.Timer1Timer();
    const QString title = ApplicationTitle();

    Answer({});
    form.Timer1Timer();
    EXPECT_EQ(Status(), "Offline");
    EXPECT_EQ(form.Anal1->Value(), 0);
    EXPECT_EQ(ApplicationTitle(), title);
    EXPECT_TRUE(form.Led->LedOn());
    EXPECT_EQ(form.Timer1->interval(), 1000);

    Answer({{chLight, 50}, {chInput, 1}});
    form.Timer1Timer();
    EXPECT_EQ(form.Anal1->Value(), 50);
    EXPECT_EQ(Status(), FormatReading(chLight, 50).Text);
    EXPECT_EQ(form.Timer1->interval(), 50);
}

// A poll that sets the interval the timer already has must not restart its
// count, or the polls fall behind by the time each one takes.
TEST_F(DirectMode, APollKeepsTheRunningTimersPhase)
{
    struct Case {
        const char* name;
        std::map<std::uint8_t, std::uint8_t> replies;
        int interval;
    };
    const Case cases[] = {{"Answered", {{chLight, 10}, {chInput, 1}}, 50}, {"Offline", {}, 1000}};
    for (const Case& c : cases) {
        Answer(c.replies);
        form.Timer1Timer(); // settles the interval
        ASSERT_EQ(form.Timer1->interval(), c.interval) << c.name;
        form.Timer1->start();
        ASSERT_TRUE(AwaitCondition([&] { return form.Timer1->remainingTime() <= c.interval - 30; })) << c.name;
        form.Timer1Timer();
        form.Timer1Timer();
        // Untouched, at least the 30 ms are gone; restarted, the whole interval would be left.
        EXPECT_LE(form.Timer1->remainingTime(), c.interval - 20) << c.name;
        form.Timer1->stop();
    }
}

TEST_F(DirectMode, WithoutAPortAPollDoesNothing)
{
    form.StatusBar1->SetSimpleText("COM nicht geöffnet!");
    ComClose();
    form.Timer1Timer();
    EXPECT_EQ(Status(), "COM nicht geöffnet!");
    EXPECT_EQ(form.Timer1->interval(), 1000);
}

TEST_F(DirectMode, LeavingTheNoiseChannelEndsTheNoiseMeasurementOnce)
{
    struct Step {
        QRadioButton* radio;
        Bytes sent;
        std::int32_t channel;
    };
    const Step steps[] = {
        {form.RadioButton3, {}, chTemperature},
        {form.RadioButton5, {}, chNoise},
        {form.RadioButton5, {cmdNoiseEnd}, chNoise},
        {form.RadioButton2, {cmdNoiseEnd}, chLight},
        {form.RadioButton1, {}, chVoltage},
    };
    for (const Step& step : steps) {
        const size_t before = device.ReceivedBytes().size();
        step.radio->click();
        EXPECT_EQ(SentSince(before), step.sent) << step.radio->objectName().toStdString();
        EXPECT_EQ(form.DirectMode().Channel(), step.channel);
    }
}

TEST_F(DirectMode, CommandButtonsSendTheirByteAndReadNothing)
{
    const std::pair<QPushButton*, std::uint8_t> buttons[] = {
        {form.Button1, cmdBeep},     {form.Button2, cmdLedOff},    {form.Button3, cmdLedOn},
        {form.Button8, cmdLedBlink}, {form.Button5, cmdOutputOff}, {form.Button6, cmdOutputOn},
        {form.Button7, cmdSleep},
    };
    for (const auto& [button, command] : buttons) {
        const size_t before = device.ReceivedBytes().size();
        button->click();
        EXPECT_EQ(SentSince(before), Bytes{command}) << button->objectName().toStdString();
    }
}

TEST_F(DirectMode, ResetRunsTheHandshakeAndLeavesTheStatusText)
{
    Answer({{cmdPing, 32}});
    form.StatusBar1->SetSimpleText("vorher");
    form.Button4->click();
    EXPECT_EQ(device.ReceivedBytes(), Bytes{cmdPing});
    EXPECT_EQ(Status(), "vorher");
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
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(1);
    form.Timer1Timer();
    ASSERT_EQ(form.StatusBar1->SimpleText(), FormatReading(chLight, 128).Text);

    device.reset(); // unplugged
    form.Timer1Timer();
    EXPECT_EQ(form.StatusBar1->SimpleText(), "Offline");
    EXPECT_EQ(form.Timer1->interval(), 1000);

    ScriptedPeer replugged(answeringLight(50));
    std::filesystem::remove(path);
    std::filesystem::create_symlink(replugged.devicePath(), path);
    // The window's own poll brings the port back; the test polls back to back
    // rather than every 1000 ms only to finish sooner, as each poll of the
    // lost port waits out its read anyway.
    const auto aPollBringsThePortBack = [&form] {
        form.Timer1Timer();
        return form.StatusBar1->SimpleText() != "Offline";
    };
    EXPECT_TRUE(AwaitCondition(aPollBringsThePortBack));
    EXPECT_EQ(form.StatusBar1->SimpleText(), FormatReading(chLight, 50).Text);
    EXPECT_EQ(form.Timer1->interval(), 50);
    EXPECT_TRUE(form.COM11->isChecked()) << "the port stays chosen";
    EXPECT_EQ(FileBytes(KavtoIniPath()), settings);
}

} // namespace
