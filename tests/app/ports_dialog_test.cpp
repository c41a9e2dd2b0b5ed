/*
 * Checks the port set-up dialog in two ways: alone, on a settings file and a fixed list of found
 * devices, and in a window that writes what the dialog took. The fixture writes KAVTO.INI before
 * it builds the dialog, whose Chosen() tells the changed ports without touching the file.
 * SetUpInWindow goes the whole way from the menu click, after which the settings functions show
 * what was stored. A modal dialog holds up its caller, so the steps on it are queued with
 * WhenPortsDialogShows before the click.
 */
#include "ComPorts.h"
#include "FailingWrites.h"
#include "FolderRenames.h"
#include "WindowDriver.h"
#include "KavtoIni.h"
#include "PortsDialog.h"
#include "SettingsPaths.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

// No port is remembered: a window started on these opens none.
const QByteArray Settings = "; Kavto Eins\r\n[KAVTO]\r\nCOM=0\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n[Other]\r\nx=1\r\n";
// Handed to the dialog in place of a search, so the tests on the dialog alone do not depend on
// what is plugged in. The second device has no description.
const QList<TSerialDevice> Found = {{"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0", "FTDI FT232R USB UART"},
                                    {"/dev/ttyACM0", ""}};

// Clicks the real button, so the dialog's own checks run as they would for a user.
void PressIn(TPortsDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox*>()->button(which)->click();
}

// Runs the step on the port set-up dialog once it shows and waits for the
// user; a dialog that never shows fails the test and closes what is open.
void WhenPortsDialogShows(std::function<void(TPortsDialog&)> step, int triesLeft = 500)
{
    // The timer fires inside the dialog's own event loop, while the click that opened it is still
    // waiting. Until then it looks again every 10 ms, 501 times with the default, which makes
    // about five seconds.
    QTimer::singleShot(10, [step = std::move(step), triesLeft]() mutable {
        if (auto* dialog = qobject_cast<TPortsDialog*>(QApplication::activeModalWidget())) {
            step(*dialog);
        } else if (triesLeft > 0) {
            // The step is handed on to the next try with one try fewer, so the count reaches 0 and
            // the waiting ends.
            WhenPortsDialogShows(std::move(step), triesLeft - 1);
        } else {
            // A modal widget of another kind may be what is in the way. Closing it lets the
            // waiting click return, so the test fails instead of hanging.
            ADD_FAILURE() << "no port set-up dialog showed";
            if (QWidget* open = QApplication::activeModalWidget())
                open->close();
        }
    });
}

class PortsDialog : public testing::Test {
protected:
    void SetUp() override { Open(Settings); }
    // A new dialog on the given settings.
    void Open(const QByteArray& settings)
    {
        // The settings have to be on disk before the dialog is built on them. emplace destroys a
        // dialog from an earlier call first, so one test can go through several settings.
        ASSERT_TRUE(WriteKavtoIni(settings));
        shown.emplace(Found);
    }
    void Press(QDialogButtonBox::StandardButton which) { PressIn(dialog(), which); }

    // "Anschlüsse einrichten ..." in a window started on the settings file as
    // it is: the dialog filled in, then the button pressed, which closes it.
    static void SetUpInWindow(const std::function<void(TPortsDialog&)>& fill,
                              QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok)
    {
        TWindowDriver form;
        form.Show();
        // Queued before the click below, which does not return until the dialog has closed. That
        // is also why the step may hold fill by reference.
        WhenPortsDialogShows([&fill, button](TPortsDialog& dialog) {
            fill(dialog);
            PressIn(dialog, button);
            // Still visible after the button means that the input was refused. The message goes
            // into the failure, and reject() closes the dialog so that the click can return.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << dialog.Message()->text().toStdString();
                dialog.reject();
            }
        });
        form.Click("Einrichten1");
    }

    // Optional because the settings are written before the dialog exists, and because Open
    // replaces it in the middle of a test.
    std::optional<TPortsDialog> shown;
    TPortsDialog& dialog() { return *shown; }
};

