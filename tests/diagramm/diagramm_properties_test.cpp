/*
 * Checks that this chart stores a property at once but paints only when the event loop runs,
 * merging several changes into one paint. Tests therefore look at the paint count before and after
 * BackInTheEventLoop(). Marker size, point and line colours and captions are stored without asking
 * for a paint, and the type also sets the axis mode straight away.
 */
#include "ChartProperties.h"
#include "Diagramm.h"
#include "EventLoopTurn.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using DiagrammProperties = CountedPaints<TDiagramm>;

TEST_F(DiagrammProperties, StartWithTheirDefaultsAndNothingPainted)
{
    ExpectChartDefaults(chart);
    EXPECT_EQ(chart.Typ(), XLinYLin);
    EXPECT_EQ(chart.Marker(), TMarkerOptions{mtRaute});
    EXPECT_EQ(chart.MarkerGroesse(), 3);
    EXPECT_EQ(chart.AxisMode(), 0);
    // The scale starts at 0 to 5 with divisions of 0, apart from the range properties, until a
    // paint accepts their ranges.
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{0, 5, 0, 5, 0, 0}));
    // A paint queued by the constructor would only show after this turn.
    BackInTheEventLoop();
    EXPECT_TRUE(chart.Frame().isNull());
    EXPECT_EQ(paints, 0);
}

using DeferredProperty = ChartProperty<TDiagramm>;

// Those of both charts, and the log chart's own.
std::vector<DeferredProperty> DeferredPropertyList()
{
    std::vector<DeferredProperty> properties = RepaintingChartProperties<TDiagramm>();
    properties.push_back(Property<TDiagramm>("Marker", &TDiagramm::Marker, &TDiagramm::SetMarker,
                                             TMarkerOptions{mtKreis, mtPlus}));
    properties.push_back(Property<TDiagramm>("Typ", &TDiagramm::Typ, &TDiagramm::SetTyp, XLogYLog));
    return properties;
}

// Starts each test from a painted frame with the count back at 0, so that what follows comes from
// the property alone.
class DeferredProperties : public DiagrammProperties, public testing::WithParamInterface<DeferredProperty> {
protected:
    DeferredProperties()
    {
        chart.Paint();
        // The key of a QImage changes when its pixels are altered, so an equal key means the frame
        // was not redrawn.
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

    // A second turn shows that the paint left no further request behind.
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

INSTANTIATE_TEST_SUITE_P(All, DeferredProperties, testing::ValuesIn(DeferredPropertyList()), PropertyName<TDiagramm>);

struct AxisModeCase {
    TDiaType typ;
    int axisMode;
};

void PrintTo(const AxisModeCase& c, std::ostream* out)
{
    *out << "Typ " << int(c.typ);
}

class TypAxisModes : public DiagrammProperties, public testing::WithParamInterface<AxisModeCase> {};

// The axis mode names X in bit 0, the type names X first: their bit orders are reversed.
TEST_P(TypAxisModes, SetTheAxisModeBeforeAnyPaint)
{
    // Sets both log bits first, so that XLinYLin, the default, is a real change and has to clear
    // them: the mode goes from 3 to 0.
    chart.SetTyp(XLogYLog);
    chart.SetTyp(GetParam().typ);

    EXPECT_EQ(chart.Typ(), GetParam().typ);
    EXPECT_EQ(chart.AxisMode(), GetParam().axisMode);
    EXPECT_EQ(paints, 0);
}

INSTANTIATE_TEST_SUITE_P(All, TypAxisModes,
                         testing::Values(AxisModeCase{XLinYLin, 0}, AxisModeCase{XLinYLog, 2}, AxisModeCase{XLogYLin, 1},
                                         AxisModeCase{XLogYLog, 3}));

TEST_F(DiagrammProperties, TheRecordersUnitSwitchMakesOnePaintWithAllItsValues)
{
    // The log axis is chosen while Ymin is still 0, a range it refuses; this does no harm, as the
    // paint comes after all the values are set.
    chart.SetTyp(XLinYLog);
    chart.SetYmin(1);
    chart.SetYmax(50000);
    chart.SetYdiv(25);
    chart.SetCaptionY(QStringLiteral("Lux"));
    // An explicit request joins the one already pending instead of adding a second paint.
    chart.Invalidate();
    EXPECT_EQ(paints, 0);

    BackInTheEventLoop();

    EXPECT_EQ(paints, 1);
    // X keeps its defaults, 0 to 100 in steps of 10, while Y has the last value of each setter.
    EXPECT_EQ(chart.ActiveScale(), (TChartScale{0, 100, 1, 50000, 10, 25}));
}

TEST_F(DiagrammProperties, NegativeMarkerSizeIsIgnoredAndNoSizeAsksForAPaint)
{
    // A negative size is dropped, not clamped to 0, so the default of 3 stays.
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
    SetColoursAndCaptionsAndExpectThemStored(chart);
    // Without this turn the count would be 0 even if a setter had asked for a paint.
    BackInTheEventLoop();
    EXPECT_EQ(paints, 0);
}

} // namespace
