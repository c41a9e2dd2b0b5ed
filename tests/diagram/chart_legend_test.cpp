// The chart's legend and marks: drawn over the kept picture, never into it,
// on the screen, in export and finer at a higher pixel ratio; the legend at
// the plot area's top right, the marks where their X lies on the shown axis.
#include "Diagramm.h"
#include "FinePicture.h"
#include "ImageProbe.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr TColor MarkOrange = 0x0080FF;
constexpr TColor LabelBackground = 0xE1FFFF;

const std::vector<TChartLegendEntry> ThreeRuns{{QStringLiteral("Lauf 1"), clGreen},
                                               {QStringLiteral("Lauf 2 (gezeigt)"), clFuchsia},
                                               {QStringLiteral("Lauf 3"), clNavy}};

class ChartLegendAndMarks : public testing::Test {
protected:
    ChartLegendAndMarks()
    {
        chart.resize(400, 260);
        chart.SetXmax(10);
        chart.SetYmax(250);
        chart.Paint();
    }

    int PixelX(double x) const { return *MapX(x, chart.PlotArea(), chart.ActiveScale()); }

    // The chart as export draws it.
    QImage Rendered()
    {
        QImage page = BlankImage(chart.width(), chart.height());
        TCanvas canvas(page);
        chart.Render(canvas);
        return page;
    }

    // The calls that draw the overlay.
    std::vector<std::string> OverlayCalls() const
    {
        QImage page = BlankImage(chart.width(), chart.height());
        RecordingCanvas canvas(page);
        chart.DrawOverlayOn(canvas);
        return canvas.Calls();
    }

    // The columns with a mark's orange in them.
    std::set<int> MarkedColumns(const QImage& page) const
    {
        std::set<int> columns;
        const QRgb orange = ColorToQColor(MarkOrange).rgb();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) == orange)
                    columns.insert(x);
        return columns;
    }

    TDiagramm chart;
};

// The rectangles of the calls, as drawn.
std::vector<QRect> Rectangles(const std::vector<std::string>& calls)
{
    std::vector<QRect> boxes;
    for (const std::string& call : CallsStartingWith(calls, "Rectangle(")) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::sscanf(call.c_str(), "Rectangle(%d,%d,%d,%d)", &x1, &y1, &x2, &y2);
        boxes.push_back(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    }
    return boxes;
}

TEST_F(ChartLegendAndMarks, ShowsOverTheKeptPictureWithoutChangingIt)
{
    const QImage kept = chart.Frame();
    chart.SetLegend(ThreeRuns);
    chart.SetMarks({2.5, 7.5});
    EXPECT_EQ(chart.Frame(), kept) << "the kept picture stays as it is";
    const QImage shown = chart.grab().toImage();
    EXPECT_GT(CountColor(shown, clFuchsia), 0) << "the legend on the screen";
    EXPECT_GT(CountColor(shown, MarkOrange), 0) << "the marks on the screen";
    chart.SetLegend({});
    chart.SetMarks({});
    EXPECT_EQ(chart.grab().toImage().convertToFormat(kept.format()), kept);
}

// A row an entry, its line in its colour left of its text, in a box at the
// plot area's top right below the row of the cursor's label, clear of the
// range's figures at the top left; in export as on the screen.
TEST_F(ChartLegendAndMarks, ListsEachEntryInItsColourAtTheTopRightOfThePlotArea)
{
    chart.SetLegend(ThreeRuns);
    chart.SetRange(TChartRange{2.0, 6.0, {}, {"n = 3", "Min = 1   Max = 9"}});
    chart.SetCursor(TChartCursor{4.0, 100.0, QStringLiteral("4 s: 100")});
    const std::vector<std::string> calls = OverlayCalls();
    const QImage page = Rendered();

    EXPECT_EQ(TextsWritten(calls),
              (std::vector<std::string>{"n = 3", "Min = 1   Max = 9", "Lauf 1", "Lauf 2 (gezeigt)", "Lauf 3",
                                        "4 s: 100"}))
        << "the figures, the legend, then the cursor's label over them";
    const std::vector<QRect> boxes = Rectangles(calls);
    ASSERT_EQ(boxes.size(), 2u);
    const QRect& figures = boxes[0];
    const QRect& legend = boxes[1];
    const TPlotArea area = chart.PlotArea();
    EXPECT_EQ(legend.right(), area.Left + area.Width - 5) << "4 pixels in from the plot area's right edge";
    EXPECT_EQ(legend.top(), figures.top()) << "on the row of the figures' box, below the cursor's label";
    EXPECT_FALSE(legend.intersects(figures));
    EXPECT_LE(legend.bottom(), area.Top + area.Height);

    const int rowHeight = (legend.height() - 6) / 3;
    for (int row = 0; row < 3; ++row) {
        const QRect rowBox(legend.left() + 1, legend.top() + 3 + row * rowHeight, legend.width() - 2, rowHeight);
        const TColor colour = ThreeRuns[static_cast<std::size_t>(row)].Colour;
        const QRect swatch = BoundingBoxOf(page.copy(rowBox), colour).translated(rowBox.topLeft());
        EXPECT_EQ(swatch.size(), QSize(16, 2)) << row;
        EXPECT_EQ(swatch.left(), legend.left() + 3) << row;
        EXPECT_NEAR(swatch.center().y(), rowBox.center().y(), 1) << row;
    }
    // The grid line at 200 runs through the box's height; inside the box it does not show.
    const int gridY = *MapY(200, area, chart.ActiveScale());
    ASSERT_GT(gridY, legend.top());
    ASSERT_LT(gridY, legend.bottom());
    EXPECT_TRUE(HasColor(page, {legend.left() - 3, gridY}, clGray)) << "the grid beside the box";
    EXPECT_TRUE(HasColor(page, {legend.right() - 2, gridY}, LabelBackground)) << "an opaque box";
}

