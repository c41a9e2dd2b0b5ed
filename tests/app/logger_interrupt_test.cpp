// A stored measurement that the user's own action would break off: every
// action that resets the device, or leaves its port, asks first; "Nein"
// changes nothing, "Ja" ends the wait as what it is. Nothing the reset or a
// later flow reads passes for the end, and a read-out by hand shows only the
// readings the device took before the reset. On the device model run
// in-process on its own clock; the port items open pseudo-terminals that
// nobody talks through.
#include "BeepCount.h"
#include "ComPorts.h"
#include "WindowDriver.h"
#include "KavtoIni.h"
#include "MessageBoxAnswer.h"
#include "ModelLinkLine.h"
#include "PortsDialog.h"
#include "PseudoTerminal.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>

namespace {

enum class TEnding { Reset, LeftBehind };

struct InterruptCase {
    const char* name;
    // The user's action, on the window.
    std::function<void(TWindowDriver&, const std::string& otherPath)> act;
    // What "Ja" makes of the wait.
    TEnding ending;
    // Whether "Ja" gives COM1 the other path.
    bool movesCom1 = false;
};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.name; }

// "Anschlüsse einrichten ...": COM1, the port in use, gets another path, then "OK".
void SetUpCom1At(TWindowDriver& form, const std::string& path)
{
    QTimer::singleShot(0, &form.Window(), [&form, path] {
        auto* dialog = form.Window().findChild<TPortsDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->PathField(1)->setEditText(QString::fromStdString(path));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    form.Click("Einrichten1");
}

// "  2 Minuten": a reading every 2 s; 6.1 s after the start the device has
// taken readings 0 to 3.
constexpr int TwoMinutes = 5;
constexpr Millis ResetAfterMs = 6100;
constexpr int TakenBeforeTheReset = 4;

class LoggerInterrupt : public testing::TestWithParam<InterruptCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteKavtoIni("[KAVTO]\r\nCOM=1\r\n[Ports]\r\nCOM1=" + QByteArray::fromStdString(com1.devicePath()) +
                                  "\r\nCOM2=" + QByteArray::fromStdString(com2.devicePath()) + "\r\n"));
        form.Show();
        ASSERT_TRUE(form.Item("COM11").isChecked());
        form.ShowTab("TabSheet3");
        form.List("ComboBox1").setCurrentIndex(TwoMinutes);
        form.Click("Button9");
        ASSERT_EQ(device.state(), DeviceModel::State::Logging);
        line.WaitMs(ResetAfterMs);
        ASSERT_EQ(device.loggedReadings(), TakenBeforeTheReset);
    }
    void TearDown() override
    {
        ComClose();
        QFile::remove(KavtoIniPath());
    }

    // The user answers the question that the action asks.
    void ActAndAnswer(QMessageBox::StandardButton answer)
    {
        AnswerMessageBox(question, answer);
        GetParam().act(form, other.devicePath());
    }

    QString Notice() const { return form.Notice(); }
    // The device path that each port item opens, COM1 first.
    std::string PortPaths() const
    {
        QStringList paths;
        for (int port = 1; port <= ComPortCount; ++port)
            paths << form.PortItem(port).statusTip();
        return paths.join(QStringLiteral(", ")).toStdString();
    }

    PseudoTerminal com1;
    PseudoTerminal com2;
    PseudoTerminal other;
    DeviceModel device{11};
    ModelLinkLine line{device};
    ComLineInUse inUse{line};
    BeepCount beep;
    TWindowDriver form;
    QString question;
};

TEST_P(LoggerInterrupt, NoChangesNothing)
{
    const std::string settings = KavtoIniBytes().toStdString();
    const std::string paths = PortPaths();
    ActAndAnswer(QMessageBox::No);
    EXPECT_EQ(KavtoIniBytes().toStdString(), settings) << "nothing is written";
    EXPECT_EQ(PortPaths(), paths);
    EXPECT_FALSE(question.isEmpty()) << "the action asked";
    EXPECT_EQ(device.state(), DeviceModel::State::Logging) << "the device measures on";
    EXPECT_TRUE(form.Window().StoredMeasurement().Running());
    EXPECT_FALSE(form.Button("Button9").isEnabled());
    EXPECT_EQ(Notice(), "");
    EXPECT_NE(form.StatusBar().Progress(), "") << "the time left stays";
    EXPECT_TRUE(form.Item("COM11").isChecked());
}

