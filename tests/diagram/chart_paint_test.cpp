// What a paint draws on either chart: the logger's TDiagram and the recorder's TDiagramm.
#include "ChartDrawing.h"
#include "Diagram.h"
#include "Diagramm.h"
#include "FinePicture.h"
#include "NonFinite.h"
#include "PlotAreas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

template <typename Chart>
struct ChartTraits;

template <>
struct ChartTraits<TDiagram> {
    static constexpr const char* Name = "TDiagram";
    static constexpr TPlotArea Area = LoggerArea;
    static constexpr TPlotArea AreaOf49x39{60, 30, -41, -41};
    // It repaints inside its setters: there is nothing to wait for.
    static void LetChangesShow() {}
    // As the logger tab shows a 60-second measurement.
    static void SetUpAsItsTab(TDiagram& chart)
    {
        chart.resize(410, 302);
        chart.SetYmax(250);
        chart.SetYdiv(25);
        chart.SetXmax(60);
        chart.SetCaptionX(QStringLiteral("Sekunden"));
    }
};

template <>
struct ChartTraits<TDiagramm> {
    static constexpr const char* Name = "TDiagramm";
    static constexpr TPlotArea Area = RecorderArea;
    static constexpr TPlotArea AreaOf49x39{60, 30, -71, -41};
    // It repaints once control is back in the event loop.
    static void LetChangesShow() { QCoreApplication::processEvents(); }
    // As the recorder tab shows the light channel in units, with a sample of round and straight markers.
    static void SetUpAsItsTab(TDiagramm& chart)
    {
        chart.resize(410, 334);
        chart.SetColor(12639424);
        chart.SetCaptionX(QStringLiteral("Sekunden"));
        chart.SetXmax(10);
        chart.SetTyp(XLinYLog);
        chart.SetYmin(1);
        chart.SetYmax(50000);
        chart.SetYdiv(25);
        chart.SetCaptionY(QStringLiteral("Lux"));
        chart.SetMarker(TMarkerOptions{mtKreis, mtPlus});
        chart.SetSample(true);
        LetChangesShow();
    }
};

template <typename Chart>
class ChartPaint : public testing::Test {
protected:
    using Traits = ChartTraits<Chart>;
};

struct ChartName {
    template <typename Chart>
    static std::string GetName(int)
    {
        return ChartTraits<Chart>::Name;
    }
};

using Charts = testing::Types<TDiagram, TDiagramm>;
TYPED_TEST_SUITE(ChartPaint, Charts, ChartName);

// A chart set up as its tab shows it, whose owner draws a curve of 60
// segments across its ranges from OnPainted, with runs of equal readings.
template <typename Chart>
class ChartWithCurve {
public:
    ChartWithCurve()
    {
        ChartTraits<Chart>::SetUpAsItsTab(chart);
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] {
            const auto x = [this](int k) { return chart.Xmin() + (chart.Xmax() - chart.Xmin()) * k / 60; };
            const auto y = [this](int k) {
                return chart.Ymin() + (chart.Ymax() - chart.Ymin()) * (0.5 + std::round(4 * std::sin(k / 8.0)) / 10);
            };
            for (int k = 1; k <= 60; ++k)
                chart.PlotLine(x(k - 1), y(k - 1), x(k), y(k));
        });
    }

    Chart chart;
};

// The default ranges 0 .. 100 in tenths.
constexpr TChartScale DefaultScale{0, 100, 0, 100, 10, 10};

TYPED_TEST(ChartPaint, FillsTheBackgroundThenDrawsBothAxesOfTheAcceptedScale)
{
    using Traits = typename TestFixture::Traits;
    TypeParam chart;
    const std::vector<std::string> calls = RecordedPaint(chart);

    EXPECT_EQ(chart.PlotArea(), Traits::Area);
    EXPECT_EQ(chart.ActiveScale(), DefaultScale);
    EXPECT_THAT(calls,
                ElementsAreArray(ExpectedCalls().Add(ChartBackground()).Axes(Traits::Area, DefaultScale).Calls()));
}

TYPED_TEST(ChartPaint, ControlSmallerThanTheMarginsDrawsTurnedOver)
{
    using Traits = typename TestFixture::Traits;
    TypeParam chart;
    chart.resize(49, 39);
    const std::vector<std::string> calls = RecordedPaint(chart);

    EXPECT_EQ(chart.PlotArea(), Traits::AreaOf49x39);
    EXPECT_THAT(calls, ElementsAreArray(ExpectedCalls()
                                            .Add(ChartBackground({49, 39}))
                                            .Axes(Traits::AreaOf49x39, DefaultScale)
                                            .Calls()));
}

struct Refusal {
    const char* name;
    void (*refuse)(TChart&);
};

// Ranges that no linear axis can show.
const Refusal LinearRefusals[] = {
    {"MaxEqualToMin", [](TChart& c) { c.SetXmax(c.Xmin()); }},
    {"MinAboveMax", [](TChart& c) { c.SetYmin(c.Ymax() + 1); }},
    {"NaNMin", [](TChart& c) { c.SetXmin(NaN); }},
    {"MaxNotAboveMin", [](TChart& c) { c.SetYmax(c.Ymin()); }},
};

