/*
 * Sets the chart's legend and line colour, then leaves the drawing to plot. The colour goes first
 * each time, as plot is handed only the readings.
 */
#include "RunsOnChart.h"

void DrawRuns(TChart& chart, TColor ownColour, const std::vector<TRunList::TDrawn>& drawn,
              const std::function<const TMeasurement&(const TRun&)>& measurementOf, const TMeasurement& unrun,
              const std::function<void(const TMeasurement&)>& plot)
{
    if (drawn.size() < 2) {
        chart.SetLegend({});
        chart.SetColorLine(ownColour);
        plot(drawn.empty() ? unrun : measurementOf(*drawn.front().Run));
        return;
    }
    std::vector<TChartLegendEntry> legend;
    for (const TRunList::TDrawn& run : drawn)
        legend.push_back({RunLegendText(*run.Run), run.Colour});
    chart.SetLegend(std::move(legend));
    // Backwards, so that the front run is plotted last and its colour is the one left on the
    // chart.
    for (auto run = drawn.rbegin(); run != drawn.rend(); ++run) {
        chart.SetColorLine(run->Colour);
        plot(measurementOf(*run->Run));
    }
}
