#include "Channels.h"
#include "DeviceModel.h"
#include "DeviceProtocol.h"
#include "Diagramm.h"
#include "EventLoop.h"
#include "ImageProbe.h"
#include "Locales.h"
#include "ModelLinkLine.h"
#include "RecordedSamples.h"
#include "Recorder.h"
#include "RecorderSchedule.h"
#include "RememberedPort.h"
#include "ScriptedLine.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "WindowDriver.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = ScriptedLine::Bytes;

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

// The recorder tab shown, on a device played by the test: it answers pings
// as ready and each channel request with the reading set for it. The test
// fires the recorder's ticks: no event runs them.
class RecorderTab : public testing::Test {
protected:
    void SetUp() override
    {
        RememberPort1At("/nonexistent/kavto"); // the window's own port, not needed here
        form.Show();
        form.ShowTab("TabSheet4");
    }

    void Answer(TChannel channel, std::uint8_t reading) { replies[static_cast<std::uint8_t>(channel)] = reading; }
    void ChooseChannel(int item) { form.Choose("ytchannel", item); }
    void ChooseDuration(int item) { form.Choose("timeyt", item); }
    // Starts a recording and lets the chart take its fresh scale.
    void Start()
    {
        form.Click("ytstart");
        QApplication::processEvents();
    }
    const std::vector<TSample>& Samples() const { return form.Window().Recorder().Measurement().Samples; }
    int LinePixels() const { return CountColor(form.Find<TDiagramm>("ytdiagram").Frame(), clGreen); }
    QString Status() const { return form.Status(); }

    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    TWindowDriver form;
};

TEST_F(RecorderTab, ShowsTheLayoutsChoicesWithoutRunningTheirHandlers)
{
    EXPECT_EQ(form.List("timeyt").currentText(), " 10 Sekunden");
    EXPECT_EQ(form.List("ytchannel").currentText(), "Temperatur");
    EXPECT_EQ(form.Window().Recorder().Channel(), chTemperature);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Xmax(), 10);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Xdiv(), 0);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ymax(), 250);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), " ");
    EXPECT_TRUE(line.Received().empty());
}

TEST_F(RecorderTab, StartResetsTheDeviceAndRunsAtTheRowsInterval)
{
    form.Click("ytstart");
    EXPECT_EQ(line.Received(), Bytes{cmdPing});
    EXPECT_EQ(Status(), "Ok");
    EXPECT_TRUE(form.Window().Recorder().Running());
    EXPECT_EQ(form.Window().Recorder().TickIntervalMs(), 20);
    EXPECT_EQ(form.Button("ytstart").text(), "&Stop");
    EXPECT_FALSE(form.List("timeyt").isEnabled());
    EXPECT_FALSE(form.List("ytchannel").isEnabled());
}

TEST_F(RecorderTab, AFailedResetShowsItsTextAndRecordsAllTheSame)
{
    replies.clear();
    form.Click("ytstart");
    EXPECT_EQ(Status(), "Kein Erfolg bei Reset!");
    EXPECT_TRUE(form.Window().Recorder().Running());
    EXPECT_EQ(form.Button("ytstart").text(), "&Stop");
}

TEST_F(RecorderTab, FirstTickKeepsTimeZeroAndDrawsNothingTheSecondDraws)
{
    Answer(chTemperature, 120);
    Start();
    const QImage blank = form.Find<TDiagramm>("ytdiagram").Frame();
    form.Fire(TTicker::RecorderTick);
    EXPECT_EQ(Samples(), (std::vector<TSample>{{0, 120}}));
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Frame(), blank);

    line.WaitMs(30);
    form.Fire(TTicker::RecorderTick);
    ASSERT_EQ(Samples().size(), 2u);
    EXPECT_GE(Samples()[1].TimeMs, 30u);
    EXPECT_GT(LinePixels(), 0);
}