TEST_F(PortsDialog, OffersTheFoundDevicesInFieldsNamedByTheirPort)
{
    for (int number = 1; number <= TPortsDialog::Ports; ++number) {
        QComboBox* field = dialog().PathField(number);
        EXPECT_TRUE(field->isEditable());
        EXPECT_EQ(field->accessibleName(), QString("COM%1").arg(number));
        ASSERT_EQ(field->count(), 2);
        EXPECT_EQ(field->itemText(0), Found[0].Path);
        EXPECT_EQ(field->itemData(0, Qt::ToolTipRole).toString(), "FTDI FT232R USB UART");
    }
    // Collects over all labels which ports have one. A label counts when its buddy is the port's
    // field and its text is, for port 1, "COM&1": the digit is then the shortcut that leads to the
    // field.
    bool labelled[TPortsDialog::Ports] = {};
    for (const QLabel* label : dialog().findChildren<QLabel*>()) {
        for (int number = 1; number <= TPortsDialog::Ports; ++number)
            labelled[number - 1] |= label->buddy() == dialog().PathField(number) && label->text() == QString("COM&%1").arg(number);
    }
    for (bool each : labelled)
        EXPECT_TRUE(each);
    EXPECT_EQ(dialog().PathField(1)->currentText(), "/dev/ttyUSB0");
    // COM2 is not in the settings, so its field stays empty instead of showing the default path as
    // if it had been typed.
    EXPECT_EQ(dialog().PathField(2)->currentText(), "");
}

TEST_F(PortsDialog, OkTakesTheChangedPortsAndWritesNothingItself)
{
    dialog().PathField(1)->setEditText("");
    dialog().PathField(2)->setEditText("/dev/ttyACM0");
    dialog().PathField(3)->setEditText("/dev/ttyUSB1");
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    // An emptied field counts as a change and is reported as an empty path, while ports left alone
    // do not appear in the map.
    EXPECT_EQ(dialog().Chosen(), (QMap<int, QString>{{1, ""}, {2, "/dev/ttyACM0"}, {3, "/dev/ttyUSB1"}}));
    EXPECT_EQ(KavtoIniBytes(), Settings) << "the window writes what the dialog took";
}

TEST_F(PortsDialog, OkInTheWindowWritesTheChangedPortsAtOnceAndKeepsEveryOtherLine)
{
    // Counts the renames in the settings folder from here on. Writing the three ports one at a
    // time would replace the file three times, and a failure in between would leave some stored
    // and some not.
    const FolderRenames renames(QFileInfo(KavtoIniPath()).path());
    SetUpInWindow([](TPortsDialog& dialog) {
        dialog.PathField(1)->setEditText("");
        dialog.PathField(2)->setEditText("/dev/ttyACM0");
        dialog.PathField(3)->setEditText("/dev/ttyUSB1");
    });
    EXPECT_EQ(renames.Count(), 1) << "one replacement of KAVTO.INI for all three";

    // An empty setting stays empty, and the path falls back to the default, whose number is one
    // less than the port's: COM1 gives /dev/ttyS0 and COM4 gives /dev/ttyS3.
    EXPECT_EQ(ComPortSetting(1), "");
    EXPECT_EQ(ComPortPath(1), "/dev/ttyS0");
    EXPECT_EQ(ComPortSetting(2), "/dev/ttyACM0");
    EXPECT_EQ(ComPortSetting(3), "/dev/ttyUSB1");
    EXPECT_EQ(ComPortPath(4), "/dev/ttyS3");
    const QByteArray ini = KavtoIniBytes();
    for (const char* kept : {"; Kavto Eins\r\n[KAVTO]\r\nCOM=0\r\n[Ports]\r\n", "[Other]\r\nx=1\r\n"})
        EXPECT_TRUE(ini.contains(kept)) << ini.toStdString();
    EXPECT_FALSE(ini.contains("COM4")) << "unchanged ports are not written";
}

