/*
 * Checks the TAnal meter in three ways: by its properties and paint signal, by the list of drawing
 * calls it makes, and by the pixels of its finished frame. An accepted change to a property paints
 * before the setter returns, so tests read Frame() straight after a setter, without an event loop.
 * The expected coordinates belong to the size and scale that SetUpAsDirectMode gives; changing
 * these means working out the numbers again. The last tests cover extreme sizes and values and
 * what a screen reader is told.
 */
#include "FinePicture.h"
#include "RecordingCanvas.h"
#include "amm.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using testing::ElementsAre;

// The meter as the direct mode tab sets it up, at its design size.
void SetUpAsDirectMode(TAnal& meter)
{
    meter.resize(410, 231);
    meter.SetMax(255);
    meter.SetMinor(1);
    // The labels are only text and do not set the range: the last one reads 250, yet the needle
    // reaches its tick at Max, 255.
    meter.SetScale(QStringLiteral("0;50;100;150;200;250"));
    meter.SetCaption(QStringLiteral("Wert"));
}

QImage WhiteImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without the fill a comparison could fail at random
    // where nothing is painted.
    image.fill(Qt::white);
    return image;
}

// The two calls that follow the first pen change to `color`.
std::vector<std::string> LineDrawnIn(const std::vector<std::string>& calls, const std::string& penColor)
{
    const auto pen = std::find(calls.begin(), calls.end(), "SetPenColor(" + penColor + ")");
    // Covers two cases at once: a pen colour that was never set, where the distance is 0, and a
    // list that ends before two more calls follow.
    if (calls.end() - pen < 3)
        return {};
    // The end of the range is exclusive, so this copies pen + 1 and pen + 2, the MoveTo and the
    // LineTo of a line.
    return {pen + 1, pen + 3};
}

// Counts the meter's paints, so that a test can tell a change that was drawn from one that was
// ignored.
class AnalProperties : public testing::Test {
protected:
    AnalProperties()
    {
        // There is no context object, so the connection lasts until the meter is destroyed, and
        // the lambda may use the counter up to then.
        QObject::connect(&meter, &TGraphicControl::OnPainted, [this] { ++paints; });
    }

    int paints = 0;   // declared first, so that it outlives the meter
    TAnal meter;
};

TEST_F(AnalProperties, StartWithTheirDefaultsAndNothingPainted)
{
    EXPECT_EQ(meter.size(), QSize(190, 145));
    EXPECT_EQ(meter.BKColor(), clWindow);
    EXPECT_EQ(meter.BBColor(), clInactiveCaption);
    EXPECT_EQ(meter.NeedleColor(), clBlack);
    EXPECT_EQ(meter.Value(), 0);
    EXPECT_EQ(meter.Max(), 255);
    EXPECT_EQ(meter.Minor(), 1);
    EXPECT_EQ(meter.Scale(), "0;1;2;3;4;5");
    EXPECT_EQ(meter.Caption(), "Volt");
    EXPECT_EQ(paints, 0);
}

TEST_F(AnalProperties, AcceptedChangesAreStoredAndPaintedBeforeTheSetterReturns)
{
    int expected = 0;
    // Each call raises the expected count by one, so it must be called exactly once after each
    // setter. It fails on a missing paint and on a double one.
    const auto painted = [&] { return paints == ++expected; };

    meter.SetBKColor(clYellow);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.BKColor(), clYellow);
    meter.SetBBColor(clAqua);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.BBColor(), clAqua);
    meter.SetNeedleColor(clRed);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.NeedleColor(), clRed);
    // The value is not limited to the range 0 to Max; even the smallest int is stored as given.
    meter.SetValue(INT_MIN);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Value(), INT_MIN);
    // 2 is the smallest maximum accepted; the next test shows 1 being refused.
    meter.SetMax(2);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Max(), 2);
    // 0 and 10 are the two ends of the accepted range; -1 and 11 are refused below.
    meter.SetMinor(0);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Minor(), 0);
    meter.SetMinor(10);
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Minor(), 10);
    meter.SetScale(QStringLiteral("0;5"));
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Scale(), "0;5");
    meter.SetCaption(QString());
    EXPECT_TRUE(painted());
    EXPECT_EQ(meter.Caption(), "");
}

