// The recorder tab: one reading per timer tick, time-stamped, kept and drawn
// as the curve grows, in counts or in the channel's unit.
#include "Kavto.h"

#include "Channels.h"
#include "Diagramm.h"
#include "DirectMode.h"
#include "Recorder.h"
#include "ReadingsTable.h"
#include "RunsOnChart.h"
#include "SamplePoint.h"
#include "TabRuns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The Y axis that shows a channel in its unit; a caption written as a symbol
// reads the same in every language.
struct TUnitsAxis {
    TDiaType Typ;
    double Ymin;
    double Ymax;
    double Ydiv;
    const char* CaptionY;
};

TUnitsAxis UnitsAxis(TChannel channel)
{
    switch (channel) {
    case chVoltage: return {XLinYLin, 0, 4.5, 0.5, QT_TRANSLATE_NOOP("TForm1", "Volt")};
    case chLight: return {XLinYLog, 1, 50000, 25, QT_TRANSLATE_NOOP("TForm1", "Lux")};
    case chTemperature: return {XLinYLin, -10, 100, 10, "°C"};
    case chResistance: return {XLinYLin, 0, 2500, 250, "k"};
    case chNoise: return {XLinYLin, 0, 250, 25, ""};
    case chBattery: return {XLinYLin, 0, 10, 1, QT_TRANSLATE_NOOP("TForm1", "Volt")};
    default: return {XLinYLin, 0, 1, 1, "1/0"};
    }
}

const TUnitsAxis CountsAxis{XLinYLin, 0, 250, 25, " "};

} // namespace

void TForm1::PlotRecorderSegment(const TSample& from, const TSample& to, bool units)
{
    const TChannel channel = recorder_->Measurement().Channel;
    const QPointF a = SamplePoint(from, channel, units);
    const QPointF b = SamplePoint(to, channel, units);
    ytdiagram->PlotLine(a.x(), a.y(), b.x(), b.y());
}

void TForm1::ShowRecorderState()
{
    const bool running = recorder_->Running();
    timeyt->setEnabled(!running);
    ytchannel->setEnabled(!running);
    ytstart->setText(RecorderCaption(running));
}

QString TForm1::RecorderCaption(bool running) { return running ? tr("&Stop") : tr("&Start"); }

void TForm1::ytstartClick()
{
    if (recorder_->Running()) {
        recorder_->Stop();
        EndLiveRecording();
        ShowRecorderState();
        return;
    }
    if (ConfirmRoomForRun(*recorderRuns_))
        StartRecording(TRecorderStart::Anew);
}

void TForm1::StartRecording(TRecorderStart how)
{
    if (!ConfirmDeviceReset()) {
        EndLiveRecording();
        return;
    }
    const int row = timeyt->currentIndex();
    const bool goOn = how == TRecorderStart::GoOn && recorderRuns_->Live() && recorder_->MayGoOn(row);
    if (!goOn)
        EndLiveRecording();
    // The recording starts whatever the reset says.
    recorder_->Start(row, [this](const std::string& reset) { ShowResetOutcome(reset); },
                     goOn ? TRecorderStart::GoOn : TRecorderStart::Anew);
    if (!goOn) {
        recorderRuns_->BeginLive(recorder_->Measurement(), QDateTime::currentDateTime());
        ShowRecorderRuns();
    }
    ShowStoppedRun();
    UpdateFileItems();
    ShowRecorderState();
}

void TForm1::EndLiveRecording()
{
    const std::optional<int> live = recorderRuns_->Live();
    if (!live)
        return;
    const bool wasShown = RecordingShown();
    recorderRuns_->EndLive(recorder_->Measurement());
    // A recording without readings is no run: the newest left shows. Else
    // its run holds the readings now.
    if (!recorderRuns_->List().Find(*live))
        ShowRecorderRuns();
    else if (wasShown)
        ytdiagramTable->ShowMoreReadings(ShownRecording());
    UpdateFileItems();
}

