/*
 * Checks when this chart paints: a changed property is stored and painted before its setter
 * returns, while an equal value leaves both paint count and frame alone. The parameterised tests
 * run on the entries of RepaintingChartProperties, whose setSame, setOther and holdsOther act on
 * the fixture's chart.
 */
#include "ChartProperties.h"
#include "Diagram.h"

#include <gtest/gtest.h>

namespace {

using DiagramProperties = CountedPaints<TDiagram>;

TEST_F(DiagramProperties, StartWithTheirDefaultsAndNothingPainted)
{
    ExpectChartDefaults(chart);
    EXPECT_EQ(chart.ActiveScale(), TChartScale{});
    EXPECT_EQ(paints, 0);
}

using RepaintingProperty = ChartProperty<TDiagram>;

class RepaintingProperties : public DiagramProperties, public testing::WithParamInterface<RepaintingProperty> {};

TEST_P(RepaintingProperties, EqualValueRepaintsNothing)
{
    chart.Paint();
    const qint64 frame = chart.Frame().cacheKey();
    // Restarted after the preparing paint, so that only paints caused by the setter are counted.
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
    // Read inside OnPainted, so a setter that painted first and stored afterwards would leave the
    // flag false.
    QObject::connect(&chart, &TGraphicControl::OnPainted,
                     [this, &storedWhenPainted] { storedWhenPainted = GetParam().holdsOther(chart); });

    GetParam().setOther(chart);

    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(storedWhenPainted);
    EXPECT_NE(chart.Frame().cacheKey(), frame);
}

INSTANTIATE_TEST_SUITE_P(All, RepaintingProperties, testing::ValuesIn(RepaintingChartProperties<TDiagram>()),
                         PropertyName<TDiagram>);

TEST_F(DiagramProperties, PointAndLineColoursAndCaptionsAreStoredWithoutRepaint)
{
    SetColoursAndCaptionsAndExpectThemStored(chart);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(chart.Frame().isNull());
}

TEST_F(DiagramProperties, RangesReadBackAsSetEvenWhenInvalid)
{
    chart.SetXmax(-3);
    chart.SetYdiv(-1);
    EXPECT_EQ(chart.Xmax(), -3);
    EXPECT_EQ(chart.Ydiv(), -1);
    // Two changed values make two immediate paints; an invalid range still fires OnPainted.
    EXPECT_EQ(paints, 2);
}

} // namespace
