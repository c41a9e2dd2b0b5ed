// A stored measurement presented as the device took it: its channel and
// interval from cells 0 to 2, its start from the record the program keeps of
// it, across an end of the program and a new start on the same state folder
// and device, whatever the lists show at the read-out. On the device model
// run in-process on its own clock; COM1 is a pseudo-terminal nobody talks
// through, the device known by that name.
#include "Channels.h"
#include "Diagram.h"
#include "EventLoop.h"
#include "FileBytes.h"
#include "JournalFolder.h"
#include "KavtoIni.h"
#include "MessageBoxAnswer.h"
#include "ModelLinkLine.h"
#include "PseudoTerminal.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "StoredRecord.h"
#include "WindowDriver.h"
#include "WindowWaits.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// The model's line where the replies to reads of cells 0 to 2 are lost.
class SilentHeadLine : public TLinkLine {
public:
    explicit SilentHeadLine(ModelLinkLine& line) : line_(line) {}

    bool IsOpen() const override { return line_.IsOpen(); }
    void SendByte(uint8_t value) override
    {
        lose_ = previous_ == cmdReadCell && value < FirstReadingCell;
        previous_ = lose_ ? 0 : value;
        line_.SendByte(value);
    }
    int32_t ReadByte(uint32_t limitMs) override
    {
        const int32_t byte = line_.ReadByte(limitMs);
        return std::exchange(lose_, false) ? -1 : byte;
    }
    void SetRts(bool on) override { line_.SetRts(on); }
    void SetDtr(bool on) override { line_.SetDtr(on); }
    uint32_t NowMs() const override { return line_.NowMs(); }
    void WaitMs(uint32_t ms) override { line_.WaitMs(ms); }

private:
    ModelLinkLine& line_;
    std::uint8_t previous_ = 0;
    bool lose_ = false;
};

// What is in cells 0 to 2 when the read-out comes.
enum class TCells { AsStarted, Silent, OtherStart, ForeignChannel };

struct RestartCase {
    const char* name;
    int channelItem;
    int durationIndex;
    // The program ended while the device measured, and started again.
    bool restarted;
    TCells cells;
    // What the read-out presents.
    QString channel;
    std::int32_t durationMs;
    bool startKnown;
    QString notice;
};

void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

constexpr int LightItem = 1;
constexpr int NoiseItem = 4;
constexpr int TemperatureItem = 2;
constexpr int TwoMinutesItem = 5;
constexpr int ThirtySeconds = 2;

class StoredRestart : public testing::TestWithParam<RestartCase> {
protected:
    void SetUp() override
    {
        QDir(StoredRecordFolder(JournalFolder())).removeRecursively();
        ASSERT_TRUE(WriteKavtoIni(PortChosenAt(1, com1.devicePath())));
        form = std::make_unique<TWindowDriver>();
        form->Show();
        ASSERT_TRUE(form->Item("COM11").isChecked());
        form->ShowTab("TabSheet3");
    }
    void TearDown() override
    {
        form.reset();
        ComClose();
        QFile::remove(KavtoIniPath());
        QDir(StoredRecordFolder(JournalFolder())).removeRecursively();
    }

    // The program ends and starts anew, its lists as after any start.
    void Restart()
    {
        form.reset();
        form = std::make_unique<TWindowDriver>();
        form->Show();
        form->ShowTab("TabSheet3");
    }
    const TStoredMeasurement& Stored() const { return form->Window().StoredMeasurement(); }
    std::optional<TStoredRecord> Record() const { return LoadStoredRecord(JournalFolder(), 1); }

    PseudoTerminal com1;
    DeviceModel device{5};
    ModelLinkLine model{device};
    SilentHeadLine silentHead{model};
    std::unique_ptr<ComLineInUse> inUse = std::make_unique<ComLineInUse>(model);
    std::unique_ptr<TWindowDriver> form;
    QTemporaryDir files;
};