// Pointing into the chart puts the cursor on the nearest reading, named by its
// own time and value; the keys step through the readings; the unit follows
// "Einheiten"; a screen reader hears the label; a new recording clears it.
TEST_F(RecorderTab, TheCursorStandsOnTheNearestReadingAndTheKeysStepIt)
{
    Answer(chTemperature, 120);
    Start();
    for (const std::uint8_t reading : {120, 130, 125}) {
        Answer(chTemperature, reading);
        form.Fire(TTicker::RecorderTick);
        line.WaitMs(40);
    }
    ASSERT_EQ(Samples().size(), 3u);
    ASSERT_EQ(Samples()[1].TimeMs, 42u) << "40 ms and a send after the first";
    TDiagramm& chart = form.Find<TDiagramm>("ytdiagram");
    EXPECT_TRUE(chart.focusPolicy() & Qt::TabFocus) << "the keys reach it by Tab";
    const TPlotArea area = chart.PlotArea();
    // A pixel nearer the second reading than the others.
    const int x = *MapX(0.050, area, chart.ActiveScale());
    QMouseEvent move(QEvent::MouseMove, QPointF(x, area.Top + 10), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    ASSERT_TRUE(chart.Cursor());
    EXPECT_EQ(chart.Cursor()->Label, Localized("0.042 s: 130"));
    EXPECT_EQ(chart.Cursor()->X, 0.042);
    EXPECT_EQ(chart.Cursor()->Y, 130);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&chart)->text(QAccessible::Value), chart.Cursor()->Label);

    const auto press = [&chart](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
        return chart.Cursor() ? chart.Cursor()->Label : QString();
    };
    EXPECT_EQ(press(Qt::Key_Right), Localized("0.084 s: 125"));
    EXPECT_EQ(press(Qt::Key_Right), Localized("0.084 s: 125")) << "held at the last";
    EXPECT_EQ(press(Qt::Key_Home), "0 s: 120");
    EXPECT_EQ(press(Qt::Key_Left), "0 s: 120") << "held at the first";
    EXPECT_EQ(press(Qt::Key_End), Localized("0.084 s: 125"));

    form.Tick("CheckBox2", true);
    QApplication::processEvents(); // the chart's repaint
    EXPECT_EQ(chart.Cursor()->Label, Localized("0.084 s: ") + FormatReading(chTemperature, 125).Text.trimmed());

    form.Click("ytstart"); // stop
    form.Click("ytstart"); // a new recording
    EXPECT_FALSE(chart.Cursor());
}