TEST_P(LoggerInterrupt, YesEndsTheWaitWithoutAReadOutAndTheReadOutByHandShowsOnlyWhatWasTaken)
{
    const bool reset = GetParam().ending == TEnding::Reset;
    ActAndAnswer(QMessageBox::Yes);
    EXPECT_EQ(question, reset ? "Im Kavto läuft eine Messung. Ein Reset bricht sie ab. Trotzdem fortfahren?"
                              : "Im Kavto an COM1 läuft eine Messung. Das Warten darauf aufgeben? Sie bleibt im "
                                "Gerät und lässt sich später an COM1 auslesen.");
    EXPECT_FALSE(form.Window().StoredMeasurement().Running()) << "the wait is over";
    EXPECT_TRUE(form.Button("Button9").isEnabled());
    EXPECT_EQ(Notice(), reset ? "Messung durch Reset abgebrochen: 4 von 61 Messpunkten"
                              : "Warten auf die Messung aufgegeben");
    EXPECT_EQ(form.StatusBar().Progress(), "") << "no time left of a run that is over or left behind";
    const std::string com1Path = GetParam().movesCom1 ? other.devicePath() : com1.devicePath();
    EXPECT_EQ(ComPortSetting(1).toStdString(), com1Path);
    EXPECT_EQ(form.PortItem(1).statusTip().toStdString(), com1Path);

    // The replies of the reset and of later flows end nothing.
    form.ShowTab("TabSheet2");
    line.WaitMs(1000);
    form.Button("Button1").click(); // "Beep": a send that first drops what waits on the line
    EXPECT_EQ(beep.beeps, 0);
    EXPECT_NE(form.Status(), "Messung ausgelesen.");
    EXPECT_FALSE(form.Window().StoredMeasurement().Measurement().Measured()) << "no read-out by itself";

    form.ShowTab("TabSheet3");
    form.Click("Button10");
    form.FireUntilStopped(TTicker::ReadOutStep);
    // Read out at another port, the device might be another: its start is unknown there.
    const bool elsewhere = !form.Item("COM11").isChecked();
    EXPECT_EQ(Notice(), elsewhere ? "Die Messung im Kavto stammt nicht vom letzten Start hier: Start unbekannt" : "")
        << "the read-out takes the notice away";
    EXPECT_EQ(form.Window().StoredMeasurement().Measurement().StartUnknown, elsewhere);
    const TMeasurement& measurement = form.Window().StoredMeasurement().Measurement();
    ASSERT_EQ(measurement.Samples.size(), 61u);
    EXPECT_EQ(measurement.DurationMs, 120000);
    for (std::size_t k = 0; k < 61; ++k) {
        // Left behind, the wait knows of no reset: every cell counts as the device keeps it.
        const bool taken = !reset || k < TakenBeforeTheReset;
        EXPECT_EQ(measurement.Samples[k].Count, taken ? device.cell(static_cast<uint8_t>(FirstReadingCell + k)) : -1)
            << "reading " << k;
    }
    EXPECT_EQ(measurement.StoppedAfter, reset ? std::optional<std::size_t>(TakenBeforeTheReset) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, LoggerInterrupt,
    testing::Values(InterruptCase{"ResetButton", [](TWindowDriver& form, const std::string&) { form.Click("Button4"); },
                                  TEnding::Reset},
                    InterruptCase{"RecordingStart",
                                  [](TWindowDriver& form, const std::string&) {
                                      form.Click("ytstart");
                                      if (form.Button("ytstart").text() == "&Stop")
                                          form.Click("ytstart");
                                  },
                                  TEnding::Reset},
                    InterruptCase{"SamePortAgain", [](TWindowDriver& form, const std::string&) { form.Click("COM11"); },
                                  TEnding::Reset},
                    InterruptCase{"AnotherPort",
                                  [](TWindowDriver& form, const std::string&) { form.Click("COM21"); },
                                  TEnding::LeftBehind},
                    InterruptCase{"SetUpDialog",
                                  [](TWindowDriver& form, const std::string& otherPath) { SetUpCom1At(form, otherPath); },
                                  TEnding::LeftBehind, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
