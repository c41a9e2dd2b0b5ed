#pragma once

#include "Canvas.h"
#include "ChartScale.h"
#include "Colors.h"
#include "GraphicControl.h"

#include <QString>

// Line chart with two linear axes. It draws the frame of a chart only:
// background, numbered grid, axis lines and captions. It keeps no data; the
// owner draws its curve with PlotLine, in data coordinates, from OnPainted,
// which fires after every paint. A changed colour of the frame, range or
// Sample repaints at once, before its setter returns.
class TDiagram : public TGraphicControl {
    Q_OBJECT
public:
    explicit TDiagram(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor ColorGrid() const { return colorGrid_; }
    void SetColorGrid(TColor color);
    TColor ColorText() const { return colorText_; }
    void SetColorText(TColor color);
    // Used by the next marker or segment; nothing is repainted.
    TColor ColorPoint() const { return colorPoint_; }
    void SetColorPoint(TColor color);
    TColor ColorLine() const { return colorLine_; }
    void SetColorLine(TColor color);
    // When set, every paint adds a sample segment and a marker.
    bool Sample() const { return sample_; }
    void SetSample(bool sample);

    // Captions show at the next paint; setting one does not repaint.
    const QString& CaptionX() const { return captionX_; }
    void SetCaptionX(const QString& caption) { captionX_ = caption; }
    const QString& CaptionY() const { return captionY_; }
    void SetCaptionY(const QString& caption) { captionY_ = caption; }
    // Kept, never drawn.
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // Ranges are stored as given; a maximum not above its minimum makes the
    // next paint skip the axes. A step of 0 or less means a tenth of the range.
    double Xmin() const { return xmin_; }
    void SetXmin(double value);
    double Xmax() const { return xmax_; }
    void SetXmax(double value);
    double Xdiv() const { return xdiv_; }
    void SetXdiv(double value);
    double Ymin() const { return ymin_; }
    void SetYmin(double value);
    double Ymax() const { return ymax_; }
    void SetYmax(double value);
    double Ydiv() const { return ydiv_; }
    void SetYdiv(double value);

    // Established by the last paint: the plot area by every paint, the scale
    // by the last one whose ranges were valid. Both are zero before.
    const TPlotArea& PlotArea() const { return plotArea_; }
    const TChartScale& ActiveScale() const { return activeScale_; }

    // Draws one segment in ColorLine straight into the shown frame, by the
    // scale of the last accepted paint; the next paint wipes it. Until a paint
    // has accepted a scale there is no mapping, and nothing is drawn.
    void PlotLine(double x1, double y1, double x2, double y2);

    void Paint() override;
    // Draws the chart at the control's size on any canvas and takes its
    // plot area and scale from that paint; OnPainted is left to Paint.
    void PaintOn(TCanvas& canvas);

private:
    template <typename T>
    void Change(T& property, const T& value);

    void DrawAxes(TCanvas& canvas);
    void PlotLineOn(TCanvas& canvas, double x1, double y1, double x2, double y2) const;
    void PlotMarker(TCanvas& canvas, double x, double y) const;

    TColor color_ = clWindow;
    TColor colorGrid_ = clGray;
    TColor colorText_ = clBlack;
    TColor colorPoint_ = clMaroon;
    TColor colorLine_ = clGreen;
    bool sample_ = false;
    QString captionX_ = QStringLiteral("X-Achse");
    QString captionY_ = QStringLiteral("Y-Achse");
    QString caption_ = QStringLiteral("Titel");
    double xmin_ = 0;
    double xmax_ = 100;
    double xdiv_ = 0;
    double ymin_ = 0;
    double ymax_ = 100;
    double ydiv_ = 0;

    TFont font_;
    TPlotArea plotArea_;
    TChartScale activeScale_;
};
