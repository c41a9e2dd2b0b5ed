// The port menu and the port remembered in the settings file.
#include "Kavto.h"

#include "ComPorts.h"
#include "LineTurns.h"
#include "PortRefusals.h"
#include "PortsDialog.h"
#include "ProfileFile.h"
#include "SettingsPaths.h"
#include "StatusBar.h"
#include "comphard.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cstdio>

namespace {

const QString SettingsSection = QStringLiteral("KAVTO");
const QString PortKey = QStringLiteral("COM");
constexpr int FirstPort = 1;
constexpr int LastPort = 5;

// Why the item's port did not open the last time, for its status tip.
constexpr const char* RefusalProperty = "Refusal";

// The device path a port item opens.
QString PathOf(const QAction* item) { return ComPortPath(item->property("Tag").toInt()); }

// The choice for the next start; a settings file that cannot take it is
// left as it was, and the user learns why on the terminal.
void RememberPort(int port)
{
    QString whyNot;
    if (!WritePrivateProfileString(SettingsSection, PortKey, QString::number(port), KavtoIniPath(), &whyNot))
        std::fprintf(stderr, "kavto: the port choice could not be saved in %s: %s\n",
                     qPrintable(KavtoIniPath()), qPrintable(whyNot));
}

} // namespace

void TForm1::UncheckPortItems()
{
    for (QAction* item : PortItems())
        item->setChecked(false);
}

void TForm1::ShowPortPaths()
{
    for (QAction* item : PortItems()) {
        const QString refusal = item->property(RefusalProperty).toString();
        // The status bar has room for one line; the tooltip shows the advice whole.
        item->setStatusTip(refusal.isEmpty() ? PathOf(item) : QString(refusal).replace(u'\n', u' '));
        item->setToolTip(refusal);
    }
}

int TForm1::HeldPort() const
{
    const auto items = PortItems();
    const auto held = std::ranges::find_if(items, &QAction::isChecked);
    return held != items.end() ? (*held)->property("Tag").toInt() : 0;
}

void TForm1::NotePortOutcome(QAction* item)
{
    const auto refusal = ComPortLine().LastRefusal();
    item->setProperty(RefusalProperty, refusal ? PortRefusalText(*refusal, PathOf(item)) : QString());
    ShowPortPaths();
    // The reason stays in sight, in one line, until the next port choice.
    if (refusal)
        StatusBar1->ShowNotice(TNoticeTopic::PortChoice,
                               PortRefusalNotice(*refusal, item->property("Tag").toInt()));
    else
        StatusBar1->ClearNotice(TNoticeTopic::PortChoice);
}

bool TForm1::OpenPortOf(QAction* item)
{
    // What the line's sequence still had to say was for the device left.
    line_->Abandon();
    UncheckPortItems();
    const bool opened = ComOpen(ComModeString(item->property("Tag").toInt())) > 0;
    item->setChecked(opened);
    NotePortOutcome(item);
    return opened;
}

void TForm1::ReadPortFromSettings()
{
    UncheckPortItems();
    const int port = GetPrivateProfileInt(SettingsSection, PortKey, 0, KavtoIniPath());
    if (port < FirstPort || port > LastPort)
        return;
    OpenPortOf(PortItems()[static_cast<std::size_t>(port - 1)]);
}

void TForm1::Einrichten1Click()
{
    const auto items = PortItems();
    const auto held = std::ranges::find_if(items, &QAction::isChecked);
    TPortsDialog dialog(FoundSerialDevices(), this);
    while (dialog.exec() == QDialog::Accepted) {
        const QMap<int, QString>& chosen = dialog.Chosen();
        // The held port must not go on talking to a device the user replaced.
        // Asked before anything is written: after "Nein" the settings file and
        // the ports stay as they were.
        const bool heldMoves =
            held != items.end() && ComPortPathWith((*held)->property("Tag").toInt(), chosen) != PathOf(*held);
        if (heldMoves && !ConfirmLeavingDevice())
            return;
        if (!SetComPortSettings(chosen)) {
            // Shown again as the user left it, with the reason.
            dialog.ShowNotWritten();
            continue;
        }
        ShowPortPaths();
        if (heldMoves)
            COM11Click(*held);
        return;
    }
}

void TForm1::ResetOpenedDevice()
{
    line_->RunReset([this](const std::string& reset) { ShowResetOutcome(reset); });
}

void TForm1::COM11Click(QAction* sender)
{
    if (OpenPortOf(sender)) {
        // Remembered before the handshake, so a port that opens is kept even when the device is silent.
        RememberPort(sender->property("Tag").toInt());
        // The device just opened may be taking a measurement of an earlier
        // run of the program: the reset that greets it asks first.
        if (!TakeUpStoredRecord() || ConfirmDeviceReset())
            ResetOpenedDevice();
    } else {
        RememberPort(0);
        StatusBar1->SetSimpleText(tr("COM nicht geöffnet!"));
    }
}
