#include "Channels.h"
#include "DeviceProtocol.h"
#include "Diagramm.h"
#include "EventLoop.h"
#include "ImageProbe.h"
#include "Kavto.h"
#include "LocaleNumbers.h"
#include "RecordedSamples.h"
#include "Recorder.h"
#include "RecorderSchedule.h"
#include "RememberedPort.h"
#include "ScriptedPeer.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <map>
#include <mutex>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct RowCase {
    int index;
    std::int32_t capacity;
    std::int32_t intervalMs;
    double xmax;
    std::int32_t xdiv;
};

TEST(RecorderSchedule, RowsGiveCapacityIntervalAndXAxis)
{
    const RowCase rows[] = {
        {0, 50, 20, 1, 0},          {3, 500, 20, 10, 0},       {5, 1000, 30, 30, 2},
        {8, 1000, 120, 120, 10},    {11, 1500, 800, 1200, 100}, {14, 1500, 2400, 3600, 600},
        {15, 1500, 4800, 7200, 0},  {22, 1500, 57600, 86400, 0},
    };
    for (const RowCase& c : rows) {
        const TRecorderRow row = RecorderRow(c.index);
        EXPECT_EQ(row.Capacity, c.capacity) << c.index;
        EXPECT_EQ(row.IntervalMs(), c.intervalMs) << c.index;
        EXPECT_EQ(row.XmaxSeconds(), c.xmax) << c.index;
        EXPECT_EQ(row.Xdiv, c.xdiv) << c.index;
    }
    for (int index = 0; index < 23; ++index)
        EXPECT_LE(RecorderRow(index).Capacity, static_cast<std::int32_t>(RecorderSampleRoom)) << index;
}

// The recorder tab with its port on a device played by the test: it answers
// pings as ready and each channel request with the reading set for it.
class RecorderTab : public testing::Test {
protected:
    RecorderTab()
        : device([this](std::uint8_t request) {
            if (request == cmdPing)
                return Bytes{32};
            std::lock_guard lock(mutex);
            const auto reading = readings.find(request);
            return reading == readings.end() ? Bytes{} : Bytes{reading->second};
        })
    {
    }
    void SetUp() override
    {
        RememberPort1At(device.devicePath());
        form.show();
        ASSERT_TRUE(ComIsOpen());
        form.PageControl1->setCurrentWidget(form.TabSheet4);
    }
    void TearDown() override { ComClose(); }

    void Answer(std::uint8_t channel, std::uint8_t reading)
    {
        std::lock_guard lock(mutex);
        readings[channel] = reading;
    }
    void Silence()
    {
        std::lock_guard lock(mutex);
        readings.clear();
    }
    void ChooseChannel(int item)
    {
        form.ytchannel->setCurrentIndex(item);
        form.ytchannelChange();
    }
    void ChooseDuration(int item)
    {
        form.timeyt->setCurrentIndex(item);
        form.timeytChange();
    }
    // Starts a recording and lets the chart take its fresh scale.
    void Start()
    {
        form.ytstartClick();
        QApplication::processEvents();
    }
    // The same for a test that ticks by hand: the window's timer is stopped before
    // events run, so that no tick of its own comes in between.
    void StartTickingByHand()
    {
        form.ytstartClick();
        form.yttimer->stop();
        QApplication::processEvents();
    }
    const std::vector<TSample>& Samples() const { return form.Recorder().Measurement().Samples; }
    int Count() const { return static_cast<int>(Samples().size()); }
    int LinePixels() const { return CountColor(form.ytdiagram->Frame(), clGreen); }
    QString Status() const { return form.StatusBar1->SimpleText(); }

    std::mutex mutex;
    std::map<std::uint8_t, std::uint8_t> readings;
    ScriptedPeer device;
    TForm1 form;
};