TEST_F(AnalProperties, RefusedValuesChangeAndDrawNothing)
{
    // Paints once so that there is a frame to compare with; the count is then cleared, leaving
    // only what the setters cause.
    meter.Paint();
    // The key changes when the image is modified or replaced, so it also reveals drawing that
    // sends no signal.
    const qint64 frame = meter.Frame().cacheKey();
    paints = 0;

    for (const int max : {1, 0, -1, INT_MIN})
        meter.SetMax(max);
    for (const int minor : {11, -1, INT_MAX})
        meter.SetMinor(minor);
    // A separator alone is not enough: ";;" is refused, while "0;5;" is accepted in a later test.
    for (const char* scale : {"01", "", "ab", ";;"})
        meter.SetScale(QString::fromUtf8(scale));

    EXPECT_EQ(paints, 0);
    EXPECT_EQ(meter.Frame().cacheKey(), frame);
    EXPECT_EQ(meter.Max(), 255);
    EXPECT_EQ(meter.Minor(), 1);
    EXPECT_EQ(meter.Scale(), "0;1;2;3;4;5");
}

TEST_F(AnalProperties, EqualValuesDoNotRepaint)
{
    // These are the defaults from the first test, so the two lists must be changed together.
    meter.SetBKColor(clWindow);
    meter.SetBBColor(clInactiveCaption);
    meter.SetNeedleColor(clBlack);
    meter.SetValue(0);
    meter.SetMax(255);
    meter.SetMinor(1);
    meter.SetScale(QStringLiteral("0;1;2;3;4;5"));
    meter.SetCaption(QStringLiteral("Volt"));

    EXPECT_EQ(paints, 0);
}

TEST(AnalDrawing, DirectModeMeterDrawsFaceTicksNeedleBandAndValueInOrder)
{
    TAnal meter;
    SetUpAsDirectMode(meter);

    // The order matters because later calls cover earlier ones: face and caption, then ticks with
    // their labels, then the needle, and last the band with the value on it. The needle starts at
    // (205,249), below the control's 231 rows, and the band hides its lower part. The six labelled
    // ticks are 18 degrees apart, with one shorter tick halfway between neighbours, which makes 90
    // degrees in all.
    EXPECT_THAT(RecordedPaint(meter),
                ElementsAre("SetTextAlign(1,0)", "SetBrushColor(80000005)", "SetPenColor(80000005)",
                            "Rectangle(0,0,410,177)", "TextOut(205,157,Wert)", "SetPenColor(00000000)",
                            "MoveTo(73,117)", "LineTo(52,96)", "TextOut(36,80,0)",
                            "MoveTo(88,87)", "LineTo(95,98)",
                            "MoveTo(120,83)", "LineTo(106,56)", "TextOut(97,36,50)",
                            "MoveTo(143,59)", "LineTo(147,72)",
                            "MoveTo(176,65)", "LineTo(171,35)", "TextOut(168,13,100)",
                            "MoveTo(205,49)", "LineTo(205,62)",
                            "MoveTo(234,65)", "LineTo(239,35)", "TextOut(242,13,150)",
                            "MoveTo(267,59)", "LineTo(263,72)",
                            "MoveTo(290,83)", "LineTo(304,56)", "TextOut(313,36,200)",
                            "MoveTo(322,87)", "LineTo(315,98)",
                            "MoveTo(337,117)", "LineTo(358,96)", "TextOut(374,80,250)",
                            "SetPenColor(00000000)", "MoveTo(205,249)", "LineTo(52,96)",
                            "SetBrushColor(80000003)", "SetPenColor(80000003)", "Rectangle(0,177,410,231)",
                            "TextOut(205,197,0)"));
}

TEST(AnalDrawing, SmallMeterPlacesCaptionAndValueAroundTheBand)
{
    TAnal meter;

    // 95 is half the default width of 190. The scale has six labels, none of them in the middle,
    // so the prefix picks out just the caption and the value. They are 40 pixels apart, as are 157
    // and 197 in the larger meter.
    EXPECT_THAT(CallsStartingWith(RecordedPaint(meter), "TextOut(95,"),
                ElementsAre("TextOut(95,72,Volt)", "TextOut(95,112,0)"));
}

