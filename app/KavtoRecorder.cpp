// The recorder tab: one reading per timer tick, time-stamped, kept and drawn
// as the curve grows, in counts or in the channel's unit.
#include "Kavto.h"

#include "Channels.h"
#include "Diagramm.h"
#include "RecorderSchedule.h"
#include "StatusBar.h"
#include "TimerInterval.h"
#include "comphard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const QString StartCaption = QStringLiteral("&Start");
const QString StopCaption = QStringLiteral("&Stop");
constexpr std::int32_t NoiseFactor = 3;
constexpr std::int32_t NoiseCap = 255;
// The input's two states, high enough apart to see on a counts axis.
constexpr std::int32_t InputLowReading = 249;
constexpr std::int32_t InputHighReading = 1;

// The Y axis that shows a channel in its unit.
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
    case chVoltage: return {XLinYLin, 0, 4.5, 0.5, "Volt"};
    case chLight: return {XLinYLog, 1, 50000, 25, "Lux"};
    case chTemperature: return {XLinYLin, -10, 100, 10, "°C"};
    case chResistance: return {XLinYLin, 0, 2500, 250, "k"};
    case chNoise: return {XLinYLin, 0, 250, 25, ""};
    case chBattery: return {XLinYLin, 0, 10, 1, "Volt"};
    default: return {XLinYLin, 0, 1, 1, "1/0"};
    }
}

const TUnitsAxis CountsAxis{XLinYLin, 0, 250, 25, " "};

std::int32_t AdjustedReading(TChannel channel, std::int32_t reading)
{
    if (channel == chNoise)
        return std::min(reading * NoiseFactor, NoiseCap);
    if (channel == chInput)
        return reading == 0 ? InputLowReading : InputHighReading;
    return reading;
}

} // namespace

QPointF TForm1::RecorderPoint(const TRecorderSample& sample, bool units) const
{
    const double value = units ? ReadingValue(RecordedChannel, sample.Reading) : sample.Reading;
    return {sample.TimeMs / 1000.0, value};
}

void TForm1::StopRecorder()
{
    yttimer->stop();
    timeyt->setEnabled(true);
    ytchannel->setEnabled(true);
    ytstart->setText(StartCaption);
}

void TForm1::ytstartClick()
{
    const TRecorderRow row = RecorderRow(timeyt->currentIndex());
    if (ytstart->text() != StartCaption) {
        StopRecorder();
        return;
    }
    // The recording starts whatever the reset says.
    StatusBar1->SetSimpleText(QString::fromStdString(DeviceReset()));
    RecorderCount = 0;
    RecorderCapacity = row.Capacity;
    RecorderDuration = row.DurationMs;
    RecorderInterval = row.IntervalMs();
    if (std::exchange(RecordedChannel, RecorderChannel) != RecorderChannel)
        CheckBox2Click(); // the axis turns to the new recording's channel

    ytdiagram->Invalidate();
    SetTimerInterval(*yttimer, RecorderInterval);
    timeyt->setEnabled(false);
    ytchannel->setEnabled(false);
    if (!yttimer->isActive())
        yttimer->start();
    ytstart->setText(StopCaption);
}

void TForm1::yttimerTimer()
{
    const bool units = CheckBox2->isChecked();
    ComSendByte(RecorderChannel);
    const std::int32_t reply = ComReadByte();
    if (reply < 0) {
        // A device that stops answering gets a reset and a recording anew.
        ytstart->setText(StartCaption);
        ytstartClick();
        return;
    }
    const TRecorderSample sample{static_cast<std::uint8_t>(AdjustedReading(RecorderChannel, reply)),
                                 RecorderCount == 0 ? RecorderClock.Reset() : RecorderClock.Read()};

    if (RecorderCount > 0) {
        const QPointF from = RecorderPoint(RecorderSamples[static_cast<std::size_t>(RecorderCount - 1)], units);
        const QPointF to = RecorderPoint(sample, units);
        ytdiagram->PlotLine(from.x(), from.y(), to.x(), to.y());
    }
    if (RecorderCount < RecorderCapacity && RecorderClock.Read() < static_cast<std::uint32_t>(RecorderDuration)) {
        RecorderSamples[static_cast<std::size_t>(RecorderCount++)] = sample;
        return;
    }
    // Over: this reading stays drawn but is not kept.
    StopRecorder();
    if (ytdauer->isChecked())
        ytstartClick();
}

void TForm1::timeytChange()
{
    const TRecorderRow row = RecorderRow(timeyt->currentIndex());
    ytdiagram->SetXmax(row.XmaxSeconds());
    ytdiagram->SetXdiv(row.Xdiv);
}

void TForm1::ytchannelChange()
{
    if (DirectChannel == chNoise)
        DeviceNoiseEnd();
    if (RecorderChannel == chNoise)
        DeviceNoiseEnd();
    RecorderChannel = ChannelAt(ytchannel->currentIndex());
    CheckBox2Click();
}

void TForm1::CheckBox2Click()
{
    // Kept samples are shown in the unit of the channel they were recorded on.
    const TChannel shown = RecorderCount > 0 ? RecordedChannel : RecorderChannel;
    const TUnitsAxis axis = CheckBox2->isChecked() ? UnitsAxis(shown) : CountsAxis;
    ytdiagram->SetTyp(axis.Typ);
    ytdiagram->SetYmin(axis.Ymin);
    ytdiagram->SetYmax(axis.Ymax);
    ytdiagram->SetYdiv(axis.Ydiv);
    ytdiagram->SetCaptionY(QString::fromUtf8(axis.CaptionY));
    ytdiagram->Invalidate();
}

void TForm1::ytdiagramPainted()
{
    const bool units = CheckBox2->isChecked();
    for (std::int32_t i = 1; i < RecorderCount; ++i) {
        const QPointF from = RecorderPoint(RecorderSamples[static_cast<std::size_t>(i - 1)], units);
        const QPointF to = RecorderPoint(RecorderSamples[static_cast<std::size_t>(i)], units);
        ytdiagram->PlotLine(from.x(), from.y(), to.x(), to.y());
    }
}
