// The demo: a simulated device behind one port item, for this run only.
#include "Kavto.h"

#include "DemoDevice.h"
#include "StatusBar.h"
#include "comphard.h"

#include <QAction>

void TForm1::UseDemoDevice(TDemoDevice& demo)
{
    demo_ = &demo;
    DemoItem()->setText(tr("COM&%1 (simuliertes Gerät)").arg(demo.Port()));
    connect(&demo, &TDemoDevice::Ended, this, &TForm1::DemoDeviceEnded);
}

QAction* TForm1::DemoItem() const { return PortItems()[static_cast<std::size_t>(demo_->Port() - 1)]; }

bool TForm1::OpenDemoPort()
{
    const bool opened = OpenPortOf(DemoItem());
    if (!opened)
        StatusBar1->SetSimpleText(tr("COM nicht geöffnet!"));
    return opened;
}

// As a remembered port at the start: opened without a word to the device.
void TForm1::StartOnDemoDevice()
{
    if (OpenDemoPort())
        StatusBar1->SetSimpleText(tr("Simuliertes Gerät an COM%1").arg(demo_->Port()));
}

void TForm1::PortItemClick(QAction* item)
{
    if (!ConfirmPortChoice(item->property("Tag").toInt())) {
        // The menu ticked or unticked the item as it was chosen; nothing was.
        item->setChecked(!item->isChecked());
        return;
    }
    if (demo_ && item == DemoItem())
        DemoItemClick();
    else
        COM11Click(item);
    ShowStoppedRun();
}

// Not remembered: the next start opens the user's own port, not what the
// demo's number means without the demo.
void TForm1::DemoItemClick()
{
    if (OpenDemoPort())
        ResetOpenedDevice();
}

void TForm1::DemoDeviceEnded()
{
    QAction* item = DemoItem();
    // The name of its terminal may soon be another program's terminal, which
    // the link must neither look for nor open.
    if (item->isChecked())
        ComClose();
    item->setChecked(false);
    item->setEnabled(false);
    StatusBar1->SetSimpleText(tr("Simuliertes Gerät beendet"));
}
