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
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>

namespace {

const QByteArray Settings = "; Kavto Eins\r\n[KAVTO]\r\nCOM=2\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n[Other]\r\nx=1\r\n";
const QList<TSerialDevice> Found = {{"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0", "FTDI FT232R USB UART"},
                                    {"/dev/ttyACM0", ""}};

class PortsDialog : public testing::Test {
protected:
    void SetUp() override { Open(Settings); }
    // A new dialog on the given settings.
    void Open(const QByteArray& settings)
    {
        ASSERT_TRUE(WriteKavtoIni(settings));
        shown.emplace(Found);
    }
    void Press(QDialogButtonBox::StandardButton which)
    {
        dialog().findChild<QDialogButtonBox*>()->button(which)->click();
    }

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
    bool labelled[TPortsDialog::Ports] = {};
    for (const QLabel* label : dialog().findChildren<QLabel*>()) {
        for (int number = 1; number <= TPortsDialog::Ports; ++number)
            labelled[number - 1] |= label->buddy() == dialog().PathField(number) && label->text() == QString("COM&%1").arg(number);
    }
    for (bool each : labelled)
        EXPECT_TRUE(each);
    EXPECT_EQ(dialog().PathField(1)->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(dialog().PathField(2)->currentText(), "");
}

TEST_F(PortsDialog, OkWritesTheChangedPortsAtOnceAndKeepsEveryOtherLine)
{
    dialog().PathField(1)->setEditText("");
    dialog().PathField(2)->setEditText("/dev/ttyACM0");
    dialog().PathField(3)->setEditText("/dev/ttyUSB1");
    const FolderRenames renames(QFileInfo(KavtoIniPath()).path());
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(renames.Count(), 1) << "one replacement of KAVTO.INI for all three";

    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(ComPortSetting(1), "");
    EXPECT_EQ(ComPortPath(1), "/dev/ttyS0");
    EXPECT_EQ(ComPortSetting(2), "/dev/ttyACM0");
    EXPECT_EQ(ComPortSetting(3), "/dev/ttyUSB1");
    EXPECT_EQ(ComPortPath(4), "/dev/ttyS3");
    const QByteArray ini = KavtoIniBytes();
    for (const char* kept : {"; Kavto Eins\r\n[KAVTO]\r\nCOM=2\r\n[Ports]\r\n", "[Other]\r\nx=1\r\n"})
        EXPECT_TRUE(ini.contains(kept)) << ini.toStdString();
    EXPECT_FALSE(ini.contains("COM4")) << "unchanged ports are not written";
}

TEST_F(PortsDialog, BlanksAroundATypedPathAreDroppedAndThoseInsideKept)
{
    const std::pair<QString, QString> typedAndStored[] = {
        {" /dev/kavto-unplugged", "/dev/kavto-unplugged"},
        {"/dev/kavto-unplugged ", "/dev/kavto-unplugged"},
        {"\t /dev/kavto-unplugged  ", "/dev/kavto-unplugged"},
        {" /dev/serial/by-id/usb-Kavto Eins Adapter-if00 ", "/dev/serial/by-id/usb-Kavto Eins Adapter-if00"},
        {"   ", ""},
    };
    for (const auto& [typed, stored] : typedAndStored) {
        Open(Settings);
        SCOPED_TRACE(typed.toStdString());
        dialog().PathField(1)->setEditText(typed);
        // Judged without the blanks: neither refused nor taken for another file.
        EXPECT_EQ(dialog().PathState(1)->text(),
                  stored.isEmpty() ? "Standard, " + DescribeSerialPath("/dev/ttyS0", Found) : "nicht vorhanden");
        Press(QDialogButtonBox::Ok);
        EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
        EXPECT_EQ(ComPortSetting(1), stored);
        EXPECT_TRUE(KavtoIniBytes().contains("\r\nCOM1=" + stored.toUtf8() + "\r\n")) << KavtoIniBytes().toStdString();
    }
}

TEST_F(PortsDialog, OkTakesTheBlanksOffASettingStoredWithThemAndJudgesNoUntouchedSetting)
{
    Open("[Ports]\r\nCOM2=\"/dev/ttyUSB1 \"\r\nCOM4=' ttyUSB0'\r\n");
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
    EXPECT_EQ(KavtoIniBytes(), "[Ports]\r\nCOM2=/dev/ttyUSB1\r\nCOM4=ttyUSB0\r\n");
}

TEST_F(PortsDialog, OkWithoutAChangeNeedsNoWrite)
{
    {
        const ReadOnlyFolder folder(QFileInfo(KavtoIniPath()).path());
        Press(QDialogButtonBox::Ok);
    }
    EXPECT_EQ(dialog().result(), QDialog::Accepted) << dialog().Message()->text().toStdString();
    EXPECT_EQ(KavtoIniBytes(), Settings);
}

TEST_F(PortsDialog, AWriteThatFailsChangesNoPortSaysSoAndKeepsTheDialogOpen)
{
    using WhileFailing = std::function<void(const std::function<void()>&)>;
    const QString folder = QFileInfo(KavtoIniPath()).path();
    const std::pair<const char*, WhileFailing> failures[] = {
        {"read-only folder", [folder](const auto& write) { const ReadOnlyFolder failing(folder); write(); }},
        {"full disk", [](const auto& write) { const FullDisk failing; write(); }},
    };
    for (const auto& [name, whileFailing] : failures) {
        Open(Settings);
        SCOPED_TRACE(name);
        dialog().show();
        dialog().PathField(1)->setEditText("/dev/ttyACM0");
        dialog().PathField(2)->setEditText("/dev/ttyUSB1");
        whileFailing([this] { Press(QDialogButtonBox::Ok); });
        EXPECT_EQ(KavtoIniBytes(), Settings);
        EXPECT_EQ(dialog().Message()->text(), "KAVTO.INI konnte nicht geschrieben werden.");
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_NE(dialog().result(), QDialog::Accepted);

        // Once the file can be written again, the same "OK" stores both.
        Press(QDialogButtonBox::Ok);
        EXPECT_EQ(dialog().result(), QDialog::Accepted);
        EXPECT_EQ(ComPortSetting(1), "/dev/ttyACM0");
        EXPECT_EQ(ComPortSetting(2), "/dev/ttyUSB1");
    }
}

TEST_F(PortsDialog, ScreenReadersKnowEachFieldByItsPortAndReadThePathAsItsValue)
{
    for (const QString& path : {QString(), Found[0].Path, QString("/dev/kavto-unplugged")}) {
        for (int number = 1; number <= TPortsDialog::Ports; ++number) {
            QComboBox* field = dialog().PathField(number);
            field->setEditText(path);
            QAccessibleInterface* fieldInterface = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(fieldInterface, nullptr);
            ASSERT_EQ(fieldInterface->childCount(), 2);
            EXPECT_EQ(fieldInterface->child(1), QAccessible::queryAccessibleInterface(field->lineEdit()));
            EXPECT_EQ(fieldInterface->indexOfChild(fieldInterface->child(0)), 0);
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
    EXPECT_EQ(KavtoIniBytes(), Settings);
}

TEST_F(PortsDialog, RefusesWhatCannotBeAPortWithAMessageAndWritesNothing)
{
    const QTemporaryDir scratch;
    const QString regularFile = scratch.filePath("notes.txt");
    QFile(regularFile).open(QIODevice::WriteOnly);
    const QString refused[] = {"ttyUSB0", " ../dev/ttyUSB0", "/" + QString(4096, u'a'), "/dev/tty\nUSB0",
                               scratch.path(), regularFile};
    for (const QString& path : refused) {
        dialog().PathField(4)->setEditText(path);
        Press(QDialogButtonBox::Ok);
        EXPECT_NE(dialog().result(), QDialog::Accepted) << path.left(40).toStdString();
        EXPECT_TRUE(dialog().Message()->text().startsWith("COM4: ")) << dialog().Message()->text().toStdString();
        EXPECT_FALSE(dialog().PathState(4)->text().isEmpty());
        EXPECT_EQ(KavtoIniBytes(), Settings);
    }
}

TEST_F(PortsDialog, ShowsWhatEachPathIs)
{
    dialog().PathField(2)->setEditText("/dev/kavto-unplugged");
    EXPECT_EQ(dialog().PathState(2)->text(), "nicht vorhanden");
    dialog().PathField(2)->setEditText("/dev/null");
    EXPECT_EQ(dialog().PathState(2)->text(), "Gerät, nicht als serieller Anschluss erkannt");
    dialog().PathField(2)->setEditText(QDir::tempPath());
    EXPECT_EQ(dialog().PathState(2)->text(), "kein serielles Gerät");
    dialog().PathField(2)->setEditText("");
    EXPECT_TRUE(dialog().PathState(2)->text().startsWith("Standard, ")) << dialog().PathState(2)->text().toStdString();
}

TEST_F(PortsDialog, AMissingDeviceMayBeSetUpBeforeItIsPluggedIn)
{
    dialog().PathField(5)->setEditText("/dev/serial/by-id/usb-not-yet-plugged-in");
    Press(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(ComPortSetting(5), "/dev/serial/by-id/usb-not-yet-plugged-in");
}

// COM2, remembered from the last run, did not open at the start: its item says why.
TEST_F(PortsDialog, PortItemsTellTheirPathAsStatusTip)
{
    Open("[KAVTO]\nCOM=2\n[Ports]\nCOM1=/dev/ttyUSB0\nCOM2=/nonexistent/ttyUSB1\n");
    TWindowDriver form;
    form.Show();
    const QString tips[] = {"/dev/ttyUSB0", "Kein Gerät unter /nonexistent/ttyUSB1. Ist der Adapter eingesteckt?",
                            "/dev/ttyS2", "/dev/ttyS3", "/dev/ttyS4"};
    for (int port = 1; port <= ComPortCount; ++port)
        EXPECT_EQ(form.PortItem(port).statusTip(), tips[port - 1]);
}

} // namespace
