// The chart's cursor: drawn over the kept picture, never into it, on the
// screen and in export alike; the pointer and the keys ask the owner to move it.
#include "Diagramm.h"
#include "ImageProbe.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr TColor CursorBlue = clBlue;

class ChartCursor : public testing::Test {
protected:
    ChartCursor()
    {
        chart.resize(400, 260);
        chart.SetXmax(10);
        chart.SetYmax(250);
        chart.Paint();
    }
    int PixelX(double x) const { return *MapX(x, chart.PlotArea(), chart.ActiveScale()); }

    TDiagramm chart;
};

TEST_F(ChartCursor, ShowsOverTheKeptPictureWithoutChangingIt)
{
    const QImage kept = chart.Frame();
    chart.SetCursor(TChartCursor{4.0, 100.0, QStringLiteral("4 s: 100")});
    EXPECT_EQ(chart.Frame(), kept) << "the kept picture stays as it is";
    const QImage shown = chart.grab().toImage();
    const int x = PixelX(4.0);
    EXPECT_EQ(QColor(shown.pixel(x, chart.PlotArea().Top + chart.PlotArea().Height / 2)).rgb(),
              ColorToQColor(CursorBlue).rgb())
        << "its line";
    chart.SetCursor(std::nullopt);
    EXPECT_EQ(chart.grab().toImage().convertToFormat(kept.format()), kept);
}

// Export and print draw what the screen shows: the line across the plot
// area, the ring on the reading, the label right of the line, or left of it
// near the right edge.
TEST_F(ChartCursor, IsDrawnIntoAnExportAndKeepsItsLabelInsideThePlotArea)
{
    const TPlotArea area = chart.PlotArea();
    for (const double at : {4.0, 9.9}) {
        chart.SetCursor(TChartCursor{at, 100.0, QStringLiteral("9,9 s: 100")});
        QImage page = BlankImage(chart.width(), chart.height());
        RecordingCanvas canvas(page);
        chart.Render(canvas);
        const std::vector<std::string>& calls = canvas.Calls();
        const int x = PixelX(at);
        const std::string line = "MoveTo(" + std::to_string(x) + "," + std::to_string(area.Top) + ")";
        EXPECT_NE(std::find(calls.begin(), calls.end(), line), calls.end()) << at;
        const auto label = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.starts_with("TextOut(") && call.ends_with(",9,9 s: 100)");
        });
        ASSERT_NE(label, calls.end()) << at;
        const int labelX = std::stoi(label->substr(8));
        EXPECT_EQ(labelX, at < 5 ? x + 4 : x - 4) << "right of the line, unless the plot area ends first";
        EXPECT_EQ(QColor(page.pixel(x, area.Top + area.Height / 2)).rgb(), ColorToQColor(CursorBlue).rgb()) << at;
    }
}

// A missing reading has its line and label, and no ring.
TEST_F(ChartCursor, AMissingReadingHasNoRing)
{
    QImage with = BlankImage(chart.width(), chart.height());
    QImage without = with;
    chart.SetCursor(TChartCursor{4.0, 100.0, QStringLiteral("x")});
    {
        TCanvas canvas(with);
        chart.DrawOverlayOn(canvas);
    }
    chart.SetCursor(TChartCursor{4.0, std::nullopt, QStringLiteral("x")});
    {
        TCanvas canvas(without);
        chart.DrawOverlayOn(canvas);
    }
    const int ringY = *MapY(100.0, chart.PlotArea(), chart.ActiveScale());
    const QRect ring(PixelX(4.0) - 4, ringY - 4, 9, 9);
    EXPECT_GT(CountColor(with.copy(ring), CursorBlue), CountColor(without.copy(ring), CursorBlue));
}

TEST_F(ChartCursor, ThePointerInThePlotAreaAndTheKeysAskToMoveIt)
{
    std::vector<double> pointed;
    std::vector<TCursorMove> moved;
    QObject::connect(&chart, &TChart::OnPointed, [&pointed](double x) { pointed.push_back(x); });
    QObject::connect(&chart, &TChart::OnCursorMove, [&moved](TCursorMove move) { moved.push_back(move); });
    const TPlotArea area = chart.PlotArea();
    const auto moveTo = [this](int x, int y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    };
    moveTo(PixelX(2.5), area.Top + 1);
    moveTo(area.Left - 5, area.Top + 1); // beside the plot area
    moveTo(PixelX(2.5), area.Top + area.Height + 5);
    ASSERT_EQ(pointed.size(), 1);
    EXPECT_NEAR(pointed[0], 2.5, 10.0 / area.Width);

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Up}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&chart, &press);
    }
    ASSERT_EQ(moved.size(), 4) << "up is not the cursor's";
    EXPECT_EQ(moved, (std::vector<TCursorMove>{TCursorMove::Next, TCursorMove::Previous, TCursorMove::First,
                                               TCursorMove::Last}));
}

