// The logger tab: a stored measurement programmed into the device, the wait
// for its end, the read-out of its 61 readings and their curve.
#include "Kavto.h"

#include "Channels.h"
#include "Diagram.h"
#include "LoggerSchedule.h"
#include "MessageBeep.h"
#include "StatusBar.h"
#include "comphard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int NoiseItem = 4;
constexpr std::int32_t NoiseFactor = 3;
constexpr std::int32_t NoiseCap = 255;

} // namespace

void TForm1::ComboBox1Change()
{
    const TLoggerInterval interval = LoggerIntervalCount(ComboBox1->currentIndex());
    Label4->setText(LoggerSummary(interval));
    const TLoggerRange range = LoggerRange(interval.DurationSeconds());
    if (Diagram1->CaptionX() != range.Unit) {
        // A caption shows at the next paint, which a range that stays needs asked for.
        Diagram1->SetCaptionX(range.Unit);
        Diagram1->Invalidate();
    }
    Diagram1->SetXmax(range.Xmax);
}

void TForm1::Button9Click()
{
    if (yttimer->isActive()) {
        StatusBar1->SetSimpleText("Zeitschreiber noch aktiv!");
        MessageBeep();
        return;
    }
    const TLoggerInterval interval = LoggerIntervalCount(ComboBox1->currentIndex());
    const TChannel channel = ChannelAt(ComboBox2->currentIndex());

    DeviceCommand(cmdSleep);
    const std::string reset = DeviceReset();
    if (reset != ResetOkText) {
        StatusBar1->SetSimpleText(QString::fromStdString(reset));
        return;
    }
    DeviceWriteCell(static_cast<std::uint8_t>(channel), ChannelCell);
    DeviceWriteCell(interval.High, IntervalHighCell);
    DeviceWriteCell(interval.Low, IntervalLowCell);
    ComSendByte(cmdStartLogging);
    ComAwaitEndByte();

    StatusBar1->SetSimpleText("Messung läuft ...");
    // Already on after a read-out by hand: the end watch keeps its pace.
    if (!Timer2->isActive())
        Timer2->start();
    Button9->setEnabled(false);
}

void TForm1::Timer2Timer()
{
    // Any byte at all is the device's end of the measurement, also one that
    // another exchange took in the meantime.
    const bool ended = ComEndByteArrived() || ComReadByte() >= 0;
    if (!ended)
        return;
    ComStopAwaitingEndByte();
    Timer2->stop();
    StatusBar1->SetSimpleText("Messung beendet.");
    Button9->setEnabled(true);
    if (CheckBox1->isChecked())
        Button10Click();
    MessageBeep();
}

void TForm1::Button10Click()
{
    StatusBar1->SetSimpleText("Messung auslesen ...");
    Button9->setEnabled(true);
    for (std::size_t k = 0; k < LoggerValues.size(); ++k) {
        std::int32_t reading = DeviceReadCell(static_cast<std::uint8_t>(FirstReadingCell + k));
        // The list decides at this moment, whatever channel the device measured.
        if (ComboBox2->currentIndex() == NoiseItem)
            reading = std::min(reading * NoiseFactor, NoiseCap);
        LoggerValues[k] = reading;
    }
    Diagram1->Invalidate();
    StatusBar1->SetSimpleText("Messung ausgelesen.");
}

void TForm1::Diagram1Painted()
{
    const double step = Diagram1->Xmax() / 60;
    double x = 0;
    for (std::size_t k = 1; k < LoggerValues.size(); ++k) {
        Diagram1->PlotLine(x, LoggerValues[k - 1], x + step, LoggerValues[k]);
        x += step;
    }
}
