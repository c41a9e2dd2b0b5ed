// The window with a simulated device of its own run, as "kavto --sim" starts it.
#include "ApplicationTitle.h"
#include "AwaitCondition.h"
#include "Channels.h"
#include "ComPorts.h"
#include "DemoDevice.h"
#include "EventLoop.h"
#include "WindowDriver.h"
#include "KavtoIni.h"
#include "MessageBoxAnswer.h"
#include "PortsDialog.h"
#include "ProcessTable.h"
#include "ProfileFile.h"
#include "ScriptedPeer.h"
#include "SettingsPaths.h"
#include "StatusBar.h"
#include "amm.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// A settings file that sets up the given ports, each on a path that is no device.
QByteArray PortsSetUp(const std::vector<int>& ports)
{
    QByteArray ini = "[Ports]\r\n";
    for (const int port : ports)
        ini += "COM" + QByteArray::number(port) + "=/dev/kavto-test-none-" + QByteArray::number(port) + "\r\n";
    return ini;
}

TEST(FirstPortNotSetUp, IsTheFirstWithoutASettingOrCom1WhenAllHaveOne)
{
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{2}, 1}, {{1, 2, 3, 4}, 5}, {{1, 2, 3, 4, 5}, 1},
    };
    for (const auto& [ports, expected] : cases) {
        ASSERT_TRUE(WriteKavtoIni(PortsSetUp(ports)));
        EXPECT_EQ(FirstPortNotSetUp(), expected) << PortsSetUp(ports).toStdString();
    }
    QFile::remove(KavtoIniPath());
}

// The user's own device, played by the test: it answers a ping as ready and
// echoes what a stored measurement's start writes into its cells, as the Kavto
// does, so that no exchange waits out the link's read limit; nothing else.
ScriptedPeer::Script ReadyDevice()
{
    return [operandNext = false](uint8_t request) mutable {
        if (std::exchange(operandNext, false))
            return std::vector<uint8_t>{request};
        operandNext = request == cmdSetData || request == cmdStoreData;
        return request == cmdPing ? std::vector<uint8_t>{ReadyReply} : std::vector<uint8_t>{};
    };
}

// The window shown with a demo on the first port not set up.
class DemoWindow : public testing::Test {
protected:
    void SetUp() override { QFile::remove(KavtoIniPath()); }
    void TearDown() override
    {
        if (form)
            form->Close();
        form.reset();
        demo.reset();
    }

    void Show(TWindowDriver::TTicks ticks = TWindowDriver::TTicks::Timers)
    {
        QString whyNot;
        demo = TDemoDevice::Start(QStringLiteral(KAVTO_SIM_PATH), {}, FirstPortNotSetUp(), whyNot);
        ASSERT_TRUE(demo) << whyNot.toStdString();
        form = std::make_unique<TWindowDriver>(ticks);
        form->Window().UseDemoDevice(*demo);
        form->Show();
    }
    QAction* Item(int port) const { return &form->PortItem(port); }
    QList<bool> Checks() const { return form->PortChecks(); }
    QString Status() const { return form->Status(); }
    // The demo's simulator, as a child of this process.
    TProcessEntry Simulator() const
    {
        const auto children = ChildrenNamed(getpid(), "kavto-sim");
        EXPECT_EQ(children.size(), 1u);
        return children.empty() ? TProcessEntry{} : children.front();
    }

    std::unique_ptr<TDemoDevice> demo;
    std::unique_ptr<TWindowDriver> form;
};

