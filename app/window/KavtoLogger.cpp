// The logger tab: a stored measurement programmed into the device, the wait
// for its end, the read-out of its 61 readings and their curve.
#include "Kavto.h"

#include "Channels.h"
#include "Diagram.h"
#include "LoggerSchedule.h"
#include "MessageBeep.h"
#include "Recorder.h"
#include "RunsOnChart.h"
#include "TabRuns.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "StoredProgress.h"
#include "comphard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Cells in a row without a reply before the read-out says that nothing answers.
constexpr int SilentCellsBeforeNotice = 3;

} // namespace

void TForm1::ComboBox1Change()
{
    stored_->ChooseDuration(ComboBox1->currentIndex());
    ShowLoggerDuration();
}

void TForm1::ShowLoggerDuration()
{
    const TLoggerInterval interval = LoggerIntervalCount(ComboBox1->currentIndex());
    Label4->setText(LoggerSummary(interval));
    // A zoom belongs to the range it was taken in.
    Diagram1->SetZoom(std::nullopt);
    // Counts of unknown times stand by their number: the intervals since the first.
    const TLoggerRange range = ShownStoredMeasurement().Foreign ? TLoggerRange{LoggerIntervals, tr("Intervalle")}
                                                                  : LoggerRange(LoggerAxisSeconds());
    if (Diagram1->CaptionX() != range.Unit) {
        // A caption shows at the next paint, which a range that stays needs asked for.
        Diagram1->SetCaptionX(range.Unit);
        Diagram1->Invalidate();
    }
    Diagram1->SetXmax(range.Xmax);
}

void TForm1::Button9Click()
{
    if (recorder_->Running()) {
        StatusBar1->SetSimpleText(tr("Zeitschreiber noch aktiv!"));
        MessageBeep();
        return;
    }
    StatusBar1->ClearNotice(TNoticeTopic::StoredMeasurement);
    Button9->setEnabled(false);
    stored_->Start(
        ComboBox1->currentIndex(), ChannelAt(ComboBox2->currentIndex()), HeldPort(),
        [this](const std::string& reset) { StoredMeasurementStarted(reset); },
        [this] { Button9->setEnabled(!stored_->ReadingOut()); });
}

void TForm1::StoredMeasurementStarted(const std::string& reset)
{
    if (reset != ResetOkText) {
        ShowResetOutcome(reset);
        Button9->setEnabled(!stored_->ReadingOut());
        return;
    }
    StatusBar1->SetSimpleText(tr("Messung läuft ..."));
    ShowStoredProgress();
    KeepStoredRecord();
}

void TForm1::Timer2Timer()
{
    const TStoredWatch watch = stored_->WatchForEnd();
    ShowStoredProgress();
    switch (watch) {
    case TStoredWatch::Waiting:
        return;
    case TStoredWatch::Reset:
        // The device's run is over without its end: its cells past the
        // readings taken hold an earlier run, which no read-out may pass off.
        Button9->setEnabled(!stored_->ReadingOut());
        ForgetStoredRecord(stored_->KnownPort());
        StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement,
                               tr("Messung durch Reset abgebrochen: %1 von %2 Messpunkten")
                                   .arg(stored_->TakenBeforeReset().value_or(0))
                                   .arg(LoggerReadings));
        return;
    case TStoredWatch::Ended:
        StatusBar1->SetSimpleText(tr("Messung beendet."));
        Button9->setEnabled(!stored_->ReadingOut());
        // A read-out by hand already under way fetches the readings.
        if (CheckBox1->isChecked() && !stored_->ReadingOut())
            Button10Click();
        MessageBeep();
        return;
    }
}

// "Auslesen", and while the read-out runs "Abbrechen": one cell a step, the
// window answering between them.
void TForm1::Button10Click()
{
    if (stored_->ReadingOut()) {
        stored_->CancelReadOut();
        ShowReadOut();
        return;
    }
    if (!ConfirmRoomForRun(*loggerRuns_))
        return;
    StatusBar1->ClearNotice(TNoticeTopic::StoredMeasurement);
    Button9->setEnabled(false);
    Button10->setText(tr("&Abbrechen"));
    Button10->setToolTip(tr("Bricht das Auslesen ab; die übrigen Messpunkte fehlen dann"));
    stored_->StartReadOut(HeldPort());
    ShowReadOutProgress();
}

void TForm1::ReadOutStep()
{
    stored_->ReadNextCell();
    if (!stored_->ReadingOut()) {
        ShowReadOut();
        return;
    }
    // The device may come back: the read-out goes on unless it is cancelled.
    if (stored_->SilentCellsInARow() == SilentCellsBeforeNotice)
        StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement, tr("Keine Antwort vom Kavto"));
    else if (stored_->SilentCellsInARow() == 0)
        StatusBar1->ClearNotice(TNoticeTopic::StoredMeasurement);
    ShowReadOutProgress();
}

void TForm1::ShowReadOutProgress()
{
    StatusBar1->SetSimpleText(tr("Auslesen: %1 von %2").arg(stored_->CellsRead()).arg(LoggerReadings));
}

void TForm1::ShowReadOut()
{
    Button10->setText(tr("&Auslesen"));
    Button10->setToolTip(tr("Messdaten aus dem Kavto übertragen"));
    Button9->setEnabled(!stored_->Starting());
    StatusBar1->ClearNotice(TNoticeTopic::ReadOut);
    ShowStoredProgress();
    // What was read is a run of its own, journaled at once.
    loggerRuns_->AddMeasured(stored_->Measurement());
    ShowRuns(*loggerRuns_);
    StatusBar1->SetSimpleText(tr("Messung ausgelesen."));
    ShowReadOutFinding();
    // Read out whole after its end, the measurement needs its record no more;
    // a read-out cancelled may be done again after a new start too.
    if (stored_->ReadOutWhole() && !stored_->Running())
        ForgetStoredRecord(stored_->KnownPort());
}

