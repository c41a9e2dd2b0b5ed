#include "Canvas.h"

#include <QFontInfo>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// GDI draws text without smoothing, like everything else; a finer device
// gets smooth glyphs in the same cell, named by the face really used, which
// is what a picture file has to name.
QFont ToQFont(const TFont& font, bool smooth)
{
    QFont result(font.Name);
    result.setPixelSize(std::max(1, font.Height));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    if (smooth)
        result.setFamily(QFontInfo(result).family());
    return result;
}

QRect Normalized(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// The range of steps i in [0, count) for which start + i * step lies in [0, extent).
std::pair<std::int64_t, std::int64_t> StepsInside(std::int64_t start, int step, std::int64_t count,
                                                  std::int64_t extent)
{
    const std::int64_t first = step > 0 ? -start : start - extent + 1;
    const std::int64_t last = step > 0 ? extent - 1 - start : start;
    return {std::max<std::int64_t>(first, 0), std::min(last + 1, count)};
}

bool DrawsExactPixels(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device->devType() == QInternal::Image && device->devicePixelRatioF() == 1.0
           && painter.transform().isIdentity();
}

// The width in device pixels of a straight thin line on an image: a whole
// number, so that at a ratio of 1.5 every grid line is 2 pixels wide rather
// than 1 or 2 by where it falls. None on a vector device, where a line is
// one unit wide.
std::optional<qreal> StraightLinePixels(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device->devType() != QInternal::Image)
        return std::nullopt;
    return std::max<qreal>(1, std::round(device->devicePixelRatioF() * painter.transform().m11()));
}

// On a fine device, pen strokes run through the centres of the units whose
// GDI pixels they set, smoothed.
class SmoothStroke {
public:
    explicit SmoothStroke(QPainter& painter)
        : painter_(painter)
    {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.translate(0.5, 0.5);
    }
    ~SmoothStroke() { painter_.restore(); }

    SmoothStroke(const SmoothStroke&) = delete;
    SmoothStroke& operator=(const SmoothStroke&) = delete;

private:
    QPainter& painter_;
};

} // namespace

TCanvas::TCanvas(QPaintDevice& device)
    : metrics_(ToQFont(font_, false))
{
    if (device.width() <= 0 || device.height() <= 0)
        return;
    ownPainter_.emplace(&device);
    if (ownPainter_->isActive())
        painter_ = &*ownPainter_;
    Begin();
}

TCanvas::TCanvas(QPainter& painter)
    : metrics_(ToQFont(font_, false))
{
    if (!painter.isActive())
        return;
    painter_ = &painter;
    painter_->save();
    Begin();
}

TCanvas::~TCanvas()
{
    if (Active() && !ownPainter_)
        painter_->restore();
}

void TCanvas::Begin()
{
    if (!Active())
        return;
    exactPixels_ = DrawsExactPixels(*painter_);
    straightLinePixels_ = StraightLinePixels(*painter_);
    pixelExtent_ = QSize(painter_->device()->width(), painter_->device()->height());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    ApplyPen();
}

void TCanvas::SetPenColor(TColor color)
{
    penColor_ = color;
    ApplyPen();
}

void TCanvas::SetPenWidth(int width)
{
    penWidth_ = width;
    ApplyPen();
}

void TCanvas::SetBrushColor(TColor color)
{
    brushColor_ = color;
}

void TCanvas::SetBrushStyle(TBrushStyle style)
{
    brushStyle_ = style;
}

void TCanvas::SetFont(const TFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    metrics_ = QFontMetrics(ToQFont(font_, false));
    painterHasFont_ = false;
}

void TCanvas::SetTextAlign(TTextAlign align)
{
    textAlign_ = align;
}

void TCanvas::ApplyPen()
{
    if (!Active())
        return;
    // Wide GDI pens are round at their ends and corners; a thin line drawn
    // finer has square ends that stop where its last pixel would.
    const Qt::PenCapStyle cap = Thin() ? Qt::FlatCap : Qt::RoundCap;
    painter_->setPen(QPen(ColorToQColor(penColor_), std::max(1, penWidth_), Qt::SolidLine, cap, Qt::RoundJoin));
}

void TCanvas::FillRect(const TRect& rect)
{
    // Unlike Rectangle, an inverted rectangle counts as empty here, as in GDI.
    if (!Active() || brushStyle_ == TBrushStyle::bsClear || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    painter_->fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                       ColorToQColor(brushColor_));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!Active() || x1 == x2 || y1 == y2)
        return;
    const QRect box = Normalized(x1, y1, x2, y2);
    if (brushStyle_ == TBrushStyle::bsSolid)
        painter_->fillRect(box, ColorToQColor(brushColor_));
    if (!Thin()) {
        std::optional<SmoothStroke> smooth;
        if (!exactPixels_)
            smooth.emplace(*painter_);
        painter_->setBrush(Qt::NoBrush);
        painter_->drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor pen = ColorToQColor(penColor_);
    painter_->fillRect(QRect(box.left(), box.top(), box.width(), 1), pen);
    painter_->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), pen);
    painter_->fillRect(QRect(box.left(), box.top(), 1, box.height()), pen);
    painter_->fillRect(QRect(box.right(), box.top(), 1, box.height()), pen);
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    DrawSegment(penPos_, to);
    penPos_ = to;
}

void TCanvas::Polyline(std::span<const QPoint> points)
{
    if (!Active() || points.size() < 2)
        return;
    // Thin segments join as LineTo joins them, on any device.
    if (Thin()) {
        for (std::size_t i = 1; i < points.size(); ++i)
            DrawSegment(points[i - 1], points[i]);
        return;
    }
    std::optional<SmoothStroke> smooth;
    if (!exactPixels_)
        smooth.emplace(*painter_);
    painter_->drawPolyline(points.data(), static_cast<int>(points.size()));
}