TEST_P(StoredRestart, TheReadOutPresentsWhatTheDeviceMeasuredAndWhen)
{
    const RestartCase& c = GetParam();
    form->Choose("ComboBox1", c.durationIndex);
    form->Choose("ComboBox2", c.channelItem);
    form->Click("Button9");
    ASSERT_EQ(device.state(), DeviceModel::State::Logging);
    ASSERT_TRUE(Stored().KnownStart());
    const QDateTime started = Stored().KnownStart()->Started;
    const std::int64_t durationMs = LoggerIntervalCount(c.durationIndex).DurationMs();
    ASSERT_TRUE(Record()) << form->Notice().toStdString();
    EXPECT_EQ(Record()->Start, *Stored().KnownStart()) << "kept once it runs";
    EXPECT_EQ(Record()->Device, QString::fromStdString("path " + com1.devicePath()));

    model.WaitMs(static_cast<std::uint32_t>(durationMs / 3));
    if (c.restarted) {
        Restart();
        EXPECT_EQ(device.state(), DeviceModel::State::Logging) << "an end of the program ends nothing in the device";
        EXPECT_TRUE(Stored().Running()) << "awaited again";
        EXPECT_FALSE(form->Button("Button9").isEnabled());
        EXPECT_NE(form->StatusBar().Progress(), "");
    }
    // The lists choose the next start, nothing of this one.
    form->Choose("ComboBox1", 0);
    form->Choose("ComboBox2", TemperatureItem);

    model.WaitMs(static_cast<std::uint32_t>(durationMs));
    ASSERT_EQ(device.state(), DeviceModel::State::Ready) << "the device ended";
    // Someone starts another measurement with another program in between.
    if (c.cells == TCells::OtherStart) {
        DeviceWriteCell(chVoltage, ChannelCell);
        DeviceWriteCell(0, IntervalHighCell);
        DeviceWriteCell(8, IntervalLowCell);
    } else if (c.cells == TCells::ForeignChannel) {
        DeviceWriteCell(99, ChannelCell);
    }
    std::optional<ComLineInUse> silent;
    if (c.cells == TCells::Silent)
        silent.emplace(silentHead);
    form->Fire(TTicker::EndWatch);
    form->FireUntilStopped(TTicker::ReadOutStep);
    ASSERT_EQ(form->Status(), "Messung ausgelesen.");

    const TMeasurement& measurement = Stored().Measurement();
    EXPECT_EQ(measurement.Foreign, c.channel.isEmpty());
    if (!measurement.Foreign) {
        EXPECT_EQ(ChannelName(measurement.Channel), c.channel);
    }
    EXPECT_EQ(measurement.DurationMs, c.durationMs);
    EXPECT_EQ(measurement.StartUnknown, !c.startKnown);
    EXPECT_EQ(form->Notice(), c.notice);
    EXPECT_FALSE(Record()) << "read out, it needs no record";
    const QString runs = form->MenuItems("Laeufe1").join(u'\n');
    if (c.startKnown) {
        EXPECT_EQ(measurement.Ended, started.addMSecs(durationMs));
        EXPECT_TRUE(runs.contains(QStringLiteral("Lauf 1: %1, %2").arg(c.channel, started.toString("hh:mm"))))
            << runs.toStdString();
    } else {
        EXPECT_TRUE(runs.contains(u" (Start unbekannt)")) << runs.toStdString();
    }
    if (measurement.Foreign) {
        EXPECT_EQ(form->Find<TDiagram>("Diagram1").CaptionX(), "Intervalle");
        EXPECT_EQ(form->Find<TDiagram>("Diagram1").Xmax(), 60);
        EXPECT_FALSE(form->Item("Speichernunter1").isEnabled()) << "no file holds counts of no channel";
        const QStringList lines = form->CopyAsText().split("\r\n");
        EXPECT_EQ(lines[0], QStringLiteral("1\t%1").arg(device.cell(FirstReadingCell)));
        return;
    }
    const QString path = files.filePath("run.csv");
    form->FileDialogs().ChooseSaveFile = [path](QWidget*, const QString&, const QString&) { return path; };
    form->Click("Speichernunter1");
    const QString file = QString::fromUtf8(FileBytes(path));
    EXPECT_TRUE(file.contains("\r\nKanal," + c.channel + "\r\n")) << file.toStdString();
    EXPECT_EQ(file.contains(u"\r\nEnde,"), c.startKnown) << file.toStdString();
    if (c.startKnown) {
        EXPECT_TRUE(file.contains(started.addMSecs(durationMs).toString("yyyy-MM-dd HH:mm:ss"))) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StoredRestart,
    testing::Values(
        RestartCase{"LightOverTwoMinutes", LightItem, TwoMinutesItem, false, TCells::AsStarted, "Licht", 120000, true, ""},
        RestartCase{"LightOverTwoMinutesAfterARestart", LightItem, TwoMinutesItem, true, TCells::AsStarted, "Licht",
                    120000, true, ""},
        RestartCase{"NoiseOverThirtySecondsAfterARestart", NoiseItem, ThirtySeconds, true, TCells::AsStarted, "Lärm",
                    30000, true, ""},
        RestartCase{"SilentCellsAfterARestart", LightItem, TwoMinutesItem, true, TCells::Silent, "Licht", 120000, true,
                    "Zellen 0 bis 2 ohne Antwort: Kanal und Dauer wie beim Start"},
        RestartCase{"AnotherProgramsStart", LightItem, TwoMinutesItem, true, TCells::OtherStart, "Spannung", 30000, false,
                    "Die Messung im Kavto stammt nicht vom letzten Start hier: Start unbekannt"},
        RestartCase{"AForeignChannel", NoiseItem, ThirtySeconds, false, TCells::ForeignChannel, "", 0, false,
                    "Im Kavto liegt keine Messung dieses Programms: Zelle 0 = 99"}),
    [](const auto& info) { return std::string(info.param.name); });

// A measurement whose time passed while no program listened is announced at
// the next start, until it is read out; it is not awaited.
TEST_F(StoredRestart, OneThatEndedWhileNoProgramListenedIsAnnouncedAtTheNextStart)
{
    form->Choose("ComboBox1", TwoMinutesItem);
    form->Choose("ComboBox2", LightItem);
    form->Click("Button9");
    TStoredRecord record = *Record();
    form.reset();
    // Two hours ago by the wall clock, on a device that ended long since.
    record.Start.Started = QDateTime::currentDateTime().addSecs(-7200).toOffsetFromUtc(3600);
    ASSERT_TRUE(WriteStoredRecord(JournalFolder(), record));
    model.WaitMs(121000);
    inUse.reset(); // the end byte goes nowhere
    model.ReadByte(0);
    inUse = std::make_unique<ComLineInUse>(model);

    Restart();
    EXPECT_FALSE(Stored().Running());
    EXPECT_EQ(form->StatusBar().Progress(), "");
    const QString local = record.Start.Started.toLocalTime().toString("dd.MM., hh:mm");
    EXPECT_EQ(form->Notice(), "Im Kavto an COM1 liegt eine Messung vom " + local + " (Licht, 2 Minuten): „Auslesen“");
    form->Click("Button10");
    form->FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_EQ(form->Notice(), "");
    EXPECT_EQ(ChannelName(Stored().Measurement().Channel), "Licht");
    EXPECT_EQ(Stored().Measurement().Ended, record.Start.Started.addSecs(120));
    EXPECT_FALSE(Record());
}

// Another device at the port is not the one the record names: nothing of it
// is awaited or announced, and its record stays for that device.
TEST_F(StoredRestart, AnotherDeviceAtThePortLeavesTheRecordAlone)
{
    form->Click("Button9");
    TStoredRecord record = *Record();
    form.reset();
    record.Device = QStringLiteral("usb 0403:6001 A123");
    ASSERT_TRUE(WriteStoredRecord(JournalFolder(), record));
    Restart();
    EXPECT_FALSE(Stored().Running());
    EXPECT_EQ(form->Notice(), "");
    EXPECT_EQ(Record(), record);
}

// A reset that breaks the measurement off, a new start and giving up the
// wait each end the record; a damaged record is none, and the start goes on.
TEST_F(StoredRestart, TheRecordGoesWithItsMeasurementAndADamagedOneIsNone)
{
    form->Click("Button9");
    ASSERT_TRUE(Record());
    QString question;
    AnswerMessageBox(question, QMessageBox::Yes);
    form->ShowTab("TabSheet2");
    form->Click("Button4"); // "Reset"
    form->ShowTab("TabSheet3");
    EXPECT_TRUE(form->Notice().startsWith("Messung durch Reset abgebrochen: ")) << form->Notice().toStdString();
    EXPECT_FALSE(Record()) << "broken off";

    form->Click("Button9");
    ASSERT_TRUE(Record());
    form.reset();
    ASSERT_TRUE(WriteFileBytes(QDir(StoredRecordFolder(JournalFolder())).filePath("COM1.json"), "{\"port\":1,"));
    Restart();
    EXPECT_FALSE(Stored().Running());
    EXPECT_FALSE(QFile::exists(QDir(StoredRecordFolder(JournalFolder())).filePath("COM1.json")));
}

// Pulled out and plugged in again under its name, the adapter brings the
// same device back: the measurement stays awaited and its record stays.
TEST_F(StoredRestart, TheRecordOutlivesAReplug)
{
    using namespace std::chrono_literals;
    const QString link = files.filePath("kavto");
    PseudoTerminal again;
    ASSERT_TRUE(QFile::link(QString::fromStdString(com1.devicePath()), link));
    form.reset();
    ASSERT_TRUE(WriteKavtoIni(PortChosenAt(1, link.toStdString())));
    TWindowSettings quickWatch;
    quickWatch.PortWatch = 20ms;
    form = std::make_unique<TWindowDriver>(TWindowDriver::TTicks::Test, quickWatch);
    form->Show();
    form->ShowTab("TabSheet3");
    form->Choose("ComboBox2", LightItem);
    form->Click("Button9");
    const std::optional<TStoredRecord> record = Record();
    ASSERT_TRUE(record);

    com1.Hangup();
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->Notice() == "COM1 getrennt"; }, kHangGuardMs));
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(QString::fromStdString(again.devicePath()), link));
    // Back while a measurement is awaited, the window asks to fetch it in case it ended meanwhile.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->Notice() == "Falls die Messung inzwischen endete: „Auslesen“"; },
                                   kHangGuardMs));
    EXPECT_TRUE(Stored().Running());
    EXPECT_EQ(Record(), record);

    model.WaitMs(8000);
    form->Fire(TTicker::EndWatch);
    form->FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_EQ(Stored().Finding(), TStoredFinding::KnownStart);
    EXPECT_EQ(Stored().Measurement().Channel, chLight);
    EXPECT_FALSE(Record());
}

