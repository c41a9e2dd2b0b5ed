/*
 * Draws one axis at a time: its grid lines, tick labels, axis line and caption, linear or
 * logarithmic. The four grid functions take their values from the scale, turn each into a pixel
 * with MapX or MapY, leave out a value that has no pixel, and finish in the line-and-caption
 * function of their axis. Text alignment is state held by the canvas and is not put back, so the
 * order of the calls that set it and write text matters.
 */
#include "ChartAxes.h"

#include "TickLabel.h"

namespace {

constexpr int XLabelWidth = 3;
constexpr int YLabelWidth = 4;
constexpr int XLabelGap = 4;   // between the plot area and the top of the X labels
constexpr int LogXMaxLabelGap = 8;   // between the plot area and the top of the label of Xmax
constexpr int LogYLabelShift = 4;    // log Y labels end this far left of the axis and below their line
constexpr int Upwards = 900;   // escapement in tenths of a degree

// The size of a "W" sets the distances of labels and captions from the axes.
int CharWidth(const TCanvas& canvas)
{
    return canvas.TextWidth(QStringLiteral("W"));
}

int CharHeight(const TCanvas& canvas)
{
    return canvas.TextHeight(QStringLiteral("W"));
}

} // namespace

void DrawLinearXAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale,
                     const QString& captionX)
{
    // Worked out once from the start and step of the range, so that the labels along the axis
    // share one number of decimals.
    const int decimals = TickDecimals(scale.Xmin, scale.XStep);
    const int bottom = area.Top + area.Height;
    // Serves the caption too: DrawXAxisLineAndCaption sets no alignment and relies on this one.
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taTop});
    for (const double x : LinearTicks(scale.Xmin, scale.Xmax, scale.XStep, scale.ExactEnds)) {
        const auto px = MapX(x, area, scale);
        if (!px)
            continue;
        canvas.MoveTo(*px, bottom);
        canvas.LineTo(*px, area.Top);
        canvas.TextOut(*px, bottom + XLabelGap, FormatTickLabel(x, XLabelWidth, decimals));
    }
    DrawXAxisLineAndCaption(canvas, area, captionX);
}

void DrawLinearYAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale,
                     const QString& captionY)
{
    const int charW = CharWidth(canvas);
    const int decimals = TickDecimals(scale.Ymin, scale.YStep);
    canvas.SetTextAlign({THorzAlign::taRight, TVertAlign::taBaseline});
    for (const double y : LinearTicks(scale.Ymin, scale.Ymax, scale.YStep, scale.ExactEnds)) {
        const auto py = MapY(y, area, scale);
        if (!py)
            continue;
        canvas.MoveTo(area.Left, *py);
        canvas.LineTo(area.Left + area.Width, *py);
        // One "W" of space keeps the right-aligned numbers off the axis line.
        canvas.TextOut(area.Left - charW, *py, FormatTickLabel(y, YLabelWidth, decimals));
    }
    DrawYAxisLineAndCaption(canvas, area, captionY);
}

void DrawLogXAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale, const QString& captionX)
{
    const int charH = CharHeight(canvas);
    // A logarithmic axis has no even step, so the lower end of the range alone decides the
    // decimals.
    const int decimals = LogTickDecimals(scale.Xmin);
    const int bottom = area.Top + area.Height;
    const auto map = [&](double x) { return MapX(x, area, scale, TAxisScaling::Logarithmic); };
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taTop});
    for (const TLogDecade& decade : LogXDecades(scale.Xmin, scale.Xmax)) {
        // Label and lines are tested separately: a decade whose power of ten has no pixel still
        // draws those of its lines that have one.
        if (const auto px = map(decade.Label))
            canvas.TextOut(*px, bottom + charH / 2, FormatTickLabel(decade.Label, XLabelWidth, decimals));
        for (const double x : decade.Lines) {
            if (const auto px = map(x)) {
                canvas.MoveTo(*px, bottom);
                canvas.LineTo(*px, area.Top);
            }
        }
    }
    // Xmax belongs at the right edge by definition, so it is placed there without mapping.
    canvas.TextOut(area.Left + area.Width, bottom + LogXMaxLabelGap,
                   FormatTickLabel(scale.Xmax, XLabelWidth, decimals));
    DrawXAxisLineAndCaption(canvas, area, captionX);
}

void DrawLogYAxis(TCanvas& canvas, const TPlotArea& area, const TChartScale& scale, const QString& captionY)
{
    const int decimals = LogTickDecimals(scale.Ymin);
    const int labelRight = area.Left - LogYLabelShift;
    const auto map = [&](double y) { return MapY(y, area, scale, TAxisScaling::Logarithmic); };
    canvas.SetTextAlign({THorzAlign::taRight, TVertAlign::taBaseline});
    for (const TLogDecade& decade : LogYDecades(scale.Ymin, scale.Ymax)) {
        if (const auto py = map(decade.Label))
            canvas.TextOut(labelRight, *py + LogYLabelShift, FormatTickLabel(decade.Label, YLabelWidth, decimals));
        for (const double y : decade.Lines) {
            if (const auto py = map(y)) {
                canvas.MoveTo(area.Left, *py);
                canvas.LineTo(area.Left + area.Width, *py);
            }
        }
    }
    // Ymax lies on the top edge, so no mapping is needed; the shift matches the decade labels,
    // e.g. a Top of 20 puts the baseline at 24.
    canvas.TextOut(labelRight, area.Top + LogYLabelShift, FormatTickLabel(scale.Ymax, YLabelWidth, decimals));
    DrawYAxisLineAndCaption(canvas, area, captionY);
}

void DrawXAxisLineAndCaption(TCanvas& canvas, const TPlotArea& area, const QString& captionX)
{
    const int charH = CharHeight(canvas);
    const int bottom = area.Top + area.Height;
    canvas.MoveTo(area.Left, bottom);
    canvas.LineTo(area.Left + area.Width, bottom);
    // Two text heights leave room for the tick labels: with a height of 16 and the bottom at 200,
    // linear labels start at 204 and the caption at 232.
    canvas.TextOut(area.Left + area.Width / 2, bottom + 2 * charH, captionX);
}

void DrawYAxisLineAndCaption(TCanvas& canvas, const TPlotArea& area, const QString& captionY)
{
    // Measured before the font is turned. Turned text extends by its height sideways, so this
    // height serves as a horizontal distance below.
    const int charH = CharHeight(canvas);
    canvas.MoveTo(area.Left, area.Top);
    canvas.LineTo(area.Left, area.Top + area.Height);
    // Replaces the right alignment the Y labels used, and stays in force after the call.
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taBottom});
    DrawVerticalText(canvas, area.Left - 2 * charH, area.Top + area.Height / 2, captionY);
}

void DrawVerticalText(TCanvas& canvas, int x, int y, const QString& text)
{
    // Blanks show nothing but would still fill their opaque cell, over what
    // lies beneath (the Y caption's cell reaches into the middle Y label).
    if (text.trimmed().isEmpty())
        return;
    // A copy of the font, put back at the end; otherwise text written later on this canvas would
    // be turned as well.
    const TFont previous = canvas.Font();
    TFont upwards = previous;
    upwards.Escapement = Upwards;
    upwards.Bold = false;
    upwards.Italic = false;
    canvas.SetFont(upwards);
    canvas.TextOut(x, y, text);
    canvas.SetFont(previous);
}
