// The charts' cursors: the reading under the pointer or the one a key goes
// to, named by its time and its value as the chart shows it.
#include "Kavto.h"

#include "CursorReading.h"
#include "Diagram.h"
#include "RangeReadings.h"
#include "RangeText.h"
#include "Diagramm.h"
#include "LoggerSchedule.h"
#include "ReadingsTable.h"
#include "Recorder.h"
#include "SamplePoint.h"
#include "StoredMeasurement.h"

#include <QCheckBox>

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Enough points for the fitted line to bend smoothly on a logarithmic axis.
constexpr int BentLinePoints = 48;

// The band, fitted line and figures of the readings from `from` to `to`,
// whose chart X is xOf(reading); the line runs in seconds, which the chart's
// X follows linearly between the range's ends.
TChartRange RangeOverlay(const TMeasurement& measurement, std::size_t from, std::size_t to, bool units,
                         const std::function<double(std::size_t)>& xOf, bool logY)
{
    const std::size_t first = std::min(from, to);
    const std::size_t last = std::max(from, to);
    const TRangeFigures figures = RangeFigures(RangeReadings(measurement, first, last, units));
    TChartRange range{xOf(first), xOf(last), {}, RangeFigureLines(figures, QLocale::system())};
    if (figures.Values && figures.Values->Line) {
        const double fromSeconds = measurement.Samples[first].TimeMs / 1000.0;
        const double toSeconds = measurement.Samples[last].TimeMs / 1000.0;
        const int points = logY ? BentLinePoints : 2;
        for (int k = 0; k < points; ++k) {
            const double share = static_cast<double>(k) / (points - 1);
            const double seconds = fromSeconds + share * (toSeconds - fromSeconds);
            range.Line.emplace_back(range.FromX + share * (range.ToX - range.FromX), figures.Values->Line->ValueAt(seconds));
        }
    }
    return range;
}

// The X range from one end of the range to the other, and Y fitted to its
// readings with a twentieth of their span to spare; on a logarithmic axis
// from a fifth below the least reading above 0 to a fifth above the largest.
// None when no reading of the range has a value to fit to.
std::optional<TChartZoom> ZoomOf(const std::vector<std::optional<TReadingPoint>>& readings, double fromX, double toX,
                                 bool logY)
{
    std::optional<double> low;
    std::optional<double> high;
    for (const std::optional<TReadingPoint>& reading : readings) {
        if (!reading || (logY && !(reading->Value > 0)))
            continue;
        low = std::min(low.value_or(reading->Value), reading->Value);
        high = std::max(high.value_or(reading->Value), reading->Value);
    }
    if (!low)
        return std::nullopt;
    const double left = std::min(fromX, toX);
    const double right = std::max(fromX, toX);
    if (logY)
        return TChartZoom{left, right, *low / 1.25, *high * 1.25};
    const double spare = *high > *low ? (*high - *low) / 20 : std::max(std::abs(*high) / 20, 1.0);
    return TChartZoom{left, right, *low - spare, *high + spare};
}

// No cursor, range or zoom on the chart any more.
void ClearOverlay(TChart& chart, std::optional<std::size_t>& cursor, std::optional<std::size_t>& anchor)
{
    cursor.reset();
    anchor.reset();
    chart.SetCursor(std::nullopt);
    chart.SetRange(std::nullopt);
    chart.SetZoom(std::nullopt);
}

} // namespace

// The stored measurement's chart runs in its own unit, a reading every
// sixtieth of its duration.
double TForm1::LoggerReadingStep() const { return LoggerReadingStep(ShownStoredMeasurement()); }

double TForm1::LoggerReadingStep(const TMeasurement& measurement) const
{
    if (measurement.Foreign)
        return Diagram1->Xmax() / LoggerIntervals;
    return measurement.DurationMs / 1000.0 / LoggerIntervals * Diagram1->Xmax() / LoggerAxisSeconds();
}

std::size_t TForm1::LoggerReadingAt(double x) const
{
    const long reading = std::lround(x / LoggerReadingStep());
    return static_cast<std::size_t>(std::clamp<long>(reading, 0, LoggerIntervals));
}

void TForm1::Diagram1Pointed(double x) { ShowLoggerCursor(LoggerReadingAt(x)); }

void TForm1::Diagram1Dragged(double fromX, double toX)
{
    loggerAnchor_ = LoggerReadingAt(fromX);
    ShowLoggerCursor(LoggerReadingAt(toX));
}

void TForm1::Diagram1CursorMove(TCursorMove move, bool extend)
{
    const TMeasurement& measurement = ShownStoredMeasurement();
    const std::optional<std::size_t> to =
        SteppedReading(loggerCursor_, StepOf(move), measurement.Measured() ? measurement.Samples.size() : 0);
    loggerAnchor_ = RangeAnchor(loggerAnchor_, loggerCursor_, to, extend);
    ShowLoggerCursor(to);
}

void TForm1::Diagram1RangeCleared()
{
    loggerAnchor_.reset();
    ShowLoggerCursor(loggerCursor_);
}