TYPED_TEST(ChartPaint, RefusedRangesDrawTheBackgroundOnlyFireOnPaintedAndKeepTheLastScale)
{
    using Traits = typename TestFixture::Traits;
    for (const Refusal& refusal : LinearRefusals) {
        SCOPED_TRACE(refusal.name);
        int paints = 0;   // declared first, so that it outlives the chart
        TypeParam chart;
        QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
        chart.SetXmax(50);
        Traits::LetChangesShow();
        const TChartScale accepted{0, 50, 0, 100, 5, 10};
        ASSERT_EQ(chart.ActiveScale(), accepted);

        refusal.refuse(chart);
        Traits::LetChangesShow();

        EXPECT_EQ(paints, 2);
        EXPECT_EQ(chart.ActiveScale(), accepted);
        EXPECT_THAT(RecordedPaint(chart), ElementsAreArray(ChartBackground()));
    }
}

// Settings that could make a paint divide by zero, overflow or loop for
// ever, with the number of lines (grid lines and the two axes) it must draw.
struct ExtremeCase {
    const char* name;
    double xmin, xmax, xdiv, ymin, ymax, ydiv;
    int lines;
};

const ExtremeCase ExtremeRanges[] = {
    {"TinyXStepStopsAtTheCap", 0, 1e9, 1e-3, 0, 100, 0, MaxGridLines + 11 + 2},
    {"TinyYStepStopsAtTheCap", 0, 100, 0, 0, 1e12, 1e-9, 11 + MaxGridLines + 2},
    {"StepTooSmallToAdvance", 1e20, 1e21, 1, 0, 100, 0, 1 + 11 + 2},
    {"InfiniteStep", 0, 100, Inf, 0, 100, 0, 1 + 11 + 2},
    // 0 to DBL_MAX in tenths; the eleventh step overflows to an infinity that
    // still passes the overflowed tolerance and maps far off the control.
    {"UpToDblMax", 0, DBL_MAX, 0, 0, 100, 0, 12 + 11 + 2},
    // The span itself overflows: the step is infinite, and x + step is an
    // infinity that maps far off the control like the one above.
    {"FullDoubleRange", -DBL_MAX, DBL_MAX, 0, 0, 100, 0, 2 + 11 + 2},
    {"InfiniteMax", 0, 100, 0, 0, Inf, 0, 11 + 1 + 2},
    {"SubnormalSpan", 0, 5e-324, 0, 0, 100, 0, 1 + 11 + 2},
    {"NaNIsRefused", NaN, 100, NaN, 0, 100, 0, 0},
    {"InfiniteMinIsAccepted", -Inf, 100, 0, 0, 100, 0, 0 + 11 + 2},
};

TYPED_TEST(ChartPaint, ExtremeRangesEndWithABoundedNumberOfLines)
{
    using Traits = typename TestFixture::Traits;
    for (const ExtremeCase& c : ExtremeRanges) {
        SCOPED_TRACE(c.name);
        int paints = 0;   // declared first, so that it outlives the chart
        TypeParam chart;
        QObject::connect(&chart, &TGraphicControl::OnPainted, [&paints] { ++paints; });
        chart.SetXmin(c.xmin);
        chart.SetXmax(c.xmax);
        chart.SetXdiv(c.xdiv);
        chart.SetYmin(c.ymin);
        chart.SetYmax(c.ymax);
        chart.SetYdiv(c.ydiv);
        Traits::LetChangesShow();
        chart.PlotLine(c.xmin, c.ymin, c.xmax, c.ymax);

        EXPECT_GT(paints, 0);
        EXPECT_EQ(std::ssize(CallsStartingWith(RecordedPaint(chart), "MoveTo(")), c.lines);
    }
}

TYPED_TEST(ChartPaint, RenderDrawsTheFrameTheScreenShowsCurveIncluded)
{
    ChartWithCurve<TypeParam> owner;
    owner.chart.Paint();
    const QImage shown = owner.chart.Frame();

    EXPECT_EQ(PaintAt(owner.chart.size(), 1, [&](TCanvas& c) { owner.chart.Render(c); }), shown);
    EXPECT_EQ(owner.chart.Frame(), shown);
    owner.chart.PlotLine(owner.chart.Xmin(), owner.chart.Ymin(), owner.chart.Xmax(), owner.chart.Ymax());
    EXPECT_NE(owner.chart.Frame(), shown) << "PlotLine after a render must draw on the screen again";
}

TYPED_TEST(ChartPaint, AtFinerRatiosDrawsTheSameChartWithFinerTextAndCurve)
{
    ChartWithCurve<TypeParam> owner;
    const auto render = [&](TCanvas& c) { owner.chart.Render(c); };
    const ExactPicture exact = PaintExactly(owner.chart.size(), render);
    for (const int ratio : {2, 3})
        EXPECT_TRUE(IsTheSamePictureFiner(exact, PaintAt(owner.chart.size(), ratio, render), ratio)) << ratio;
}

// The window's charts show 0 to 250 under a Y caption of one blank. Its
// opaque cell, had it one, would stand at the middle of the Y axis and wipe
// the lower pixels of the label there, " 125".
TYPED_TEST(ChartPaint, BlankYCaptionLeavesThePictureAsAnEmptyOneDoes)
{
    TypeParam chart;
    chart.SetYmax(250);
    const auto render = [&](TCanvas& c) { chart.Render(c); };
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        chart.SetCaptionY(QString());
        const QImage withoutCaption = PaintAt(chart.size(), ratio, render);
        chart.SetCaptionY(QStringLiteral(" "));
        EXPECT_EQ(PaintAt(chart.size(), ratio, render), withoutCaption) << "the blank caption drew something";
    }
}

} // namespace