TEST_F(PortsDialog, BlanksAroundATypedPathAreDroppedAndThoseInsideKept)
{
    // Spaces and tabs go from both ends, but the blanks within "usb-Kavto Eins Adapter" belong to
    // the path. Blanks alone leave an empty path, which means the default.
    const std::pair<QString, QString> typedAndStored[] = {
        {" /dev/kavto-unplugged", "/dev/kavto-unplugged"},
        {"/dev/kavto-unplugged ", "/dev/kavto-unplugged"},
        {"\t /dev/kavto-unplugged  ", "/dev/kavto-unplugged"},
        {" /dev/serial/by-id/usb-Kavto Eins Adapter-if00 ", "/dev/serial/by-id/usb-Kavto Eins Adapter-if00"},
        {"   ", ""},
    };
    for (const auto& [typed, stored] : typedAndStored) {
        // The window at the end of each round writes the file, so the next round needs the
        // settings and the dialog anew.
        Open(Settings);
        SCOPED_TRACE(typed.toStdString());
        dialog().PathField(1)->setEditText(typed);
        // Judged without the blanks: neither refused nor taken for another file.
        EXPECT_EQ(dialog().PathState(1)->text(),
                  stored.isEmpty() ? "Standard, " + DescribeSerialPath("/dev/ttyS0", Found) : "nicht vorhanden");
        Press(QDialogButtonBox::Ok);
        EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
        EXPECT_EQ(dialog().Chosen(), (QMap<int, QString>{{1, stored}}));
        // The same text once more through the window, since the dialog alone would not show what
        // ends up in the file.
        SetUpInWindow([&typed](TPortsDialog& inWindow) { inWindow.PathField(1)->setEditText(typed); });
        EXPECT_EQ(ComPortSetting(1), stored);
        // With the line breaks on both sides the whole line is compared, so a leftover blank or
        // quotation mark would fail.
        EXPECT_TRUE(KavtoIniBytes().contains("\r\nCOM1=" + stored.toUtf8() + "\r\n")) << KavtoIniBytes().toStdString();
    }
}

TEST_F(PortsDialog, OkTakesTheBlanksOffASettingStoredWithThemAndJudgesNoUntouchedSetting)
{
    // The quotes keep the blanks when the file is read. COM4 without its blank is "ttyUSB0", which
    // is refused when typed; as nobody touched the field, OK takes it all the same.
    Open("[Ports]\r\nCOM2=\"/dev/ttyUSB1 \"\r\nCOM4=' ttyUSB0'\r\n");
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
    EXPECT_EQ(dialog().Chosen(), (QMap<int, QString>{{2, "/dev/ttyUSB1"}, {4, "ttyUSB0"}}));
    SetUpInWindow([](TPortsDialog&) {});
    // Without blanks at the ends the values need no quotes, so both lines are written without
    // them.
    EXPECT_EQ(KavtoIniBytes(), "[Ports]\r\nCOM2=/dev/ttyUSB1\r\nCOM4=ttyUSB0\r\n");
}

TEST_F(PortsDialog, OkWithoutAChangeNeedsNoWrite)
{
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
    EXPECT_TRUE(dialog().Chosen().isEmpty());
    {
        // Turns an unneeded write into a failure: the dialog would stay open, and SetUpInWindow
        // reports that.
        const ReadOnlyFolder folder(QFileInfo(KavtoIniPath()).path());
        // A write that fails would keep the dialog open.
        SetUpInWindow([](TPortsDialog&) {});
    }
    EXPECT_EQ(KavtoIniBytes(), Settings);
}

