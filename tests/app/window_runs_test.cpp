// The runs of a tab through the window, as a user has them: each measurement
// becomes a run in "Läufe", one shown and others of its channel drawn with
// it, named, removed, shown as a table; a recording going on past its end
// stays one run; and what an earlier window left unsaved is offered at the start.
#include "AwaitCondition.h"
#include "Channels.h"
#include "ChartOutput.h"
#include "DeviceProtocol.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "FileDialogs.h"
#include "JournalFolder.h"
#include "JournalStore.h"
#include "Locales.h"
#include "MeasurementFile.h"
#include "MessageBoxAnswer.h"
#include "ReadingsTable.h"
#include "Recorder.h"
#include "RememberedPort.h"
#include "RunList.h"
#include "RunsOnChart.h"
#include "ScriptedLine.h"
#include "SvgContent.h"
#include "StoredReadOut.h"
#include "WindowDriver.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace {

// The ytchannel and ComboBox2 items of two channels.
constexpr int TemperatureItem = 2;
constexpr int LightItem = 1;

// The colour's pixels along the chart's row of a count (and the rows either
// side), after a paint of the chart's own, or as it shows now; the axes'
// ends left out.
enum class TPaint { Now, AsShown };
int PixelsAtCount(TChart& chart, double count, TColor colour, TPaint paint = TPaint::Now)
{
    if (paint == TPaint::Now)
        chart.Paint();
    else
        QApplication::processEvents();
    const QImage frame = chart.Frame();
    const TPlotArea area = chart.PlotArea();
    const int y = *MapY(count, area, chart.ActiveScale());
    int pixels = 0;
    for (int row = y - 1; row <= y + 1; ++row)
        for (int x = area.Left + 2; x < area.Left + area.Width - 2; ++x)
            pixels += frame.pixel(x, row) == ColorToQColor(colour).rgb() ? 1 : 0;
    return pixels;
}

// A flat curve drawn along the row: more than half the plot area's width.
bool CurveAtCount(TChart& chart, double count, TColor colour, TPaint paint = TPaint::Now)
{
    return PixelsAtCount(chart, count, colour, paint) > chart.PlotArea().Width / 2;
}

// The legend as the chart shows it: set as it paints.
std::vector<TChartLegendEntry> ShownLegend(TChart& chart)
{
    chart.Paint();
    return chart.Legend();
}

// The items of "Läufe" that show a run, as the menu lists them.
QStringList RunItems(TWindowDriver& form)
{
    QStringList runs;
    for (const QString& item : form.MenuItems("Laeufe1"))
        if (item.contains(QRegularExpression(QStringLiteral("^(\\[x\\] )?Lauf \\d+:"))))
            runs << item;
    return runs;
}

// Whether the action asks with a message box: the box, if any, is closed and noted.
bool Asks(const std::function<void()>& action)
{
    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            asked = true;
            box->close();
        }
    });
    action();
    QApplication::processEvents();
    return asked;
}

// The window on a device played by the test: it answers pings as ready, a
// recorder's request with the reading set for the channel, and a read-out's
// cells as the test sets them. The test fires the workflows' ticks.
class WindowRuns : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        RememberPort1At("/nonexistent/kavto"); // the window's own port, not needed here
        OpenWindow();
    }

    void OpenWindow()
    {
        form.emplace();
        form->Show();
    }

    // A recording of one second's row on the channel's item, of `ticks`
    // readings of `count` 40 ms apart, stopped by hand. Its readings.
    std::vector<TSample> Record(std::uint8_t count, int channelItem = TemperatureItem, int ticks = 20)
    {
        form->ShowTab("TabSheet4");
        line.SetScript(AnswerFrom(replies));
        form->Choose("timeyt", 0);
        form->Choose("ytchannel", channelItem);
        replies[static_cast<std::uint8_t>(ChannelAt(channelItem))] = count;
        form->Click("ytstart");
        for (int tick = 0; tick < ticks; ++tick) {
            form->Fire(TTicker::RecorderTick);
            line.WaitMs(40);
        }
        form->Click("ytstart"); // stop
        return form->Window().Recorder().Measurement().Samples;
    }

    // A read-out on the logger tab of cells that all hold `count` but the
    // missing one, on the channel's item.
    void ReadOut(std::uint8_t count, int channelItem = TemperatureItem, std::optional<std::uint8_t> missing = {})
    {
        form->ShowTab("TabSheet3");
        form->Choose("ComboBox2", channelItem);
        line.SetScript(CellReads(StoredCells(ChannelAt(channelItem), 0,
                                             [count, missing](std::uint8_t address) -> std::optional<std::uint8_t> {
                                                 if (address == missing)
                                                     return std::nullopt;
                                                 return count;
                                             })));
        form->Click("Button10");
        form->FireUntilStopped(TTicker::ReadOutStep);
        ASSERT_EQ(form->Status(), "Messung ausgelesen.");
    }

    // "Messung speichern unter ..." to the path.
    void SaveAs(const QString& path)
    {
        form->FileDialogs().ChooseSaveFile = [path](QWidget*, const QString&, const QString&) { return path; };
        form->Click("Speichernunter1");
    }

    TDiagramm& Recorder() const { return form->Find<TDiagramm>("ytdiagram"); }
    TDiagram& Logger() const { return form->Find<TDiagram>("Diagram1"); }

    QTemporaryDir files;
    std::map<std::uint8_t, std::uint8_t> replies{{cmdPing, ReadyReply}};
    ScriptedLine line{AnswerFrom(replies)};
    ComLineInUse inUse{line};
    std::optional<TWindowDriver> form;
};