// The range shows as a band along the plot area's edges, its fitted line and
// the box of its figures; in export too, and beneath the cursor.
TEST_F(ChartCursor, ARangeShowsItsBandLineAndFigures)
{
    const QImage kept = chart.Frame();
    chart.SetRange(TChartRange{2.0, 6.0, {QPointF(2.0, 50), QPointF(6.0, 200)}, {"n = 3", "Min = 1   Max = 9"}});
    EXPECT_EQ(chart.Frame(), kept);
    QImage page = BlankImage(chart.width(), chart.height());
    RecordingCanvas canvas(page);
    chart.Render(canvas);
    const TPlotArea area = chart.PlotArea();
    const int middle = (PixelX(2.0) + PixelX(6.0)) / 2;
    EXPECT_EQ(QColor(page.pixel(middle, area.Top + 1)).rgb(), ColorToQColor(0xF5D9B0).rgb()) << "the band's strip";
    EXPECT_EQ(QColor(page.pixel(PixelX(2.0), area.Top + area.Height / 2)).rgb(), ColorToQColor(0xE0A060).rgb())
        << "its edge";
    const QPoint onLine = *MapPoint(4.0, 125, area, chart.ActiveScale());
    EXPECT_GT(CountColor(page.copy(QRect(onLine - QPoint(1, 1), QSize(3, 3))), clRed), 0) << "the fitted line";
    const std::vector<std::string>& calls = canvas.Calls();
    for (const char* figure : {"n = 3)", "Min = 1   Max = 9)"})
        EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                               [figure](const std::string& call) { return call.starts_with("TextOut(") && call.ends_with(figure); }),
                  calls.end())
            << figure;
    chart.SetRange(std::nullopt);
    EXPECT_EQ(chart.grab().toImage().convertToFormat(kept.format()), kept);
}

// Zoomed, the axes span the zoom with steps of a tenth, and a curve that
// leaves the zoom keeps inside the plot area; unzoomed it may pass its edges.
TEST_F(ChartCursor, AZoomSpansItsRangesAndKeepsTheCurveInsideThePlotArea)
{
    const auto outside = [this] {
        const TPlotArea area = chart.PlotArea();
        QImage frame = chart.Frame();
        int ink = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (x < area.Left || x > area.Left + area.Width || y < area.Top || y > area.Top + area.Height)
                    ink += frame.pixel(x, y) == ColorToQColor(clGreen).rgb() ? 1 : 0;
        return ink;
    };
    chart.PlotLine(0, 100, 10, 300); // above Ymax at its end
    EXPECT_GT(outside(), 0) << "unzoomed, as the chart always drew";

    chart.SetZoom(TChartZoom{2, 6, 100, 200});
    QApplication::processEvents(); // TDiagramm repaints later
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{2, 6, 100, 200, 0.4, 10, true}));
    chart.PlotLine(0, 100, 10, 300);
    EXPECT_EQ(outside(), 0);
    EXPECT_GT(CountColor(chart.Frame(), clGreen), 0) << "inside, the line is drawn";

    chart.SetZoom(std::nullopt);
    QApplication::processEvents();
    EXPECT_EQ(chart.ActiveScale().Xmax, 10);
}

// A zoom's grid ends with its range, however far from 0 it lies; the chart's
// own rule allows for a hundredth of the maximum, which there is many steps.
TEST(LinearTicks, OfAZoomEndWithItsRange)
{
    EXPECT_EQ(LinearTicks(113.9, 116.1, 0.22, true).size(), 11u);
    EXPECT_GT(LinearTicks(113.9, 116.1, 0.22).size(), 11u);
    EXPECT_EQ(LinearTicks(0, 250, 25, true), LinearTicks(0, 250, 25)) << "from 0 both rules agree";
}

// Pixels back to data land on the pixel they came from.
TEST(UnmapX, ReturnsTheValueOfAPixelOnLinearAndLogarithmicAxes)
{
    const TPlotArea area{60, 30, 300, 200};
    const TChartScale linear{.Xmin = 0, .Xmax = 10};
    const TChartScale logarithmic{.Xmin = 1, .Xmax = 1000};
    for (const int pixel : {60, 61, 150, 359, 360}) {
        EXPECT_EQ(MapX(*UnmapX(pixel, area, linear), area, linear), pixel);
        EXPECT_EQ(MapX(*UnmapX(pixel, area, logarithmic, TAxisScaling::Logarithmic), area, logarithmic,
                       TAxisScaling::Logarithmic),
                  pixel);
    }
    EXPECT_DOUBLE_EQ(*UnmapX(210, area, linear), 5);
    EXPECT_DOUBLE_EQ(*UnmapX(160, area, logarithmic, TAxisScaling::Logarithmic), 10);
    EXPECT_FALSE(UnmapX(100, area, TChartScale{}));
    EXPECT_FALSE(UnmapX(100, area, TChartScale{.Xmin = 0, .Xmax = 10}, TAxisScaling::Logarithmic));
}

} // namespace
