// Direct mode: the live poll of the chosen channel and the command buttons.
#include "Kavto.h"

#include "AMAdvLed.h"
#include "ApplicationName.h"
#include "ApplicationTitle.h"
#include "DirectMode.h"
#include "StatusBar.h"
#include "amm.h"

#include <QRadioButton>

// Turns each poll of direct_ into what the direct tab shows, and hands channel choices and button
// presses back to that same object. Polls without a port or with a held one change nothing, an
// offline device zeroes the meter, and a reading updates meter, LED, status bar and window title
// together. A reset goes out only after the user agrees.
void TForm1::Timer1Timer()
{
    const TDirectPoll poll = direct_->Poll();
    switch (poll.Outcome) {
    case TDirectPoll::TOutcome::NoPort:
    case TDirectPoll::TOutcome::Held:
        return;
    case TDirectPoll::TOutcome::Offline:
        // The LED and the title keep the last reading.
        StatusBar1->SetSimpleText(tr("Offline"));
        Anal1->SetValue(0);
        return;
    case TDirectPoll::TOutcome::Reading:
        Anal1->SetValue(poll.Count);
        Led->SetLedOn(poll.InputLow);
        StatusBar1->SetSimpleText(poll.Text);
        SetApplicationTitle(QString::fromUtf8(ApplicationName) + u' ' + poll.Text);
        return;
    }
}

// The button's "Tag" holds its channel code; a button without one would choose 0.
void TForm1::DirectChannelClick(QRadioButton* sender) { direct_->ChooseChannel(sender->property("Tag").toInt()); }

void TForm1::Button1Click() { direct_->Send(cmdBeep); }
void TForm1::Button2Click() { direct_->Send(cmdLedOff); }
void TForm1::Button3Click() { direct_->Send(cmdLedOn); }
void TForm1::Button4Click()
{
    // Asking can already cancel a read-out, even when the reset itself is then refused.
    if (!ConfirmDeviceReset())
        return;
    direct_->Reset();
    ShowStoppedRun();
}
void TForm1::Button5Click() { direct_->Send(cmdOutputOff); }
void TForm1::Button6Click() { direct_->Send(cmdOutputOn); }
void TForm1::Button7Click() { direct_->Send(cmdSleep); }
void TForm1::Button8Click() { direct_->Send(cmdLedBlink); }