struct NeedleCase {
    int value;
    // Written as the recorded call, so it can be compared with the list directly.
    const char* tip;
};

class AnalNeedle : public testing::TestWithParam<NeedleCase> {};

TEST_P(AnalNeedle, RunsFromThePivotToTheValuesAngle)
{
    TAnal meter;
    SetUpAsDirectMode(meter);
    // The ticks use a black pen, so with a black needle LineDrawnIn would find the first tick
    // instead.
    meter.SetNeedleColor(clRed);
    meter.SetValue(GetParam().value);

    EXPECT_THAT(LineDrawnIn(RecordedPaint(meter), "000000FF"), ElementsAre("MoveTo(205,249)", GetParam().tip));
}

// The needle turns 90 degrees for Max counts, starting 45 degrees left of upright. 128 gives 128 /
// 255 * 90 = 45.2 degrees, just right of upright. 765 gives 270 and -255 gives -90; from the start
// these are 225 and -135 degrees, the same direction, hence the same tip.
INSTANTIATE_TEST_SUITE_P(Values, AnalNeedle,
                         testing::Values(NeedleCase{0, "LineTo(52,96)"},       // on the "0" tick
                                         NeedleCase{128, "LineTo(206,32)"},
                                         NeedleCase{255, "LineTo(358,96)"},    // on the "250" tick
                                         NeedleCase{765, "LineTo(52,402)"},    // below the pivot
                                         NeedleCase{-255, "LineTo(52,402)"}));

TEST(AnalDrawing, TrailingSeparatorWritesAnEmptyLastLabel)
{
    TAnal meter;
    meter.SetScale(QStringLiteral("0;5;"));

    // The caption is written before the labels and the value after them, so the final "0" is the
    // value and not a label.
    EXPECT_THAT(TextsWritten(RecordedPaint(meter)), ElementsAre("Volt", "0", "5", "", "0"));
}

// The direct mode meter with colours that tell face, needle and band apart.
class AnalFrame : public testing::Test {
protected:
    AnalFrame()
    {
        // The size comes first, then the colours; these setters paint, so the frame is already up
        // to date when a test begins.
        SetUpAsDirectMode(meter);
        meter.SetBKColor(clYellow);
        meter.SetNeedleColor(clRed);
    }

    // ColorToQColor turns a TColor, which may name a system colour, into the RGB value a pixel
    // holds. Only an exact match counts, not a blended shade.
    bool Is(QPoint at, TColor color) const { return meter.Frame().pixel(at) == ColorToQColor(color).rgb(); }

    // The rows holding pixels of the colour, as [first, last], or {-1, -1}.
    std::pair<int, int> RowsOf(TColor color) const
    {
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < meter.Frame().height(); ++y)
            for (int x = 0; x < meter.Frame().width(); ++x)
                if (Is({x, y}, color)) {
                    // Rows are visited from top to bottom, so the first hit fixes the upper row
                    // and the latest hit is the lower one.
                    rows.first = rows.first < 0 ? y : rows.first;
                    rows.second = y;
                }
        return rows;
    }

    TAnal meter;
};

TEST_F(AnalFrame, ShowsFaceAndBandAndTheNeedleAboveTheBand)
{
    meter.SetValue(128);

    ASSERT_EQ(meter.Frame().size(), QSize(410, 231));
    EXPECT_TRUE(Is({0, 0}, clYellow));
    // Rectangle(0,0,410,177) leaves out its right and bottom edges, so the face ends at (409,176)
    // and the band begins in row 177.
    EXPECT_TRUE(Is({409, 176}, clYellow));
    EXPECT_TRUE(Is({0, 177}, clInactiveCaption));
    EXPECT_TRUE(Is({409, 230}, clInactiveCaption));
    // The needle's tip at (206, 32) is its end point and stays undrawn.
    EXPECT_EQ(RowsOf(clRed), std::make_pair(33, 176));
    // The 45-degree tick from (73, 117) towards (52, 96), its end left out.
    EXPECT_TRUE(Is({73, 117}, clBlack));
    EXPECT_TRUE(Is({53, 97}, clBlack));
    EXPECT_FALSE(Is({52, 96}, clBlack));
}