void TForm1::ShowLoggerCursor(std::optional<std::size_t> reading)
{
    const TMeasurement& measurement = ShownStoredMeasurement();
    // Before a read-out the chart's zeros are no readings.
    if (!reading || !measurement.Measured() || *reading >= measurement.Samples.size()) {
        ClearOverlay(*Diagram1, loggerCursor_, loggerAnchor_);
        Diagram1Table->ShowReading(std::nullopt);
        UpdateAnalysisItems();
        return;
    }
    loggerCursor_ = reading;
    Diagram1Table->ShowReading(reading);
    // A range is two readings at least; a click alone selects none. Counts
    // of unknown times have no rate of change to tell.
    if (loggerAnchor_ && *loggerAnchor_ != *reading && !measurement.Foreign)
        Diagram1->SetRange(RangeOverlay(
            measurement, *loggerAnchor_, *reading, false,
            [this](std::size_t k) { return static_cast<double>(k) * LoggerReadingStep(); }, false));
    else
        Diagram1->SetRange(std::nullopt);
    UpdateAnalysisItems();
    const TSample& sample = measurement.Samples[*reading];
    const bool missing = sample.Count < 0 || *reading >= measurement.StoppedAfter.value_or(measurement.Samples.size());
    Diagram1->SetCursor(TChartCursor{
        static_cast<double>(*reading) * LoggerReadingStep(),
        missing ? std::nullopt : std::optional<double>(sample.Count),
        measurement.Foreign
            ? tr("Messpunkt %1: %2").arg(*reading + 1).arg(missing ? tr("ohne Antwort") : QString::number(sample.Count))
            : CursorLabel(sample, measurement.Channel, false, missing, tr("ohne Antwort"), QLocale::system())});
}

void TForm1::ytdiagramPointed(double x) { ShowRecorderCursor(NearestReading(ShownRecording().Samples, x)); }

void TForm1::ytdiagramDragged(double fromX, double toX)
{
    const std::vector<TSample>& samples = ShownRecording().Samples;
    recorderAnchor_ = NearestReading(samples, fromX);
    ShowRecorderCursor(NearestReading(samples, toX));
}

void TForm1::ytdiagramCursorMove(TCursorMove move, bool extend)
{
    const std::optional<std::size_t> to =
        SteppedReading(recorderCursor_, StepOf(move), ShownRecording().Samples.size());
    recorderAnchor_ = RangeAnchor(recorderAnchor_, recorderCursor_, to, extend);
    ShowRecorderCursor(to);
}

void TForm1::ytdiagramRangeCleared()
{
    recorderAnchor_.reset();
    ShowRecorderCursor(recorderCursor_);
}

void TForm1::ShowRecorderCursor(std::optional<std::size_t> reading)
{
    const TMeasurement& recording = ShownRecording();
    if (!reading || *reading >= recording.Samples.size()) {
        ClearOverlay(*ytdiagram, recorderCursor_, recorderAnchor_);
        ytdiagramTable->ShowReading(std::nullopt);
        UpdateAnalysisItems();
        return;
    }
    recorderCursor_ = reading;
    ytdiagramTable->ShowReading(reading);
    const bool units = CheckBox2->isChecked();
    if (recorderAnchor_ && *recorderAnchor_ != *reading && *recorderAnchor_ < recording.Samples.size())
        ytdiagram->SetRange(RangeOverlay(
            recording, *recorderAnchor_, *reading, units,
            [&recording](std::size_t k) { return recording.Samples[k].TimeMs / 1000.0; },
            (ytdiagram->AxisMode() & LogYAxis) != 0));
    else
        ytdiagram->SetRange(std::nullopt);
    UpdateAnalysisItems();
    const TSample& sample = recording.Samples[*reading];
    const QPointF point = SamplePoint(sample, recording.Channel, units);
    ytdiagram->SetCursor(
        TChartCursor{point.x(), point.y(), CursorLabel(sample, recording.Channel, units, false, {}, QLocale::system())});
}

TChart* TForm1::ShownAnalysisChart() const
{
    TChart* chart = ShownChart();
    return chart && chart->Range() ? chart : nullptr;
}

void TForm1::UpdateAnalysisItems()
{
    Auswertungkopieren1->setEnabled(ShownAnalysisChart() != nullptr);
    Diagram1Zoom->setEnabled(Diagram1->Range().has_value());
    Diagram1Whole->setEnabled(Diagram1->Zoom().has_value());
    ytdiagramZoom->setEnabled(ytdiagram->Range().has_value());
    ytdiagramWhole->setEnabled(ytdiagram->Zoom().has_value());
}

void TForm1::Diagram1ZoomClick()
{
    if (!loggerAnchor_ || !loggerCursor_)
        return;
    const std::size_t first = std::min(*loggerAnchor_, *loggerCursor_);
    const std::size_t last = std::max(*loggerAnchor_, *loggerCursor_);
    Diagram1->SetZoom(ZoomOf(RangeReadings(ShownStoredMeasurement(), first, last, false),
                             static_cast<double>(first) * LoggerReadingStep(), static_cast<double>(last) * LoggerReadingStep(),
                             false));
    UpdateAnalysisItems();
}

void TForm1::ytdiagramZoomClick()
{
    const TMeasurement& recording = ShownRecording();
    if (!recorderAnchor_ || !recorderCursor_)
        return;
    const std::size_t first = std::min(*recorderAnchor_, *recorderCursor_);
    const std::size_t last = std::max(*recorderAnchor_, *recorderCursor_);
    ytdiagram->SetZoom(ZoomOf(RangeReadings(recording, first, last, CheckBox2->isChecked()),
                              recording.Samples[first].TimeMs / 1000.0, recording.Samples[last].TimeMs / 1000.0,
                              (ytdiagram->AxisMode() & LogYAxis) != 0));
    UpdateAnalysisItems();
}

// "Ganze Messung": the chart's own ranges again.
void TForm1::ChartWholeClick(TChart* chart)
{
    chart->SetZoom(std::nullopt);
    UpdateAnalysisItems();
}

// "Auswertung kopieren": the figures of the shown chart's range as text.
void TForm1::Auswertungkopieren1Click()
{
    if (const TChart* chart = ShownAnalysisChart())
        QGuiApplication::clipboard()->setText(chart->Range()->Figures.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