void TForm1::yttimerTimer()
{
    const bool units = CheckBox2->isChecked();
    const TRecorderTick tick = recorder_->Tick();
    if (tick.Outcome == TRecorderTick::TOutcome::Held)
        return;
    if (tick.Outcome == TRecorderTick::TOutcome::NoReply) {
        // A device that stops answering gets a reset and a recording anew;
        // what it recorded so far stays a run of its own.
        StartRecording(TRecorderStart::Anew);
        return;
    }
    recorderRuns_->JournalLive(recorder_->Measurement());
    if (RecordingShown()) {
        if (tick.Segment)
            PlotRecorderSegment(tick.Segment->From, tick.Segment->To, units);
        else if (tick.BeganPart)
            // The axis takes in the new part, with its mark.
            ShowRecorderDuration();
        ytdiagramTable->ShowMoreReadings(ShownRecording());
    }
    UpdateFileItems();
    if (tick.Outcome == TRecorderTick::TOutcome::Over) {
        ShowRecorderState();
        if (ytdauer->isChecked())
            StartRecording(TRecorderStart::GoOn);
        else
            EndLiveRecording();
    }
}

void TForm1::timeytChange() { ShowRecorderDuration(); }

void TForm1::ShowRecorderDuration()
{
    const TRecorderRow row = RecorderRow(timeyt->currentIndex());
    // A zoom belongs to the ranges it was taken in.
    ytdiagram->SetZoom(std::nullopt);
    const double seconds = RecorderAxisSeconds();
    ytdiagram->SetXmax(seconds);
    // A row's own grid while the axis is the row's.
    ytdiagram->SetXdiv(seconds == row.XmaxSeconds() ? row.Xdiv : 0);
    std::vector<double> marks;
    for (const std::uint32_t restartMs : ShownRecording().RestartsMs)
        marks.push_back(restartMs / 1000.0);
    ytdiagram->SetMarks(std::move(marks));
}

// The list's duration, or the longest run drawn where that is longer, as a
// recording that went on past its restarts is.
double TForm1::RecorderAxisSeconds() const
{
    double seconds = RecorderRow(timeyt->currentIndex()).XmaxSeconds();
    for (const TRunList::TDrawn& run : recorderRuns_->List().Drawn())
        seconds = std::max(seconds, std::ceil(RecordingOf(*run.Run).DurationMs / 1000.0));
    return seconds;
}

void TForm1::ytchannelChange()
{
    recorder_->ChooseChannel(ChannelAt(ytchannel->currentIndex()), direct_->Channel());
    CheckBox2Click();
}

void TForm1::CheckBox2Click() { ShowRecorderAxis(); }

void TForm1::ShowRecorderAxis()
{
    const TUnitsAxis axis =
        CheckBox2->isChecked() ? UnitsAxis(AxisChannel(ShownRecording(), recorder_->Channel())) : CountsAxis;
    ytdiagram->SetZoom(std::nullopt);
    ytdiagram->SetTyp(axis.Typ);
    ytdiagram->SetYmin(axis.Ymin);
    ytdiagram->SetYmax(axis.Ymax);
    ytdiagram->SetYdiv(axis.Ydiv);
    ytdiagram->SetCaptionY(tr(axis.CaptionY));
    ytdiagram->Invalidate();
}

void TForm1::ytdiagramPainted()
{
    const bool units = CheckBox2->isChecked();
    DrawRuns(*ytdiagram, RecorderCurveColour, recorderRuns_->List().Drawn(),
             [this](const TRun& run) -> const TMeasurement& { return RecordingOf(run); }, recorder_->Measurement(),
             [this, units](const TMeasurement& recording) {
                 ytdiagram->PlotPolyline(SamplePoints(recording.Samples, recording.Channel, units));
             });
    // Its label follows the unit shown.
    ShowRecorderCursor(recorderCursor_);
}