// A drag across the curve selects the readings from where it began to where
// it ends, and the box gives their figures; Shift with a key takes the range
// along, a key alone or Escape ends it; "Auswertung kopieren" puts the
// figures on the clipboard while there is a range.
TEST_F(RecorderTab, ADragSelectsARangeWhoseFiguresTheBoxAndTheClipboardGive)
{
    Start();
    for (const std::uint8_t reading : {100, 110, 125}) {
        Answer(chTemperature, reading);
        form.Fire(TTicker::RecorderTick);
        line.WaitMs(48);
    }
    ASSERT_EQ(Samples().size(), 3u);
    TDiagramm& chart = form.Find<TDiagramm>("ytdiagram");
    const TPlotArea area = chart.PlotArea();
    const auto mouse = [&chart, &area](QEvent::Type type, double seconds, Qt::MouseButtons buttons) {
        const int x = *MapX(seconds, area, chart.ActiveScale());
        QMouseEvent event(type, QPointF(x, area.Top + 20), QPointF(), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    };
    EXPECT_FALSE(form.Item("Auswertungkopieren1").isEnabled());
    mouse(QEvent::MouseButtonPress, 0.0, Qt::LeftButton);
    mouse(QEvent::MouseMove, 0.05, Qt::LeftButton);
    mouse(QEvent::MouseMove, 0.1, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 0.1, Qt::NoButton);
    ASSERT_TRUE(chart.Range());
    EXPECT_EQ(chart.Range()->FromX, 0);
    EXPECT_EQ(chart.Range()->ToX, Samples()[2].TimeMs / 1000.0);
    EXPECT_EQ(chart.Range()->Figures.mid(1, 2), (QStringList{"n = 3", "Min = 100   Max = 125"}));
    ASSERT_EQ(chart.Range()->Line.size(), 2u) << "a straight line on a linear axis";
    EXPECT_EQ(chart.Cursor()->Label, Localized("0.1 s: 125")) << "the cursor stands at the drag's end";

    ASSERT_TRUE(form.Item("Auswertungkopieren1").isEnabled());
    QGuiApplication::clipboard()->clear();
    form.Click("Auswertungkopieren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), chart.Range()->Figures.join("\r\n") + "\r\n");

    const auto press = [&chart](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&chart, &event);
    };
    press(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(chart.Range());
    EXPECT_EQ(chart.Range()->Figures[1], "n = 2") << "the range's end came back one reading";
    press(Qt::Key_Escape);
    EXPECT_FALSE(chart.Range());
    EXPECT_TRUE(chart.Cursor()) << "the cursor stays";
    EXPECT_FALSE(form.Item("Auswertungkopieren1").isEnabled());

    press(Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(chart.Range());
    EXPECT_EQ(chart.Range()->Figures[1], "n = 2");
    press(Qt::Key_Right);
    EXPECT_FALSE(chart.Range()) << "a key without Shift moves the cursor alone";
}

// "Auf den Bereich zoomen" (Z, in the chart's context menu) spans the chart
// over the range, Y fitted to its readings; the figures stay; "Ganze
// Messung" (Shift+Z) goes back; a new recording starts unzoomed.
TEST_F(RecorderTab, ZoomSpansTheRangeAndTheWholeMeasurementComesBack)
{
    Start();
    for (const std::uint8_t reading : {100, 110, 125, 90}) {
        Answer(chTemperature, reading);
        form.Fire(TTicker::RecorderTick);
        line.WaitMs(48);
    }
    TDiagramm& chart = form.Find<TDiagramm>("ytdiagram");
    QAction& zoom = form.Item("ytdiagramZoom");
    QAction& whole = form.Item("ytdiagramWhole");
    EXPECT_EQ(chart.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(chart.actions(), (QList<QAction*>{&zoom, &whole}));
    EXPECT_EQ(zoom.shortcut(), QKeySequence(Qt::Key_Z));
    EXPECT_EQ(whole.shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Z));
    EXPECT_FALSE(zoom.isEnabled()) << "nothing to zoom into";

    const TPlotArea area = chart.PlotArea();
    const auto mouse = [&chart, &area](QEvent::Type type, double seconds, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(*MapX(seconds, area, chart.ActiveScale()), area.Top + 20), QPointF(),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    };
    mouse(QEvent::MouseButtonPress, 0.0, Qt::LeftButton);
    mouse(QEvent::MouseMove, Samples()[2].TimeMs / 1000.0, Qt::LeftButton);
    const QStringList figures = chart.Range()->Figures;
    form.Click("ytdiagramZoom");
    ASSERT_TRUE(chart.Zoom());
    // 100 to 125, with a twentieth of the span to spare.
    EXPECT_EQ(*chart.Zoom(), (TChartZoom{0, Samples()[2].TimeMs / 1000.0, 98.75, 126.25}));
    QApplication::processEvents(); // the chart's repaint
    EXPECT_EQ(chart.ActiveScale().Xmax, Samples()[2].TimeMs / 1000.0);
    EXPECT_DOUBLE_EQ(chart.ActiveScale().YStep, 2.75) << "a tenth of the range, the chart's own rule";
    EXPECT_EQ(chart.Range()->Figures, figures) << "the zoom changes no figure";
    EXPECT_TRUE(whole.isEnabled());

    form.Click("ytdiagramWhole");
    EXPECT_FALSE(chart.Zoom());
    QApplication::processEvents();
    EXPECT_EQ(chart.ActiveScale().Xmax, 10);
    EXPECT_EQ(chart.ActiveScale().Ymax, 250);

    form.Click("ytdiagramZoom");
    ASSERT_TRUE(chart.Zoom());
    form.Click("ytstart"); // stop
    form.Click("ytstart"); // a new recording
    EXPECT_FALSE(chart.Zoom());
}

TEST_F(RecorderTab, CapacityEndsTheRecordingAndTheLastReadingIsDrawnOnce)
{
    ChooseDuration(0); // 1 s, 50 samples
    Answer(chTemperature, 10);
    Start();
    for (int tick = 0; tick < 50; ++tick)
        form.Fire(TTicker::RecorderTick);
    ASSERT_EQ(Samples().size(), 50u);
    const int kept = LinePixels();

    Answer(chTemperature, 250);
    form.Fire(TTicker::RecorderTick);
    EXPECT_EQ(Samples().size(), 50u);
    EXPECT_GT(LinePixels(), kept) << "the 51st reading is drawn";
    EXPECT_FALSE(form.Window().Recorder().Running());
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
    EXPECT_TRUE(form.List("timeyt").isEnabled());
    EXPECT_TRUE(form.List("ytchannel").isEnabled());

    form.Find<TDiagramm>("ytdiagram").Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(LinePixels(), kept) << "a repaint shows the 49 kept segments only";
}

// The next part goes on in the same recording, its restart marked on the
// chart, whose axis takes in the new part.
TEST_F(RecorderTab, AtTheEndAutoneustartGoesOnWithTheNextPart)
{
    ChooseDuration(0);
    Answer(chTemperature, 10);
    form.Box("ytdauer").setChecked(true);
    Start();
    for (int tick = 0; tick < 51; ++tick)
        form.Fire(TTicker::RecorderTick);
    EXPECT_TRUE(form.Window().Recorder().Running());
    EXPECT_EQ(form.Button("ytstart").text(), "&Stop");
    EXPECT_EQ(std::count(line.Received().begin(), line.Received().end(), cmdPing), 2) << "with a reset of its own";

    form.Fire(TTicker::RecorderTick);
    ASSERT_EQ(Samples().size(), 51u) << "the first part's readings stay";
    const std::uint32_t restartMs = Samples().back().TimeMs;
    EXPECT_EQ(form.Window().Recorder().Measurement().RestartsMs, (std::vector<std::uint32_t>{restartMs}));
    const TDiagramm& chart = form.Find<TDiagramm>("ytdiagram");
    EXPECT_EQ(chart.Marks(), (std::vector<double>{restartMs / 1000.0}));
    EXPECT_EQ(chart.Xmax(), std::ceil((restartMs + 1000) / 1000.0));
}

TEST_F(RecorderTab, StopKeepsTheSamplesAndTheNextStartClearsThem)
{
    Answer(chTemperature, 99);
    Start();
    form.Fire(TTicker::RecorderTick);
    form.Fire(TTicker::RecorderTick);
    form.Click("ytstart"); // "&Stop"
    EXPECT_EQ(Samples().size(), 2u);
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
    EXPECT_FALSE(form.Window().Recorder().Running());
    EXPECT_TRUE(form.List("timeyt").isEnabled());
    EXPECT_TRUE(form.List("ytchannel").isEnabled());

    Start();
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(LinePixels(), 0);
}

TEST_F(RecorderTab, AMissingReplyStartsANewRecordingWithAReset)
{
    Answer(chTemperature, 99);
    Start();
    form.Fire(TTicker::RecorderTick);
    form.Fire(TTicker::RecorderTick);
    const std::size_t before = line.Received().size();
    form.StatusBar().SetSimpleText("vorher");

    replies.erase(chTemperature);
    form.Fire(TTicker::RecorderTick);
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(form.Button("ytstart").text(), "&Stop");
    EXPECT_TRUE(form.Window().Recorder().Running());
    EXPECT_EQ(line.ReceivedSince(before), (Bytes{chTemperature, cmdPing}));
}

// The window tells the recorder which channel direct mode polls.
TEST_F(RecorderTab, ChangingTheChannelEndsNoiseOnceForEachChannelOnIt)
{
    ChooseChannel(4);
    form.Radio("RadioButton5").click(); // direct mode on noise as well
    const std::size_t before = line.Received().size();
    ChooseChannel(1);
    EXPECT_EQ(line.ReceivedSince(before), (Bytes{cmdNoiseEnd, cmdNoiseEnd}));
    EXPECT_EQ(form.Window().Recorder().Channel(), chLight);
}

struct AxisCase {
    int item;
    TDiaType typ;
    double ymin;
    double ymax;
    double ydiv;
    QString caption;
};

void PrintTo(const AxisCase& c, std::ostream* out) { *out << "item " << c.item; }

class RecorderAxis : public RecorderTab, public testing::WithParamInterface<AxisCase> {};

TEST_P(RecorderAxis, UnitsGiveTheChannelItsAxisAndCountsGiveZeroTo250)
{
    const AxisCase& c = GetParam();
    form.Box("CheckBox2").setChecked(true);
    ChooseChannel(c.item);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Typ(), c.typ);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ymin(), c.ymin);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ymax(), c.ymax);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ydiv(), c.ydiv);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), c.caption);

    form.Box("CheckBox2").click(); // clear
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Typ(), XLinYLin);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ymin(), 0);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ymax(), 250);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Ydiv(), 25);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), " ");
}

