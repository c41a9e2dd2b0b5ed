// The logger tab: a stored measurement programmed into the device, the wait
// for its end, the read-out of its 61 readings and their curve.
#include "Kavto.h"

#include "Channels.h"
#include "Diagram.h"
#include "LoggerSchedule.h"
#include "MessageBeep.h"
#include "Recorder.h"
#include "StatusBar.h"
#include "StoredMeasurement.h"
#include "comphard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

void TForm1::ComboBox1Change()
{
    stored_->ChooseDuration(ComboBox1->currentIndex());
    ShowLoggerDuration();
}

// Shows the duration the device will really keep, worked out from its whole interval steps: the 10
// s entry appears as 7.5 s.
void TForm1::ShowLoggerDuration()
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

// The recorder and a stored measurement exclude each other here, so a running recorder refuses the
// start. Start hands back the device's reset text, and anything but ResetOkText means that the
// button stays enabled for another try.
void TForm1::Button9Click()
{
    if (recorder_->Running()) {
        StatusBar1->SetSimpleText(tr("Zeitschreiber noch aktiv!"));
        MessageBeep();
        return;
    }
    const std::string reset = stored_->Start(ComboBox1->currentIndex(), ChannelAt(ComboBox2->currentIndex()));
    if (reset != ResetOkText) {
        ShowResetOutcome(reset);
        return;
    }
    StatusBar1->SetSimpleText(tr("Messung läuft ..."));
    Button9->setEnabled(false);
}

// Does nothing until WatchForEnd reports the end; then the start button comes back and, if ticked,
// the read-out follows at once.
void TForm1::Timer2Timer()
{
    if (!stored_->WatchForEnd())
        return;
    StatusBar1->SetSimpleText(tr("Messung beendet."));
    Button9->setEnabled(true);
    if (CheckBox1->isChecked())
        Button10Click();
    MessageBeep();
}

void TForm1::Button10Click()
{
    StatusBar1->SetSimpleText(tr("Messung auslesen ..."));
    // Also needed when the user reads out by hand, before Timer2Timer has seen the end.
    Button9->setEnabled(true);
    stored_->ReadOut(ChannelAt(ComboBox2->currentIndex()));
    UpdateFileItems();
    Diagram1->Invalidate();
    StatusBar1->SetSimpleText(tr("Messung ausgelesen."));
}

void TForm1::Diagram1Painted()
{
    const std::vector<TSample>& samples = stored_->Measurement().Samples;
    // Xmax is already in the unit of the axis, so the step needs no conversion: 7.5 s gives 0.125,
    // and 61 readings span 60 steps, the last ending at Xmax.
    const double step = Diagram1->Xmax() / 60;
    double x = 0;
    // Starting at 1 pairs each reading with its predecessor; none or a single one draws nothing.
    for (std::size_t k = 1; k < samples.size(); ++k) {
        Diagram1->PlotLine(x, samples[k - 1].Count, x + step, samples[k].Count);
        x += step;
    }
}