// Three recordings are runs 1 to 3, the newest shown and listed first;
// choosing run 1 shows it, and the copy and the save take its readings.
TEST_F(WindowRuns, EachRecordingIsARunAndTheChosenOneIsShownCopiedAndSaved)
{
    std::vector<std::vector<TSample>> readings;
    QStringList copies;
    for (const std::uint8_t count : {30, 60, 90}) {
        readings.push_back(Record(count));
        copies << form->CopyAsText();
    }
    ASSERT_EQ(readings[0].size(), 20u);
    const QStringList listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(listed[k].contains(QRegularExpression(
            QStringLiteral("^%1Lauf %2: Temperatur, \\d\\d:\\d\\d$").arg(k == 0 ? "\\[x\\] " : "").arg(3 - k))))
            << listed[k].toStdString();
    EXPECT_TRUE(CurveAtCount(Recorder(), 90, clGreen));
    EXPECT_EQ(PixelsAtCount(Recorder(), 30, clGreen), 0);

    form->ChooseFromMenu("Laeufe1", "Lauf1");
    EXPECT_TRUE(RunItems(*form)[2].startsWith("[x] Lauf 1:"));
    EXPECT_FALSE(RunItems(*form)[0].startsWith("[x]"));
    EXPECT_TRUE(CurveAtCount(Recorder(), 30, clGreen));
    EXPECT_EQ(PixelsAtCount(Recorder(), 90, clGreen), 0);
    EXPECT_EQ(form->CopyAsText(), copies[0]);
    EXPECT_NE(copies[0], copies[2]);

    const QString path = files.filePath("lauf1.csv");
    SaveAs(path);
    const auto saved = OpenMeasurementFile(path);
    ASSERT_TRUE(std::holds_alternative<TCsvMeasurement>(saved));
    EXPECT_EQ(std::get<TCsvMeasurement>(saved).Measurement.Samples, readings[0]);
}

// A tab's overlay case: its chart, its curve's colour alone, and whether its
// runs are recordings or read-outs.
struct OverlayCase {
    const char* name;
    const char* chart;
    TColor ownColour;
    bool recorder;
};

void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class WindowOverlay : public WindowRuns, public testing::WithParamInterface<OverlayCase> {
protected:
    void Measure(std::uint8_t count, int channelItem)
    {
        if (GetParam().recorder)
            Record(count, channelItem);
        else
            ReadOut(count, channelItem);
    }
    TChart& Chart() const { return form->Find<TChart>(GetParam().chart); }
};

