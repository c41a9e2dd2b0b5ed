#include "BeepCount.h"
#include "Channels.h"
#include "DeviceProtocol.h"
#include "Diagram.h"
#include "EventLoop.h"
#include "ImageProbe.h"
#include "Kavto.h"
#include "LoggerSchedule.h"
#include "RememberedPort.h"
#include "ScriptedLine.h"
#include "ScriptedPeer.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "TraceFile.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The logger tab shown, with no port unless a test remembers one first.
class LoggerTab : public testing::Test {
protected:
    void TearDown() override { ComClose(); }

    void ShowOnTab(const std::string& portPath = "/nonexistent/kavto")
    {
        RememberPort1At(portPath);
        form.show();
        form.PageControl1->setCurrentWidget(form.TabSheet3);
    }
    QString Status() const { return form.StatusBar1->SimpleText(); }
    const std::vector<TSample>& Readings() const { return form.StoredMeasurement().Measurement().Samples; }
    // Whether the row y of the chart has the curve's colour from x0 to x1, both included.
    bool CurveRow(int y, int x0, int x1) const
    {
        for (int x = x0; x <= x1; ++x)
            if (!HasColor(form.Diagram1->Frame(), {x, y}, clOlive))
                return false;
        return true;
    }
    int Bottom() const { return form.Diagram1->PlotArea().Top + form.Diagram1->PlotArea().Height; }
    int Left() const { return form.Diagram1->PlotArea().Left; }
    int Right() const { return Left() + form.Diagram1->PlotArea().Width - 1; }

    BeepCount beep;
    TForm1 form;
};

TEST_F(LoggerTab, FirstShowRunsTheDurationHandlerOnceForTheFirstDuration)
{
    ShowOnTab();
    EXPECT_EQ(form.ComboBox1->currentText(), "7,5 Sekunden");
    EXPECT_EQ(form.ComboBox2->currentText(), "Temperatur");
    EXPECT_EQ(form.Label4->text(), LoggerSummary(LoggerIntervalCount(0)));
    EXPECT_EQ(form.Diagram1->Xmax(), 7.5);
    EXPECT_EQ(form.Diagram1->CaptionX(), "Sekunden");
    EXPECT_EQ(form.Timer2->interval(), 500);
    // Zeros before the first read-out: a line along 0 over the whole range.
    QApplication::processEvents();
    EXPECT_TRUE(CurveRow(Bottom(), Left(), Right()));
}

TEST_F(LoggerTab, OnlyTheUsersChoiceRunsTheChangeHandler)
{
    ShowOnTab();
    form.ComboBox1->setCurrentIndex(12);
    EXPECT_EQ(form.Diagram1->Xmax(), 7.5) << "a selection by the program runs no handler";

    form.ComboBox1->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBox1, &down);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 13);
    EXPECT_EQ(form.Diagram1->Xmax(), 3);
    EXPECT_EQ(form.Diagram1->CaptionX(), "Stunden");
    EXPECT_EQ(form.Label4->text(), LoggerSummary(LoggerIntervalCount(13)));
}

TEST_F(LoggerTab, EnterPressesStartOnThisTabOnly)
{
    ShowOnTab();
    form.yttimer->start(60000); // a running recorder makes the start refuse at once
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBox2, &enter);
    EXPECT_EQ(Status(), "Zeitschreiber noch aktiv!");
    EXPECT_EQ(beep.beeps, 1);

    form.PageControl1->setCurrentWidget(form.TabSheet2);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    QApplication::sendEvent(&form, &enter);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(LoggerTab, RefusesToStartWhileTheRecorderRunsAndSendsNothing)
{
    ScriptedPeer device;
    ShowOnTab(device.devicePath());
    ASSERT_TRUE(ComIsOpen());
    form.yttimer->start(60000);
    form.Button9->click();
    QThread::msleep(20);
    EXPECT_EQ(Status(), "Zeitschreiber noch aktiv!");
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_TRUE(device.ReceivedBytes().empty());
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(form.Button9->isEnabled());
}

// "Auslesen" during the wait enables "Start" again; a second start leaves
// the running end watch on its pace.
TEST_F(LoggerTab, AStartDuringTheWaitKeepsTheEndWatchRunning)
{
    ScriptedPeer device([](std::uint8_t request) { return request == cmdPing ? Bytes{32} : Bytes{0}; });
    ShowOnTab(device.devicePath());
    form.Timer2->start();
    QThread::msleep(30);
    form.Button9->click();
    EXPECT_EQ(Status(), "Messung läuft ...");
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_LT(form.Timer2->remainingTime(), 470) << "restarted, it would have its whole 500 ms again";
}

TEST_F(LoggerTab, AFailedResetStopsTheStart)
{
    ShowOnTab();
    ASSERT_FALSE(ComIsOpen());
    form.Button9->click();
    EXPECT_EQ(Status(), "Kein Erfolg bei Reset!");
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(form.Button9->isEnabled());
    EXPECT_EQ(beep.beeps, 0);
}

