#include "BeepCount.h"
#include "DeviceProtocol.h"
#include "Diagram.h"
#include "EventLoop.h"
#include "FileDialogs.h"
#include "ImageProbe.h"
#include "LinkTimings.h"
#include "Locales.h"
#include "MessageBoxAnswer.h"
#include "Recorder.h"
#include "RememberedPort.h"
#include "ScriptedLine.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "StoredReadOut.h"
#include "TraceFile.h"
#include "WindowDriver.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Bytes = ScriptedLine::Bytes;

// The window's own port, which it does not need here.
const std::string NoPortPath = "/nonexistent/kavto";

// Whether the row y of the chart has the curve's colour from x0 to x1, both included.
bool CurveRow(const TDiagram& chart, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        if (!HasColor(chart.Frame(), {x, y}, clOlive))
            return false;
    return true;
}

// The logger tab shown, on a device played by the test that answers a ping as ready.
class LoggerTab : public testing::Test {
protected:
    void SetUp() override
    {
        RememberPort1At(NoPortPath);
        form.Show();
        form.ShowTab("TabSheet3");
    }
    QString Status() const { return form.Status(); }
    // "Auslesen", and the read-out's steps to its end.
    void ReadOut()
    {
        form.Click("Button10");
        form.FireUntilStopped(TTicker::ReadOutStep);
    }
    const std::vector<TSample>& Readings() const { return form.Window().StoredMeasurement().Measurement().Samples; }
    int Bottom() const { return form.Find<TDiagram>("Diagram1").PlotArea().Top + form.Find<TDiagram>("Diagram1").PlotArea().Height; }
    int Left() const { return form.Find<TDiagram>("Diagram1").PlotArea().Left; }
    int Right() const { return Left() + form.Find<TDiagram>("Diagram1").PlotArea().Width - 1; }

    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    BeepCount beep;
    TWindowDriver form;
};

TEST_F(LoggerTab, FirstShowRunsTheDurationHandlerOnceForTheFirstDuration)
{
    EXPECT_EQ(form.List("ComboBox1").currentText(), "7,5 Sekunden");
    EXPECT_EQ(form.List("ComboBox2").currentText(), "Temperatur");
    EXPECT_EQ(form.Label("Label4").text(), Localized("60 Messpunkte, Dauer 7.5 s, Intervall 0.125 s"));
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").Xmax(), 7.5);
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").CaptionX(), "Sekunden");
    EXPECT_EQ(form.Window().StoredMeasurement().WatchIntervalMs(), 500);
    // Zeros before the first read-out: a line along 0 over the whole range.
    QApplication::processEvents();
    EXPECT_TRUE(CurveRow(form.Find<TDiagram>("Diagram1"), Bottom(), Left(), Right()));
}

TEST_F(LoggerTab, OnlyTheUsersChoiceRunsTheChangeHandler)
{
    form.List("ComboBox1").setCurrentIndex(12);
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").Xmax(), 7.5) << "a selection by the program runs no handler";
    EXPECT_EQ(Readings()[1].TimeMs, 125u);

    form.List("ComboBox1").setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&form.List("ComboBox1"), &down);
    EXPECT_EQ(form.List("ComboBox1").currentIndex(), 13);
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").Xmax(), 3);
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").CaptionX(), "Stunden");
    EXPECT_EQ(form.Label("Label4").text(), "60 Messpunkte, Dauer 10800 s, Intervall 180 s");
    EXPECT_EQ(Readings()[1].TimeMs, 180000u) << "three hours in 60 intervals";
}

TEST_F(LoggerTab, EnterPressesStartOnThisTabOnly)
{
    form.Click("ytstart"); // a running recorder makes the start refuse at once
    ASSERT_TRUE(form.Window().Recorder().Running());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&form.List("ComboBox2"), &enter);
    EXPECT_EQ(Status(), "Zeitschreiber noch aktiv!");
    EXPECT_EQ(beep.beeps, 1);

    form.ShowTab("TabSheet2");
    form.ShowTab("TabSheet1");
    QApplication::sendEvent(&form.Window(), &enter);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(LoggerTab, RefusesToStartWhileTheRecorderRunsAndSendsNothing)
{
    form.Click("ytstart");
    const std::size_t before = line.Received().size();
    form.Click("Button9");
    EXPECT_EQ(Status(), "Zeitschreiber noch aktiv!");
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(line.ReceivedSince(before), Bytes{});
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
}