TEST_F(DemoWindow, StartsOnTheSimulatorAndNamesItsPortItem)
{
    Show();
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Checks(), (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(Status(), "Simuliertes Gerät an COM1");
    EXPECT_EQ(Item(1)->text(), "COM&1 (simuliertes Gerät)");
    EXPECT_EQ(Item(1)->statusTip(), demo->DevicePath());
    EXPECT_EQ(Item(2)->text(), "COM&2");
    EXPECT_EQ(Item(2)->statusTip(), "/dev/ttyS1");
    EXPECT_FALSE(QFile::exists(KavtoIniPath()));
}

// The test fires the poll: the program's timer would first poll a whole
// offline interval after the switch (its pace has a test of its own).
TEST_F(DemoWindow, DirectModeShowsTheSimulatedDevicesReadings)
{
    Show(TWindowDriver::TTicks::Test);
    form->ShowTab("TabSheet2");
    form->Fire(TTicker::DirectPoll);
    // The poll shows a reading in the status bar, on the meter and in the title.
    EXPECT_EQ(Status(), FormatReading(chLight, form->Find<TAnal>("Anal1").Value()).Text);
    EXPECT_EQ(ApplicationTitle(), "Kavto Eins " + Status());
    EXPECT_FALSE(QFile::exists(KavtoIniPath()));
}

TEST_F(DemoWindow, StartsOnTheDemoInPlaceOfTheRememberedPortAndKeepsTheSettings)
{
    ScriptedPeer remembered;
    const QByteArray ini = PortChosenAt(1, remembered.devicePath());
    ASSERT_TRUE(WriteKavtoIni(ini));
    const int heldBefore = DescriptorsOn(getpid(), remembered.devicePath());
    Show();
    EXPECT_EQ(demo->Port(), 2);
    EXPECT_EQ(Checks(), (QList<bool>{false, true, false, false, false}));
    EXPECT_EQ(Status(), "Simuliertes Gerät an COM2");
    EXPECT_EQ(Item(1)->statusTip(), QString::fromStdString(remembered.devicePath()));
    EXPECT_EQ(DescriptorsOn(getpid(), remembered.devicePath()), heldBefore);
    EXPECT_EQ(KavtoIniBytes(), ini);
}

// The demo's item resets the simulated device and is not remembered: the next
// start opens the user's own port. Another item is remembered as always.
TEST_F(DemoWindow, ChoosingTheDemoIsNotRememberedButAnotherPortIs)
{
    ScriptedPeer own(ReadyDevice());
    const QByteArray ini = PortChosenAt(2, own.devicePath());
    ASSERT_TRUE(WriteKavtoIni(ini));
    Show();
    ASSERT_EQ(demo->Port(), 1);

    form->ChoosePort(1);
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(Checks(), (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(KavtoIniBytes(), ini);

    ASSERT_TRUE(
        WriteKavtoIni("[KAVTO]\r\nCOM=0\r\n[Ports]\r\nCOM2=" + QByteArray::fromStdString(own.devicePath()) + "\r\n"));
    form->ChoosePort(2);
    EXPECT_EQ(Checks(), (QList<bool>{false, true, false, false, false}));
    EXPECT_EQ(GetPrivateProfileInt("KAVTO", "COM", 0, KavtoIniPath()), 2);

    const QByteArray remembered = KavtoIniBytes();
    form->ChoosePort(1);
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(KavtoIniBytes(), remembered);
}

// The demo's item, chosen while the simulated device takes a stored
// measurement, asks before its reset breaks the measurement off.
TEST_F(DemoWindow, TheDemoItemAsksBeforeItResetsTheDeviceThatMeasures)
{
    Show();
    form->ShowTab("TabSheet3");
    form->List("ComboBox1").setCurrentIndex(19); // 24 hours: it does not end during the test
    form->Click("Button9");
    ASSERT_EQ(Status(), "Messung läuft ...");

    QString question;
    AnswerMessageBox(question, QMessageBox::No);
    form->ChoosePort(1);
    EXPECT_EQ(question, "Im Kavto läuft eine Messung. Ein Reset bricht sie ab. Trotzdem fortfahren?");
    EXPECT_TRUE(form->Window().StoredMeasurement().Running());
    EXPECT_TRUE(Item(1)->isChecked()) << "nothing was chosen";

    AnswerMessageBox(question, QMessageBox::Yes);
    form->ChoosePort(1);
    EXPECT_FALSE(form->Window().StoredMeasurement().Running());
    EXPECT_TRUE(form->Button("Button9").isEnabled());
    // The first reading counts when it was taken a sixteenth of a second before the reset.
    EXPECT_TRUE(form->Notice() == "Messung durch Reset abgebrochen: 0 von 61 Messpunkten" ||
                form->Notice() == "Messung durch Reset abgebrochen: 1 von 61 Messpunkten")
        << form->Notice().toStdString();
}

// The demo's item, chosen while the user's own device takes a stored
// measurement, asks whether to give up waiting for it.
TEST_F(DemoWindow, TheDemoItemAsksBeforeItLeavesAnotherDeviceThatMeasures)
{
    ScriptedPeer own(ReadyDevice());
    ASSERT_TRUE(WriteKavtoIni(PortChosenAt(2, own.devicePath())));
    Show();
    ASSERT_EQ(demo->Port(), 1);
    form->ChoosePort(2);
    ASSERT_EQ(Status(), "Ok");
    form->ShowTab("TabSheet3");
    form->List("ComboBox1").setCurrentIndex(19);
    form->Click("Button9");
    ASSERT_EQ(Status(), "Messung läuft ...");

    QString question;
    AnswerMessageBox(question, QMessageBox::Yes);
    form->ChoosePort(1);
    EXPECT_EQ(question, "Im Kavto an COM2 läuft eine Messung. Das Warten darauf aufgeben? Sie bleibt im Gerät und "
                        "lässt sich später an COM2 auslesen.");
    EXPECT_FALSE(form->Window().StoredMeasurement().Running());
    EXPECT_EQ(form->Notice(), "Warten auf die Messung aufgegeben");
    EXPECT_TRUE(Item(1)->isChecked());
}

// A port set up meanwhile is the user's and stays; for this run the demo's
// number still means the simulated device.
TEST_F(DemoWindow, PortsSetUpDuringTheDemoAreKept)
{
    Show();
    ScriptedPeer own;
    const QString ownPath = QString::fromStdString(own.devicePath());
    const int ownHeldBefore = DescriptorsOn(getpid(), own.devicePath());
    QTimer::singleShot(0, &form->Window(), [this, ownPath] {
        auto* dialog = form->Window().findChild<TPortsDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->PathField(1)->setEditText(ownPath);
        dialog->PathField(3)->setEditText(ownPath);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible()) {
            ADD_FAILURE() << dialog->Message()->text().toStdString();
            dialog->reject();
        }
    });
    form->Click("Einrichten1");

    EXPECT_EQ(ComPortSetting(1), ownPath);
    EXPECT_EQ(ComPortSetting(3), ownPath);
    EXPECT_EQ(ComPortPath(1), demo->DevicePath());
    EXPECT_EQ(ComPortPath(3), ownPath);
    EXPECT_EQ(Item(1)->statusTip(), demo->DevicePath());
    EXPECT_EQ(Item(3)->statusTip(), ownPath);
    EXPECT_TRUE(Item(1)->isChecked());
    EXPECT_EQ(DescriptorsOn(getpid(), demo->DevicePath().toStdString()), 1);
    EXPECT_EQ(DescriptorsOn(getpid(), own.devicePath()), ownHeldBefore);

    form->Close();
    demo.reset();
    EXPECT_EQ(ComPortPath(1), ownPath);
}

TEST_F(DemoWindow, ASimulatorThatEndsIsLetGoAndNotChosenAgain)
{
    Show();
    const TProcessEntry simulator = Simulator();
    const std::string path = demo->DevicePath().toStdString();
    ASSERT_EQ(DescriptorsOn(getpid(), path), 1);
    ASSERT_EQ(kill(simulator.Pid, SIGKILL), 0);

    ASSERT_TRUE(ProcessEventsUntil([this] { return !Item(1)->isEnabled(); }, kProcessPatienceMs));
    EXPECT_FALSE(ComIsOpen());
    EXPECT_EQ(DescriptorsOn(getpid(), path), 0);
    EXPECT_EQ(Checks(), (QList<bool>{false, false, false, false, false}));
    EXPECT_EQ(Status(), "Simuliertes Gerät beendet");

    form->ChoosePort(1);
    EXPECT_FALSE(ComIsOpen());
    EXPECT_EQ(Status(), "Simuliertes Gerät beendet");
    EXPECT_FALSE(QFile::exists(KavtoIniPath()));
}

TEST_F(DemoWindow, BeendenLetsGoOfThePortAndTheSimulatorEndsWithTheDemo)
{
    Show();
    const TProcessEntry simulator = Simulator();
    form->Item("Beenden1").trigger();
    EXPECT_FALSE(form->Window().isVisible());
    EXPECT_FALSE(ComIsOpen());
    EXPECT_TRUE(StillRuns(simulator));

    demo.reset();
    // Collected, not left a zombie.
    EXPECT_FALSE(StillRuns(simulator));
    EXPECT_TRUE(ChildrenNamed(getpid(), "kavto-sim").empty());
    EXPECT_EQ(ComPortPath(1), "/dev/ttyS0");
}

} // namespace
