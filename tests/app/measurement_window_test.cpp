// Saving and opening measurements from the window, on the device model run
// in-process on its own clock. The suite runs in the locale it is given: once
// as it comes and once in German, so that both decimal signs go through
// dialog, file and window.
#include "FailingWrites.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "FileBytes.h"
#include "WindowDriver.h"
#include "LoggerSchedule.h"
#include "MessageBoxAnswer.h"
#include "ModelLinkLine.h"
#include "Recorder.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// The model's line that counts what the window sends.
class CountingLine : public ModelLinkLine {
public:
    using ModelLinkLine::ModelLinkLine;
    // Counts the byte before handing it on, so the model still gets and answers what the window
    // sends. A test can then tell from the number alone whether a step reached the device.
    void SendByte(uint8_t value) override
    {
        ++sent;
        ModelLinkLine::SendByte(value);
    }
    // Runs up from 0 for the whole test and is not reset; a test notes the value before a step and
    // compares it afterwards.
    int sent = 0;
};

// Clears the clipboard first, so that a copy that puts nothing there gives an empty text instead
// of the one copied before. The text comes from the window as it stands, so callers bring up the
// measurement they mean beforehand.
QString CopiedText(TWindowDriver& form)
{
    QGuiApplication::clipboard()->clear();
    form.Click("Kopiren1");
    return QGuiApplication::clipboard()->text();
}

// A measurement as far as a file keeps it: the end to the second.
TMeasurement AsKept(TMeasurement measurement)
{
    // Rebuilding the time from hour, minute and second drops the milliseconds: an end at
    // 12:30:45.678 becomes 12:30:45.000. Without this a measurement read back from a file would
    // differ from the one in memory by that fraction.
    const QDateTime ended = measurement.Ended;
    measurement.Ended = QDateTime(ended.date(), QTime(ended.time().hour(), ended.time().minute(), ended.time().second()));
    return measurement;
}

// Gives each test its own folder, device model and window. The helpers below measure, record and
// save through the controls, so the tests start from states that a user can reach.
class MeasurementWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // folder to save in.
        ASSERT_TRUE(folder.isValid());
        form.Show();
    }

    QString PathOf(const QString& name) const { return folder.filePath(name); }
    // Both accessors refer to what the window holds at the moment, which the next measurement or
    // opened file replaces. Tests that compare later therefore take a copy.
    const TMeasurement& Stored() const { return form.Window().StoredMeasurement().Measurement(); }
    const TMeasurement& Recorded() const { return form.Window().Recorder().Measurement(); }

    // The chosen duration and channel, started, measured to its end and read out.
    void MeasureStored(int channelIndex)
    {
        form.ShowTab("TabSheet3");
        form.List("ComboBox2").setCurrentIndex(channelIndex);
        form.Click("Button9");
        // Stops the helper early when the device did not start. A failed ASSERT leaves just this
        // function, not the test that called it, but the failure is still recorded.
        ASSERT_EQ(device.state(), DeviceModel::State::Logging);
        // The list's duration is the run's; the measurement shown keeps its own until the read-out.
        line.WaitMs(static_cast<uint32_t>(LoggerIntervalCount(form.List("ComboBox1").currentIndex()).DurationMs()) + 1000);
        // The tickers are fired by hand. The model's clock already stands a second past the end of
        // the run, so this tick can notice the end; the read-out then goes on step by step until
        // its ticker stops.
        form.Fire(TTicker::EndWatch);
        form.FireUntilStopped(TTicker::ReadOutStep);
        ASSERT_EQ(form.Status(), "Messung ausgelesen.");
    }

    // A recording of "   1 Sekunde" on the chosen channel, to its end.
    void Record(int channelIndex)
    {
        form.ShowTab("TabSheet4");
        form.List("timeyt").setCurrentIndex(0);
        form.Choose("ytchannel", channelIndex);
        form.Click("ytstart");
        // The recorder ends the loop itself when its duration is over. Each round fires one tick
        // and then moves the device's clock on by 20 ms, so the first sample is asked for before
        // any time has passed.
        while (form.Window().Recorder().Running()) {
            form.Fire(TTicker::RecorderTick);
            line.WaitMs(20);
        }
        // Guards the tests against comparing recordings that are empty or nearly so, which would
        // match too easily.
        ASSERT_GT(Recorded().Samples.size(), 10u);
    }

    // "Messung speichern unter ..." with path typed into the file dialog.
    void SaveAs(const QString& path)
    {
        // The answer is put in place before the click that asks for it. It holds the path by value
        // because it stays installed after this helper has returned, until the next SaveAs
        // replaces it.
        form.FileDialogs().ChooseSaveFile = [this, path](QWidget*, const QString&, const QString& suggestedName) {
            suggested = suggestedName;
            return path;
        };
        form.Click("Speichernunter1");
    }

    // Declared first and so destroyed last: the folder and its files are removed after the window
    // is gone.
    QTemporaryDir folder;
    // The name the last save dialog offered.
    QString suggested;
    // The order of these members matters. The line needs the device, and the window is built once
    // the line is in use; destruction runs the other way, so the window goes before the line and
    // the device it talks to.
    DeviceModel device{5};
    CountingLine line{device};
    ComLineInUse inUse{line};
    TWindowDriver form;
};

