/*
 * Turns painting into a log of text lines. The overrides write their name and arguments through
 * Record and then pass them unchanged to TCanvas, so the picture is drawn as well. RecordedPaint
 * paints a control once on a fresh canvas and returns the log; CallsStartingWith and TextsWritten
 * pick from such a log, while PointCall and TextOutCall build lines to compare with it. These
 * helpers depend on the exact format of the overrides, so the two must change together.
 */
#pragma once

#include "Canvas.h"

#include <QImage>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// A canvas that draws as usual and also keeps every call as a line of text,
// such as "LineTo(95,17)" or "TextOut(36,80,0)", for tests to compare.
class RecordingCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;

    // Refers to the canvas's own list, which grows with further drawing and ends with the canvas.
    const std::vector<std::string>& Calls() const { return calls_; }

    void SetPenColor(TColor color) override
    {
        // Eight hexadecimal digits with leading zeros, so that equal colours give equal text.
        Record(QString::asprintf("SetPenColor(%08X)", static_cast<unsigned>(color)));
        TCanvas::SetPenColor(color);
    }
    void SetPenWidth(int width) override
    {
        Record(QString::asprintf("SetPenWidth(%d)", width));
        TCanvas::SetPenWidth(width);
    }
    void SetBrushColor(TColor color) override
    {
        Record(QString::asprintf("SetBrushColor(%08X)", static_cast<unsigned>(color)));
        TCanvas::SetBrushColor(color);
    }
    void SetBrushStyle(TBrushStyle style) override
    {
        Record(QString::asprintf("SetBrushStyle(%d)", static_cast<int>(style)));
        TCanvas::SetBrushStyle(style);
    }
    void SetFont(const TFont& font) override
    {
        Record(QStringLiteral("SetFont(%1,%2,%3)").arg(font.Name).arg(font.Height).arg(font.Escapement));
        TCanvas::SetFont(font);
    }
    void SetTextAlign(TTextAlign align) override
    {
        Record(QString::asprintf("SetTextAlign(%d,%d)", static_cast<int>(align.Horz),
                                 static_cast<int>(align.Vert)));
        TCanvas::SetTextAlign(align);
    }
    void FillRect(const TRect& r) override
    {
        // The last two numbers are the right and bottom edges, not a width and height.
        Record(QString::asprintf("FillRect(%d,%d,%d,%d)", r.Left, r.Top, r.Right, r.Bottom));
        TCanvas::FillRect(r);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        Record(QString::asprintf("Rectangle(%d,%d,%d,%d)", x1, y1, x2, y2));
        TCanvas::Rectangle(x1, y1, x2, y2);
    }
    void MoveTo(int x, int y) override
    {
        Record(QString::asprintf("MoveTo(%d,%d)", x, y));
        TCanvas::MoveTo(x, y);
    }
    void LineTo(int x, int y) override
    {
        Record(QString::asprintf("LineTo(%d,%d)", x, y));
        TCanvas::LineTo(x, y);
    }
    void Polyline(std::span<const QPoint> points) override
    {
        QString call = QStringLiteral("Polyline(");
        // No comma follows the opening bracket, so the points (1,2) and (3,4) become
        // "Polyline(1,2,3,4)" and an empty span "Polyline()".
        for (const QPoint& p : points)
            call += QString::asprintf("%s%d,%d", call.endsWith('(') ? "" : ",", p.x(), p.y());
        Record(call + ')');
        TCanvas::Polyline(points);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        Record(QString::asprintf("Ellipse(%d,%d,%d,%d)", x1, y1, x2, y2));
        TCanvas::Ellipse(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, const QString& text) override
    {
        // The text is appended rather than used as a format, so a percent sign in it stays as it
        // is.
        Record(QString::asprintf("TextOut(%d,%d,", x, y) + text + ')');
        TCanvas::TextOut(x, y, text);
    }

private:
    void Record(const QString& call) { calls_.push_back(call.toStdString()); }

    std::vector<std::string> calls_;
};

// The calls that start with `prefix`, in order.
inline std::vector<std::string> CallsStartingWith(const std::vector<std::string>& calls, std::string_view prefix)
{
    // With the bracket in the prefix only one method matches: "SetPen" would find both colour and
    // width calls.
    std::vector<std::string> matching;
    for (const std::string& call : calls)
        if (call.starts_with(prefix))
            matching.push_back(call);
    return matching;
}

// The texts of the TextOut calls, in order.
inline std::vector<std::string> TextsWritten(const std::vector<std::string>& calls)
{
    std::vector<std::string> texts;
    for (const std::string& call : CallsStartingWith(calls, "TextOut(")) {
        // The text begins after the second comma and ends before the closing bracket. In
        // "TextOut(36,80,0)" the commas are at 10 and 13, so start is 14 and one character, "0",
        // is taken. Later commas belong to the text, so "7,5" comes out whole.
        const std::size_t start = call.find(',', call.find(',') + 1) + 1;
        texts.push_back(call.substr(start, call.size() - start - 1));
    }
    return texts;
}

// The calls of one paint of a control (chart or meter) at its size, on a white image.
template <typename Control>
std::vector<std::string> RecordedPaint(Control& control)
{
    // Declared before the canvas, so that it outlives the canvas drawing on it.
    QImage image(control.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    RecordingCanvas canvas(image);
    control.PaintOn(canvas);
    return canvas.Calls();
}

// A call as recorded, such as "MoveTo(60,150)".
inline std::string PointCall(const char* name, int x, int y)
{
    // No space after the comma, as in the recorded lines; otherwise no comparison would match.
    return std::string(name) + '(' + std::to_string(x) + ',' + std::to_string(y) + ')';
}

inline std::string TextOutCall(int x, int y, const std::string& text)
{
    return "TextOut(" + std::to_string(x) + ',' + std::to_string(y) + ',' + text + ')';
}