TEST_F(PortsDialog, AWriteThatFailsChangesNoPortAndTheDialogShowsAgainAndSaysSo)
{
    using TFailing = std::function<std::shared_ptr<void>()>;
    const QString folder = QFileInfo(KavtoIniPath()).path();
    // The two kinds of failure have unrelated types. A shared_ptr<void> can hold either and still
    // runs the right destructor, so resetting it ends the failure.
    const std::pair<const char*, TFailing> failures[] = {
        {"read-only folder", [folder] { return std::make_shared<ReadOnlyFolder>(folder); }},
        {"full disk", [] { return std::make_shared<FullDisk>(); }},
    };
    for (const auto& [name, startFailing] : failures) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteKavtoIni(Settings));
        TWindowDriver form;
        form.Show();
        std::shared_ptr<void> failing;
        QByteArray settingsMeanwhile;
        QString message;
        QStringList fields;
        // This step runs during the click further down. It fills the fields, makes writing fail
        // and presses OK, then queues a second step for the dialog that shows again.
        WhenPortsDialogShows([&](TPortsDialog& dialog) {
            dialog.PathField(1)->setEditText("/dev/ttyACM0");
            dialog.PathField(2)->setEditText("/dev/ttyUSB1");
            // Starts this late so that the window itself comes up with a folder and disk that can
            // be written.
            failing = startFailing();
            PressIn(dialog, QDialogButtonBox::Ok);
            WhenPortsDialogShows([&](TPortsDialog& again) {
                // Ends the failure before the second OK. The settings are read ahead of that OK,
                // so they show what the failed write left behind.
                failing.reset();
                settingsMeanwhile = KavtoIniBytes();
                message = again.Message()->text();
                fields = QStringList{again.PathField(1)->currentText(), again.PathField(2)->currentText()};
                // Once the file can be written again, the same "OK" stores both.
                PressIn(again, QDialogButtonBox::Ok);
            });
        });
        // Returns after both steps have run, so the values they noted can be checked here.
        form.Click("Einrichten1");
        EXPECT_EQ(settingsMeanwhile, Settings);
        EXPECT_EQ(message, "KAVTO.INI konnte nicht geschrieben werden.");
        EXPECT_EQ(fields, (QStringList{"/dev/ttyACM0", "/dev/ttyUSB1"})) << "what was typed is still there";
        // No dialog is left over: the second OK closed it for good.
        EXPECT_EQ(form.ShownDialog<TPortsDialog>(QString()), nullptr);
        EXPECT_EQ(ComPortSetting(1), "/dev/ttyACM0");
        EXPECT_EQ(ComPortSetting(2), "/dev/ttyUSB1");
        // The menu has to follow the new setting in the running window, not just after the next
        // start.
        EXPECT_EQ(form.PortItem(2).statusTip(), "/dev/ttyUSB1");
    }
}

TEST_F(PortsDialog, ScreenReadersKnowEachFieldByItsPortAndReadThePathAsItsValue)
{
    // An empty field, a path from the list and a path that is not in it: the name must stay the
    // port's in all three cases, whatever the field holds.
    for (const QString& path : {QString(), Found[0].Path, QString("/dev/kavto-unplugged")}) {
        for (int number = 1; number <= TPortsDialog::Ports; ++number) {
            QComboBox* field = dialog().PathField(number);
            field->setEditText(path);
            QAccessibleInterface* fieldInterface = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(fieldInterface, nullptr);
            // An editable combo box has two children, the list at index 0 and the line edit at
            // index 1.
            ASSERT_EQ(fieldInterface->childCount(), 2);
            EXPECT_EQ(fieldInterface->child(1), QAccessible::queryAccessibleInterface(field->lineEdit()));
            EXPECT_EQ(fieldInterface->indexOfChild(fieldInterface->child(0)), 0);
            // A screen reader may land on the field or on the line edit within it, so both have to
            // give the port as the name and the path as the value.
            for (QAccessibleInterface* announced : {fieldInterface, fieldInterface->child(1)}) {
                SCOPED_TRACE(announced->object()->metaObject()->className() + (" holding " + path.toStdString()));
                const bool isField = announced->object() == field;
                EXPECT_EQ(announced->role(), isField ? QAccessible::ComboBox : QAccessible::EditableText);
                EXPECT_EQ(announced->text(QAccessible::Name), QString("COM%1").arg(number));
                EXPECT_EQ(announced->text(QAccessible::Value), path);
            }
        }
    }
}

