#pragma once

#include "Canvas.h"

#include <QImage>

#include <span>

// A canvas that draws as usual on a picture of one pixel per unit and marks,
// on an image of the same size, where the same picture drawn finer may
// differ from it: the cells of texts and a unit around them (TextArea), for
// glyphs pass their cell by the fraction of a unit that the 1x metrics round
// away, and the units within two of a slanted, wide or round stroke
// (StrokeArea). Everywhere else a finer drawing must show the picture's own
// pixels.
class SmoothedAreas : public TCanvas {
public:
    static constexpr TColor TextArea = clBlue;
    static constexpr TColor StrokeArea = clRed;

    SmoothedAreas(QImage& picture, QImage& areas)
        : TCanvas(picture)
        , marks_(areas)
    {
        marks_.SetBrushColor(TextArea);
        marks_.SetPenColor(StrokeArea);
    }

    void SetFont(const TFont& font) override
    {
        TCanvas::SetFont(font);
        TFont mark = font;
        mark.Color = TextArea;
        marks_.SetFont(mark);
    }
    void SetTextAlign(TTextAlign align) override
    {
        TCanvas::SetTextAlign(align);
        marks_.SetTextAlign(align);
    }
    void TextOut(int x, int y, const QString& text) override
    {
        TCanvas::TextOut(x, y, text);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                marks_.TextOut(x + dx, y + dy, text);
    }
    void LineTo(int x, int y) override
    {
        const QPoint from = PenPos();
        TCanvas::LineTo(x, y);
        MarkStroke(from, {x, y});
    }
    void Polyline(std::span<const QPoint> points) override
    {
        TCanvas::Polyline(points);
        for (std::size_t i = 1; i < points.size(); ++i)
            MarkStroke(points[i - 1], points[i]);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        TCanvas::Rectangle(x1, y1, x2, y2);
        if (PenWidth() > 1)
            MarkOutline([&] { marks_.Rectangle(x1, y1, x2, y2); });
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        TCanvas::Ellipse(x1, y1, x2, y2);
        MarkOutline([&] { marks_.Ellipse(x1, y1, x2, y2); });
    }

private:
    // Two units either side of the stroke: half a unit of its own, a device
    // pixel of smoothing, and the distance of a unit's corner from its centre.
    int MarkWidth() const { return PenWidth() + 4; }

    void MarkStroke(QPoint from, QPoint to)
    {
        if (PenWidth() <= 1 && (from.x() == to.x() || from.y() == to.y()))
            return;
        marks_.SetPenWidth(MarkWidth());
        marks_.MoveTo(from.x(), from.y());
        marks_.LineTo(to.x(), to.y());
    }

    template <typename Mark>
    void MarkOutline(Mark mark)
    {
        marks_.SetPenWidth(MarkWidth());
        marks_.SetBrushStyle(TBrushStyle::bsClear);
        mark();
        marks_.SetBrushStyle(TBrushStyle::bsSolid);
    }

    TCanvas marks_;
};
