// What the window tells the user when the port's device goes away, comes
// back, or is replaced by another one at the same name.
#include "Kavto.h"

#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "comphard.h"

void TForm1::PortNotice(const TPortNotice& notice)
{
    const QString port = QStringLiteral("COM%1").arg(notice.Port);
    switch (notice.Change) {
    case TPortChange::Lost:
        StatusBar1->ShowNotice(TNoticeTopic::PortChange, tr("%1 getrennt").arg(port));
        break;
    case TPortChange::OtherDevice:
        StatusBar1->ShowNotice(TNoticeTopic::PortChange, tr("An %1 steckt ein anderes Gerät").arg(port));
        break;
    case TPortChange::OtherSocket:
        StatusBar1->ShowNotice(TNoticeTopic::PortChange,
                               tr("An %1 steckt ein anderes Gerät (anderer USB-Anschluss?)").arg(port));
        break;
    case TPortChange::Returned:
        StatusBar1->ShowNotice(TNoticeTopic::PortChange, tr("%1 wieder verbunden").arg(port), returnNoticeLifetime_);
        // The device measures on without the port and may have sent its end
        // byte while nobody could hear it; then only a read-out fetches it.
        if (stored_->Running())
            StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement,
                                   tr("Falls die Messung inzwischen endete: „Auslesen“"));
        break;
    }
}

void TForm1::ListenToPort()
{
    ComPortLine().SetListener([this](const TPortNotice& notice) { PortNotice(notice); });
}
