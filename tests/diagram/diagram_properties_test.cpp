#include "Diagram.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

class DiagramProperties : public testing::Test {
protected:
    DiagramProperties()
    {
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] { ++paints; });
    }

    int paints = 0;   // declared first, so that it outlives the chart
    TDiagram chart;
};

TEST_F(DiagramProperties, StartWithTheirDefaultsAndNothingPainted)
{
    EXPECT_EQ(chart.size(), QSize(300, 200));
    EXPECT_EQ(chart.Color(), clWindow);
    EXPECT_EQ(chart.ColorGrid(), clGray);
    EXPECT_EQ(chart.ColorText(), clBlack);
    EXPECT_EQ(chart.ColorPoint(), clMaroon);
    EXPECT_EQ(chart.ColorLine(), clGreen);
    EXPECT_FALSE(chart.Sample());
    EXPECT_EQ(chart.CaptionX(), "X-Achse");
    EXPECT_EQ(chart.CaptionY(), "Y-Achse");
    EXPECT_EQ(chart.Caption(), "Titel");
    EXPECT_EQ(chart.Xmin(), 0);
    EXPECT_EQ(chart.Xmax(), 100);
    EXPECT_EQ(chart.Xdiv(), 0);
    EXPECT_EQ(chart.Ymin(), 0);
    EXPECT_EQ(chart.Ymax(), 100);
    EXPECT_EQ(chart.Ydiv(), 0);
    EXPECT_EQ(chart.PlotArea(), TPlotArea{});
    EXPECT_EQ(chart.ActiveScale(), TChartScale{});
    EXPECT_TRUE(chart.Frame().isNull());
    EXPECT_EQ(paints, 0);
}

// A property that repaints at once when it changes: how to set it to the
// value it has, how to set it to another, and whether the other is stored.
struct RepaintingProperty {
    std::string name;
    std::function<void(TDiagram&)> setSame;
    std::function<void(TDiagram&)> setOther;
    std::function<bool(const TDiagram&)> holdsOther;
};

void PrintTo(const RepaintingProperty& p, std::ostream* out)
{
    *out << p.name;
}

template <typename T, typename Owner>
RepaintingProperty Property(std::string name, T (Owner::*get)() const, void (Owner::*set)(T), T other)
{
    return {std::move(name), [get, set](TDiagram& c) { (c.*set)((c.*get)()); },
            [set, other](TDiagram& c) { (c.*set)(other); },
            [get, other](const TDiagram& c) { return (c.*get)() == other; }};
}

class RepaintingProperties : public DiagramProperties, public testing::WithParamInterface<RepaintingProperty> {};

TEST_P(RepaintingProperties, EqualValueRepaintsNothing)
{
    chart.Paint();
    const qint64 frame = chart.Frame().cacheKey();
    paints = 0;

    GetParam().setSame(chart);

    EXPECT_EQ(paints, 0);
    EXPECT_EQ(chart.Frame().cacheKey(), frame);
}

TEST_P(RepaintingProperties, NewValueIsStoredAndPaintedBeforeTheSetterReturns)
{
    chart.Paint();
    const qint64 frame = chart.Frame().cacheKey();
    paints = 0;
    bool storedWhenPainted = false;
    QObject::connect(&chart, &TGraphicControl::OnPainted,
                     [this, &storedWhenPainted] { storedWhenPainted = GetParam().holdsOther(chart); });

    GetParam().setOther(chart);

    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(storedWhenPainted);
    EXPECT_NE(chart.Frame().cacheKey(), frame);
}

INSTANTIATE_TEST_SUITE_P(
    All, RepaintingProperties,
    testing::Values(Property("Color", &TDiagram::Color, &TDiagram::SetColor, clYellow),
                    Property("ColorGrid", &TDiagram::ColorGrid, &TDiagram::SetColorGrid, clBlue),
                    Property("ColorText", &TDiagram::ColorText, &TDiagram::SetColorText, clRed),
                    Property("Sample", &TDiagram::Sample, &TDiagram::SetSample, true),
                    Property("Xmin", &TDiagram::Xmin, &TDiagram::SetXmin, -5.0),
                    Property("Xmax", &TDiagram::Xmax, &TDiagram::SetXmax, 7.5),
                    Property("Xdiv", &TDiagram::Xdiv, &TDiagram::SetXdiv, 3.0),
                    Property("Ymin", &TDiagram::Ymin, &TDiagram::SetYmin, 100.0),   // refused ranges repaint too
                    Property("Ymax", &TDiagram::Ymax, &TDiagram::SetYmax, 250.0),
                    Property("Ydiv", &TDiagram::Ydiv, &TDiagram::SetYdiv, 25.0)),
    [](const testing::TestParamInfo<RepaintingProperty>& info) { return info.param.name; });

TEST_F(DiagramProperties, PointAndLineColoursAndCaptionsAreStoredWithoutRepaint)
{
    chart.SetColorPoint(clNavy);
    chart.SetColorLine(clRed);
    chart.SetCaptionX(QStringLiteral("Sekunden"));
    chart.SetCaptionY(QString());
    chart.SetCaption(QStringLiteral("Messung"));

    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(chart.Frame().isNull());
    EXPECT_EQ(chart.ColorPoint(), clNavy);
    EXPECT_EQ(chart.ColorLine(), clRed);
    EXPECT_EQ(chart.CaptionX(), "Sekunden");
    EXPECT_EQ(chart.CaptionY(), "");
    EXPECT_EQ(chart.Caption(), "Messung");
}

TEST_F(DiagramProperties, RangesReadBackAsSetEvenWhenInvalid)
{
    chart.SetXmax(-3);
    chart.SetYdiv(-1);
    EXPECT_EQ(chart.Xmax(), -3);
    EXPECT_EQ(chart.Ydiv(), -1);
    EXPECT_EQ(paints, 2);
}

} // namespace