// Marks show at the mapped X of each; the ones outside the shown X range,
// also when zoomed, are left out.
struct MarksCase {
    const char* name;
    std::vector<double> marks;
    std::optional<TChartZoom> zoom;
    std::vector<double> shown;
};

void PrintTo(const MarksCase& c, std::ostream* out) { *out << c.name; }

class ChartMarks : public ChartLegendAndMarks, public testing::WithParamInterface<MarksCase> {};

TEST_P(ChartMarks, ShowAtTheirXInsideTheShownRange)
{
    const MarksCase& c = GetParam();
    chart.SetZoom(c.zoom);
    QApplication::processEvents(); // TDiagramm repaints later
    chart.SetMarks(c.marks);
    const QImage page = Rendered();
    std::set<int> expected;
    for (const double x : c.shown)
        expected.insert(PixelX(x));
    EXPECT_EQ(MarkedColumns(page), expected);
    const TPlotArea area = chart.PlotArea();
    for (const int x : expected) {
        const int marked = CountColor(page.copy(x, area.Top, 1, area.Height + 1), MarkOrange);
        EXPECT_GT(marked, area.Height / 2) << "across the plot area";
        EXPECT_LT(marked, area.Height) << "dashed, not solid";
        EXPECT_EQ(CountColor(page.copy(x, 0, 1, area.Top), MarkOrange), 0) << "not above it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ChartMarks,
    testing::Values(MarksCase{"Inside", {2.5, 7.5}, std::nullopt, {2.5, 7.5}},
                    MarksCase{"AtTheEnds", {0, 10}, std::nullopt, {0, 10}},
                    MarksCase{"Outside", {-1, 10.5, 30}, std::nullopt, {}},
                    MarksCase{"OutsideTheZoom", {1, 2.5, 7.5}, TChartZoom{2, 6, 0, 250}, {2.5}},
                    MarksCase{"None", {}, std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cursor and the range's edge lie over a mark at their X.
TEST_F(ChartLegendAndMarks, MarksLieBeneathTheCursorAndTheRange)
{
    chart.SetMarks({2.0, 5.0});
    chart.SetRange(TChartRange{2.0, 6.0, {}, {}});
    chart.SetCursor(TChartCursor{5.0, std::nullopt, QStringLiteral("5 s")});
    EXPECT_EQ(MarkedColumns(Rendered()), std::set<int>{}) << "covered by the range's edge and the cursor's line";
    chart.SetRange(std::nullopt);
    chart.SetCursor(std::nullopt);
    EXPECT_EQ(MarkedColumns(Rendered()), (std::set<int>{PixelX(2.0), PixelX(5.0)}));
}

// At a pixel ratio of 2, export draws the same picture finer, texts smoothed.
TEST_F(ChartLegendAndMarks, AreTheSamePictureFinerAtRatioTwo)
{
    chart.SetLegend(ThreeRuns);
    chart.SetMarks({2.5, 7.5});
    const auto render = [this](TCanvas& canvas) { chart.Render(canvas); };
    const ExactPicture exact = PaintExactly(chart.size(), render);
    ASSERT_GT(CountColor(exact.picture, MarkOrange), 0);
    ASSERT_GT(CountColor(exact.picture, clNavy), 0);
    EXPECT_TRUE(IsTheSamePictureFiner(exact, PaintAt(chart.size(), 2, render), 2));
}

} // namespace