INSTANTIATE_TEST_SUITE_P(
    Channels, RecorderAxis,
    testing::Values(AxisCase{0, XLinYLin, 0, 4.5, 0.5, "Volt"}, AxisCase{1, XLinYLog, 1, 50000, 25, "Lux"},
                    AxisCase{2, XLinYLin, -10, 100, 10, "°C"}, AxisCase{3, XLinYLin, 0, 2500, 250, "k"},
                    AxisCase{4, XLinYLin, 0, 250, 25, ""}, AxisCase{5, XLinYLin, 0, 10, 1, "Volt"},
                    AxisCase{6, XLinYLin, 0, 1, 1, "1/0"}),
    [](const auto& info) { return "Item" + std::to_string(info.param.item); });

TEST_F(RecorderTab, LightOfZeroOnTheLogAxisIsKeptAndTheRecordingGoesOn)
{
    form.Box("CheckBox2").setChecked(true);
    ChooseChannel(1);
    Start();
    for (const std::uint8_t reading : {0, 0, 200, 0}) {
        Answer(chLight, reading);
        form.Fire(TTicker::RecorderTick);
    }
    EXPECT_EQ(Samples().size(), 4u);
    // Repainted here rather than from the event loop, where a late tick of
    // the running recorder could add a sample.
    form.Find<TDiagramm>("ytdiagram").Paint();
    EXPECT_EQ(Samples().size(), 4u);
    EXPECT_TRUE(form.Window().Recorder().Running());
}

