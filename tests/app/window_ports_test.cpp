/*
 * Checks how the window opens, switches and remembers its serial port, with COM1 to COM5 given
 * paths in the [Ports] section of the settings file and the choice kept as COM in [KAVTO]. A test
 * writes that file first and then shows the window, which reads it at its start; after that the
 * test acts through menu items and compares the open state, the check marks, the status text and
 * the file's bytes. The far end is a scripted peer or a simulator process, and the bytes a peer
 * received tell whether a reset was sent. The port is reached through free functions and the file
 * lies on disk, so the fixture removes the file before a test and closes the port after it.
 */
#include "DeviceProtocol.h"
#include "FailingWrites.h"
#include "WindowDriver.h"
#include "KavtoIni.h"
#include "PortsDialog.h"
#include "ProcessTable.h"
#include "ScriptedLine.h"
#include "ScriptedPeer.h"
#include "SettingsPaths.h"
#include "SimProcess.h"
#include "StatusBar.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <string>

#include <unistd.h>

namespace {

// The window is not made in SetUp, so that a test can write its settings first. Until ShowWindow
// has run, form is null, and Checks, Status and SetUpPort must not be called.
class PortSelection : public testing::Test {
protected:
    void SetUp() override { QFile::remove(KavtoIniPath()); }
    void TearDown() override { ComClose(); }

    QList<bool> Checks() const { return form->PortChecks(); }
    QString Status() const { return form->Status(); }

    void ShowWindow()
    {
        // On a second call the new window is built before the assignment destroys the old one, so
        // both exist for a moment.
        form = std::make_unique<TWindowDriver>();
        form->Show();
    }

    // "Anschlüsse einrichten ..." from the menu: the field of COMn gets the
    // path, then the button is pressed.
    void SetUpPort(int number, const std::string& path, QDialogButtonBox::StandardButton button)
    {
        // Runs once the dialog waits for the user.
        QTimer::singleShot(0, &form->Window(), [this, number, path, button] {
            auto* dialog = form->Window().findChild<TPortsDialog*>();
            // A failed assertion here leaves the lambda alone; the test that called SetUpPort goes
            // on to its own checks.
            ASSERT_NE(dialog, nullptr);
            dialog->PathField(number)->setEditText(QString::fromStdString(path));
            dialog->findChild<QDialogButtonBox*>()->button(button)->click();
            // A path the dialog refuses would leave it waiting for a user who is not there, so the
            // failure is noted with the dialog's message and the dialog is closed.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << dialog->Message()->text().toStdString();
                dialog->reject();
            }
        });
        // The click comes after the timer is set, since the timer's work has to be queued before
        // the dialog takes over the event loop.
        form->Click("Einrichten1");
    }

    std::unique_ptr<TWindowDriver> form;
    // A device that answers a ping as ready, for the cases that need no more than a reset.
    const std::map<std::uint8_t, std::uint8_t> ready{{cmdPing, ReadyReply}};
    // Position n - 1 stands for COMn, so the true at position 2 in com3Checked is COM3.
    const QList<bool> noneChecked{false, false, false, false, false};
    const QList<bool> com3Checked{false, false, true, false, false};
};

TEST_F(PortSelection, StartWithoutSettingsFileOpensNothingAndWritesNothing)
{
    ShowWindow();
    EXPECT_FALSE(ComIsOpen());
    EXPECT_EQ(Checks(), noneChecked);
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(QFile::exists(KavtoIniPath()));
}

TEST_F(PortSelection, StartOpensTheRememberedPortWithoutTalkingToTheDevice)
{
    ScriptedPeer port;
    const QByteArray ini = PortChosenAt(3, port.devicePath());
    ASSERT_TRUE(WriteKavtoIni(ini));
    ShowWindow();
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Checks(), (QList<bool>{false, false, true, false, false}));
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(port.ReceivedBytes().empty());
    // Comparing the whole file shows that a start does not rewrite it, not even with the same
    // choice.
    EXPECT_EQ(KavtoIniBytes(), ini);
}