// Runs 1 and 2 ticked with run 3 shown: three curves in the palette's
// colours, the shown one first, and a legend naming them, on the screen and
// in the export; a run of another channel cannot be ticked and says why;
// unticked, the shown run is drawn alone in the chart's colour.
TEST_P(WindowOverlay, TickedRunsAreDrawnInThePalettesColoursWithALegend)
{
    const OverlayCase& c = GetParam();
    for (const std::uint8_t count : {30, 60, 90})
        Measure(count, TemperatureItem);
    Measure(120, LightItem);
    form->ChooseFromMenu("Laeufe1", "Lauf3");
    form->OpenMenu("Laeufe1");
    QAction& light = form->Item("MitLauf4");
    EXPECT_FALSE(light.isEnabled());
    EXPECT_TRUE(light.text().endsWith(QStringLiteral("(%1)").arg(OverlayRefusalText(TOverlayRefusal::OtherChannel))))
        << light.text().toStdString();
    EXPECT_TRUE(form->Item("MitLauf1").isEnabled());

    form->ChooseFromMenu("Laeufe1", "MitLauf1");
    form->ChooseFromMenu("Laeufe1", "MitLauf2");
    form->ChooseFromMenu("Laeufe1", "MitLauf4"); // refused
    const std::span<const TColor> palette = RunPalette();
    const std::vector<TChartLegendEntry> legend{{"Lauf 3", palette[0]}, {"Lauf 1", palette[1]}, {"Lauf 2", palette[2]}};
    EXPECT_EQ(ShownLegend(Chart()), legend);
    const std::pair<double, TColor> curves[] = {{90, palette[0]}, {30, palette[1]}, {60, palette[2]}};
    for (const auto& [count, colour] : curves)
        for (const auto& [other, otherColour] : curves) {
            if (colour == otherColour)
                EXPECT_TRUE(CurveAtCount(Chart(), count, colour)) << "count " << count;
            else
                EXPECT_EQ(PixelsAtCount(Chart(), count, otherColour), 0) << "count " << count;
        }
    EXPECT_EQ(PixelsAtCount(Chart(), 120, palette[3]), 0) << "the other channel's run is not drawn";
    EXPECT_EQ(PixelsAtCount(Chart(), 90, c.ownColour), 0);

    const QString picture = files.filePath("runs.svg");
    form->FileDialogs().ChooseChartFile = [picture](QWidget*, const QString&, const QString&) {
        return TChartFileChoice{picture, TChartFormat::Svg};
    };
    form->Click("Diagrammexportieren1");
    const QStringList texts = ReadSvg(picture).Texts;
    for (const char* entry : {"Lauf 1", "Lauf 2", "Lauf 3"})
        EXPECT_TRUE(texts.contains(entry)) << entry;

    form->ChooseFromMenu("Laeufe1", "MitLauf1");
    form->ChooseFromMenu("Laeufe1", "MitLauf2");
    EXPECT_TRUE(ShownLegend(Chart()).empty());
    EXPECT_TRUE(CurveAtCount(Chart(), 90, c.ownColour));
    EXPECT_EQ(PixelsAtCount(Chart(), 30, palette[1]), 0);
    EXPECT_EQ(PixelsAtCount(Chart(), 60, palette[2]), 0);
}

INSTANTIATE_TEST_SUITE_P(Tabs, WindowOverlay,
                         testing::Values(OverlayCase{"Recorder", "ytdiagram", clGreen, true},
                                         OverlayCase{"Logger", "Diagram1", clOlive, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name given in the dialog, its blanks trimmed, titles the run in the
// menu and in the legend; a name of blanks gives the run its title back.
TEST_F(WindowRuns, TheNameGivenTitlesTheRunInTheMenuAndTheLegend)
{
    Record(30);
    Record(60);
    const QString title = RunItems(*form)[0].mid(4);
    form->ChooseFromMenu("Laeufe1", "LaufUmbenennen");
    auto* dialog = form->ShownDialog<QInputDialog>("LaufName");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Name für „%1“:").arg(title));
    dialog->setTextValue("  Eiswasser ");
    dialog->accept();
    EXPECT_EQ(RunItems(*form)[0], "[x] Lauf 2: Eiswasser");
    form->ChooseFromMenu("Laeufe1", "MitLauf1");
    const std::vector<TChartLegendEntry> legend = ShownLegend(Recorder());
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].Text, "Eiswasser");
    EXPECT_EQ(legend[1].Text, "Lauf 1");

    form->ChooseFromMenu("Laeufe1", "LaufUmbenennen");
    dialog = form->ShownDialog<QInputDialog>("LaufName");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->textValue(), "Eiswasser");
    dialog->setTextValue("   ");
    dialog->accept();
    EXPECT_EQ(RunItems(*form)[0], "[x] " + title);
    EXPECT_EQ(ShownLegend(Recorder())[0].Text, "Lauf 2");
}

// An unsaved run goes only when the user agrees; a saved one goes without a
// question; once the shown run goes, the newest left is shown.
TEST_F(WindowRuns, RemovingAsksForAnUnsavedRunAndShowsTheNewestLeft)
{
    Record(30);
    Record(60);
    Record(90);
    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    form->ChooseFromMenu("Laeufe1", "LaufEntfernen");
    EXPECT_TRUE(question.contains("nicht gespeichert")) << question.toStdString();
    EXPECT_EQ(RunItems(*form).size(), 3) << "No keeps it";

    form->ChooseFromMenu("Laeufe1", "Lauf1");
    SaveAs(files.filePath("lauf1.csv"));
    EXPECT_FALSE(Asks([this] { form->ChooseFromMenu("Laeufe1", "LaufEntfernen"); }));
    QStringList listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith("[x] Lauf 3:"));
    EXPECT_TRUE(listed[1].startsWith("Lauf 2:"));
    EXPECT_TRUE(CurveAtCount(Recorder(), 90, clGreen));

    AnswerMessageBox(question, QMessageBox::Yes);
    form->ChooseFromMenu("Laeufe1", "LaufEntfernen");
    listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].startsWith("[x] Lauf 2:"));
    EXPECT_TRUE(CurveAtCount(Recorder(), 60, clGreen));
}

