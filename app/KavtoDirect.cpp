// Direct mode: the live poll of the chosen channel and the command buttons.
#include "Kavto.h"

#include "AMAdvLed.h"
#include "ApplicationTitle.h"
#include "Channels.h"
#include "StatusBar.h"
#include "TimerInterval.h"
#include "amm.h"
#include "comphard.h"

#include <QRadioButton>
#include <QTimer>

namespace {

constexpr int OnlinePollMs = 50;
constexpr int OfflinePollMs = 1000;
constexpr int NoiseFactor = 3;

} // namespace

// Each tick makes up to two exchanges, a command byte followed by its one reply byte: first the
// chosen channel, then the input that drives the LED. Each reply must be read before the next
// command goes out, or the answers would be mixed up.
void TForm1::Timer1Timer()
{
    if (!ComIsOpen())
        return;
    ComSendByte(DirectChannel);
    std::int32_t count = ComReadByte();
    if (count == -1) {
        // Polling goes on at the slower rate, so a device that answers again restores the fast one
        // by itself.
        SetTimerInterval(*Timer1, OfflinePollMs);
        StatusBar1->SetSimpleText("Offline");
        Anal1->SetValue(0);
        return;
    }
    SetTimerInterval(*Timer1, OnlinePollMs);
    // Scaled only after the check for -1, which would otherwise become -3 and pass as a reading.
    if (DirectChannel == chNoise)
        count *= NoiseFactor;
    Anal1->SetValue(count);

    ComSendByte(chInput);
    Led->SetLedOn(ComReadByte() == 0);

    const QString text = FormatReading(DirectChannel, count).Text;
    StatusBar1->SetSimpleText(text);
    SetApplicationTitle("Kavto Eins " + text);
}

void TForm1::DirectChannelClick(QRadioButton* sender)
{
    // Tested before the assignment below, while DirectChannel still names the channel being left.
    if (DirectChannel == chNoise)
        DeviceNoiseEnd();
    DirectChannel = sender->property("Tag").toInt();
}

void TForm1::Button1Click() { DeviceBeep(); }
void TForm1::Button2Click() { DeviceLedOff(); }
void TForm1::Button3Click() { DeviceLedOn(); }
void TForm1::Button4Click() { DeviceReset(); }
void TForm1::Button5Click() { DeviceOutputOff(); }
void TForm1::Button6Click() { DeviceOutputOn(); }
void TForm1::Button7Click() { DeviceSleep(); }
void TForm1::Button8Click() { DeviceLedBlink(); }