TEST_F(AnalFrame, BandHidesANeedleBelowThePivot)
{
    meter.SetValue(765);

    // The needle runs from row 249 down to row 402, and the frame ends at row 230, so no red may
    // appear.
    EXPECT_EQ(RowsOf(clRed), std::make_pair(-1, -1));
}

TEST_F(AnalFrame, ValueIsWrittenInTheBand)
{
    meter.SetValue(200);

    // The needle is red here, so black pixels below row 177 can only come from the value's text.
    const auto [first, last] = RowsOf(clBlack);
    EXPECT_LT(first, 177);   // the ticks
    EXPECT_GE(last, 197);    // the value's text
    EXPECT_LT(last, 231);
}

TEST_F(AnalFrame, PaintPresentsExactlyWhatPaintOnDraws)
{
    meter.Paint();

    QImage drawn = WhiteImage(meter.size());
    {
        TCanvas canvas(drawn);
        meter.PaintOn(canvas);
    }
    EXPECT_EQ(meter.Frame(), drawn);
}

TEST_F(AnalFrame, AtFinerRatiosShowsTheSameMeterWithFinerTextAndNeedle)
{
    // 170 / 255 * 90 = 60 degrees puts the needle 15 degrees right of upright, so the comparison
    // includes a slanted line.
    meter.SetValue(170);
    const auto paint = [this](TCanvas& c) { meter.PaintOn(c); };
    const ExactPicture exact = PaintExactly(meter.size(), paint);
    for (const int ratio : {2, 3})
        EXPECT_TRUE(IsTheSamePictureFiner(exact, PaintAt(meter.size(), ratio, paint), ratio)) << ratio;
}

TEST(AnalRobustness, AnySizeAndValuePaintsAFrameOfTheControlsSize)
{
    TAnal meter;
    // An empty control, single pixels and very narrow or flat shapes leave little or no room for
    // the face, the band and the scale.
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 1), QSize(1, 2), QSize(5, 3), QSize(3, 40),
                             QSize(400, 10), QSize(10, 400)}) {
        meter.resize(size);
        // The smallest and largest maximum: with 2, a value of INT_MAX is about a billion times
        // the full scale, and multiplying such numbers as int would overflow.
        for (const int max : {2, INT_MAX}) {
            meter.SetMax(max);
            for (const int value : {INT_MIN, -1, 0, INT_MAX}) {
                meter.SetValue(value);
                // Called outright so that the check does not depend on a setter having found a
                // change to paint.
                meter.Paint();
                EXPECT_EQ(meter.Frame().size(), size) << size.width() << "x" << size.height();
            }
        }
    }
}

} // namespace

namespace {

// To a screen reader the meter is an indicator named by its caption, and its
// value is the count the needle shows.
TEST(AnalAccessible, TellsItsNameAndTheCountItShows)
{
    TAnal meter;
    SetUpAsDirectMode(meter);
    meter.SetValue(765); // noise: three times the byte

    // Qt keeps and owns the interface, so the test must not delete it.
    QAccessibleInterface* meterInterface = QAccessible::queryAccessibleInterface(&meter);
    ASSERT_NE(meterInterface, nullptr);
    EXPECT_EQ(meterInterface->role(), QAccessible::Indicator);
    EXPECT_EQ(meterInterface->text(QAccessible::Name), "Wert");
    EXPECT_EQ(meterInterface->text(QAccessible::Value), "765");
    QAccessibleValueInterface* value = meterInterface->valueInterface();
    ASSERT_NE(value, nullptr);
    // The current value may lie above the maximum reported below: it is passed on as it is, not
    // cut to 255.
    EXPECT_EQ(value->currentValue(), 765);
    EXPECT_EQ(value->minimumValue(), 0);
    EXPECT_EQ(value->maximumValue(), 255);

    meter.setAccessibleName(QStringLiteral("Messwert"));
    // The interface obtained earlier gives the new name, so the name is looked up at each query.
    EXPECT_EQ(meterInterface->text(QAccessible::Name), "Messwert") << "a name given wins over the caption";
}

} // namespace