// A port chosen from the menu whose device measures for an earlier run of
// the program: the reset that greets it asks first, and "Nein" keeps the
// measurement awaited.
TEST_F(StoredRestart, ChoosingThePortOfAMeasurementAsksBeforeTheReset)
{
    form->Click("Button9");
    form.reset();
    ASSERT_TRUE(WriteKavtoIni("[KAVTO]\r\nCOM=0\r\n[Ports]\r\nCOM1=" + QByteArray::fromStdString(com1.devicePath()) + "\r\n"));
    Restart();
    ASSERT_FALSE(Stored().Running()) << "no port held at the start";
    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    form->ChoosePort(1);
    EXPECT_EQ(question, "Im Kavto läuft eine Messung. Ein Reset bricht sie ab. Trotzdem fortfahren?");
    EXPECT_TRUE(form->Item("COM11").isChecked());
    EXPECT_TRUE(Stored().Running());
    EXPECT_EQ(device.state(), DeviceModel::State::Logging);

    // Chosen again, the port's measurement is the awaited one: one question.
    AnswerMessageBox(question, QMessageBox::Yes);
    form->ChoosePort(1);
    EXPECT_TRUE(form->Notice().startsWith("Messung durch Reset abgebrochen: ")) << form->Notice().toStdString();
    EXPECT_FALSE(Record());
}