TEST_F(RecorderTab, ShowsTheLayoutsChoicesWithoutRunningTheirHandlers)
{
    EXPECT_EQ(form.timeyt->currentText(), " 10 Sekunden");
    EXPECT_EQ(form.ytchannel->currentText(), "Temperatur");
    EXPECT_EQ(form.Recorder().Channel(), chTemperature);
    EXPECT_EQ(form.ytdiagram->Xmax(), 10);
    EXPECT_EQ(form.ytdiagram->Xdiv(), 0);
    EXPECT_EQ(form.ytdiagram->Ymax(), 250);
    EXPECT_EQ(form.ytdiagram->CaptionY(), " ");
    EXPECT_TRUE(device.ReceivedBytes().empty());
}

TEST_F(RecorderTab, StartResetsTheDeviceAndRunsAtTheRowsInterval)
{
    form.ytstartClick(); // no events before the checks, so no tick of the timer either
    EXPECT_EQ(device.ReceivedBytes(), Bytes{cmdPing});
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(form.Recorder().Row().Capacity, 500);
    EXPECT_EQ(form.Recorder().Row().DurationMs, 10000);
    EXPECT_TRUE(form.yttimer->isActive());
    EXPECT_EQ(form.yttimer->interval(), 20);
    EXPECT_EQ(form.yttimer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(form.ytstart->text(), "&Stop");
    EXPECT_FALSE(form.timeyt->isEnabled());
    EXPECT_FALSE(form.ytchannel->isEnabled());
    form.yttimer->stop();
}

TEST_F(RecorderTab, FirstTickKeepsTimeZeroAndDrawsNothingTheSecondDraws)
{
    Answer(chTemperature, 120);
    StartTickingByHand();
    const QImage blank = form.ytdiagram->Frame();
    form.yttimerTimer();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Samples()[0].TimeMs, 0u);
    EXPECT_EQ(Samples()[0].Count, 120);
    EXPECT_EQ(form.ytdiagram->Frame(), blank);

    QThread::msleep(30);
    form.yttimerTimer();
    ASSERT_EQ(Count(), 2);
    EXPECT_GE(Samples()[1].TimeMs, 30u);
    EXPECT_GT(LinePixels(), 0);
}

TEST_F(RecorderTab, CapacityEndsTheRecordingAndTheLastReadingIsDrawnOnce)
{
    ChooseDuration(0); // 1 s, 50 samples
    Answer(chTemperature, 10);
    StartTickingByHand();
    for (int tick = 0; tick < 50; ++tick)
        form.yttimerTimer();
    ASSERT_EQ(Count(), 50) << "50 ticks of a few ms stay well inside the second";
    const int kept = LinePixels();

    Answer(chTemperature, 250);
    form.yttimerTimer();
    EXPECT_EQ(Count(), 50);
    EXPECT_GT(LinePixels(), kept) << "the 51st reading is drawn";
    EXPECT_FALSE(form.yttimer->isActive());
    EXPECT_EQ(form.ytstart->text(), "&Start");
    EXPECT_TRUE(form.timeyt->isEnabled());
    EXPECT_TRUE(form.ytchannel->isEnabled());

    form.ytdiagram->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(LinePixels(), kept) << "a repaint shows the 49 kept segments only";
}

TEST_F(RecorderTab, StopKeepsTheSamplesAndTheNextStartClearsThem)
{
    Answer(chTemperature, 99);
    StartTickingByHand();
    form.yttimerTimer();
    form.yttimerTimer();
    form.ytstartClick(); // "&Stop"
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(form.ytstart->text(), "&Start");
    EXPECT_FALSE(form.yttimer->isActive());

    StartTickingByHand();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(LinePixels(), 0);
}

TEST_F(RecorderTab, AMissingReplyStartsANewRecordingWithAReset)
{
    Answer(chTemperature, 99);
    StartTickingByHand();
    form.yttimerTimer();
    form.yttimerTimer();
    const size_t before = device.ReceivedBytes().size();
    form.StatusBar1->SetSimpleText("vorher");

    Silence();
    form.yttimerTimer();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(form.ytstart->text(), "&Stop");
    EXPECT_TRUE(form.yttimer->isActive());
    const Bytes sent = device.ReceivedBytes();
    EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
              (Bytes{chTemperature, cmdPing}));
    form.yttimer->stop();
}