// With "Autoneustart" a recording goes on past its row's end as one run, its
// restart marked on the chart and the axis taking in the new part; a device
// that stops answering ends it, kept, and a new run begins.
TEST_F(WindowRuns, AutoneustartGoesOnAsOneRunUntilAReplyIsMissing)
{
    form->ShowTab("TabSheet4");
    form->Choose("timeyt", 0); // 1 s, 50 readings
    form->Tick("ytdauer", true);
    replies[chTemperature] = 40;
    form->Click("ytstart");
    for (int tick = 0; tick < 60; ++tick) {
        form->Fire(TTicker::RecorderTick);
        line.WaitMs(20);
    }
    const TMeasurement& recording = form->Window().Recorder().Measurement();
    ASSERT_TRUE(form->Window().Recorder().Running());
    ASSERT_EQ(recording.RestartsMs.size(), 1u);
    const auto restarted = std::ranges::find(recording.Samples, recording.RestartsMs[0], &TSample::TimeMs);
    ASSERT_NE(restarted, recording.Samples.end()) << "a part begins with a reading";
    EXPECT_LT(std::prev(restarted)->TimeMs, 1000u) << "the first part within its second";
    EXPECT_EQ(recording.Samples.size(), 59u) << "every tick but the one that ended the first part";
    EXPECT_EQ(Recorder().Marks(), (std::vector<double>{recording.RestartsMs[0] / 1000.0}));
    EXPECT_GT(Recorder().Xmax(), 1) << "beyond the row's second";
    EXPECT_GE(Recorder().Xmax(), recording.Samples.back().TimeMs / 1000.0);
    EXPECT_EQ(RunItems(*form).size(), 1);
    const double restart = recording.RestartsMs[0] / 1000.0;

    replies.erase(chTemperature);
    form->Fire(TTicker::RecorderTick);
    EXPECT_TRUE(form->Window().Recorder().Running()) << "anew";
    const QStringList listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith("[x] Lauf 2:"));
    form->ChooseFromMenu("Laeufe1", "Lauf1");
    EXPECT_EQ(form->CopyAsText().count("\r\n"), 59) << "the ended run keeps its readings";
    EXPECT_EQ(Recorder().Marks(), (std::vector<double>{restart})) << "its restart marked still";
}

// The save belongs to the run shown when it was asked for, also when the
// recording behind the dialog begins the next run meanwhile.
TEST_F(WindowRuns, ASaveNotesTheRunThatWasShownWhenTheDialogOpened)
{
    Record(30);
    replies[chTemperature] = 50;
    form->Click("ytstart");
    form->Fire(TTicker::RecorderTick);
    form->ChooseFromMenu("Laeufe1", "Lauf1");
    const QString path = files.filePath("lauf1.csv");
    form->FileDialogs().ChooseSaveFile = [this, path](QWidget*, const QString&, const QString&) {
        // The device falls silent: its run ends and the next one is shown.
        replies.erase(chTemperature);
        form->Fire(TTicker::RecorderTick);
        return path;
    };
    form->Click("Speichernunter1");
    ASSERT_EQ(RunItems(*form).size(), 3);
    EXPECT_TRUE(RunItems(*form)[0].startsWith("[x] Lauf 3:"));

    form->ChooseFromMenu("Laeufe1", "Lauf1");
    EXPECT_FALSE(Asks([this] { form->ChooseFromMenu("Laeufe1", "LaufEntfernen"); })) << "run 1 is saved";
    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    form->ChooseFromMenu("Laeufe1", "Lauf2");
    form->ChooseFromMenu("Laeufe1", "LaufEntfernen");
    EXPECT_TRUE(question.contains("nicht gespeichert")) << "run 2 is not: " << question.toStdString();
}

// A recording stopped before its first reading is no run: the run before it
// shows again, on the chart and in the table.
TEST_F(WindowRuns, ARecordingWithoutReadingsLeavesTheRunBeforeItShown)
{
    Record(40);
    form->Click("ytstart");
    ASSERT_TRUE(form->Window().Recorder().Running());
    EXPECT_FALSE(CurveAtCount(Recorder(), 40, RecorderCurveColour, TPaint::AsShown)) << "the new recording shows, empty";
    form->Click("ytstart"); // stop
    EXPECT_TRUE(CurveAtCount(Recorder(), 40, RecorderCurveColour, TPaint::AsShown));
    const QStringList listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].startsWith("[x] Lauf 1:"));
    EXPECT_EQ(form->Find<TReadingsTable>("ytdiagramTable").model()->rowCount(), 20);
}