TEST_F(PortSelection, StartReadsTheNumberAsTheSettingsFunctionsDoAndLeavesTheFile)
{
    ScriptedPeer port;
    QByteArray ports = "[Ports]\r\n";
    // COM0 and COM6 get a working path too, so that a start with 0 or 6 stays closed because of
    // the number and not for want of a path.
    for (int n = 0; n <= 6; ++n)
        ports += "COM" + QByteArray::number(n) + "=" + QByteArray::fromStdString(port.devicePath()) + "\r\n";
    // Each value with the port it must open, 0 for none. Leading digits count and blanks are
    // skipped: "3abc" opens COM3 and " 5 " opens COM5, while an empty value, bytes that are no
    // digits and numbers outside 1 to 5 open nothing.
    const std::pair<QByteArray, int> cases[] = {
        {"0", 0}, {"6", 0}, {"-1", 0}, {"", 0}, {"\xff\xfe", 0}, {"3abc", 3}, {" 5 ", 5},
    };
    for (const auto& [value, opened] : cases) {
        SCOPED_TRACE(value.toStdString());
        // The lower-case section and key and the blanks around the key must be accepted as well.
        const QByteArray ini = "[kavto]\r\n com = " + value + "\r\n" + ports;
        ASSERT_TRUE(WriteKavtoIni(ini));
        ShowWindow();
        EXPECT_EQ(ComIsOpen(), opened != 0);
        QList<bool> checks = noneChecked;
        if (opened)
            checks[opened - 1] = true;
        EXPECT_EQ(Checks(), checks);
        EXPECT_EQ(KavtoIniBytes(), ini);
        // Closed here so that the next case's ComIsOpen cannot be answered by this case's port.
        ComClose();
    }
}

TEST_F(PortSelection, StartSurvivesASettingsPathThatIsADirectory)
{
    QDir().mkpath(KavtoIniPath());
    ShowWindow();
    EXPECT_FALSE(ComIsOpen());
    EXPECT_EQ(Checks(), noneChecked);
    // SetUp's QFile::remove does not delete a directory, so one left here would stand in the way
    // of the tests that follow.
    QDir(KavtoIniPath()).removeRecursively();
}

TEST_F(PortSelection, ChoosingAWorkingPortResetsTheDeviceAndRemembersIt)
{
    SimProcess sim;
    ASSERT_TRUE(WriteKavtoIni("; Kavto\r\n[Ports]\r\nCOM2=" + QByteArray::fromStdString(sim.devicePath()) +
                              "\r\n[Other]\r\nx=1\r\n"));
    ShowWindow();
    form->Click("COM21");
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Checks(), (QList<bool>{false, true, false, false, false}));
    EXPECT_EQ(Status(), "Ok");
    // The choice is written into the existing file: the comment, the foreign section and the
    // port's path must survive beside the new COM=2.
    const QByteArray ini = KavtoIniBytes();
    EXPECT_TRUE(ini.contains("COM=2")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("; Kavto"));
    EXPECT_TRUE(ini.contains("x=1"));
    EXPECT_TRUE(ini.contains("COM2=" + QByteArray::fromStdString(sim.devicePath())));
}

TEST_F(PortSelection, ChoosingAMissingPortClosesThePreviousOneAndRemembersZero)
{
    ScriptedPeer port;
    ASSERT_TRUE(WriteKavtoIni("[KAVTO]\r\nCOM=1\r\n[Ports]\r\nCOM1=" + QByteArray::fromStdString(port.devicePath()) +
                              "\r\nCOM2=/nonexistent/kavto\r\n"));
    ShowWindow();
    ASSERT_TRUE(ComIsOpen());
    form->Click("COM21");
    EXPECT_FALSE(ComIsOpen());
    EXPECT_EQ(Checks(), noneChecked);
    EXPECT_EQ(Status(), "COM nicht geöffnet!");
    EXPECT_TRUE(KavtoIniBytes().contains("COM=0"));
    // The path entry "COM1=" does not match "COM=1", so this looks at the remembered choice alone.
    EXPECT_FALSE(KavtoIniBytes().contains("COM=1"));
}

TEST_F(PortSelection, ChoosingAPortWithASilentDeviceKeepsItOpenAndSaysSo)
{
    ScriptedPeer port;
    ASSERT_TRUE(WriteKavtoIni("[Ports]\r\nCOM4=" + QByteArray::fromStdString(port.devicePath()) + "\r\n"));
    ShowWindow();
    form->Click("COM41");
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Checks(), (QList<bool>{false, false, false, true, false}));
    EXPECT_EQ(Status(), "Kein Erfolg bei Reset!");
    EXPECT_TRUE(KavtoIniBytes().contains("COM=4"));
    // Three probes went out after the reset pulse.
    EXPECT_EQ(port.ReceivedBytes(), std::vector<std::uint8_t>(3, cmdPing));
}

TEST_F(PortSelection, ClosingTheWindowClosesThePort)
{
    ScriptedPeer port;
    ASSERT_TRUE(WriteKavtoIni(PortChosenAt(1, port.devicePath())));
    ShowWindow();
    ASSERT_TRUE(ComIsOpen());
    form->Item("Beenden1").trigger();
    EXPECT_FALSE(ComIsOpen());
    EXPECT_FALSE(form->Window().isVisible());
}