// What cells 0 to 2 said, where it is not what this program started.
void TForm1::ShowReadOutFinding()
{
    const auto& cells = stored_->HeadCells();
    QString finding;
    switch (stored_->Finding()) {
    case TStoredFinding::KnownStart:
        return;
    case TStoredFinding::OtherStart:
        finding = tr("Die Messung im Kavto stammt nicht vom letzten Start hier: Start unbekannt");
        break;
    case TStoredFinding::SilentCellsKnownStart:
        finding = tr("Zellen 0 bis 2 ohne Antwort: Kanal und Dauer wie beim Start");
        break;
    case TStoredFinding::Foreign: {
        const bool silent = std::ranges::any_of(cells, [](std::int32_t cell) { return cell < 0; });
        const QString why = silent ? tr("Zellen 0 bis 2 ohne Antwort")
            : !ChannelIndex(cells[ChannelCell])
            ? tr("Zelle 0 = %1").arg(cells[ChannelCell])
            : tr("Zellen 1 und 2 = %1 und %2").arg(cells[IntervalHighCell]).arg(cells[IntervalLowCell]);
        finding = tr("Im Kavto liegt keine Messung dieses Programms: %1").arg(why);
        break;
    }
    }
    StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement, finding);
}

bool TForm1::RefuseIncompleteStoredMeasurement()
{
    return stored_->ReadingOut() && PageControl1->currentWidget() == TabSheet3 && RefuseWhileReadingOut();
}

// In the notice field: the status bar's text counts the cells meanwhile.
bool TForm1::RefuseWhileReadingOut()
{
    StatusBar1->ShowNotice(TNoticeTopic::ReadOut, tr("Die Messung wird noch ausgelesen."));
    MessageBeep();
    return true;
}

bool TForm1::ConfirmBreakingOffReadOut()
{
    if (!stored_->ReadingOut())
        return true;
    if (QMessageBox::question(this, windowTitle(), tr("Das Auslesen läuft noch. Abbrechen und fortfahren?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    stored_->CancelReadOut();
    ShowReadOut();
    return true;
}

void TForm1::ShowStoredProgress()
{
    const std::optional<TStoredProgress> progress = stored_->Progress();
    if (!progress) {
        StatusBar1->HideProgress();
        return;
    }
    // Past its duration the run is the device's to end: it is expected, not late.
    StatusBar1->ShowProgress(progress->Permille(), progress->Overdue()
                                                       ? tr("Ende erwartet")
                                                       : tr("noch %1").arg(ClockText(progress->SecondsLeft())));
}

bool TForm1::ConfirmDeviceReset()
{
    if (!ConfirmBreakingOffReadOut())
        return false;
    if (!AwaitingStoredMeasurement())
        return true;
    return QMessageBox::question(this, windowTitle(),
                                 tr("Im Kavto läuft eine Messung. Ein Reset bricht sie ab. Trotzdem fortfahren?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool TForm1::ConfirmLeavingDevice()
{
    if (!ConfirmBreakingOffReadOut())
        return false;
    if (!AwaitingStoredMeasurement())
        return true;
    const QString port = QStringLiteral("COM%1").arg(stored_->Port());
    if (QMessageBox::question(this, windowTitle(),
                              tr("Im Kavto an %1 läuft eine Messung. Das Warten darauf aufgeben? "
                                 "Sie bleibt im Gerät und lässt sich später an %1 auslesen.")
                                  .arg(port),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    stored_->GiveUpWaiting();
    ForgetStoredRecord(stored_->KnownPort());
    ShowStoredProgress();
    Button9->setEnabled(true);
    StatusBar1->ShowNotice(TNoticeTopic::StoredMeasurement, tr("Warten auf die Messung aufgegeben"));
    return true;
}

bool TForm1::ConfirmPortChoice(int port)
{
    return port == stored_->Port() ? ConfirmDeviceReset() : ConfirmLeavingDevice();
}

void TForm1::ShowStoppedRun()
{
    if (stored_->Running() && ComEndWatch() == TEndWatch::Reset)
        Timer2Timer();
}

// An end that already came is no longer a run to break off.
bool TForm1::AwaitingStoredMeasurement() const
{
    return stored_->Running() && ComEndWatch() == TEndWatch::Awaiting;
}

// The time axis belongs to the readings on it: once there are some, to the
// longest run's own duration; before, to the list's.
double TForm1::LoggerAxisSeconds() const
{
    double longest = 0;
    for (const TRunList::TDrawn& run : loggerRuns_->List().Drawn())
        longest = std::max(longest, run.Run->Measurement.DurationMs / 1000.0);
    return longest > 0 ? longest : LoggerIntervalCount(ComboBox1->currentIndex()).DurationSeconds();
}

void TForm1::Diagram1Painted()
{
    DrawRuns(*Diagram1, LoggerCurveColour, loggerRuns_->List().Drawn(),
             [](const TRun& run) -> const TMeasurement& { return run.Measurement; }, stored_->Measurement(),
             [this](const TMeasurement& measurement) {
                 const std::vector<TSample>& samples = measurement.Samples;
                 // The curve ends at the last reading taken.
                 const std::size_t drawn =
                     std::min(samples.size(), measurement.StoppedAfter.value_or(samples.size()));
                 const double step = LoggerReadingStep(measurement);
                 double x = 0;
                 for (std::size_t k = 1; k < drawn; ++k) {
                     Diagram1->PlotLine(x, samples[k - 1].Count, x + step, samples[k].Count);
                     x += step;
                 }
             });
    // Where it stands follows the chart's range.
    ShowLoggerCursor(loggerCursor_);
}