// "Ansicht → Tabelle" shows each tab's table in place of its chart, in the
// room the chart had.
TEST_F(WindowRuns, TheTableTakesTheChartsPlaceOnBothTabs)
{
    const std::tuple<const char*, const char*, const char*> tabs[] = {{"TabSheet3", "Diagram1", "Diagram1Table"},
                                                                      {"TabSheet4", "ytdiagram", "ytdiagramTable"}};
    std::map<std::string, QRect> room;
    for (const auto& [page, chart, rows] : tabs) {
        form->ShowTab(page);
        QApplication::processEvents(); // the page laid out
        room[chart] = form->Find<TChart>(chart).geometry();
        ASSERT_FALSE(room[chart].isEmpty()) << chart;
    }
    for (const bool table : {true, false}) {
        form->Click("Tabelle1");
        EXPECT_EQ(form->Item("Tabelle1").isChecked(), table);
        for (const auto& [page, chart, rows] : tabs) {
            form->ShowTab(page);
            QApplication::processEvents();
            EXPECT_EQ(form->Find<TChart>(chart).isVisible(), !table) << chart;
            EXPECT_EQ(form->Find<TReadingsTable>(rows).isVisible(), table) << rows;
            const QWidget& shown = table ? static_cast<QWidget&>(form->Find<TReadingsTable>(rows)) : form->Find<TChart>(chart);
            EXPECT_EQ(shown.geometry(), room[chart]) << (table ? rows : chart);
        }
    }
}

// A row of the table, clicked with the modifiers held.
void ClickRow(TReadingsTable& table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Where the row stands once the table has laid itself out and scrolled.
    QApplication::processEvents();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers,
                      table.visualRect(table.model()->index(row, 1)).center());
}

void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&widget, key, modifiers);
}

