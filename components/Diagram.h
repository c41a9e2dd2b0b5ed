#pragma once

#include "Chart.h"

// Line chart with two linear axes, the logger tab's chart. A changed colour
// of the frame, range or Sample repaints at once, before its setter returns.
// Until a paint has accepted a scale there is no mapping, and PlotLine draws
// nothing.
class TDiagram : public TChart {
    Q_OBJECT
public:
    explicit TDiagram(QWidget* parent = nullptr);

protected:
    void Repaint() override;
    // A segment from (10, 10) to (25, 25) with a diamond at its end.
    void DrawSample(TCanvas& canvas) override;
};