TEST_F(PortSelection, AChoiceThatCannotBeSavedSaysSoAndKeepsTheFile)
{
    ScriptedPeer device(AnswerFrom(ready));
    // The remembered COM1 has no path here, so the later check marks the difference: COM3 is in
    // use while the file still says COM=1.
    const QByteArray ini = "[KAVTO]\r\nCOM=1\r\n[Ports]\r\nCOM3=" + QByteArray::fromStdString(device.devicePath()) +
        "\r\n; the class's note\r\n";
    ASSERT_TRUE(WriteKavtoIni(ini));
    ShowWindow();
    {
        // The folder object lives only in this block, around the click that tries to save.
        const ReadOnlyFolder folder(QFileInfo(KavtoIniPath()).path());
        testing::internal::CaptureStderr();
        form->Click("COM31");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kavto: the port choice could not be saved in " + KavtoIniPath().toStdString()),
                  std::string::npos) << said;
    }
    // The port itself is in use all the same.
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(KavtoIniBytes(), ini);
}

// The test keeps a descriptor of its own on each pseudo-terminal's port side.
constexpr int HeldByTheTest = 1;

// The new device answers the reset's ping, which spares the test the probes
// of a silent one (the silent device has its own case).
TEST_F(PortSelection, NewPathForTheHeldPortReopensItThereAndLetsTheOldDeviceGo)
{
    ScriptedPeer replaced;
    ScriptedPeer replacement(AnswerFrom(ready));
    ASSERT_TRUE(WriteKavtoIni(PortChosenAt(3, replaced.devicePath())));
    ShowWindow();
    // Two descriptors: the test's own and the one the window opened. After the change the old path
    // must be back at one and the new path at two.
    ASSERT_EQ(DescriptorsOn(getpid(), replaced.devicePath()), HeldByTheTest + 1);

    SetUpPort(3, replacement.devicePath(), QDialogButtonBox::Ok);

    // One ping, because the first is answered; a silent device would have received three.
    EXPECT_EQ(replacement.ReceivedBytes(), std::vector<std::uint8_t>{cmdPing}) << "the reset went to the new device";
    EXPECT_TRUE(replaced.ReceivedBytes().empty());
    EXPECT_EQ(DescriptorsOn(getpid(), replaced.devicePath()), HeldByTheTest);
    EXPECT_EQ(DescriptorsOn(getpid(), replacement.devicePath()), HeldByTheTest + 1);
    EXPECT_TRUE(ComIsOpen());
    EXPECT_EQ(Checks(), com3Checked);
    EXPECT_EQ(Status(), "Ok");
    EXPECT_EQ(form->Item("COM31").statusTip(), QString::fromStdString(replacement.devicePath()));
    EXPECT_TRUE(KavtoIniBytes().contains("COM=3"));
}

// Four ways through the dialog that must leave the open COM3 alone: its path unchanged, its path
// with blanks that do not count, a path for COM1, and a new path that is cancelled.
TEST_F(PortSelection, TheHeldPortStaysAsItIsWhenItsPathDoesNotChange)
{
    ScriptedPeer held;
    ScriptedPeer other;
    struct Case {
        const char* name;
        int number;
        std::string path;
        QDialogButtonBox::StandardButton button;
    };
    const Case cases[] = {
        {"the same path again", 3, held.devicePath(), QDialogButtonBox::Ok},
        {"the same path with blanks around it", 3, " " + held.devicePath() + " ", QDialogButtonBox::Ok},
        {"another port's path", 1, other.devicePath(), QDialogButtonBox::Ok},
        {"a new path, then Abbrechen", 3, other.devicePath(), QDialogButtonBox::Cancel},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Written anew in each round, since the dialog may have stored another port's path in the
        // round before.
        ASSERT_TRUE(WriteKavtoIni(PortChosenAt(3, held.devicePath())));
        ShowWindow();
        ASSERT_EQ(DescriptorsOn(getpid(), held.devicePath()), HeldByTheTest + 1);

        SetUpPort(each.number, each.path, each.button);

        // The count alone would also be two after closing and reopening the same path; the empty
        // status and the peers' empty input show that no reset took place.
        EXPECT_EQ(DescriptorsOn(getpid(), held.devicePath()), HeldByTheTest + 1);
        EXPECT_EQ(DescriptorsOn(getpid(), other.devicePath()), HeldByTheTest);
        EXPECT_EQ(Checks(), com3Checked);
        EXPECT_EQ(Status(), "") << "no reset";
        // Without this the next round could start with the port still open, and its count of two
        // would prove nothing about the new window.
        ComClose();
    }
    EXPECT_TRUE(held.ReceivedBytes().empty());
    EXPECT_TRUE(other.ReceivedBytes().empty());
}

} // namespace
