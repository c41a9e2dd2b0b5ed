/*
 * Checks the canvas calls DrawMarker makes for each marker shape, for sets of shapes and for
 * extreme sizes. Most tests compare the text a RecordingCanvas keeps of the calls, while one
 * paints on a real canvas and reads pixels. The Shapes table feeds both the tests of single shapes
 * and the one of the full set.
 */
#include "ChartMarkers.h"
#include "ChartScale.h"
#include "RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

// Column and row differ, so that swapped coordinates show up in the recorded text.
constexpr QPoint Centre{50, 40};

std::vector<std::string> Recorded(TMarkerOptions markers, int size)
{
    QImage image(100, 80, QImage::Format_RGB32);
    RecordingCanvas canvas(image);
    DrawMarker(canvas, Centre, markers, size);
    return canvas.Calls();
}

struct ShapeCase {
    const char* name;
    TMarkerTypes shape;
    std::vector<std::string> calls;   // around (50, 40) with half-size 3
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

// The row order is an expectation too: the full set must draw in this order, so a new shape
// belongs at its drawing position. With half-size 3 the box runs from 50 - 3 = 47 to 53 across and
// from 40 - 3 = 37 to 43 down.
const std::vector<ShapeCase> Shapes{
    {"Kreis", mtKreis, {"Ellipse(47,37,53,43)"}},
    {"Kreuz", mtKreuz, {"MoveTo(47,37)", "LineTo(53,43)", "MoveTo(53,37)", "LineTo(47,43)"}},
    {"Raute",
     mtRaute,
     {"MoveTo(50,37)", "LineTo(53,40)", "MoveTo(53,40)", "LineTo(50,43)", "MoveTo(50,43)", "LineTo(47,40)",
      "MoveTo(47,40)", "LineTo(50,37)"}},
    {"Kasten",
     mtKasten,
     {"MoveTo(47,37)", "LineTo(53,37)", "MoveTo(53,37)", "LineTo(53,43)", "MoveTo(53,43)", "LineTo(47,43)",
      "MoveTo(47,43)", "LineTo(47,37)"}},
    {"Delta",
     mtDelta,
     {"MoveTo(50,37)", "LineTo(53,43)", "MoveTo(53,43)", "LineTo(47,43)", "MoveTo(47,43)", "LineTo(50,37)"}},
    {"Punkt", mtPunkt, {"MoveTo(50,40)", "LineTo(51,41)"}},
    {"Plus", mtPlus, {"MoveTo(47,40)", "LineTo(53,40)", "MoveTo(50,37)", "LineTo(50,43)"}},
};

class MarkerShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(MarkerShapes, AloneDrawTheirLinesAroundTheCentre)
{
    EXPECT_THAT(Recorded({GetParam().shape}, 3), ElementsAreArray(GetParam().calls));
}

TEST_P(MarkerShapes, CollapseToTheCentreAtSizeZeroExceptTheDot)
{
    const std::vector<std::string> calls = Recorded({GetParam().shape}, 0);
    // Without this, a shape that drew nothing would pass the loop below unchecked.
    ASSERT_FALSE(calls.empty());
    for (const std::string& call : calls) {
        const bool atCentre = call == "MoveTo(50,40)" || call == "LineTo(50,40)" || call == "Ellipse(50,40,50,40)";
        // Holds in two ways only: a call at the centre, or the dot's LineTo(51,41). A stray
        // LineTo(50,41) fails, being neither.
        EXPECT_EQ(atCentre, call != "LineTo(51,41)") << call;
    }
}

INSTANTIATE_TEST_SUITE_P(All, MarkerShapes, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(MarkerSet, DrawsTheCircleFirstThenTheOtherShapesInTheirOrder)
{
    std::vector<std::string> expected;
    for (const ShapeCase& shape : Shapes)
        expected.insert(expected.end(), shape.calls.begin(), shape.calls.end());

    // The set is written in the reverse of the table, so drawing in the order of the initializer
    // would fail.
    EXPECT_THAT(Recorded({mtPlus, mtPunkt, mtDelta, mtKasten, mtRaute, mtKreuz, mtKreis}, 3),
                ElementsAreArray(expected));
    EXPECT_TRUE(Recorded({}, 3).empty());
}

TEST(MarkerSet, DotIsOnePixelWhateverTheSize)
{
    EXPECT_EQ(Recorded({mtPunkt}, 20), Recorded({mtPunkt}, 3));
}

TEST(MarkerSet, ContainsItsMembersOnly)
{
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE((TMarkerOptions{mtDelta, mtPlus}.Contains(mtPlus)));
    EXPECT_FALSE((TMarkerOptions{mtDelta, mtPlus}.Contains(mtPunkt)));
}

TEST(MarkerSet, CircleIsFilledWithTheBrushAndTheOtherShapesStayOnIt)
{
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the canvas before the pixels are read.
        TCanvas canvas(image);
        canvas.SetBrushColor(clYellow);
        canvas.SetPenColor(clMaroon);
        DrawMarker(canvas, Centre, {mtKreis, mtPlus}, 6);
    }
    const auto colourAt = [&image](int x, int y) { return image.pixel(x, y); };
    // Two pixels off the centre each way is about 2.8 away, inside the radius of 6, and misses the
    // cross on row 40 and column 50.
    EXPECT_EQ(colourAt(52, 42), ColorToQColor(clYellow).rgb());   // inside the disc, off the cross
    EXPECT_EQ(colourAt(47, 40), ColorToQColor(clMaroon).rgb());   // the cross over the disc
    EXPECT_EQ(colourAt(50, 37), ColorToQColor(clMaroon).rgb());
    EXPECT_EQ(colourAt(60, 40), qRgb(255, 255, 255));             // outside the circle
}

TEST(MarkerSet, HugeSizesStayWithinTheRangeOfPixels)
{
    const std::vector<std::string> calls = Recorded({mtKreis}, std::numeric_limits<int>::max());
    // The half-size is capped at PixelLimit; uncapped, 50 + the largest int would overflow.
    const int s = PixelLimit;
    EXPECT_THAT(calls, testing::ElementsAre("Ellipse(" + std::to_string(50 - s) + ',' + std::to_string(40 - s) + ',' +
                                            std::to_string(50 + s) + ',' + std::to_string(40 + s) + ')'));
}

} // namespace