void TCanvas::SetClip(const std::optional<TRect>& rect)
{
    if (!Active())
        return;
    if (!outerClip_)
        outerClip_.emplace(painter_->hasClipping(), painter_->clipRegion());
    if (outerClip_->first)
        painter_->setClipRegion(outerClip_->second);
    else
        painter_->setClipping(false);
    if (rect)
        painter_->setClipRect(QRect(rect->Left, rect->Top, rect->Right - rect->Left, rect->Bottom - rect->Top),
                              outerClip_->first ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!Active() || x1 == x2 || y1 == y2)
        return;
    std::optional<SmoothStroke> smooth;
    if (!exactPixels_)
        smooth.emplace(*painter_);
    if (brushStyle_ == TBrushStyle::bsSolid)
        painter_->setBrush(ColorToQColor(brushColor_));
    else
        painter_->setBrush(Qt::NoBrush);
    // An aliased outline of a w x h rectangle covers w + 1 by h + 1 pixels.
    painter_->drawEllipse(Normalized(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (!Active())
        return;
    const int width = metrics_.horizontalAdvance(text);
    const int height = metrics_.ascent() + metrics_.descent();
    // The cell relative to the reference point, in the text's own direction.
    const int left = textAlign_.Horz == THorzAlign::taLeft     ? 0
                     : textAlign_.Horz == THorzAlign::taCenter ? -(width / 2)
                                                               : -width;
    const int top = textAlign_.Vert == TVertAlign::taTop        ? 0
                    : textAlign_.Vert == TVertAlign::taBaseline ? -metrics_.ascent()
                                                                : -height;
    // Set on the first text only: most canvases draw lines alone.
    if (!std::exchange(painterHasFont_, true))
        painter_->setFont(ToQFont(font_, !exactPixels_));
    painter_->save();
    painter_->translate(x, y);
    if (font_.Escapement != 0)
        painter_->rotate(-font_.Escapement / 10.0);
    if (brushStyle_ == TBrushStyle::bsSolid)
        painter_->fillRect(QRect(left, top, width, height), ColorToQColor(brushColor_));
    painter_->setPen(ColorToQColor(font_.Color));
    painter_->drawText(left, top + metrics_.ascent(), text);
    painter_->restore();
}

int TCanvas::TextWidth(const QString& text) const
{
    return metrics_.horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString&) const
{
    return metrics_.ascent() + metrics_.descent();
}

void TCanvas::DrawSegment(QPoint from, QPoint to)
{
    if (!Active())
        return;
    if (!Thin()) {
        std::optional<SmoothStroke> smooth;
        if (!exactPixels_)
            smooth.emplace(*painter_);
        painter_->drawLine(from, to);
    } else if (exactPixels_) {
        DrawThinPixels(from, to);
    } else {
        DrawThinFine(from, to);
    }
}

// Bresenham's line from `from`, one pixel per step along the longer axis,
// stopping one step short of `to`. Steps outside the image are skipped
// without being walked, so a far-off end point costs nothing.
void TCanvas::DrawThinPixels(QPoint from, QPoint to)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    const std::uint64_t minorSpan = static_cast<std::uint64_t>(std::min(std::abs(dx), std::abs(dy)));
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? from.x() : from.y();
    const std::int64_t minorStart = xMajor ? from.y() : from.x();
    const std::int64_t majorExtent = xMajor ? pixelExtent_.width() : pixelExtent_.height();
    const std::int64_t minorExtent = xMajor ? pixelExtent_.height() : pixelExtent_.width();

    const auto [first, end] = StepsInside(majorStart, majorStep, steps, majorExtent);
    pixels_.clear();
    for (std::int64_t i = first; i < end; ++i) {
        // Offset along the minor axis: i * minor / major, halves rounded away from the start.
        const std::uint64_t product = static_cast<std::uint64_t>(i) * minorSpan;
        const auto quotient = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(steps));
        const std::uint64_t remainder = product % static_cast<std::uint64_t>(steps);
        const std::int64_t offset = quotient + (2 * remainder >= static_cast<std::uint64_t>(steps) ? 1 : 0);
        const std::int64_t minor = minorStart + minorStep * offset;
        if (minor < 0 || minor >= minorExtent)
            continue;
        const auto major = static_cast<int>(majorStart + majorStep * i);
        pixels_.emplace_back(xMajor ? QPoint(major, static_cast<int>(minor))
                                    : QPoint(static_cast<int>(minor), major));
    }
    if (!pixels_.empty())
        painter_->drawPoints(pixels_.data(), static_cast<int>(pixels_.size()));
}

// The same line on a finer device: a stroke through the centres of its
// pixels, as long along its longer axis as their run, so that it covers the
// units they cover. A straight one stays unsmoothed and crisp at any ratio.
void TCanvas::DrawThinFine(QPoint from, QPoint to)
{
    if (from == to)
        return;
    // In floating point: the run between far-off ends overflows an int.
    const QPointF run = QPointF(to) - QPointF(from);
    const QPointF step = run / std::max(std::abs(run.x()), std::abs(run.y()));
    const QPointF centre(0.5, 0.5);
    const QLineF line(QPointF(from) + centre - step / 2, QPointF(to) + centre - step / 2);
    const bool straight = from.x() == to.x() || from.y() == to.y();
    if (straight && straightLinePixels_) {
        QPen pen = painter_->pen();
        pen.setCosmetic(true);
        pen.setWidthF(*straightLinePixels_);
        painter_->setPen(pen);
        painter_->drawLine(line);
        ApplyPen();
        return;
    }
    painter_->setRenderHint(QPainter::Antialiasing, !straight);
    painter_->drawLine(line);
    painter_->setRenderHint(QPainter::Antialiasing, false);
}
