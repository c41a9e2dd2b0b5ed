#pragma once

#include "Chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A chart with a count of its paints (the count declared first, so that it
// outlives the chart).
template <typename Chart>
class CountedPaints : public testing::Test {
protected:
    CountedPaints()
    {
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] { ++paints; });
    }

    int paints = 0;
    Chart chart;
};

// A property of a chart: how to set it to the value it has, how to set it to
// another, and whether the other is stored.
template <typename Chart>
struct ChartProperty {
    std::string name;
    std::function<void(Chart&)> setSame;
    std::function<void(Chart&)> setOther;
    std::function<bool(const Chart&)> holdsOther;
};

template <typename Chart>
void PrintTo(const ChartProperty<Chart>& property, std::ostream* out)
{
    *out << property.name;
}

template <typename Chart, typename T, typename Owner>
ChartProperty<Chart> Property(std::string name, T (Owner::*get)() const, void (Owner::*set)(T), T other)
{
    return {std::move(name), [get, set](Chart& c) { (c.*set)((c.*get)()); },
            [set, other](Chart& c) { (c.*set)(other); }, [get, other](const Chart& c) { return (c.*get)() == other; }};
}

// The properties both charts show anew when they change, each with a value
// other than its default.
template <typename Chart>
std::vector<ChartProperty<Chart>> RepaintingChartProperties()
{
    return {Property<Chart>("Color", &TChart::Color, &TChart::SetColor, clYellow),
            Property<Chart>("ColorGrid", &TChart::ColorGrid, &TChart::SetColorGrid, clBlue),
            Property<Chart>("ColorText", &TChart::ColorText, &TChart::SetColorText, clRed),
            Property<Chart>("Sample", &TChart::Sample, &TChart::SetSample, true),
            Property<Chart>("Xmin", &TChart::Xmin, &TChart::SetXmin, -5.0),
            Property<Chart>("Xmax", &TChart::Xmax, &TChart::SetXmax, 7.5),
            Property<Chart>("Xdiv", &TChart::Xdiv, &TChart::SetXdiv, 3.0),
            Property<Chart>("Ymin", &TChart::Ymin, &TChart::SetYmin, 100.0), // refused ranges repaint too
            Property<Chart>("Ymax", &TChart::Ymax, &TChart::SetYmax, 250.0),
            Property<Chart>("Ydiv", &TChart::Ydiv, &TChart::SetYdiv, 25.0)};
}

template <typename Chart>
std::string PropertyName(const testing::TestParamInfo<ChartProperty<Chart>>& info)
{
    return info.param.name;
}

// What both charts hold after construction, before anything is painted.
inline void ExpectChartDefaults(const TChart& chart)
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
    EXPECT_TRUE(chart.Frame().isNull());
}

// Point and line colours and the captions are stored and show no sooner
// than the next paint.
inline void SetColoursAndCaptionsAndExpectThemStored(TChart& chart)
{
    chart.SetColorPoint(clNavy);
    chart.SetColorLine(clRed);
    chart.SetCaptionX(QStringLiteral("Sekunden"));
    chart.SetCaptionY(QStringLiteral(" "));
    chart.SetCaption(QStringLiteral("Messung"));
    EXPECT_EQ(chart.ColorPoint(), clNavy);
    EXPECT_EQ(chart.ColorLine(), clRed);
    EXPECT_EQ(chart.CaptionX(), "Sekunden");
    EXPECT_EQ(chart.CaptionY(), " ");
    EXPECT_EQ(chart.Caption(), "Messung");
}
