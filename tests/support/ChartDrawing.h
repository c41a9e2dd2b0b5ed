#pragma once

#include "ChartAxes.h"
#include "ChartMarkers.h"
#include "RecordingCanvas.h"

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

// The font both charts write their labels and captions in.
inline TFont ChartFont()
{
    TFont font;
    font.Name = QStringLiteral("ARIAL");
    return font;
}

// A white 300 x 200 image under a recording canvas set to the charts' font;
// Drawn() gives what was drawn after that.
class ChartCanvas {
public:
    ChartCanvas()
    {
        image.fill(Qt::white);
        canvas.SetFont(ChartFont());
    }

    std::vector<std::string> Drawn() const { return {canvas.Calls().begin() + 1, canvas.Calls().end()}; }

    int CharW() const { return canvas.TextWidth(QStringLiteral("W")); }
    int CharH() const { return canvas.TextHeight(QStringLiteral("W")); }

    QImage image{300, 200, QImage::Format_RGB32};
    RecordingCanvas canvas{image};
};

// What every paint of a default-coloured chart of this size starts with:
// background, then pen and font for the axes.
inline std::vector<std::string> ChartBackground(QSize size = {300, 200})
{
    return {"SetBrushStyle(0)",
            "SetBrushColor(80000005)",
            "FillRect(0,0," + std::to_string(size.width()) + ',' + std::to_string(size.height()) + ')',
            "SetPenWidth(1)",
            "SetPenColor(00808080)",
            "SetFont(ARIAL,11,0)"};
}

using AxisDrawing = void (*)(TCanvas&, const TPlotArea&, const TChartScale&, const QString&);

// The calls a chart's paint should make, put together from calls given as
// they are and from what the shared axis and marker drawing records.
class ExpectedCalls {
public:
    ExpectedCalls& Add(const std::vector<std::string>& calls)
    {
        calls_.insert(calls_.end(), calls.begin(), calls.end());
        return *this;
    }

    // Both axes with their default captions, the X axis first.
    ExpectedCalls& Axes(const TPlotArea& area, const TChartScale& scale, AxisDrawing xAxis = DrawLinearXAxis,
                        AxisDrawing yAxis = DrawLinearYAxis)
    {
        ChartCanvas drawing;
        xAxis(drawing.canvas, area, scale, QStringLiteral("X-Achse"));
        yAxis(drawing.canvas, area, scale, QStringLiteral("Y-Achse"));
        return Add(drawing.Drawn());
    }

    ExpectedCalls& Marker(QPoint centre, TMarkerOptions markers, int size)
    {
        ChartCanvas drawing;
        DrawMarker(drawing.canvas, centre, markers, size);
        return Add(drawing.Drawn());
    }

    const std::vector<std::string>& Calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
};