std::vector<int> SelectedRows(const TReadingsTable& table)
{
    std::vector<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

QString Cell(const TReadingsTable& table, int row, int column)
{
    return table.model()->index(row, column).data().toString();
}

// The table holds the shown run's readings, a missing one named so; it and
// the chart's cursor follow each other; Ctrl+C copies the selected rows.
TEST_F(WindowRuns, TheTableShowsTheShownRunAndFollowsTheChartsCursor)
{
    ReadOut(30, TemperatureItem, FirstReadingCell + 5);
    ReadOut(60);
    form->Click("Tabelle1");
    auto& table = form->Find<TReadingsTable>("Diagram1Table");
    ASSERT_EQ(table.model()->rowCount(), 61);
    EXPECT_EQ(Cell(table, 5, 1), "60");
    form->ChooseFromMenu("Laeufe1", "Lauf1");
    ASSERT_EQ(table.model()->rowCount(), 61);
    EXPECT_EQ(Cell(table, 1, 0), Localized("0.125"));
    EXPECT_EQ(Cell(table, 1, 1), "30");
    EXPECT_EQ(Cell(table, 1, 2), FormatReading(chTemperature, 30).Text.simplified());
    EXPECT_EQ(Cell(table, 5, 1), "");
    EXPECT_EQ(Cell(table, 5, 2), "ohne Antwort");

    Press(Logger(), Qt::Key_Home);
    Press(Logger(), Qt::Key_Right);
    Press(Logger(), Qt::Key_Right);
    EXPECT_EQ(SelectedRows(table), (std::vector<int>{2}));
    ClickRow(table, 7);
    ASSERT_TRUE(Logger().Cursor());
    EXPECT_DOUBLE_EQ(Logger().Cursor()->X, 7 * 0.125);
    EXPECT_EQ(SelectedRows(table), (std::vector<int>{7}));

    Press(table, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(SelectedRows(table), (std::vector<int>{7, 8}));
    QGuiApplication::clipboard()->clear();
    Press(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(copied.size(), 4) << "the heads, two rows, and the last line's end";
    EXPECT_EQ(copied[0], "Zeit / s\tRohwert\tWert");
    EXPECT_EQ(copied[1], QStringList({Cell(table, 7, 0), Cell(table, 7, 1), Cell(table, 7, 2)}).join('\t'));
    EXPECT_EQ(copied[2], QStringList({Cell(table, 8, 0), Cell(table, 8, 1), Cell(table, 8, 2)}).join('\t'));
}

// What a user does to select rows: a click on a row of the table or a key
// on it, or a key on the chart, each with the modifiers held.
struct TSelectionStep {
    enum class TOn { Row, TableKey, ChartKey };
    TOn On;
    int RowOrKey;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

TSelectionStep Row(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {TSelectionStep::TOn::Row, row, modifiers};
}

TSelectionStep TableKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {TSelectionStep::TOn::TableKey, key, modifiers};
}

TSelectionStep ChartKey(Qt::Key key) { return {TSelectionStep::TOn::ChartKey, key}; }

struct SelectionCase {
    const char* name;
    std::vector<TSelectionStep> steps;
    std::vector<int> selected;
    int current;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class WindowTableSelection : public WindowRuns, public testing::WithParamInterface<SelectionCase> {
protected:
    void Take(TReadingsTable& table, const TSelectionStep& step)
    {
        switch (step.On) {
        case TSelectionStep::TOn::Row: ClickRow(table, step.RowOrKey, step.Modifiers); break;
        case TSelectionStep::TOn::TableKey: Press(table, Qt::Key(step.RowOrKey), step.Modifiers); break;
        case TSelectionStep::TOn::ChartKey:
            // The chart takes its keys while it is shown.
            form->Click("Tabelle1");
            Press(Recorder(), Qt::Key(step.RowOrKey), step.Modifiers);
            form->Click("Tabelle1");
            break;
        }
    }
};

// Each selection the table offers by mouse and keys stays as the user made
// it while the chart's cursor follows the current row, also when the chart
// is drawn anew; Ctrl+C copies its rows in their order. The cursor moved on
// the chart selects its row alone.
TEST_P(WindowTableSelection, StaysAsTheUserMadeItAndCopiesItsRowsInOrder)
{
    const SelectionCase& c = GetParam();
    const std::vector<TSample> readings = Record(30);
    ASSERT_EQ(readings.size(), 20u);
    form->Click("Tabelle1");
    auto& table = form->Find<TReadingsTable>("ytdiagramTable");
    for (const TSelectionStep& step : c.steps)
        Take(table, step);
    EXPECT_EQ(SelectedRows(table), c.selected);
    EXPECT_EQ(table.currentIndex().row(), c.current);
    ASSERT_TRUE(Recorder().Cursor());
    EXPECT_DOUBLE_EQ(Recorder().Cursor()->X, readings[static_cast<std::size_t>(c.current)].TimeMs / 1000.0)
        << "the chart's cursor on the current row";

    form->Tick("CheckBox2", true);
    QApplication::processEvents(); // the chart drawn anew in the channel's unit
    EXPECT_EQ(SelectedRows(table), c.selected) << "after the chart's paint";

    QStringList expected{"Zeit / s\tRohwert\tWert"};
    for (const int row : c.selected)
        expected << QStringList({Cell(table, row, 0), Cell(table, row, 1), Cell(table, row, 2)}).join('\t');
    expected << QString();
    QGuiApplication::clipboard()->clear();
    Press(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected.join("\r\n").toStdString());
}

constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Selections, WindowTableSelection,
    testing::Values(
        SelectionCase{"Click", {Row(4)}, {4}, 4},
        SelectionCase{"ClickThenCtrlClick", {Row(5), Row(1, Ctrl)}, {1, 5}, 1},
        SelectionCase{"ShiftClickThenCtrlClick", {Row(2), Row(4, Shift), Row(7, Ctrl)}, {2, 3, 4, 7}, 7},
        SelectionCase{"CtrlClickTakesARowOut", {Row(2), Row(5, Shift), Row(3, Ctrl)}, {2, 4, 5}, 3},
        SelectionCase{"ShiftArrows", {Row(3), TableKey(Qt::Key_Down, Shift), TableKey(Qt::Key_Down, Shift)}, {3, 4, 5}, 5},
        SelectionCase{"SelectedUpwardsThenCtrlClick",
                      {Row(9), TableKey(Qt::Key_Up, Shift), TableKey(Qt::Key_Up, Shift), Row(1, Ctrl)}, {1, 7, 8, 9}, 1},
        SelectionCase{"CtrlArrowsMoveWithoutSelectingAndCtrlSpaceAdds",
                      {Row(3), TableKey(Qt::Key_Down, Ctrl), TableKey(Qt::Key_Down, Ctrl), TableKey(Qt::Key_Space, Ctrl)},
                      {3, 5}, 5},
        SelectionCase{"CtrlSpaceTakesTheCurrentRowOut",
                      {Row(3), TableKey(Qt::Key_Down, Shift), TableKey(Qt::Key_Space, Ctrl)}, {3}, 4},
        SelectionCase{"AKeyOnTheChartSelectsTheCursorsRowAlone", {Row(2), Row(5, Ctrl), ChartKey(Qt::Key_Right)}, {6}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// During a recording its rows come one by one, the chosen one staying chosen.
TEST_F(WindowRuns, TheTableOfARecordingGrowsAndKeepsItsSelection)
{
    form->ShowTab("TabSheet4");
    form->Click("Tabelle1");
    auto& table = form->Find<TReadingsTable>("ytdiagramTable");
    replies[chTemperature] = 50;
    form->Click("ytstart");
    for (int tick = 0; tick < 3; ++tick) {
        form->Fire(TTicker::RecorderTick);
        line.WaitMs(40);
    }
    ASSERT_EQ(table.model()->rowCount(), 3);
    ClickRow(table, 1);
    ASSERT_TRUE(Recorder().Cursor());
    EXPECT_DOUBLE_EQ(Recorder().Cursor()->X, form->Window().Recorder().Measurement().Samples[1].TimeMs / 1000.0);
    for (int tick = 3; tick < 6; ++tick) {
        form->Fire(TTicker::RecorderTick);
        EXPECT_EQ(table.model()->rowCount(), tick + 1);
        EXPECT_EQ(SelectedRows(table), (std::vector<int>{1}));
        line.WaitMs(40);
    }
    form->Click("ytstart"); // stop
    EXPECT_EQ(table.model()->rowCount(), 6);
    EXPECT_EQ(SelectedRows(table), (std::vector<int>{1})) << "the run keeps the rows";
}

// A journal as an earlier window leaves it when it ends without a save: a
// recording of light with three readings.
const QDateTime JournalStarted(QDate(2026, 12, 15), QTime(10, 42));

QString LeaveJournal()
{
    TJournalStore store(JournalFolder());
    const TMeasurement head{.Kind = TMeasurementKind::Recorded, .Channel = chLight, .DurationMs = 10'000,
                            .Samples = {}, .StoppedAfter = std::nullopt, .RestartsMs = {}, .Ended = JournalStarted};
    const TJournalId id = store.Begin(head, JournalStarted);
    const std::vector<TSample> samples{{0, 40}, {40, 50}, {80, 60}};
    store.Append(id, samples);
    store.Sync();
    return store.PathOf(id);
}

QStringList JournalFiles()
{
    return QDir(JournalFolder()).entryList({QStringLiteral("*") + JournalSuffix}, QDir::Files);
}

// At the start, the window offers an earlier window's unsaved runs.
class StartOffer : public WindowRuns {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        RememberPort1At("/nonexistent/kavto");
    }
    // The window shown, and its look for journals waited for as a user waits for its question.
    void StartWindow()
    {
        OpenWindow();
        form->AwaitJournalScan();
    }
    bool Offered() const { return form->ShownDialog<QMessageBox>("Wiederherstellen") != nullptr; }
};

TEST_F(StartOffer, TheBoxNamesTheRunAndWiederherstellenMakesItARunOfItsTab)
{
    const QString journal = LeaveJournal();
    ASSERT_TRUE(QFile::exists(journal));
    StartWindow();
    QMessageBox& box = form->ShownBox("Wiederherstellen");
    EXPECT_EQ(box.informativeText(), QStringLiteral("Zeitschreiber: %1, %2, 3 Messpunkte")
                                         .arg(ChannelName(chLight), QLocale().toString(JournalStarted, QLocale::ShortFormat)));
    ASSERT_TRUE(box.defaultButton());
    EXPECT_EQ(box.defaultButton()->text(), "&Wiederherstellen");

    form->AnswerBox("Wiederherstellen", "&Wiederherstellen");
    EXPECT_FALSE(Offered());
    form->ShowTab("TabSheet4");
    const QStringList listed = RunItems(*form);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed[0].startsWith("[x] Lauf 1: " + ChannelName(chLight))) << listed[0].toStdString();
    EXPECT_EQ(form->CopyAsText(), Localized("0.00\t40.00\r\n0.04\t50.00\r\n0.08\t60.00\r\n"));
    EXPECT_TRUE(QFile::exists(journal)) << "the run keeps its journal";

    // The run is this window's now: another window is not offered it.
    std::optional<TWindowDriver> other;
    other.emplace();
    other->Show();
    other->AwaitJournalScan();
    EXPECT_EQ(other->ShownDialog<QMessageBox>("Wiederherstellen"), nullptr);
}

// The window's scan of the journals, held back until the test lets it go:
// at the latest when the holder ends, so that a failing test never hangs.
class THeldScan {
public:
    ~THeldScan() { Release(); }
    TJournalFolderWork Work()
    {
        TJournalFolderWork work;
        work.Scan = [this](const QString& folder) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return free_; });
            lock.unlock();
            return ScanJournals(folder);
        };
        return work;
    }
    void Release()
    {
        {
            const std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

// While the scan is held back the window shows and works; its question comes
// once the scan is done, and names what was left, not the window's own run.
TEST_F(StartOffer, TheWindowWorksWhileTheScanRunsAndAsksOnceItIsDone)
{
    LeaveJournal();
    THeldScan scan;
    form.emplace(TWindowDriver::TTicks::Test, TWindowSettings{.JournalFolderWork = scan.Work()});
    form->Show();
    EXPECT_TRUE(form->Window().isVisible());
    EXPECT_EQ(Record(30).size(), 20u) << "the window works";
    EXPECT_FALSE(form->Window().JournalsScanned());
    EXPECT_FALSE(Offered());

    scan.Release();
    form->AwaitJournalScan();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(form->ShownBox("Wiederherstellen").informativeText(),
              QStringLiteral("Zeitschreiber: %1, %2, 3 Messpunkte")
                  .arg(ChannelName(chLight), QLocale().toString(JournalStarted, QLocale::ShortFormat)));
}

// A window that goes while its scan runs asks nothing and holds nothing: the
// next window is offered the journal. Closed, its scan ends while it is
// hidden; dropped, the scan's answer goes with it.
TEST_F(StartOffer, AWindowThatGoesWhileItsScanRunsLeavesTheJournalsForTheNext)
{
    const QString journal = LeaveJournal();
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed" : "dropped");
        THeldScan scan;
        form.emplace(TWindowDriver::TTicks::Test, TWindowSettings{.JournalFolderWork = scan.Work()});
        form->Show();
        if (closedFirst) {
            form->Close();
            scan.Release();
            form->AwaitJournalScan();
            EXPECT_FALSE(Offered());
        } else {
            scan.Release();
        }
        form.reset();
        EXPECT_TRUE(QFile::exists(journal));

        StartWindow();
        ASSERT_TRUE(Offered());
        form.reset();
    }
}

struct AnswerCase {
    const char* name;
    QString button;
    std::optional<QMessageBox::StandardButton> confirm;
    bool kept;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class StartAnswer : public StartOffer, public testing::WithParamInterface<AnswerCase> {};

// "Später" keeps the journal for the next window; "Verwerfen" asks, and only
// Yes removes it. No answer makes a run.
TEST_P(StartAnswer, KeepsTheJournalUnlessDiscardingIsConfirmed)
{
    const AnswerCase& c = GetParam();
    const QString journal = LeaveJournal();
    StartWindow();
    form->AnswerBox("Wiederherstellen", c.button);
    if (c.confirm)
        form->AnswerBox("Verwerfen", *c.confirm);
    EXPECT_FALSE(Offered());
    EXPECT_EQ(form->ShownDialog<QMessageBox>("Verwerfen"), nullptr);
    form->ShowTab("TabSheet4");
    EXPECT_TRUE(RunItems(*form).empty());
    EXPECT_EQ(QFile::exists(journal), c.kept);

    form.reset();
    StartWindow();
    EXPECT_EQ(Offered(), c.kept) << "the next window";
}

INSTANTIATE_TEST_SUITE_P(Answers, StartAnswer,
                         testing::Values(AnswerCase{"Later", "&Später", std::nullopt, true},
                                         AnswerCase{"DiscardYes", "&Verwerfen", QMessageBox::Yes, false},
                                         AnswerCase{"DiscardNo", "&Verwerfen", QMessageBox::No, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's own journals are not offered while it holds them, not even to
// a second window; they are once it has ended without saving them.
TEST_F(StartOffer, AJournalAWindowHoldsIsOfferedOnlyOnceItEnds)
{
    StartWindow();
    ReadOut(30);
    ASSERT_TRUE(AwaitCondition([] { return JournalFiles().size() == 1; })) << "written on the store's thread";
    std::optional<TWindowDriver> other;
    other.emplace();
    other->Show();
    other->AwaitJournalScan();
    EXPECT_EQ(other->ShownDialog<QMessageBox>("Wiederherstellen"), nullptr);
    other.reset();

    form.reset();
    StartWindow();
    ASSERT_TRUE(Offered());
    EXPECT_TRUE(form->ShownBox("Wiederherstellen").informativeText().startsWith("Messen: "));
}

// A saved run leaves no journal once the window ends; an unsaved one does.
TEST_F(StartOffer, ASavedRunsJournalIsGoneOnceTheWindowEnds)
{
    StartWindow();
    Record(30);
    SaveAs(files.filePath("gespeichert.csv"));
    Record(60);
    form->Close();
    form.reset();
    EXPECT_EQ(JournalFiles().size(), 1);

    StartWindow();
    ASSERT_TRUE(Offered());
    const QString offered = form->ShownBox("Wiederherstellen").informativeText();
    EXPECT_EQ(offered.count('\n'), 0) << "one run: " << offered.toStdString();
    form->AnswerBox("Wiederherstellen", "&Wiederherstellen");
    form->ShowTab("TabSheet4");
    const QString copied = form->CopyAsText();
    EXPECT_EQ(copied.count("\r\n"), 20);
    EXPECT_EQ(copied.count(Localized("\t60.00\r\n")), 20) << "the unsaved one";
}

// A file in the folder that is no journal is moved aside, and the window starts all the same.
TEST_F(StartOffer, AFileThatIsNoJournalIsSetAsideAndTheWindowStarts)
{
    ASSERT_TRUE(QDir().mkpath(JournalFolder()));
    const QString stray = QDir(JournalFolder()).filePath(QStringLiteral("fremd") + JournalSuffix);
    {
        QFile file(stray);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Protokoll\n\x01\x02");
    }
    const QString journal = LeaveJournal();
    StartWindow();
    EXPECT_FALSE(QFile::exists(stray));
    EXPECT_TRUE(QFile::exists(QDir(JournalFolder()).filePath(QStringLiteral("%1/fremd%2").arg(JournalAsideFolder, JournalSuffix))));
    EXPECT_TRUE(form->Notice().contains("beiseitegelegt")) << form->Notice().toStdString();
    ASSERT_TRUE(Offered()) << "the real journal is offered still";
    form->AnswerBox("Wiederherstellen", "&Wiederherstellen");
    EXPECT_EQ(Record(30).size(), 20u) << "the window works";
}

} // namespace