// Measures, saves, puts a different measurement in the window and opens the file. What the tab
// shows afterwards has to come from the file, since the window no longer holds the first
// measurement.
TEST_F(MeasurementWindow, ASavedStoredMeasurementOpensAsItWasOnItsTab)
{
    MeasureStored(2);
    const TMeasurement saved = AsKept(Stored());
    const QString copied = CopiedText(form);
    const QString summary = form.Label("Label4").text();
    SaveAs(PathOf("stored.csv"));
    ASSERT_EQ(form.Status(), "Gespeichert: stored.csv");

    // Something else on the tab: another duration, another channel, new readings.
    form.Choose("ComboBox1", 5);
    MeasureStored(4);
    // Leaves the tab of the stored measurement, so that opening has to bring it back to the front.
    form.ShowTab("TabSheet1");

    ASSERT_TRUE(form.Window().OpenMeasurement(PathOf("stored.csv")));
    EXPECT_EQ(form.Find<QTabWidget>("PageControl1").currentWidget(), &form.Find<QWidget>("TabSheet3"));
    EXPECT_EQ(Stored(), saved);
    EXPECT_EQ(form.List("ComboBox1").currentIndex(), 0);
    EXPECT_EQ(form.List("ComboBox2").currentIndex(), 2);
    EXPECT_EQ(form.Label("Label4").text(), summary);
    // The axis has to follow the opened file as well, not just the lists: 7.5 belongs to the first
    // entry of the duration list, while the run in between used the entry at index 5.
    EXPECT_EQ(form.Find<TDiagram>("Diagram1").Xmax(), 7.5);
    EXPECT_EQ(CopiedText(form), copied);
    EXPECT_EQ(form.Status(), "Geöffnet: stored.csv");

    // Saved again, it is the same file.
    SaveAs(PathOf("again.csv"));
    // Compares the bytes, so a value that lost digits or a field that was dropped on the way in
    // would show here even if the window looked the same.
    EXPECT_EQ(FileBytes(PathOf("again.csv")), FileBytes(PathOf("stored.csv")));
}

// The same round trip for the recorder's tab. The second recording, on channel 2, replaces the
// first one in memory before the file with channel 1 is opened.
TEST_F(MeasurementWindow, ASavedRecordingOpensAsItWasOnItsTab)
{
    Record(1);
    form.Box("CheckBox2").click(); // units: lux on a logarithmic axis
    const TMeasurement saved = AsKept(Recorded());
    const QString copied = CopiedText(form);
    SaveAs(PathOf("recording.csv"));
    EXPECT_TRUE(suggested.startsWith("Zeitschreiber Licht ")) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(".csv")) << suggested.toStdString();

    Record(2);
    form.ShowTab("TabSheet2");

    ASSERT_TRUE(form.Window().OpenMeasurement(PathOf("recording.csv")));
    EXPECT_EQ(form.Find<QTabWidget>("PageControl1").currentWidget(), &form.Find<QWidget>("TabSheet4"));
    EXPECT_EQ(Recorded(), saved);
    EXPECT_EQ(form.List("timeyt").currentIndex(), 0);
    EXPECT_EQ(form.List("ytchannel").currentIndex(), 1);
    EXPECT_EQ(form.Find<TDiagramm>("ytdiagram").CaptionY(), "Lux") << "the axis of the file's channel";
    EXPECT_EQ(CopiedText(form), copied);

    // The next recording polls the channel the list shows.
    form.Click("ytstart");
    form.Fire(TTicker::RecorderTick);
    // Opening sets the list without running its handler, so this checks that a new recording still
    // takes its channel from the list and not from the one recorded last.
    EXPECT_EQ(Recorded().Channel, chLight);
}