TEST_F(LoggerTab, ReadOutWithoutADeviceGivesMinusOneEverywhereAndALineJustBelowZero)
{
    ShowOnTab();
    form.Button9->setEnabled(false);
    form.Button10->click();
    EXPECT_EQ(Status(), "Messung ausgelesen.");
    EXPECT_TRUE(form.Button9->isEnabled());
    for (const TSample& reading : Readings())
        EXPECT_EQ(reading.Count, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return CurveRow(Bottom() + 1, Left(), Right()); }, 2000));
}

// Noise is tripled and capped when the list shows noise at the read-out; a
// cell without a reply is -1 before scaling, so -3.
TEST_F(LoggerTab, ReadOutScalesNoiseAndMarksMissingCells)
{
    const std::map<int, std::uint8_t> cells = {{3, 50}, {4, 85}, {5, 100}, {7, 0}};
    ScriptedPeer device([cells, addressNext = false](std::uint8_t request) mutable {
        if (!addressNext) {
            addressNext = request == cmdReadCell;
            return Bytes{};
        }
        addressNext = false;
        const auto cell = cells.find(request);
        if (cell != cells.end())
            return Bytes{cell->second};
        return request == 6 ? Bytes{} : Bytes{10};
    });
    ShowOnTab(device.devicePath());
    ASSERT_TRUE(ComIsOpen());

    form.ComboBox2->setCurrentIndex(4);
    form.Button10->click();
    const std::int32_t expected[] = {150, 255, 255, -3, 0, 30};
    for (std::size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(Readings()[k].Count, expected[k]) << "reading " << k;
    EXPECT_EQ(Readings()[60].Count, 30);

    form.ComboBox2->setCurrentIndex(0);
    form.Button10->click();
    EXPECT_EQ(Readings()[0].Count, 50) << "other channels keep the byte";
    EXPECT_EQ(Readings()[3].Count, -1);

    device.SetScript([addressNext = false](std::uint8_t request) mutable {
        const bool address = std::exchange(addressNext, !addressNext && request == cmdReadCell);
        return address ? Bytes{request} : Bytes{};
    });
    form.Button10->click();
    for (std::size_t k = 0; k < Readings().size(); ++k)
        EXPECT_EQ(Readings()[k].Count, static_cast<std::int32_t>(k + 3)) << "a later read-out finds every cell";
}

TEST_F(LoggerTab, EndByteWithoutAutomaticReadOutKeepsTheReadings)
{
    // A read-out of sevens first.
    ScriptedLine device([addressNext = false](std::uint8_t request) mutable {
        const bool address = std::exchange(addressNext, !addressNext && request == cmdReadCell);
        return address ? Bytes{7} : Bytes{};
    });
    ComLineInUse inUse{device};
    ShowOnTab();
    form.Button10->click();
    device.SetScript({});

    form.CheckBox1->setChecked(false);
    form.Timer2->start();
    form.Timer2Timer();
    EXPECT_TRUE(form.Timer2->isActive()) << "no byte yet";

    device.Send(99);
    form.Timer2Timer();
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(Status(), "Messung beendet.");
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(Readings()[0].Count, 7);
    EXPECT_EQ(Readings()[60].Count, 7);
}

// A whole stored measurement against the simulated device, its time running
// a hundred times faster: start, end byte, automatic read-out, curve.
TEST_F(LoggerTab, StoredMeasurementRunsEndsReadsOutAndDraws)
{
    QTemporaryDir dir;
    const std::string tracePath = dir.filePath("trace.txt").toStdString();
    SimProcess sim({"--speed", "100", "--trace", tracePath, "--seed", "7"});
    ShowOnTab(sim.devicePath());
    ASSERT_TRUE(ComIsOpen());

    form.Button9->click();
    EXPECT_EQ(Status(), "Messung läuft ...");
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_FALSE(form.Button9->isEnabled());
    const std::vector<int> start = {cmdSleep, cmdPing, cmdSetData, chTemperature, cmdStoreData, 0, cmdSetData, 0,
                                    cmdStoreData, 1, cmdSetData, 2, cmdStoreData, 2, cmdStartLogging};

    ASSERT_TRUE(ProcessEventsUntil([&] { return Status() == "Messung ausgelesen."; }, 15000)) << Status().toStdString();
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(form.Button9->isEnabled());
    EXPECT_EQ(beep.beeps, 1);

    std::vector<int> expected = start;
    for (int cell = 3; cell <= 63; ++cell)
        expected.insert(expected.end(), {cmdReadCell, cell});
    EXPECT_EQ(ReceivedBytesOfTrace(tracePath), expected);
    // Room temperature in counts, every reading there.
    for (const TSample& reading : Readings()) {
        EXPECT_GE(reading.Count, 100);
        EXPECT_LE(reading.Count, 135);
    }

    // The curve is drawn: the first segment starts at the first reading.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const TChartScale& scale = form.Diagram1->ActiveScale();
            const int y = Bottom() - static_cast<int>(std::lround(form.Diagram1->PlotArea().Height *
                                                                    Readings()[0].Count / scale.Ymax));
            return HasColor(form.Diagram1->Frame(), {Left(), y}, clOlive);
        },
        2000));
}

} // namespace