TEST_F(PortsDialog, CancelWritesNothing)
{
    dialog().PathField(1)->setEditText("/dev/ttyUSB7");
    Press(QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
    // The same through the window, where pressing OK would have written the file.
    SetUpInWindow([](TPortsDialog& dialog) { dialog.PathField(1)->setEditText("/dev/ttyUSB7"); },
                  QDialogButtonBox::Cancel);
    EXPECT_EQ(KavtoIniBytes(), Settings);
}

TEST_F(PortsDialog, RefusesWhatCannotBeAPortWithAMessageAndWritesNothing)
{
    const QTemporaryDir scratch;
    const QString regularFile = scratch.filePath("notes.txt");
    // Opening the temporary QFile creates an empty file, which is closed again at once. It is
    // there so that a path that exists but is no device can be tried.
    QFile(regularFile).open(QIODevice::WriteOnly);
    // In turn: a relative path, one that is still relative once its blank is dropped, one of 4097
    // characters, one with a line break that would split the line in the settings file, a folder
    // and a regular file.
    const QString refused[] = {"ttyUSB0", " ../dev/ttyUSB0", "/" + QString(4096, u'a'), "/dev/tty\nUSB0",
                               scratch.path(), regularFile};
    for (const QString& path : refused) {
        dialog().PathField(4)->setEditText(path);
        Press(QDialogButtonBox::Ok);
        // A refusal leaves the dialog open, so the next path is typed into the same one and the
        // result must not have become Accepted on the way.
        EXPECT_NE(dialog().result(), QDialog::Accepted) << path.left(40).toStdString();
        EXPECT_TRUE(dialog().Message()->text().startsWith("COM4: ")) << dialog().Message()->text().toStdString();
        EXPECT_FALSE(dialog().PathState(4)->text().isEmpty());
        // A refused OK must not leave a half-made choice that the window could go on to write.
        EXPECT_TRUE(dialog().Chosen().isEmpty());
    }
}

TEST_F(PortsDialog, ShowsWhatEachPathIs)
{
    dialog().PathField(2)->setEditText("/dev/kavto-unplugged");
    EXPECT_EQ(dialog().PathState(2)->text(), "nicht vorhanden");
    dialog().PathField(2)->setEditText("/dev/null");
    // /dev/null exists and is a device, so it is told apart both from a missing path and from a
    // folder, which is no device at all.
    EXPECT_EQ(dialog().PathState(2)->text(), "Gerät, nicht als serieller Anschluss erkannt");
    dialog().PathField(2)->setEditText(QDir::tempPath());
    EXPECT_EQ(dialog().PathState(2)->text(), "kein serielles Gerät");
    dialog().PathField(2)->setEditText("");
    EXPECT_TRUE(dialog().PathState(2)->text().startsWith("Standard, ")) << dialog().PathState(2)->text().toStdString();
}

TEST_F(PortsDialog, AMissingDeviceMayBeSetUpBeforeItIsPluggedIn)
{
    // The path need not exist: a missing device is told as a state beside the field, not refused
    // like the paths in the test above.
    dialog().PathField(5)->setEditText("/dev/serial/by-id/usb-not-yet-plugged-in");
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(dialog().Chosen(), (QMap<int, QString>{{5, "/dev/serial/by-id/usb-not-yet-plugged-in"}}));
}

// COM2, remembered from the last run, did not open at the start: its item says why.
TEST_F(PortsDialog, PortItemsTellTheirPathAsStatusTip)
{
    // COM=2 makes the window try that port while starting, so the refusal is there without a
    // choice from the menu.
    Open("[KAVTO]\nCOM=2\n[Ports]\nCOM1=/dev/ttyUSB0\nCOM2=/nonexistent/ttyUSB1\n");
    TWindowDriver form;
    form.Show();
    // One entry per port, with COM1 at index 0. COM1 was not tried and shows its path as set, COM2
    // shows the reason, and the ports without a setting show their defaults.
    const QString tips[] = {"/dev/ttyUSB0", "Kein Gerät unter /nonexistent/ttyUSB1. Ist der Adapter eingesteckt?",
                            "/dev/ttyS2", "/dev/ttyS3", "/dev/ttyS4"};
    for (int port = 1; port <= ComPortCount; ++port)
        EXPECT_EQ(form.PortItem(port).statusTip(), tips[port - 1]);
}

} // namespace
