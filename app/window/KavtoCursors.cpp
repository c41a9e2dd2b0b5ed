// The charts' cursors: the reading under the pointer or the one a key goes
// to, named by its time and its value as the chart shows it.
#include "Kavto.h"

#include "CursorReading.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "LoggerSchedule.h"
#include "Recorder.h"
#include "SamplePoint.h"
#include "StoredMeasurement.h"

#include <QCheckBox>

#include <algorithm>
#include <cmath>

namespace {

TReadingStep StepOf(TCursorMove move)
{
    switch (move) {
    case TCursorMove::Previous: return TReadingStep::Previous;
    case TCursorMove::Next: return TReadingStep::Next;
    case TCursorMove::First: return TReadingStep::First;
    case TCursorMove::Last: break;
    }
    return TReadingStep::Last;
}

} // namespace

// The stored measurement's chart runs in its own unit, a reading every
// sixtieth of its X range.
double TForm1::LoggerReadingStep() const { return Diagram1->Xmax() / LoggerIntervals; }

void TForm1::Diagram1Pointed(double x)
{
    const long reading = std::lround(x / LoggerReadingStep());
    ShowLoggerCursor(static_cast<std::size_t>(std::clamp<long>(reading, 0, LoggerIntervals)));
}

void TForm1::Diagram1CursorMove(TCursorMove move)
{
    const TMeasurement& measurement = stored_->Measurement();
    ShowLoggerCursor(SteppedReading(loggerCursor_, StepOf(move), measurement.Measured() ? measurement.Samples.size() : 0));
}

void TForm1::ShowLoggerCursor(std::optional<std::size_t> reading)
{
    const TMeasurement& measurement = stored_->Measurement();
    // Before a read-out the chart's zeros are no readings.
    if (!reading || !measurement.Measured() || *reading >= measurement.Samples.size()) {
        loggerCursor_.reset();
        Diagram1->SetCursor(std::nullopt);
        return;
    }
    loggerCursor_ = reading;
    const TSample& sample = measurement.Samples[*reading];
    const bool missing = sample.Count < 0 || *reading >= measurement.StoppedAfter.value_or(measurement.Samples.size());
    Diagram1->SetCursor(TChartCursor{
        static_cast<double>(*reading) * LoggerReadingStep(),
        missing ? std::nullopt : std::optional<double>(sample.Count),
        CursorLabel(sample, measurement.Channel, false, missing, tr("ohne Antwort"), QLocale::system())});
}

void TForm1::ytdiagramPointed(double x) { ShowRecorderCursor(NearestReading(recorder_->Measurement().Samples, x)); }

void TForm1::ytdiagramCursorMove(TCursorMove move)
{
    ShowRecorderCursor(SteppedReading(recorderCursor_, StepOf(move), recorder_->Measurement().Samples.size()));
}

void TForm1::ShowRecorderCursor(std::optional<std::size_t> reading)
{
    const TMeasurement& recording = recorder_->Measurement();
    if (!reading || *reading >= recording.Samples.size()) {
        recorderCursor_.reset();
        ytdiagram->SetCursor(std::nullopt);
        return;
    }
    recorderCursor_ = reading;
    const bool units = CheckBox2->isChecked();
    const TSample& sample = recording.Samples[*reading];
    const QPointF point = SamplePoint(sample, recording.Channel, units);
    ytdiagram->SetCursor(
        TChartCursor{point.x(), point.y(), CursorLabel(sample, recording.Channel, units, false, {}, QLocale::system())});
}