TEST_F(RecorderTab, NoiseAndInputReadingsAreAdjustedAsTheyAreKept)
{
    struct Case {
        int item;
        TChannel channel;
        std::uint8_t reading;
        std::uint8_t kept;
    };
    const Case cases[] = {
        {4, chNoise, 50, 150}, {4, chNoise, 100, 255}, {6, chInput, 0, 249},
        {6, chInput, 1, 1},    {6, chInput, 255, 1},   {2, chTemperature, 255, 255},
    };
    for (const Case& c : cases) {
        ChooseChannel(c.item);
        Answer(static_cast<std::uint8_t>(c.channel), c.reading);
        StartTickingByHand();
        form.yttimerTimer();
        ASSERT_EQ(Count(), 1);
        EXPECT_EQ(Samples()[0].Count, c.kept) << "channel " << c.channel << ", reading " << int(c.reading);
        form.ytstartClick(); // stop
    }
}

TEST_F(RecorderTab, ChangingTheChannelEndsNoiseOnceForEachChannelOnIt)
{
    struct Case {
        int from;
        TChannel direct;
        size_t noiseEnds;
    };
    const Case cases[] = {{4, chNoise, 2}, {4, chLight, 1}, {2, chNoise, 1}, {2, chLight, 0}};
    for (const Case& c : cases) {
        ChooseChannel(c.from);
        (c.direct == chNoise ? form.RadioButton5 : form.RadioButton2)->click();
        QThread::msleep(20);
        const size_t before = device.ReceivedBytes().size();
        ChooseChannel(1);
        QThread::msleep(20);
        const Bytes sent = device.ReceivedBytes();
        EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
                  Bytes(c.noiseEnds, cmdNoiseEnd))
            << "from item " << c.from << ", direct channel " << c.direct;
        EXPECT_EQ(form.Recorder().Channel(), chLight);
    }
}

TEST_F(RecorderTab, UnitsGiveEachChannelItsYAxisAndCountsGiveZeroTo250)
{
    struct Case {
        int item;
        TDiaType typ;
        double ymin;
        double ymax;
        double ydiv;
        QString caption;
    };
    const Case cases[] = {
        {0, XLinYLin, 0, 4.5, 0.5, "Volt"}, {1, XLinYLog, 1, 50000, 25, "Lux"}, {2, XLinYLin, -10, 100, 10, "°C"},
        {3, XLinYLin, 0, 2500, 250, "k"},   {4, XLinYLin, 0, 250, 25, ""},      {5, XLinYLin, 0, 10, 1, "Volt"},
        {6, XLinYLin, 0, 1, 1, "1/0"},
    };
    for (const Case& c : cases) {
        form.CheckBox2->setChecked(true);
        ChooseChannel(c.item);
        EXPECT_EQ(form.ytdiagram->Typ(), c.typ) << c.item;
        EXPECT_EQ(form.ytdiagram->Ymin(), c.ymin) << c.item;
        EXPECT_EQ(form.ytdiagram->Ymax(), c.ymax) << c.item;
        EXPECT_EQ(form.ytdiagram->Ydiv(), c.ydiv) << c.item;
        EXPECT_EQ(form.ytdiagram->CaptionY(), c.caption) << c.item;

        form.CheckBox2->click(); // clear
        EXPECT_EQ(form.ytdiagram->Typ(), XLinYLin);
        EXPECT_EQ(form.ytdiagram->Ymin(), 0);
        EXPECT_EQ(form.ytdiagram->Ymax(), 250);
        EXPECT_EQ(form.ytdiagram->Ydiv(), 25);
        EXPECT_EQ(form.ytdiagram->CaptionY(), " ");
    }
}

TEST_F(RecorderTab, LightOfZeroOnTheLogAxisIsKeptAndTheRecordingGoesOn)
{
    form.CheckBox2->setChecked(true);
    ChooseChannel(1);
    Answer(chLight, 0);
    StartTickingByHand();
    for (const std::uint8_t reading : {0, 0, 200, 0}) {
        Answer(chLight, reading);
        form.yttimerTimer();
    }
    EXPECT_EQ(Count(), 4);
    form.ytdiagram->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(Count(), 4);
}