TEST_F(LoggerTab, StartProgramsTheChosenDurationAndChannelAndWaits)
{
    form.Choose("ComboBox1", 19); // 24 hours: 23040 sixteenths
    form.Choose("ComboBox2", 1);  // light
    form.Click("Button9");
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing, cmdSetData, chLight, cmdStoreData, 0, cmdSetData, 90,
                                      cmdStoreData, 1, cmdSetData, 0, cmdStoreData, 2, cmdStartLogging}));
    EXPECT_EQ(Status(), "Messung läuft ...");
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    EXPECT_EQ(beep.beeps, 0);
}

// "Auslesen" during the wait enables "Start" again; a second start goes on waiting.
TEST_F(LoggerTab, AStartDuringTheWaitGoesOnWaiting)
{
    form.Click("Button9");
    ReadOut();
    ASSERT_TRUE(form.Button("Button9").isEnabled());
    form.Click("Button9");
    EXPECT_EQ(Status(), "Messung läuft ...");
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_FALSE(form.Button("Button9").isEnabled());
}

// "Start" stays disabled while its start holds the line; a reset by hand in
// the middle of it takes the line, and "Start" is offered again.
TEST_F(LoggerTab, StartWaitsForItsSequenceAndAResetInItsMiddleEndsIt)
{
    form.Press("Button9");
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    EXPECT_TRUE(form.Window().StoredMeasurement().Starting());
    form.Fire(TTicker::LineStep); // the sleep
    form.ShowTab("TabSheet2");
    form.Press("Button4");
    EXPECT_FALSE(form.Window().StoredMeasurement().Starting());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    form.AwaitFreeLine();
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_EQ(line.Received(), (Bytes{cmdSleep, cmdPing}));
}

TEST_F(LoggerTab, AFailedResetStopsTheStart)
{
    line.Close();
    form.Click("Button9");
    EXPECT_EQ(Status(), "Kein Erfolg bei Reset!");
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_EQ(beep.beeps, 0);
}

TEST_F(LoggerTab, ReadOutWithoutADeviceGivesMinusOneEverywhereAndALineJustBelowZero)
{
    line.Close();
    form.Button("Button9").setEnabled(false);
    ReadOut();
    EXPECT_EQ(Status(), "Messung ausgelesen.");
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    for (const TSample& reading : Readings())
        EXPECT_EQ(reading.Count, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return CurveRow(form.Find<TDiagram>("Diagram1"), Bottom() + 1, Left(), Right()); }, 2000));
}

// What the device measured decides at the read-out whether noise is
// tripled, not the channel list, which keeps choosing the next start.
TEST_F(LoggerTab, TheCellsDecideOnNoiseNotTheChannelList)
{
    for (const auto& [measured, item, count] : {std::tuple{chNoise, 0, 150}, std::tuple{chVoltage, 4, 50}}) {
        line.SetScript(CellReads(StoredCells(measured, 0, [](std::uint8_t) { return std::uint8_t{50}; })));
        form.Choose("ComboBox2", item);
        ReadOut();
        EXPECT_EQ(Readings()[0].Count, count) << "channel " << measured;
        EXPECT_EQ(Readings()[60].Count, count) << "channel " << measured;
        EXPECT_EQ(form.Window().StoredMeasurement().Measurement().Channel, measured);
        EXPECT_EQ(form.List("ComboBox2").currentIndex(), item);
    }
}

TEST_F(LoggerTab, EndByteWithoutAutomaticReadOutKeepsTheReadings)
{
    line.SetScript(CellReads(StoredCells(chTemperature, 0, [](std::uint8_t) { return std::uint8_t{7}; })));
    ReadOut();
    line.SetScript(AnswerFrom(replies));
    form.Tick("CheckBox1", false);
    form.Click("Button9");
    form.Fire(TTicker::EndWatch);
    EXPECT_TRUE(form.Window().StoredMeasurement().Running()) << "no byte yet";

    line.Send(99);
    form.Fire(TTicker::EndWatch);
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_EQ(Status(), "Messung beendet.");
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(Readings()[0].Count, 7);
    EXPECT_EQ(Readings()[60].Count, 7);
}

