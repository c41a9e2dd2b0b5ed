// The end byte of a stored measurement, on the device model run in-process
// on its own clock: whichever exchange of the window takes it first, the
// wait ends once, with the read-out and the beep.
#include "BeepCount.h"
#include "WindowDriver.h"
#include "ModelLinkLine.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <ostream>

namespace {

struct EndByteCase {
    const char* name;
    // When the device sends its end byte, from the moment the exchange starts.
    Millis endIn;
    std::function<void(TWindowDriver&)> exchange;
};

void PrintTo(const EndByteCase& c, std::ostream* out) { *out << c.name; }

// Direct mode polls while its tab is shown, the stored measurement awaited meanwhile.
void PollOnTheDirectTab(TWindowDriver& form)
{
    form.ShowTab("TabSheet2");
    form.Fire(TTicker::DirectPoll);
}

class LoggerEndByte : public testing::TestWithParam<EndByteCase> {
protected:
    void SetUp() override
    {
        form.Show();
        form.ShowTab("TabSheet3");
        // A channel change from noise sends cmdNoiseEnd; choosing noise sends nothing.
        form.Radio("RadioButton5").click();
        form.Click("Button9");
        ASSERT_EQ(form.Status(), "Messung läuft ...");
        ASSERT_EQ(device.state(), DeviceModel::State::Logging);
    }

    // Lets the device measure until its end byte is due endIn after now.
    void RunUntilTheEndIsDueIn(Millis endIn)
    {
        // "7,5 Sekunden": a reading every two sixteenths of a second, the end with the last.
        constexpr Millis intervalMs = 125;
        const Millis end = *device.nextEventAt() + (LoggerReadings - 1 - device.loggedReadings()) * intervalMs;
        ASSERT_GT(end - endIn, line.Now());
        line.WaitMs(static_cast<uint32_t>(end - endIn - line.Now()));
    }

    DeviceModel device{11};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    BeepCount beep;
    TWindowDriver form;
};

TEST_P(LoggerEndByte, EndsTheWaitOnceWithTheReadOut)
{
    RunUntilTheEndIsDueIn(GetParam().endIn);
    GetParam().exchange(form);
    ASSERT_EQ(device.state(), DeviceModel::State::Ready) << "the device has ended";
    EXPECT_TRUE(form.Window().StoredMeasurement().Running()) << "the end shows at the end watch's next tick";

    form.Fire(TTicker::EndWatch);
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    form.FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_EQ(form.Status(), "Messung ausgelesen.");
    EXPECT_EQ(beep.beeps, 1);
    // The noise channel chosen on "Direkt" is not the logger's: no tripling.
    const std::vector<TSample>& readings = form.Window().StoredMeasurement().Measurement().Samples;
    for (std::size_t k = 0; k < readings.size(); ++k)
        EXPECT_EQ(readings[k].Count, device.cell(static_cast<uint8_t>(FirstReadingCell + k))) << "reading " << k;
    EXPECT_EQ(ComEndWatch(), TEndWatch::Off) << "a later byte ends nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, LoggerEndByte,
    testing::Values(EndByteCase{"BetweenTwoDirectPolls", -50, PollOnTheDirectTab},
                    // The device answers nothing while it measures: the poll
                    // takes the end byte as its reading.
                    EndByteCase{"InsideAPollsRead", 100, PollOnTheDirectTab},
                    EndByteCase{"WhileADirectButtonIsPressed", -50, [](TWindowDriver& form) { form.Click("Button1"); }},
                    EndByteCase{"DuringAChannelChange", -50, [](TWindowDriver& form) { form.Radio("RadioButton2").click(); }},
                    // Its first cell's request drops the end byte; the read-out goes on.
                    EndByteCase{"DuringAReadOutByHand", -50,
                                [](TWindowDriver& form) {
                                    form.Click("Button10");
                                    form.Fire(TTicker::ReadOutStep);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The byte waits for the watch's next look, which takes it without a wait of its own.
TEST_F(LoggerEndByte, WithoutAnotherExchangeTheEndWatchReadsTheByteItself)
{
    RunUntilTheEndIsDueIn(100);
    form.Fire(TTicker::EndWatch);
    EXPECT_TRUE(form.Window().StoredMeasurement().Running()) << "not yet sent";
    const uint32_t before = ComNowMs();
    line.WaitMs(400);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(ComNowMs(), before + 400) << "the look waits for nothing";
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    form.FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_EQ(form.Status(), "Messung ausgelesen.");
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(LoggerEndByte, ATickBeforeTheEndKeepsWaiting)
{
    RunUntilTheEndIsDueIn(1000);
    PollOnTheDirectTab(form);
    form.Fire(TTicker::EndWatch);
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_EQ(form.Status(), "Offline") << "the poll's own text";
    EXPECT_EQ(beep.beeps, 0);
}

} // namespace
