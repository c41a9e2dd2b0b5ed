// Why a port did not open, told where the user looks: in the port menu's
// status tip after a choice, and beside the field of the port set-up.
#include "WindowDriver.h"
#include "KavtoIni.h"
#include "PortRefusals.h"
#include "PseudoTerminal.h"
#include "ScriptedLine.h"
#include "ScriptedPeer.h"
#include "SerialPort.h"
#include "StatusBar.h"
#include "TerminalSession.h"
#include "comphard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <ostream>

namespace {

// One refusal with the path it concerns and the full text expected for it, line breaks included.
struct TextCase {
    const char* name;
    TPortRefusal refusal;
    QString path;
    QString text;
};

// GoogleTest finds this by its name and the argument's type, and so prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class PortRefusalTexts : public testing::TestWithParam<TextCase> {};

// Compares the text as a whole, so a changed word, quotation mark or line break fails the case.
TEST_P(PortRefusalTexts, SayWhatToDo)
{
    EXPECT_EQ(PortRefusalText(GetParam().refusal, GetParam().path), GetParam().text);
}

// The lambda at the end makes the case names part of the test names, so they have to be unique and
// may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PortRefusalTexts,
    testing::Values(
        // The group to join is the device's own; "dialout" when it cannot be told.
        TextCase{"NoPermissionNamesTheDevicesGroup", TPortRefusal::NoPermission, "/dev/null",
                 "Keine Berechtigung für /dev/null.\nEinmal im Terminal „sudo usermod -aG root $USER“ eingeben,\n"
                 "dann ab- und wieder anmelden (manche Desktops: neu starten)."},
        TextCase{"NoPermissionOfAnUnknownDevice", TPortRefusal::NoPermission, "/dev/ttyUSB7",
                 "Keine Berechtigung für /dev/ttyUSB7.\nEinmal im Terminal „sudo usermod -aG dialout $USER“ eingeben,\n"
                 "dann ab- und wieder anmelden (manche Desktops: neu starten)."},
        TextCase{"Busy", TPortRefusal::Busy, "/dev/ttyUSB0", "/dev/ttyUSB0 wird von einem anderen Programm benutzt."},
        TextCase{"NoSuchDevice", TPortRefusal::NoSuchDevice, "/dev/ttyUSB0",
                 "Kein Gerät unter /dev/ttyUSB0. Ist der Adapter eingesteckt?"},
        TextCase{"NotASerialDevice", TPortRefusal::NotASerialDevice, "/home/kavto.csv",
                 "/home/kavto.csv ist kein serielles Gerät."},
        TextCase{"SomebodysTerminal", TPortRefusal::SomebodysTerminal, "/dev/pts/3",
                 "/dev/pts/3 ist das Terminal eines laufenden Programms, kein Gerät."},
        TextCase{"NotConfigured", TPortRefusal::NotConfigured, "/dev/ttyS0",
                 "/dev/ttyS0 nimmt die Einstellungen 9600 Baud, 8 Datenbits, 2 Stoppbits nicht an."},
        TextCase{"Other", TPortRefusal::Other, "/dev/ttyS0", "/dev/ttyS0 lässt sich nicht öffnen."}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands at COM1's path when the user chooses it from the menu.
struct CauseCase {
    // A cause is set up by place, which returns the path to write for COM1. That path is known
    // only at run time, so the expected tip is kept as the text before it and the text after it.
    const char* name;
    std::function<std::string(const QTemporaryDir&)> place;
    const char* tipBeforePath;
    const char* tipAfterPath;
    // The reason in one line, in the notice field.
    const char* notice;
};

void PrintTo(const CauseCase& c, std::ostream* out) { *out << c.name; }

class PortChoiceRefused : public testing::TestWithParam<CauseCase> {};

// Kept in being for the whole test by the cases that need them.
std::unique_ptr<PseudoTerminal> heldTerminal;
// Holds the port open as another program would. It lies outside the test because place sets it up
// and returns before the window tries the port.
std::unique_ptr<SerialPort> otherProgram;
std::unique_ptr<TerminalSession> shell;

// Puts the cause in place, names its path in KAVTO.INI and then starts the window, in that order,
// so that choosing COM1 meets the cause. The scratch folder lives until the test ends.
TEST_P(PortChoiceRefused, TheStatusBarSaysSoAndThePortsItemWhy)
{
    const QTemporaryDir scratch;
    const std::string path = GetParam().place(scratch);
    ASSERT_TRUE(WriteKavtoIni("[Ports]\nCOM1=" + QByteArray::fromStdString(path) + "\n"));

    TWindowDriver form;
    form.Show();
    form.ChoosePort(1);
    EXPECT_EQ(form.Status(), "COM nicht geöffnet!");
    // COM11 is the menu item of COM1, and COM21 that of COM2. For a missing device the tip reads
    // "Kein Gerät unter ", then the path, then ". Ist der Adapter eingesteckt?".
    EXPECT_EQ(form.Item("COM11").statusTip(),
              QString::fromUtf8(GetParam().tipBeforePath) + QString::fromStdString(path) +
                  QString::fromUtf8(GetParam().tipAfterPath));
    EXPECT_EQ(form.Item("COM11").toolTip(), form.Item("COM11").statusTip()) << "a reason of one line";
    // COM2 is not in the settings written above, so its item shows the default path.
    EXPECT_EQ(form.Item("COM21").statusTip(), "/dev/ttyS1") << "the other items keep their paths";
    EXPECT_EQ(form.Item("COM21").toolTip(), "COM2") << "no reason, so the menu shows no tooltip";
    EXPECT_EQ(form.Notice(), QString::fromUtf8(GetParam().notice)) << "in sight without pointing";

    // What uses the terminal goes first and the terminal last. Most cases leave some of these
    // empty, and resetting an empty pointer does nothing.
    otherProgram.reset();
    shell.reset();
    heldTerminal.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PortChoiceRefused,
    testing::Values(
        CauseCase{"NoSuchDevice", [](const QTemporaryDir& d) { return d.filePath("ttyUSB0").toStdString(); },
                  "Kein Gerät unter ", ". Ist der Adapter eingesteckt?", "COM1: kein Gerät gefunden"},
        CauseCase{"RegularFile",
                  [](const QTemporaryDir& d) {
                      // Opening for writing creates the file, which stays empty; the QFile closes
                      // it on leaving the lambda. The window then finds a path that exists but is
                      // no device.
                      const QString path = d.filePath("readings.csv");
                      QFile file(path);
                      file.open(QIODevice::WriteOnly);
                      return path.toStdString();
                  },
                  "", " ist kein serielles Gerät.", "COM1: kein serielles Gerät"},
        CauseCase{"BusyWithAnotherProgram",
                  [](const QTemporaryDir&) {
                      // The pseudo terminal gives a path that can be opened like a port. It is
                      // opened here first, so the window comes second and finds it taken.
                      heldTerminal = std::make_unique<PseudoTerminal>();
                      otherProgram = std::make_unique<SerialPort>();
                      std::string whyNot;
                      otherProgram->Open(heldTerminal->devicePath(), whyNot);
                      return heldTerminal->devicePath();
                  },
                  "", " wird von einem anderen Programm benutzt.", "COM1: von einem anderen Programm benutzt"},
        CauseCase{"SomebodysTerminal",
                  [](const QTemporaryDir&) {
                      heldTerminal = std::make_unique<PseudoTerminal>();
                      // The same kind of terminal, but now a session runs on it instead of a port
                      // being open, which calls for a different reason.
                      shell = std::make_unique<TerminalSession>(heldTerminal->devicePath());
                      return heldTerminal->devicePath();
                  },
                  "", " ist das Terminal eines laufenden Programms, kein Gerät.",
                  "COM1: Terminal eines anderen Programms"}),
    [](const auto& info) { return std::string(info.param.name); });

// The device answers the reset's ping, so that the choice costs no probes of a silent one.
TEST(PortChoiceAccepted, LeavesThePathAsTheItemsTip)
{
    const std::map<std::uint8_t, std::uint8_t> ready{{cmdPing, ReadyReply}};
    ScriptedPeer device(AnswerFrom(ready));
    // COM1 leads nowhere and COM2 to the scripted device, so one window sees a refusal and then a
    // port that opens.
    ASSERT_TRUE(WriteKavtoIni("[Ports]\nCOM1=/nonexistent/ttyUSB0\nCOM2=" +
                              QByteArray::fromStdString(device.devicePath()) + "\n"));

    TWindowDriver form;
    form.Show();
    form.ChoosePort(1);
    // Makes sure that the refusal was told in the first place; otherwise the empty notice after
    // the second choice would prove nothing.
    ASSERT_NE(form.Item("COM11").statusTip(), "/nonexistent/ttyUSB0");
    ASSERT_EQ(form.Notice(), "COM1: kein Gerät gefunden");
    form.ChoosePort(2);
    EXPECT_EQ(form.Notice(), "") << "the next port choice takes the reason away";
    EXPECT_EQ(form.Item("COM21").statusTip(), QString::fromStdString(device.devicePath()));
    EXPECT_EQ(form.Item("COM11").statusTip(), "Kein Gerät unter /nonexistent/ttyUSB0. Ist der Adapter eingesteckt?")
        << "a refusal stays told until that port is tried again";
    // The second choice left a port open. It is closed while the scripted device at its other end
    // still exists, and no later test starts with it.
    ComClose();
}

} // namespace
