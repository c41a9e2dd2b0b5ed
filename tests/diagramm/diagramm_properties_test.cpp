#include "Diagramm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <ostream>
#include <string>

namespace {

class DiagrammProperties : public testing::Test {
protected:
    DiagrammProperties()
    {
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] { ++paints; });
    }

    int paints = 0;   // declared first, so that it outlives the chart
    TDiagramm chart;
};

// Runs what is queued for the event loop: the paint that the setters asked for.
void BackInTheEventLoop()
{
    QCoreApplication::processEvents();
}

TEST_F(DiagrammProperties, StartWithTheirDefaultsAndNothingPainted)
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
    EXPECT_EQ(chart.Typ(), XLinYLin);
    EXPECT_EQ(chart.Marker(), TMarkerOptions{mtRaute});
    EXPECT_EQ(chart.MarkerGroesse(), 3);
    EXPECT_EQ(chart.AxisMode(), 0);
    EXPECT_EQ(chart.PlotArea(), TPlotArea{});
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{0, 5, 0, 5, 0, 0}));
    BackInTheEventLoop();
    EXPECT_TRUE(chart.Frame().isNull());
    EXPECT_EQ(paints, 0);
}

// A property whose change asks for a later paint: how to set it to the value
// it has, how to set it to another, and whether the other is stored.
struct DeferredProperty {
    std::string name;
    std::function<void(TDiagramm&)> setSame;
    std::function<void(TDiagramm&)> setOther;
    std::function<bool(const TDiagramm&)> holdsOther;
};

void PrintTo(const DeferredProperty& p, std::ostream* out)
{
    *out << p.name;
}

template <typename T, typename Owner>
DeferredProperty Property(std::string name, T (Owner::*get)() const, void (Owner::*set)(T), T other)
{
    return {std::move(name), [get, set](TDiagramm& c) { (c.*set)((c.*get)()); },
            [set, other](TDiagramm& c) { (c.*set)(other); },
            [get, other](const TDiagramm& c) { return (c.*get)() == other; }};
}

class DeferredProperties : public DiagrammProperties, public testing::WithParamInterface<DeferredProperty> {
protected:
    DeferredProperties()
    {
        chart.Paint();
        frame = chart.Frame().cacheKey();
        paints = 0;
    }

    qint64 frame = 0;
};

TEST_P(DeferredProperties, NewValueIsStoredAtOnceAndPaintedOnceBackInTheEventLoop)
{
    bool storedWhenPainted = false;
    QObject::connect(&chart, &TGraphicControl::OnPainted,
                     [this, &storedWhenPainted] { storedWhenPainted = GetParam().holdsOther(chart); });

    GetParam().setOther(chart);

    EXPECT_TRUE(GetParam().holdsOther(chart));
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(chart.Frame().cacheKey(), frame);

    BackInTheEventLoop();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(storedWhenPainted);
    EXPECT_NE(chart.Frame().cacheKey(), frame);

    BackInTheEventLoop();
    EXPECT_EQ(paints, 1);
}

TEST_P(DeferredProperties, EqualValueAsksForNoPaint)
{
    GetParam().setSame(chart);
    BackInTheEventLoop();

    EXPECT_EQ(paints, 0);
    EXPECT_EQ(chart.Frame().cacheKey(), frame);
}

INSTANTIATE_TEST_SUITE_P(
    All, DeferredProperties,
    testing::Values(Property("Color", &TDiagramm::Color, &TDiagramm::SetColor, clYellow),
                    Property("ColorGrid", &TDiagramm::ColorGrid, &TDiagramm::SetColorGrid, clBlue),
                    Property("ColorText", &TDiagramm::ColorText, &TDiagramm::SetColorText, clRed),
                    Property("Sample", &TDiagramm::Sample, &TDiagramm::SetSample, true),
                    Property("Xmin", &TDiagramm::Xmin, &TDiagramm::SetXmin, -5.0),
                    Property("Xmax", &TDiagramm::Xmax, &TDiagramm::SetXmax, 10.0),
                    Property("Xdiv", &TDiagramm::Xdiv, &TDiagramm::SetXdiv, 3.0),
                    Property("Ymin", &TDiagramm::Ymin, &TDiagramm::SetYmin, 100.0),   // refused ranges repaint too
                    Property("Ymax", &TDiagramm::Ymax, &TDiagramm::SetYmax, 250.0),
                    Property("Ydiv", &TDiagramm::Ydiv, &TDiagramm::SetYdiv, 25.0),
                    Property("Marker", &TDiagramm::Marker, &TDiagramm::SetMarker, TMarkerOptions{mtKreis, mtPlus}),
                    Property("Typ", &TDiagramm::Typ, &TDiagramm::SetTyp, XLogYLog)),
    [](const testing::TestParamInfo<DeferredProperty>& info) { return info.param.name; });

struct TypCase {
    TDiaType typ;
    int axisMode;
};

void PrintTo(const TypCase& c, std::ostream* out)
{
    *out << "Typ " << int(c.typ);
}

class TypAxisModes : public DiagrammProperties, public testing::WithParamInterface<TypCase> {};

// The axis mode names X in bit 0, the type names X first: their bit orders are reversed.
TEST_P(TypAxisModes, SetTheAxisModeBeforeAnyPaint)
{
    chart.SetTyp(XLogYLog);
    chart.SetTyp(GetParam().typ);

    EXPECT_EQ(chart.Typ(), GetParam().typ);
    EXPECT_EQ(chart.AxisMode(), GetParam().axisMode);
    EXPECT_EQ(paints, 0);
}

INSTANTIATE_TEST_SUITE_P(All, TypAxisModes,
                         testing::Values(TypCase{XLinYLin, 0}, TypCase{XLinYLog, 2}, TypCase{XLogYLin, 1},
                                         TypCase{XLogYLog, 3}));

TEST_F(DiagrammProperties, TheRecordersUnitSwitchMakesOnePaintWithAllItsValues)
{
    chart.SetTyp(XLinYLog);
    chart.SetYmin(1);
    chart.SetYmax(50000);
    chart.SetYdiv(25);
    chart.SetCaptionY(QStringLiteral("Lux"));
    chart.Invalidate();
    EXPECT_EQ(paints, 0);

    BackInTheEventLoop();

    EXPECT_EQ(paints, 1);
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{0, 100, 1, 50000, 10, 25}));
}

TEST_F(DiagrammProperties, NegativeMarkerSizeIsIgnoredAndNoSizeAsksForAPaint)
{
    chart.SetMarkerGroesse(-1);
    EXPECT_EQ(chart.MarkerGroesse(), 3);
    chart.SetMarkerGroesse(0);
    EXPECT_EQ(chart.MarkerGroesse(), 0);
    chart.SetMarkerGroesse(7);
    EXPECT_EQ(chart.MarkerGroesse(), 7);

    BackInTheEventLoop();
    EXPECT_EQ(paints, 0);
}

TEST_F(DiagrammProperties, PointAndLineColoursAndCaptionsAreStoredWithoutAPaint)
{
    chart.SetColorPoint(clNavy);
    chart.SetColorLine(clRed);
    chart.SetCaptionX(QStringLiteral("Sekunden"));
    chart.SetCaptionY(QStringLiteral(" "));
    chart.SetCaption(QStringLiteral("Messung"));

    BackInTheEventLoop();
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(chart.ColorPoint(), clNavy);
    EXPECT_EQ(chart.ColorLine(), clRed);
    EXPECT_EQ(chart.CaptionX(), "Sekunden");
    EXPECT_EQ(chart.CaptionY(), " ");
    EXPECT_EQ(chart.Caption(), "Messung");
}

} // namespace
