#pragma once

#include "Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <optional>
#include <span>
#include <utility>
#include <vector>

class QPaintDevice;

// A rectangle as GDI gives it: the right and bottom edges lie outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TRect&) const = default;
};

// A solid brush fills shapes and the cells behind text; a clear one leaves
// them as they are.
enum class TBrushStyle { bsSolid, bsClear };

// Which point of a text's cell the TextOut position names.
enum class THorzAlign { taLeft, taCenter, taRight };
enum class TVertAlign { taTop, taBaseline, taBottom };

struct TTextAlign {
    THorzAlign Horz = THorzAlign::taLeft;
    TVertAlign Vert = TVertAlign::taTop;

    bool operator==(const TTextAlign&) const = default;
};

// The font a new canvas starts with is the platform's default: a sans face
// of 8 points, which is 11 pixels on the 96-dpi surfaces the program draws.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = 11;      // character height in pixels, without internal leading
    bool Bold = false;
    bool Italic = false;
    int Escapement = 0;   // tenths of a degree counter-clockwise; 900 writes upwards
    TColor Color = clWindowText;

    bool operator==(const TFont&) const = default;
};

// GDI drawing conventions: shapes bounded by right/bottom-exclusive
// rectangles, a line's end point left out so that joined lines set every
// pixel once. Coordinates are in units of a 96-dpi pixel.
//
// On an image of one pixel per unit the canvas draws as GDI does, without
// smoothing, pixel for pixel. On anything finer (an image at a higher pixel
// ratio, a vector device, a painter that scales) it draws the same picture
// at the device's resolution: a thin line covers the units its GDI pixels
// cover, straight lines stay on whole units, slanted lines and text are
// smoothed.
//
// The drawing operations are virtual so that a test can record what a
// component draws; state reads are not. A canvas on an empty device accepts
// every call and draws nothing.
class TCanvas {
public:
    explicit TCanvas(QPaintDevice& device);
    // Draws through a painter that is already active on its device, under the
    // painter's transformation (to place a picture on a page, say). The
    // painter's state is restored when the canvas goes.
    explicit TCanvas(QPainter& painter);
    virtual ~TCanvas();

    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    virtual void SetPenColor(TColor color);
    virtual void SetPenWidth(int width);
    virtual void SetBrushColor(TColor color);
    virtual void SetBrushStyle(TBrushStyle style);
    virtual void SetFont(const TFont& font);
    virtual void SetTextAlign(TTextAlign align);

    TColor PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    TColor BrushColor() const { return brushColor_; }
    TBrushStyle BrushStyle() const { return brushStyle_; }
    const TFont& Font() const { return font_; }
    TTextAlign TextAlign() const { return textAlign_; }
    QPoint PenPos() const { return penPos_; }

    // Fills with the brush, no outline.
    virtual void FillRect(const TRect& rect);
    // Outline with the pen, inside filled with the brush; corners in any order.
    virtual void Rectangle(int x1, int y1, int x2, int y2);
    virtual void MoveTo(int x, int y);
    // Draws from the pen position up to, not including, (x, y) and moves there.
    virtual void LineTo(int x, int y);
    // Joined lines through the points; the last point is not drawn. Leaves
    // the pen position alone.
    virtual void Polyline(std::span<const QPoint> points);
    // The ellipse inscribed in the rectangle, outlined with the pen and
    // filled with the brush.
    virtual void Ellipse(int x1, int y1, int x2, int y2);
    // Writes the text in the font's colour, placed by the text alignment and
    // turned by the font's escapement; a solid brush fills its cell first.
    virtual void TextOut(int x, int y, const QString& text);

    // Keeps what follows inside the rectangle (right and bottom excluded), as
    // well as inside what the device or painter already limits it to; none
    // lifts the limit again.
    virtual void SetClip(const std::optional<TRect>& rect);

    virtual int TextWidth(const QString& text) const;
    // The height of a text cell: ascent plus descent of the font.
    virtual int TextHeight(const QString& text) const;

private:
    bool Thin() const { return penWidth_ <= 1; }
    bool Active() const { return painter_ != nullptr; }
    void Begin();
    void ApplyPen();
    void DrawSegment(QPoint from, QPoint to);
    void DrawThinPixels(QPoint from, QPoint to);
    void DrawThinFine(QPoint from, QPoint to);

    std::optional<QPainter> ownPainter_;
    // The painter's own limit before SetClip, to go back to.
    std::optional<std::pair<bool, QRegion>> outerClip_;
    QPainter* painter_ = nullptr;   // null on an empty device
    bool exactPixels_ = false;      // GDI's own pixels, one per unit
    std::optional<qreal> straightLinePixels_;
    QSize pixelExtent_;             // where the exact pixels may go
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
    TFont font_;
    bool painterHasFont_ = false;
    QFontMetrics metrics_;
    TTextAlign textAlign_;
    QPoint penPos_;
    std::vector<QPoint> pixels_;   // reused by every thin line
};