// On the light channel's logarithmic lux axis the range's straight line in
// lux shows as the curve it makes there: points along it, each on the line.
TEST_F(RecorderTab, TheFittedLineBendsOnTheLogarithmicLuxAxis)
{
    form.Box("CheckBox2").setChecked(true);
    ChooseChannel(1);
    Start();
    for (const std::uint8_t reading : {60, 90, 120, 150}) {
        Answer(chLight, reading);
        form.Fire(TTicker::RecorderTick);
        line.WaitMs(48);
    }
    TDiagramm& chart = form.Find<TDiagramm>("ytdiagram");
    chart.Paint();
    ASSERT_NE(chart.AxisMode() & LogYAxis, 0);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ShiftModifier);
    QApplication::sendEvent(&chart, &home);
    QApplication::sendEvent(&chart, &end);
    ASSERT_TRUE(chart.Range());
    const std::vector<QPointF>& points = chart.Range()->Line;
    ASSERT_GT(points.size(), 2u);
    // The line through the first and the last of its points, in lux.
    const double slope = (points.back().y() - points.front().y()) / (points.back().x() - points.front().x());
    for (const QPointF& point : points)
        EXPECT_NEAR(point.y(), points.front().y() + slope * (point.x() - points.front().x()), 1e-9 * std::abs(point.y()));
    EXPECT_EQ(points.front().x(), 0);
    EXPECT_EQ(points.back().x(), Samples().back().TimeMs / 1000.0);
}