TEST_F(MeasurementWindow, SavedNumbersCarryTheLocalesDecimalSign)
{
    Record(2);
    SaveAs(PathOf("signs.csv"));
    const QByteArray bytes = FileBytes(PathOf("signs.csv"));
    // The sign is taken from the system locale, which is what the run was given. The check on
    // LC_ALL below keeps a German run from passing with decimal points because its locale was not
    // installed.
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    if (qEnvironmentVariable("LC_ALL").startsWith("de")) {
        ASSERT_TRUE(comma) << "the German run writes decimal commas";
    }
    // Looks for the line of the sample at time zero. The comma also separates the fields, so a
    // number with a decimal comma stands in quotes: "0,000", against a plain 0.000, with a point.
    // Exactly one of the two forms may occur.
    EXPECT_EQ(bytes.contains("\r\n\"0,000\","), comma) << bytes.left(200).constData();
    EXPECT_EQ(bytes.contains("\r\n0.000,"), !comma) << bytes.left(200).constData();
}

TEST_F(MeasurementWindow, OpeningSetsTheListsWithoutRunningTheirHandlers)
{
    Record(1);
    SaveAs(PathOf("light.csv"));
    // Both channels on noise: a handler that ran would end the device's noise measurement.
    form.Radio("RadioButton5").click();
    // Index 4 differs from the file's channel 1, so opening really changes the list, and a handler
    // tied to that change would have its occasion to run.
    form.Choose("ytchannel", 4);
    form.ShowTab("TabSheet1");
    const int sentBefore = line.sent;

    ASSERT_TRUE(form.Window().OpenMeasurement(PathOf("light.csv")));
    // Read together with the next check: the list did move to the file's channel, yet not one byte
    // was sent.
    EXPECT_EQ(line.sent, sentBefore) << "nothing went to the device";
    EXPECT_EQ(form.List("ytchannel").currentIndex(), 1);
}

TEST_F(MeasurementWindow, SavingIsOfferedWhereTheShownTabHoldsAMeasurement)
{
    // Asks the menu item anew at each call, so the checks below follow its state as tabs and
    // measurements change.
    const auto offered = [this] { return form.Item("Speichernunter1").isEnabled(); };
    for (QWidget* page : {&form.Find<QWidget>("TabSheet1"), &form.Find<QWidget>("TabSheet2"), &form.Find<QWidget>("TabSheet3"), &form.Find<QWidget>("TabSheet4")}) {
        form.Find<QTabWidget>("PageControl1").setCurrentWidget(page);
        EXPECT_FALSE(offered()) << "nothing measured yet on tab " << form.Find<QTabWidget>("PageControl1").currentIndex();
    }
    MeasureStored(2);
    EXPECT_TRUE(offered()) << "after the read-out";
    form.ShowTab("TabSheet4");
    EXPECT_FALSE(offered()) << "nothing recorded";

    // The one button both starts and stops. The sequence is start, one sample, stop, start again
    // with no sample, stop; offering has to follow the samples held, not whether a recording runs.
    form.Click("ytstart");
    form.Fire(TTicker::RecorderTick);
    EXPECT_TRUE(offered()) << "the first sample of a running recording";
    form.Click("ytstart"); // stop
    form.Click("ytstart"); // start afresh: no sample yet
    EXPECT_FALSE(offered());
    form.Click("ytstart");

    form.ShowTab("TabSheet2");
    // The stored measurement from above still exists, but it belongs to another tab and does not
    // count here.
    EXPECT_FALSE(offered()) << "direct mode has nothing to save";
    EXPECT_TRUE(form.Item("Oeffnen1").isEnabled()) << "opening is always offered";
}

TEST_F(MeasurementWindow, NothingOpensWhileAMeasurementRuns)
{
    Record(1);
    SaveAs(PathOf("light.csv"));
    const QString measuring = "Während einer Messung wird keine Datei geöffnet.";
    // The cases run one after the other on the same window, so each stop has to bring its run to
    // an end before the next start.
    const struct {
        const char* running;
        std::function<void()> start, stop;
        // Where the refusal shows, and what it says.
        std::function<QString()> shown;
        QString refusal;
    } cases[] = {
        {"a recording", [this] { form.Click("ytstart"); form.Fire(TTicker::RecorderTick); }, [this] { form.Click("ytstart"); },
         [this] { return form.Status(); }, measuring},
        {"a stored measurement", [this] { form.ShowTab("TabSheet3"); form.Click("Button9"); },
         [this] {
             // Takes the device's clock past the end of the run, so that the end is noticed and
             // the read-out can follow.
             line.WaitMs(10000);
             form.Fire(TTicker::EndWatch);
             form.FireUntilStopped(TTicker::ReadOutStep);
         },
         [this] { return form.Status(); }, measuring},
        // The status bar counts the cells meanwhile.
        {"a read-out", [this] { form.Click("Button10"); form.Fire(TTicker::ReadOutStep); },
         [this] { form.FireUntilStopped(TTicker::ReadOutStep); }, [this] { return form.Notice(); },
         "Die Messung wird noch ausgelesen."},
    };
    for (const auto& c : cases) {
        c.start();
        // Copied after the start, because starting may itself change what the window holds. Just
        // the refused opening lies between these copies and the checks.
        const TMeasurement stored = Stored();
        const TMeasurement recorded = Recorded();
        QWidget* page = form.Find<QTabWidget>("PageControl1").currentWidget();
        EXPECT_FALSE(form.Window().OpenMeasurement(PathOf("light.csv"))) << c.running;
        EXPECT_EQ(c.shown(), c.refusal) << c.running;
        EXPECT_EQ(Stored(), stored) << c.running;
        EXPECT_EQ(Recorded(), recorded) << c.running;
        EXPECT_EQ(form.Find<QTabWidget>("PageControl1").currentWidget(), page) << c.running;
        c.stop();
    }
}

