#pragma once

#include "Chart.h"
#include "RunList.h"

#include <functional>
#include <vector>

// Each chart's curve colour while it shows one run alone.
inline constexpr TColor LoggerCurveColour = clOlive;
inline constexpr TColor RecorderCurveColour = clGreen;

// The runs drawn on a chart by plot: one alone in the chart's own colour;
// with others, each in its colour of the palette, the shown one last so that
// it lies on top, and a legend naming them. Each run's readings are
// measurementOf's, as the recording under way is the recorder's; before any
// run the chart shows `unrun`. The line colour stays the shown run's, for the
// lines a recording adds.
void DrawRuns(TChart& chart, TColor ownColour, const std::vector<TRunList::TDrawn>& drawn,
              const std::function<const TMeasurement&(const TRun&)>& measurementOf, const TMeasurement& unrun,
              const std::function<void(const TMeasurement&)>& plot);