// While the device takes its run, the status bar shows the time left on every
// tab, by the line's clock, also while the port is lost. Once the time is up
// the end is expected, until the device sends it.
TEST_F(LoggerTab, TheTimeLeftCountsDownOnEveryTabUntilTheEndByte)
{
    const auto progress = [this] { return form.StatusBar().Progress(); };
    form.Tick("CheckBox1", false);
    form.Choose("ComboBox1", 5); // "  2 Minuten"
    EXPECT_EQ(progress(), "");
    form.Click("Button9");
    EXPECT_EQ(progress(), "noch 2:00");

    form.ShowTab("TabSheet1");
    line.WaitMs(45'500);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(progress(), "noch 1:15");
    EXPECT_EQ(form.Find<QProgressBar>("Progress").value(), 45'500 * 1000 / 120'000);

    line.Close();
    line.WaitMs(74'000);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(progress(), "noch 0:01") << "rounded up: some time is left";
    line.WaitMs(500);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(progress(), "Ende erwartet");
    EXPECT_EQ(form.Find<QProgressBar>("Progress").value(), 1000);
    line.WaitMs(60'000);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(progress(), "Ende erwartet") << "the device decides when it is done";

    line.Reopen();
    line.Send(99);
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(Status(), "Messung beendet.");
    EXPECT_EQ(progress(), "");
}

// One cell a step: the window answers between them, counts the cells in the
// status bar, and "Abbrechen" keeps what came; the rest count as missing.
TEST_F(LoggerTab, TheReadOutCountsItsCellsAndACancelKeepsWhatCame)
{
    line.SetScript(CellReads(StoredCells(chTemperature, 0, CellAddress)));
    form.Click("Button10");
    EXPECT_EQ(Status(), "Auslesen: 0 von 61");
    EXPECT_EQ(form.Button("Button10").text(), "&Abbrechen");
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    for (std::uint8_t cell = 0; cell < FirstReadingCell; ++cell)
        form.Fire(TTicker::ReadOutStep);
    EXPECT_EQ(Status(), "Auslesen: 0 von 61") << "cells 0 to 2 are no readings";
    for (int cell = 0; cell < 12; ++cell)
        form.Fire(TTicker::ReadOutStep);
    EXPECT_EQ(Status(), "Auslesen: 12 von 61");
    form.ShowTab("TabSheet1");
    EXPECT_TRUE(form.TabShown("TabSheet1")) << "the window goes on meanwhile";
    form.ShowTab("TabSheet3");

    form.Click("Button10");
    EXPECT_EQ(Status(), "Messung ausgelesen.");
    EXPECT_EQ(form.Button("Button10").text(), "&Auslesen");
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_FALSE(form.Window().StoredMeasurement().ReadingOut());
    for (std::size_t k = 0; k < Readings().size(); ++k)
        EXPECT_EQ(Readings()[k].Count, k < 12 ? static_cast<std::int32_t>(FirstReadingCell + k) : -1) << "reading " << k;
}

// Three cells in a row without a reply say so; the read-out goes on, and a
// reply again takes the notice away.
// On the stored measurement's chart the cursor stands on the reading nearest
// the pointer, a missing one named as such; before a read-out, and after the
// next one, there is none.
TEST_F(LoggerTab, TheCursorNamesTheReadingUnderThePointerAndAMissingOne)
{
    TDiagram& chart = form.Find<TDiagram>("Diagram1");
    const auto pointAt = [&chart](double x) {
        const int pixel = *MapX(x, chart.PlotArea(), chart.ActiveScale());
        QMouseEvent move(QEvent::MouseMove, QPointF(pixel, chart.PlotArea().Top + 5), QPointF(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    };
    pointAt(1.0);
    EXPECT_FALSE(chart.Cursor()) << "the zeros before a read-out are no readings";

    // Cell k holds 3 k, and the fifth reading gave no reply.
    line.SetScript(CellReads(StoredCells(chTemperature, 0, [](std::uint8_t address) -> std::optional<std::uint8_t> {
        const int reading = address - FirstReadingCell;
        return reading == 4 ? std::nullopt : std::optional<std::uint8_t>(3 * reading);
    })));
    ReadOut();
    pointAt(0.26); // 7.5 s in 60 steps: the third reading is at 0.25 s
    ASSERT_TRUE(chart.Cursor());
    EXPECT_EQ(chart.Cursor()->Label, Localized("0.25 s: 6"));
    EXPECT_EQ(chart.Cursor()->Y, 6);
    pointAt(0.5);
    EXPECT_EQ(chart.Cursor()->Label, Localized("0.5 s: ohne Antwort"));
    EXPECT_FALSE(chart.Cursor()->Y) << "no value to mark";

    ReadOut();
    EXPECT_FALSE(chart.Cursor());
}

TEST_F(LoggerTab, SilentCellsSayThatNothingAnswersUntilOneDoes)
{
    bool silent = true;
    line.SetScript(CellReads([&silent](std::uint8_t address) {
        return silent ? std::nullopt : std::optional<std::uint8_t>(address);
    }));
    form.Click("Button10");
    form.Fire(TTicker::ReadOutStep);
    form.Fire(TTicker::ReadOutStep);
    EXPECT_NE(form.Notice(), "Keine Antwort vom Kavto") << "two cells may go unanswered";
    form.Fire(TTicker::ReadOutStep);
    EXPECT_EQ(form.Notice(), "Keine Antwort vom Kavto");
    form.Fire(TTicker::ReadOutStep);
    EXPECT_TRUE(form.Window().StoredMeasurement().ReadingOut()) << "the device may come back";
    silent = false;
    form.Fire(TTicker::ReadOutStep);
    EXPECT_EQ(form.Notice(), "");
    form.FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_EQ(Readings()[0].Count, -1);
    EXPECT_EQ(Readings()[1].Count, FirstReadingCell + 1);
}

// Until its last cell is in, the stored measurement is not whole: nothing
// copies, saves, exports or prints it, and no file opens over it.
TEST_F(LoggerTab, NothingTakesTheMeasurementWhileItIsReadOut)
{
    int asked = 0;
    form.FileDialogs() = {
        [&asked](QWidget*, const QString&, const QString&) { ++asked; return QString(); },
        [&asked](QWidget*, const QString&) { ++asked; return QString(); },
        [&asked](QWidget*, const QString&, const QString&) { ++asked; return TChartFileChoice{}; },
        [&asked](QWidget*, QPrinter&) { ++asked; return false; },
    };
    line.SetScript(CellReads(StoredCells(chLight, 0, CellAddress)));
    ReadOut(); // something to save
    QGuiApplication::clipboard()->setText("before");
    form.Click("Button10");
    for (const char* item : {"Kopiren1", "Speichernunter1", "Diagrammexportieren1", "Drucken1", "Oeffnen1"}) {
        form.Click(item);
        EXPECT_EQ(form.Notice(), "Die Messung wird noch ausgelesen.") << item;
        EXPECT_EQ(beep.beeps, 1) << item;
        beep.beeps = 0;
        form.StatusBar().ClearNotice(TNoticeTopic::ReadOut);
    }
    EXPECT_EQ(asked, 0) << "no dialog asked";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    form.FireUntilStopped(TTicker::ReadOutStep);
    form.Click("Kopiren1");
    EXPECT_NE(QGuiApplication::clipboard()->text(), "before") << "whole again";
}

// An action that resets the device asks first; "Nein" lets the read-out go on.
TEST_F(LoggerTab, AResetDuringTheReadOutAsksAndCancelsItOnlyWhenTold)
{
    form.Click("Button10");
    form.Fire(TTicker::ReadOutStep);
    form.ShowTab("TabSheet2");
    const std::size_t before = line.Received().size();
    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    form.Click("Button4"); // "Reset"
    EXPECT_EQ(question, "Das Auslesen läuft noch. Abbrechen und fortfahren?");
    EXPECT_TRUE(form.Window().StoredMeasurement().ReadingOut());
    EXPECT_EQ(line.Received().size(), before) << "no reset went out";

    AnswerMessageBox(question, QMessageBox::Yes);
    form.Click("Button4");
    EXPECT_FALSE(form.Window().StoredMeasurement().ReadingOut());
    EXPECT_EQ(form.Button("Button10").text(), "&Auslesen");
    EXPECT_EQ(line.ReceivedSince(before), Bytes{cmdPing}) << "then the reset";
}

// A read-out by hand fetches what the run took so far: no time is left to show.
TEST_F(LoggerTab, AReadOutByHandEndsTheTimeLeftUntilTheNextStart)
{
    form.Click("Button9");
    ASSERT_NE(form.StatusBar().Progress(), "");
    // A device that takes its run answers nothing.
    line.SetScript(CellReads([](std::uint8_t) { return std::optional<std::uint8_t>(); }));
    ReadOut();
    EXPECT_EQ(form.StatusBar().Progress(), "");
    form.Fire(TTicker::EndWatch);
    EXPECT_EQ(form.StatusBar().Progress(), "") << "the watch goes on, the time left does not come back";
    line.SetScript(AnswerFrom(replies));
    form.Click("Button9");
    EXPECT_EQ(form.StatusBar().Progress(), "noch 0:08") << "7.5 s, rounded up";
}

struct CopyCase {
    const char* name;
    int durationItem;
    bool readOut; // of cells that hold their address, else before any read-out
    QString second;
    QString last;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class LoggerCopy : public LoggerTab, public testing::WithParamInterface<CopyCase> {};

// The copy's time column follows the duration chosen until a read-out, then
// the measurement's own; its values are the counts, whatever "Einheiten" shows.
TEST_P(LoggerCopy, GivesTheTimesOfTheMeasurementsDurationAndTheCounts)
{
    const CopyCase& c = GetParam();
    form.Choose("ComboBox1", c.durationItem);
    if (c.readOut) {
        line.SetScript(CellReads(StoredCells(chTemperature, c.durationItem, CellAddress)));
        ReadOut();
        form.Choose("ComboBox1", 0);
    }
    form.Tick("CheckBox2", true);
    form.Click("Kopiren1");
    const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 62) << "61 lines, each ending in CR LF";
    EXPECT_EQ(lines[0], Localized(c.readOut ? "0.00\t3.00" : "0.00\t0.00"));
    EXPECT_EQ(lines[1], Localized(c.second));
    EXPECT_EQ(lines[60], Localized(c.last));
}

INSTANTIATE_TEST_SUITE_P(Copies, LoggerCopy,
                         testing::Values(CopyCase{"BeforeAReadOut", 1, false, "0.25\t0.00", "15.00\t0.00"},
                                         CopyCase{"AfterAReadOut", 5, true, "2.00\t4.00", "120.00\t63.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once read out, the measurement's own duration spans the chart and names
// the export; the list only chooses the next start.
TEST_F(LoggerTab, AfterTheReadOutTheChartKeepsTheMeasurementsOwnTimeAxis)
{
    form.Choose("ComboBox1", 12); // 2 hours
    line.SetScript(CellReads(StoredCells(chTemperature, 12, CellAddress)));
    ReadOut();
    form.Choose("ComboBox1", 7); // 10 minutes
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").Xmax(), 2);
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").CaptionX(), "Stunden");
    EXPECT_EQ(form.Label("Label4").text(), "60 Messpunkte, Dauer 600 s, Intervall 10 s") << "the next start's";
    EXPECT_EQ(form.Window().StoredMeasurement().Measurement().DurationMs, 7200000);
}

// A whole stored measurement against the simulated device, its time running
// a hundred times faster: start, end byte, automatic read-out, curve.
TEST(LoggerWithSimulatedDevice, StoredMeasurementRunsEndsReadsOutAndDraws)
{
    QTemporaryDir dir;
    const std::string tracePath = dir.filePath("trace.txt").toStdString();
    SimProcess sim({"--speed", "100", "--trace", tracePath, "--seed", "7"});
    RememberPort1At(sim.devicePath());
    BeepCount beep;
    TWindowDriver form{TWindowDriver::TTicks::Timers};
    form.Show();
    ASSERT_TRUE(ComIsOpen());
    form.ShowTab("TabSheet3");
    const auto status = [&form] { return form.Status(); };

    form.Click("Button9");
    EXPECT_EQ(status(), "Messung läuft ...");
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    const std::vector<int> start = {cmdSleep, cmdPing, cmdSetData, chTemperature, cmdStoreData, 0, cmdSetData, 0,
                                    cmdStoreData, 1, cmdSetData, 2, cmdStoreData, 2, cmdStartLogging};

    ASSERT_TRUE(ProcessEventsUntil([&] { return status() == "Messung ausgelesen."; }, 15000)) << status().toStdString();
    EXPECT_FALSE(form.Window().StoredMeasurement().Running());
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_EQ(beep.beeps, 1);

    std::vector<int> expected = start;
    for (int cell = 0; cell <= 63; ++cell)
        expected.insert(expected.end(), {cmdReadCell, cell});
    EXPECT_EQ(ReceivedBytesOfTrace(tracePath), expected);
    EXPECT_EQ(form.Window().StoredMeasurement().Finding(), TStoredFinding::KnownStart);
    // Room temperature in counts, every reading there.
    const std::vector<TSample>& readings = form.Window().StoredMeasurement().Measurement().Samples;
    for (const TSample& reading : readings) {
        EXPECT_GE(reading.Count, 100);
        EXPECT_LE(reading.Count, 135);
    }

    // The curve is drawn: the first segment starts at the first reading.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const TPlotArea& plot = form.Find<TDiagram>("Diagram1").PlotArea();
            const double share = readings[0].Count / form.Find<TDiagram>("Diagram1").ActiveScale().Ymax;
            const int y = plot.Top + plot.Height - static_cast<int>(std::lround(plot.Height * share));
            return HasColor(form.Find<TDiagram>("Diagram1").Frame(), {plot.Left, y}, clOlive);
        },
        2000));
    ComClose();
}

// The program ended with "Beenden" while the simulated device measures light
// over two minutes (twelve seconds at its pace), and started again with the lists
// as any start leaves them: it awaits the measurement, reads it out as it
// ends, and presents light over two minutes from the start it recorded.
TEST(LoggerWithSimulatedDevice, AMeasurementGoesOnAcrossANewStartOfTheProgram)
{
    QTemporaryDir dir;
    const std::string tracePath = dir.filePath("trace.txt").toStdString();
    const std::string link = dir.filePath("kavto").toStdString();
    SimProcess sim({"--speed", "10", "--trace", tracePath, "--link", link, "--seed", "3"});
    RememberPort1At(link);
    auto form = std::make_unique<TWindowDriver>(TWindowDriver::TTicks::Timers);
    form->Show();
    ASSERT_TRUE(ComIsOpen());
    form->ShowTab("TabSheet3");
    form->Choose("ComboBox1", 5); // "  2 Minuten"
    form->Choose("ComboBox2", 1); // "Licht"
    form->Click("Button9");
    ASSERT_EQ(form->Status(), "Messung läuft ...");
    const QDateTime started = form->Window().StoredMeasurement().KnownStart()->Started;
    form->Click("Beenden1");
    form.reset();

    form = std::make_unique<TWindowDriver>(TWindowDriver::TTicks::Timers);
    form->Show();
    form->ShowTab("TabSheet3");
    EXPECT_EQ(form->List("ComboBox2").currentText(), "Temperatur");
    EXPECT_TRUE(form->Window().StoredMeasurement().Running()) << "awaited after the new start";
    EXPECT_TRUE(form->StatusBar().Progress().startsWith("noch ")) << form->StatusBar().Progress().toStdString();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->Status() == "Messung ausgelesen."; }, 60000))
        << form->Status().toStdString();

    const TMeasurement& measurement = form->Window().StoredMeasurement().Measurement();
    EXPECT_EQ(measurement.Channel, chLight);
    EXPECT_EQ(measurement.DurationMs, 120000);
    EXPECT_EQ(measurement.Ended, started.addSecs(120));
    EXPECT_FALSE(measurement.StartUnknown);
    EXPECT_EQ(form->Notice(), "");
    // The second program sent nothing but the read-out of every cell.
    std::vector<int> expected = {cmdSleep, cmdPing, cmdSetData, chLight, cmdStoreData, 0, cmdSetData, 0,
                                 cmdStoreData, 1, cmdSetData, 32, cmdStoreData, 2, cmdStartLogging};
    for (int cell = 0; cell <= 63; ++cell)
        expected.insert(expected.end(), {cmdReadCell, cell});
    EXPECT_EQ(ReceivedBytesOfTrace(tracePath), expected);
    form.reset();
    ComClose();
}

} // namespace