// After a recording, another channel is chosen for the next: the kept samples
// still mean what they measured, in the copy as on the chart.
TEST_F(RecorderTab, KeptSamplesKeepTheirChannel)
{
    form.CheckBox2->setChecked(true);
    Answer(chTemperature, 128);
    StartTickingByHand();
    form.yttimerTimer();
    form.ytstartClick(); // stop
    form.Kopiren1Click();
    const QString degrees = QGuiApplication::clipboard()->text();
    const QLocale locale = QLocale::system();
    EXPECT_EQ(degrees, "0" + locale.decimalPoint() + "00\t" +
                           FormatFixed(ReadingValue(chTemperature, 128), 2, 0, locale) + "\r\n");

    ChooseChannel(1); // light
    form.Kopiren1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), degrees);
    EXPECT_EQ(form.ytdiagram->Typ(), XLinYLin);
    EXPECT_EQ(form.ytdiagram->CaptionY(), "°C") << "the chart goes on showing the kept degrees";

    Start();
    EXPECT_EQ(form.ytdiagram->Typ(), XLinYLog) << "a new recording shows its own channel";
    EXPECT_EQ(form.ytdiagram->CaptionY(), "Lux");
    form.yttimer->stop();
}

TEST_F(RecorderTab, CopyTakesTheShownTabsReadingsAndLeavesTheClipboardOtherwise)
{
    QGuiApplication::clipboard()->setText("vorher");
    StartTickingByHand();
    form.Kopiren1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher") << "no sample kept yet";

    Answer(chTemperature, 128);
    form.yttimerTimer();
    for (QWidget* page : {form.TabSheet1, form.TabSheet2}) {
        form.PageControl1->setCurrentWidget(page);
        form.Kopiren1Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    }
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.Kopiren1Click();
    const QString oneSample = QGuiApplication::clipboard()->text();
    EXPECT_EQ(oneSample.count("\r\n"), 1);
    EXPECT_TRUE(oneSample.startsWith(QString("0") + QLocale::system().decimalPoint() + "00\t128")) << oneSample.toStdString();

    form.PageControl1->setCurrentWidget(form.TabSheet3);
    form.Kopiren1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count("\r\n"), 61);
}

TEST_F(RecorderTab, AFullRecordingKeepsItsCapacityAndNoMore)
{
    ChooseDuration(11); // 20 minutes, 1500 samples
    Answer(chTemperature, 77);
    StartTickingByHand();
    for (int tick = 0; tick < 1501; ++tick)
        form.yttimerTimer();
    EXPECT_EQ(Count(), 1500);
    EXPECT_EQ(Samples().capacity(), RecorderSampleRoom) << "within the room taken at the start";
    EXPECT_EQ(form.ytstart->text(), "&Start");
}

// A one-second recording run by the window's own timer against the simulated
// device: samples in order, inside the second, room temperature every one.
TEST(RecorderWithSimulatedDevice, RecordsASecondOfTemperature)
{
    SimProcess sim;
    RememberPort1At(sim.devicePath());
    TForm1 form;
    form.show();
    ASSERT_TRUE(ComIsOpen());
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    form.timeyt->setCurrentIndex(0);
    form.timeytChange();
    form.ytstartClick();
    EXPECT_EQ(form.StatusBar1->SimpleText(), "Ok");

    EXPECT_TRUE(ProcessEventsUntil([&] { return !form.yttimer->isActive(); }, 10000));
    EXPECT_EQ(form.ytstart->text(), "&Start");
    const std::size_t kept = form.Recorder().Measurement().Samples.size();
    ASSERT_GE(kept, 10u) << "even a busy machine takes ten samples in a second";
    ASSERT_LE(kept, 50u);
    ExpectRoomTemperatureSamples(form, 1000);
    form.close();
}

// With no device every tick costs a reset, and "Stop" still answers between them.
TEST_F(RecorderTab, StopAnswersWhileEveryTickRestarts)
{
    ComClose(); // without a port a reset fails after its waits
    Start();
    EXPECT_EQ(Status(), "Kein Erfolg bei Reset!");
    QTimer::singleShot(300, form.ytstart, &QPushButton::click);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !form.yttimer->isActive(); }, 5000));
    EXPECT_EQ(form.ytstart->text(), "&Start");
}

} // namespace