// After a recording, another channel is chosen for the next: the kept samples
// still mean what they measured, in the copy as on the chart. A count of 128
// is 25.01 degrees Celsius.
TEST_F(RecorderTab, KeptSamplesKeepTheirChannel)
{
    form.Box("CheckBox2").setChecked(true);
    Answer(chTemperature, 128);
    Start();
    form.Fire(TTicker::RecorderTick);
    form.Click("ytstart"); // stop
    form.Click("Kopiren1");
    const QString degrees = Localized("0.00\t25.01\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), degrees);

    ChooseChannel(1); // light
    form.Click("Kopiren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), degrees);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Typ(), XLinYLin);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), "°C") << "the chart goes on showing the kept degrees";

    Start();
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").Typ(), XLinYLog) << "a new recording shows its own channel";
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), "Lux");
}

TEST_F(RecorderTab, CopyTakesTheShownTabsReadingsAndLeavesTheClipboardOtherwise)
{
    QGuiApplication::clipboard()->setText("vorher");
    Start();
    form.Click("Kopiren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher") << "no sample kept yet";

    Answer(chTemperature, 128);
    form.Fire(TTicker::RecorderTick);
    for (QWidget* page : {&form.Find<QWidget>("TabSheet1"), &form.Find<QWidget>("TabSheet2")}) {
        form.Find<QTabWidget>("PageControl1").setCurrentWidget(page);
        form.Click("Kopiren1");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    }
    form.ShowTab("TabSheet4");
    form.Click("Kopiren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Localized("0.00\t128.00\r\n")) << "counts while units are off";

    form.ShowTab("TabSheet3");
    form.Click("Kopiren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text().count("\r\n"), 61);
}

// The window on the device model, its timers run on the model's clock as the
// event loop runs them: while a start's reset holds the line the recorder's
// ticks skip, and the one that finds the line free comes when the reset ends,
// off the timer's phase.
class RecorderPace : public testing::Test {
protected:
    void SetUp() override
    {
        RememberPort1At("/nonexistent/kavto"); // the window's own port, not needed here
        form.Show();
        form.ShowTab("TabSheet4");
    }
    const std::vector<TSample>& Samples() const { return form.Window().Recorder().Measurement().Samples; }
    // Time passes until the recording holds that many samples.
    void RecordUntil(std::size_t samples, std::uint32_t withinMs)
    {
        ASSERT_TRUE(form.LetTimePassUntil([&] { return Samples().size() >= samples; }, withinMs))
            << Samples().size() << " samples";
    }
    // The times of count samples from the first of them on, and those a row's interval gives them.
    std::vector<std::uint32_t> TimesFrom(std::size_t first, std::size_t count) const
    {
        std::vector<std::uint32_t> times;
        for (std::size_t k = first; k < std::min(first + count, Samples().size()); ++k)
            times.push_back(Samples()[k].TimeMs - Samples()[first].TimeMs);
        return times;
    }
    static std::vector<std::uint32_t> Paced(std::int32_t intervalMs, std::size_t count)
    {
        std::vector<std::uint32_t> times;
        for (std::size_t k = 0; k < count; ++k)
            times.push_back(static_cast<std::uint32_t>(intervalMs) * static_cast<std::uint32_t>(k));
        return times;
    }

    DeviceModel device{3};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    TWindowDriver form{TWindowDriver::TTicks::Clocked};
};

class RecorderRowPace : public RecorderPace, public testing::WithParamInterface<int> {};

// A recording's ticks take their pace from its first reading: from there on
// each interval is its row's.
TEST_P(RecorderRowPace, EachIntervalIsTheRowsFromTheFirstReadingOn)
{
    const std::int32_t interval = RecorderRow(GetParam()).IntervalMs();
    form.Choose("timeyt", GetParam());
    form.Click("ytstart");
    ASSERT_EQ(form.Status(), "Ok");
    RecordUntil(10, 2000 + 10 * static_cast<std::uint32_t>(interval));
    EXPECT_EQ(TimesFrom(0, 10), Paced(interval, 10));
}

INSTANTIATE_TEST_SUITE_P(Rows, RecorderRowPace, testing::Values(0, 5, 8, 11),
                         [](const auto& info) { return "Row" + std::to_string(info.param); });

// With "Autoneustart" each part begins after a reset of its own, and its
// ticks too take their pace from its first reading.
TEST_F(RecorderPace, EachPartOfARecordingGoingOnKeepsTheRowsIntervals)
{
    form.Choose("timeyt", 0);
    form.Tick("ytdauer", true);
    form.Click("ytstart");
    RecordUntil(120, 5000);
    const std::vector<std::uint32_t>& restarts = form.Window().Recorder().Measurement().RestartsMs;
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_EQ(Samples()[50].TimeMs, restarts[0]);
    EXPECT_EQ(Samples()[100].TimeMs, restarts[1]);
    EXPECT_EQ(TimesFrom(0, 50), Paced(20, 50));
    EXPECT_EQ(TimesFrom(50, 50), Paced(20, 50));
    EXPECT_EQ(TimesFrom(100, 20), Paced(20, 20));
}

// A device that falls silent gets a reset and a recording anew, at the row's pace.
TEST_F(RecorderPace, ARecordingBegunAnewAfterTheDeviceFellSilentKeepsTheRowsIntervals)
{
    form.Click("ytstart"); // 10 seconds, a reading every 20 ms
    RecordUntil(5, 2000);
    form.ShowTab("TabSheet2");
    form.Click("Button7"); // "Sleep": the device answers no more until a reset wakes it
    form.ShowTab("TabSheet4");
    ASSERT_TRUE(form.LetTimePassUntil([&] { return Samples().empty(); }, 1000)) << "begun anew";
    RecordUntil(20, 3000);
    EXPECT_EQ(form.Status(), "Ok") << "the reset woke the device";
    EXPECT_EQ(TimesFrom(0, 20), Paced(20, 20));
}

// With no port every tick costs a reset, which waits on the system's clock,
// and "Stop" still answers between them.
TEST(RecorderWithoutAPort, StopAnswersWhileEveryTickRestarts)
{
    RememberPort1At("/nonexistent/kavto");
    TWindowDriver form{TWindowDriver::TTicks::Timers};
    form.Show();
    ASSERT_FALSE(ComIsOpen());
    form.ShowTab("TabSheet4");
    form.Click("ytstart");
    EXPECT_EQ(form.Status(), "Kein Erfolg bei Reset!");
    // "Stop" is queued once the first tick has restarted the recording, when the next tick is already due.
    QObject::connect(&form.Timer(TTicker::RecorderTick), &QTimer::timeout, &form.Button("ytstart"),
                     &QPushButton::click, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !form.Window().Recorder().Running(); }, 5000));
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
}

// A one-second recording run by the window's own timer against the simulated
// device through the serial port: samples in order, inside the second, room
// temperature every one.
TEST(RecorderWithSimulatedDevice, RecordsASecondOfTemperature)
{
    SimProcess sim;
    RememberPort1At(sim.devicePath());
    TWindowDriver form{TWindowDriver::TTicks::Timers};
    form.Show();
    ASSERT_TRUE(ComIsOpen());
    form.ShowTab("TabSheet4");
    form.Choose("timeyt", 0);
    form.Click("ytstart");
    EXPECT_EQ(form.Status(), "Ok");

    EXPECT_TRUE(ProcessEventsUntil([&] { return !form.Window().Recorder().Running(); }, 10000));
    EXPECT_EQ(form.Button("ytstart").text(), "&Start");
    const std::size_t kept = form.Window().Recorder().Measurement().Samples.size();
    ASSERT_GE(kept, 10u) << "even a busy machine takes ten samples in a second";
    ASSERT_LE(kept, 50u);
    ExpectRoomTemperatureSamples(form, 1000);
    form.Close();
}

} // namespace