// A record that cannot be written is said at once: read out before the end.
TEST_F(StoredRestart, ARecordThatCannotBeWrittenIsSaid)
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    ASSERT_TRUE(WriteFileBytes(files.filePath("file"), "not a folder"));
    qputenv("XDG_STATE_HOME", files.filePath("file/state").toLocal8Bit());
    form->Click("Button9");
    qputenv("XDG_STATE_HOME", state);
    EXPECT_TRUE(Stored().Running());
    EXPECT_TRUE(form->Notice().startsWith("Die Messung lässt sich nach einem Neustart nicht mehr zuordnen: "))
        << form->Notice().toStdString();
}

// A read-out cancelled keeps the record, so that a whole one, also after a
// new start, still presents the measurement from its start.
TEST_F(StoredRestart, ACancelledReadOutKeepsTheRecord)
{
    form->Choose("ComboBox2", LightItem);
    form->Click("Button9");
    model.WaitMs(8000);
    form->Fire(TTicker::EndWatch);
    ASSERT_TRUE(Stored().ReadingOut()) << "read out by itself at the end";
    form->Fire(TTicker::ReadOutStep);
    form->Click("Button10"); // "Abbrechen"
    ASSERT_FALSE(Stored().ReadingOut());
    ASSERT_TRUE(Record());

    // A minute later by the wall clock, as the device's clock had it.
    TStoredRecord record = *Record();
    form.reset();
    record.Start.Started = record.Start.Started.addSecs(-60);
    ASSERT_TRUE(WriteStoredRecord(JournalFolder(), record));
    Restart();
    ASSERT_FALSE(Stored().Running());
    form->Click("Button10");
    form->FireUntilStopped(TTicker::ReadOutStep);
    EXPECT_EQ(Stored().Finding(), TStoredFinding::KnownStart);
    EXPECT_EQ(Stored().Measurement().Channel, chLight);
    EXPECT_EQ(Stored().Measurement().Ended, record.Start.Started.addMSecs(7500));
    EXPECT_FALSE(Record());
}

} // namespace
