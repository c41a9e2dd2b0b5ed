// The record of the stored measurement started last, in the state folder:
// kept once it runs, forgotten once it is read out, given up or broken off,
// and taken up when its port opens again, in this run of the program or a later one.
#include "Kavto.h"

#include "Channels.h"
#include "DemoDevice.h"
#include "JournalFolder.h"
#include "LoggerSchedule.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "StoredRecord.h"
#include "comphard.h"

#include <QLocale>
#include <QPushButton>

// The measurement outlives the program: a later start awaits it and its
// read-out presents it. A simulated device does not outlive it.
void TForm1::KeepStoredRecord()
{
    const int port = stored_->Port();
    const std::optional<TStoredStart> start = stored_->KnownStart();
    if (port == 0 || !start || (demo_ && port == demo_->Port()))
        return;
    const TStoredRecord record{port, QString::fromStdString(ComHeldDevice()), *start};
    QString whyNot;
    if (!WriteStoredRecord(JournalFolder(), record, &whyNot))
        StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement,
                               tr("Die Messung lässt sich nach einem Neustart nicht mehr zuordnen: %1").arg(whyNot));
}

// The record of the held port's device, once its measurement is read out,
// given up or broken off; another device's record at that port stays.
void TForm1::ForgetStoredRecord(int port)
{
    const std::optional<TStoredRecord> record = port ? LoadStoredRecord(JournalFolder(), port) : std::nullopt;
    if (record && record->Device == QString::fromStdString(ComHeldDevice()))
        RemoveStoredRecord(JournalFolder(), port);
}

// The port just opened may hold a measurement that an earlier run of the
// program started there: awaited while its time runs, else announced for a
// read-out. Before any reset of the device, which then breaks it off as any.
bool TForm1::TakeUpStoredRecord()
{
    const int port = HeldPort();
    if (port == 0 || stored_->Running() || stored_->Starting() || (demo_ && port == demo_->Port()))
        return false;
    const std::optional<TStoredRecord> record = LoadStoredRecord(JournalFolder(), port);
    if (!record || record->Device != QString::fromStdString(ComHeldDevice()))
        return false;
    if (stored_->Resume(record->Start, port)) {
        Button9->setEnabled(false);
        ShowStoredProgress();
        return true;
    }
    const TStoredStart& start = record->Start;
    const QString duration =
        LoggerDurationText(LoggerSchedule[static_cast<std::size_t>(*LoggerDurationIndex(start.Interval.DurationMs()))])
            .trimmed();
    StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement,
                           tr("Im Kavto an COM%1 liegt eine Messung vom %2 (%3, %4): „Auslesen“")
                               .arg(port)
                               .arg(QLocale::c().toString(start.Started.toLocalTime(), tr("dd.MM., hh:mm")),
                                    ChannelName(start.Channel), duration));
    return false;
}
