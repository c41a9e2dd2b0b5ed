#pragma once

#include "Chart.h"
#include "ChartMarkers.h"

#include <cstdint>

// Which axes of a TDiagramm are logarithmic, the X axis named first.
enum TDiaType : std::uint8_t { XLinYLin, XLinYLog, XLogYLin, XLogYLog };

// The recorder's chart: a line chart whose axes can each be logarithmic and
// whose sample carries a configurable set of markers. A changed property
// shows at a later paint: its setter asks for one with Invalidate, and the
// requests made until control is back in the event loop make one paint.
// A point of 0 or less on a logarithmic axis has no position: PlotLine leaves
// its segment out, as the recorder may plot a light reading of 0.
class TDiagramm : public TChart {
    Q_OBJECT
public:
    explicit TDiagramm(QWidget* parent = nullptr);

    // Sets AxisMode at once; the ranges follow at the next accepted paint.
    TDiaType Typ() const { return typ_; }
    void SetTyp(TDiaType typ);
    // The shapes drawn at each end of the sample.
    TMarkerOptions Marker() const { return marker_; }
    void SetMarker(TMarkerOptions marker);
    // Half-size of every marker shape in pixels; a negative size is ignored.
    // The new size shows at the next paint.
    int MarkerGroesse() const { return markerGroesse_; }
    void SetMarkerGroesse(int size);

protected:
    void Repaint() override;
    // The diagonal of the active scale with markers at its lower left, then
    // its upper right end.
    void DrawSample(TCanvas& canvas) override;

private:
    TDiaType typ_ = XLinYLin;
    TMarkerOptions marker_{mtRaute};
    int markerGroesse_ = 3;
};
