#include "amm.h"

#include "MeterGeometry.h"

namespace {

constexpr int CaptionAboveBand = 20;
constexpr int ValueBelowFace = 20;

} // namespace

TAnal::TAnal(QWidget* parent)
    : TGraphicControl(parent)
{
    resize(190, 145);
}

template <typename T>
void TAnal::Change(T& property, const T& value, bool accepted)
{
    if (value == property || !accepted)
        return;
    property = value;
    Paint();
}

void TAnal::SetBKColor(TColor color) { Change(bkColor_, color); }
void TAnal::SetBBColor(TColor color) { Change(bbColor_, color); }
void TAnal::SetNeedleColor(TColor color) { Change(needleColor_, color); }
void TAnal::SetValue(int value) { Change(value_, value); }
void TAnal::SetMax(int max) { Change(max_, max, max > 1); }
void TAnal::SetMinor(int minor) { Change(minor_, minor, minor >= 0 && minor <= 10); }
void TAnal::SetScale(const QString& scale) { Change(scale_, scale, scale.size() > 2); }
void TAnal::SetCaption(const QString& caption) { Change(caption_, caption); }

void TAnal::Paint()
{
    QImage frame = NewFrame();
    {
        TCanvas canvas(frame);
        PaintOn(canvas);
    }
    Present(std::move(frame));
}

void TAnal::PaintOn(TCanvas& canvas) const
{
    const int w = width();
    const int h = height();
    const TMeterGeometry geometry = TMeterGeometry::ForSize(w, h);
    const int cx = geometry.Pivot.x();
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taTop});

    canvas.SetBrushColor(bkColor_);
    canvas.SetPenColor(bkColor_);
    canvas.Rectangle(0, 0, w, geometry.F);
    canvas.TextOut(cx, geometry.F - CaptionAboveBand, caption_);

    canvas.SetPenColor(clBlack);
    for (const TMeterTick& tick : MeterTicks(geometry, scale_, minor_)) {
        canvas.MoveTo(tick.Line.From.x(), tick.Line.From.y());
        canvas.LineTo(tick.Line.To.x(), tick.Line.To.y());
        canvas.TextOut(tick.LabelAt.x(), tick.LabelAt.y(), tick.Label);
        for (const TMeterSegment& minor : tick.Minors) {
            canvas.MoveTo(minor.From.x(), minor.From.y());
            canvas.LineTo(minor.To.x(), minor.To.y());
        }
    }

    // The needle runs from the pivot, which lies in the band or below the
    // control, so the band drawn next hides its lower part.
    const QPoint tip = geometry.PointAt(NeedleAngle(value_, max_), geometry.Radius);
    canvas.SetPenColor(needleColor_);
    canvas.MoveTo(cx, geometry.Pivot.y());
    canvas.LineTo(tip.x(), tip.y());

    canvas.SetBrushColor(bbColor_);
    canvas.SetPenColor(bbColor_);
    canvas.Rectangle(0, geometry.F, w, h);
    canvas.TextOut(cx, geometry.F + ValueBelowFace, QString::number(value_));
}