TEST_F(MeasurementWindow, AFileThatIsNoMeasurementLeavesTheWindowAsItWas)
{
    Record(1);
    QFile other(PathOf("other.csv"));
    // A proper CSV file with a header and one row, but not one of a measurement. It is closed
    // before the window opens it, so that its content has reached the disk.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("Name,Punkte\r\nAnna,3\r\n");
    other.close();
    const TMeasurement recorded = Recorded();

    QString message;
    // Set up before the call, since the message box holds up OpenMeasurement until it is answered.
    // Its text arrives in message.
    AnswerMessageBox(message);
    EXPECT_FALSE(form.Window().OpenMeasurement(PathOf("other.csv")));
    EXPECT_TRUE(message.contains("other.csv")) << message.toStdString();
    EXPECT_TRUE(message.contains("Zeile 1")) << message.toStdString();
    EXPECT_EQ(Recorded(), recorded);
    EXPECT_EQ(form.Find<QTabWidget>("PageControl1").currentWidget(), &form.Find<QWidget>("TabSheet4"));
    EXPECT_EQ(form.List("ytchannel").currentIndex(), 1);
}

TEST_F(MeasurementWindow, ANameWithoutSuffixGetsCsvAndAnExistingFileIsReplacedOnlyWhenAsked)
{
    Record(1);
    SaveAs(PathOf("light"));
    const QByteArray first = FileBytes(PathOf("light.csv"));
    ASSERT_FALSE(first.isEmpty()) << "saved with .csv added";
    EXPECT_FALSE(QFile::exists(PathOf("light")));

    // Another channel gives other content, so the bytes of the file tell which of the two
    // recordings it holds.
    Record(2);
    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    SaveAs(PathOf("light"));
    // The question names light.csv although "light" was typed: the suffix is added before looking
    // for an existing file. Otherwise no file "light" would be found and light.csv would be
    // replaced unasked.
    EXPECT_TRUE(question.contains("light.csv")) << question.toStdString();
    EXPECT_EQ(FileBytes(PathOf("light.csv")), first) << "kept when the answer is no";

    AnswerMessageBox(question, QMessageBox::Yes);
    SaveAs(PathOf("light"));
    EXPECT_NE(FileBytes(PathOf("light.csv")), first) << "replaced when the answer is yes";
}

TEST_F(MeasurementWindow, ASaveThatFailsSaysWhyAndKeepsTheOldFile)
{
    Record(1);
    SaveAs(PathOf("kept"));
    const QByteArray old = FileBytes(PathOf("kept.csv"));
    Record(2);

    QString question;
    QString message;
    {
        // Lives just for this block, so that the folder can be written again before the file is
        // compared and the folder removed.
        const ReadOnlyFolder readOnly(folder.path());
        // Two boxes follow each other: the question whether to replace, then the failure. The
        // second answer is prepared from within the first, because both appear during the one
        // click in SaveAs.
        AnswerMessageBox(question, QMessageBox::Yes, [&message] { AnswerMessageBox(message); });
        SaveAs(PathOf("kept"));
    }
    EXPECT_TRUE(question.contains("kept.csv")) << question.toStdString();
    EXPECT_TRUE(message.contains("kept.csv")) << message.toStdString();
    EXPECT_TRUE(message.contains("nicht gespeichert")) << message.toStdString();
    // Agreeing to the replacement must not cost the old file when the new one cannot be written.
    EXPECT_EQ(FileBytes(PathOf("kept.csv")), old);
}

} // namespace
