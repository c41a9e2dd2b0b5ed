// The recorder tab: one reading per timer tick, time-stamped, kept and drawn
// as the curve grows, in counts or in the channel's unit.
#include "Kavto.h"

#include "Channels.h"
#include "Diagramm.h"
#include "DirectMode.h"
#include "Recorder.h"
#include "SamplePoint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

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
        ShowRecorderState();
        return;
    }
    StartRecording();
}

void TForm1::StartRecording()
{
    if (!ConfirmDeviceReset())
        return;
    ShowRecorderCursor(std::nullopt);
    // The recording starts whatever the reset says.
    recorder_->Start(timeyt->currentIndex(), [this](const std::string& reset) { ShowResetOutcome(reset); });
    ShowStoppedRun();
    UpdateFileItems();
    // The chart, cleared, shows the new recording's channel.
    CheckBox2Click();
    ShowRecorderState();
}

void TForm1::yttimerTimer()
{
    const bool units = CheckBox2->isChecked();
    const TRecorderTick tick = recorder_->Tick();
    if (tick.Outcome == TRecorderTick::TOutcome::Held)
        return;
    if (tick.Outcome == TRecorderTick::TOutcome::NoReply) {
        // A device that stops answering gets a reset and a recording anew.
        StartRecording();
        return;
    }
    if (tick.Segment)
        PlotRecorderSegment(tick.Segment->From, tick.Segment->To, units);
    UpdateFileItems();
    if (tick.Outcome == TRecorderTick::TOutcome::Over) {
        ShowRecorderState();
        if (ytdauer->isChecked())
            StartRecording();
    }
}

void TForm1::timeytChange() { ShowRecorderDuration(); }

void TForm1::ShowRecorderDuration()
{
    const TRecorderRow row = RecorderRow(timeyt->currentIndex());
    // A zoom belongs to the ranges it was taken in.
    ytdiagram->SetZoom(std::nullopt);
    ytdiagram->SetXmax(row.XmaxSeconds());
    ytdiagram->SetXdiv(row.Xdiv);
}

void TForm1::ytchannelChange()
{
    recorder_->ChooseChannel(ChannelAt(ytchannel->currentIndex()), direct_->Channel());
    CheckBox2Click();
}

void TForm1::CheckBox2Click() { ShowRecorderAxis(); }

void TForm1::ShowRecorderAxis()
{
    const TUnitsAxis axis = CheckBox2->isChecked() ? UnitsAxis(recorder_->AxisChannel()) : CountsAxis;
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
    const TMeasurement& recording = recorder_->Measurement();
    std::vector<QPointF> points;
    points.reserve(recording.Samples.size());
    for (const TSample& sample : recording.Samples)
        points.push_back(SamplePoint(sample, recording.Channel, units));
    ytdiagram->PlotPolyline(points);
    // Its label follows the unit shown.
    ShowRecorderCursor(recorderCursor_);
}
