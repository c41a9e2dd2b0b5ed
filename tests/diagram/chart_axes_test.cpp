/*
 * Checks the axes of a chart by the calls they make on a recording canvas: the expected calls are
 * built as strings and compared with Drawn() in full, so a missing, extra or misplaced call fails.
 * The expected pixels are those of LoggerArea, which runs from 60 to 270 across and from 30 to 150
 * down. Only the vertical text case looks at pixels, because there the position of the ink
 * matters.
 */
#include "ChartAxes.h"
#include "ChartDrawing.h"
#include "PlotAreas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAreArray;

// The pixel is a column on the X axis and a row on the Y axis; the label includes its leading
// blanks, which are compared too.
struct Tick {
    int pixel;
    std::string label;
};

class AxisCanvas : public ChartCanvas, public testing::Test {};

struct XAxisCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores: hence 7_5 for 7.5. It must differ from case to case.
    const char* name;
    double min;
    double max;
    double step;
    std::vector<Tick> ticks;
};

// GoogleTest finds this by its argument type and prints the name in messages instead of the bytes
// of the struct.
void PrintTo(const XAxisCase& c, std::ostream* out)
{
    *out << c.name;
}

// WithParamInterface adds just the parameter; testing::Test already comes in through AxisCanvas
// and must not be a base twice.
class LinearXAxis : public AxisCanvas, public testing::WithParamInterface<XAxisCase> {};

TEST_P(LinearXAxis, DrawsALabelledLinePerTickThenTheAxisAndItsCaption)
{
    const XAxisCase& c = GetParam();
    DrawLinearXAxis(canvas, LoggerArea, {c.min, c.max, 0, 100, c.step, 10}, QStringLiteral("X-Achse"));

    std::vector<std::string> expected{"SetTextAlign(1,0)"};
    for (const Tick& tick : c.ticks) {
        expected.push_back(PointCall("MoveTo", tick.pixel, 150));
        expected.push_back(PointCall("LineTo", tick.pixel, 30));
        expected.push_back(TextOutCall(tick.pixel, 154, tick.label));
    }
    // The axis line comes after the grid. The caption is centred at 60 + 210 / 2 = 165, two
    // character heights below the axis.
    expected.insert(expected.end(),
                    {"MoveTo(60,150)", "LineTo(270,150)", TextOutCall(165, 150 + 2 * CharH(), "X-Achse")});
    EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LinearXAxis,
    testing::Values(
        XAxisCase{"TenthsOf0To100", 0, 100, 10,
                  {{60, "  0"}, {81, " 10"}, {102, " 20"}, {123, " 30"}, {144, " 40"}, {165, " 50"},
                   {186, " 60"}, {207, " 70"}, {228, " 80"}, {249, " 90"}, {270, "100"}}},
        XAxisCase{"TenthsOf0To7_5", 0, 7.5, 0.75,
                  {{60, "0.0"}, {81, "0.8"}, {102, "1.5"}, {123, "2.3"}, {144, "3.0"}, {165, "3.8"},
                   {186, "4.5"}, {207, "5.3"}, {228, "6.0"}, {249, "6.8"}, {270, "7.5"}}},
        XAxisCase{"StepsOf3On0To10", 0, 10, 3, {{60, "  0"}, {123, "  3"}, {186, "  6"}, {249, "  9"}}},
        XAxisCase{"NegativeRangeLeavesOutItsMax", -100, -10, 10,
                  {{60, "-100"}, {83, "-90"}, {107, "-80"}, {130, "-70"}, {153, "-60"}, {177, "-50"},
                   {200, "-40"}, {223, "-30"}, {247, "-20"}}}),
    [](const testing::TestParamInfo<XAxisCase>& info) { return std::string(info.param.name); });

TEST_F(AxisCanvas, LoggerYAxisHasElevenRightAlignedLabelsAndAnUpwardCaption)
{
    DrawLinearYAxis(canvas, LoggerArea, {0, 100, 0, 250, 10, 25}, QStringLiteral("Y-Achse"));

    // Rows count downwards, so larger values have smaller rows: each 25 of 250 takes 12 of the 120
    // pixels, and 25 lies at 150 - 12 = 138.
    const std::vector<Tick> ticks{{150, "   0"}, {138, "  25"}, {126, "  50"}, {114, "  75"},
                                  {102, " 100"}, {90, " 125"},  {78, " 150"},  {66, " 175"},
                                  {54, " 200"},  {42, " 225"},  {30, " 250"}};
    std::vector<std::string> expected{"SetTextAlign(2,1)"};
    for (const Tick& tick : ticks) {
        expected.push_back(PointCall("MoveTo", 60, tick.pixel));
        expected.push_back(PointCall("LineTo", 270, tick.pixel));
        expected.push_back(TextOutCall(60 - CharW(), tick.pixel, tick.label));
    }
    // The font is turned for the caption alone and then set back, or later texts would run upwards
    // too.
    expected.insert(expected.end(), {"MoveTo(60,30)", "LineTo(60,150)", "SetTextAlign(1,2)",
                                     "SetFont(ARIAL,11,900)", TextOutCall(60 - 2 * CharH(), 90, "Y-Achse"),
                                     "SetFont(ARIAL,11,0)"});
    EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

// A caption of blanks makes no text call, so no opaque cell: the window's
// charts have a caption of one blank. Any other is written as it is.
TEST(AxisCaption, EmptyOrBlankYCaptionIsSkipped)
{
    struct Case {
        const char* caption;
        bool written;
    };
    for (const Case& c : {Case{"", false}, Case{" ", false}, Case{"   ", false}, Case{" V ", true}}) {
        SCOPED_TRACE('"' + std::string(c.caption) + '"');
        // A new canvas for each caption, so that the calls of one case do not pile up in the next.
        // The alignment is expected even where the caption is skipped.
        ChartCanvas drawing;
        DrawYAxisLineAndCaption(drawing.canvas, LoggerArea, QString::fromLatin1(c.caption));
        std::vector<std::string> expected{"MoveTo(60,30)", "LineTo(60,150)", "SetTextAlign(1,2)"};
        if (c.written) {
            const std::string upwards = TextOutCall(60 - 2 * drawing.CharH(), 90, c.caption);
            expected.insert(expected.end(), {"SetFont(ARIAL,11,900)", upwards, "SetFont(ARIAL,11,0)"});
        }
        EXPECT_THAT(drawing.Drawn(), ElementsAreArray(expected));
    }
}

TEST_F(AxisCanvas, CaptionsOfATurnedOverAreaUseDivisionTowardZero)
{
    // A 49 x 39 control: width and height of the plot area are both -41.
    const TPlotArea turned{60, 30, -41, -41};
    DrawXAxisLineAndCaption(canvas, turned, QStringLiteral("X"));
    DrawYAxisLineAndCaption(canvas, turned, QStringLiteral("Y"));
    // -41 / 2 is -20, so the captions are centred at 60 - 20 = 40 and 30 - 20 = 10. Rounding down
    // would give -21, and with it 39 and 9.
    EXPECT_THAT(Drawn(), ElementsAreArray(std::vector<std::string>{
                             "MoveTo(60,-11)", "LineTo(19,-11)", TextOutCall(40, -11 + 2 * CharH(), "X"),
                             "MoveTo(60,30)", "LineTo(60,-11)", "SetTextAlign(1,2)", "SetFont(ARIAL,11,900)",
                             TextOutCall(60 - 2 * CharH(), 10, "Y"), "SetFont(ARIAL,11,0)"}));
}

TEST_F(AxisCanvas, VerticalTextRunsUpwardsWithItsCellBottomOnTheGivenColumn)
{
    canvas.SetTextAlign({THorzAlign::taCenter, TVertAlign::taBottom});
    const QString text = QStringLiteral("Y-Achse");
    DrawVerticalText(canvas, 100, 100, text);

    // Starts empty and grows by each pixel that is not white; it stays empty if nothing is drawn,
    // which the assertion below catches before the edges are compared.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    const int halfLength = canvas.TextWidth(text) / 2;
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width());
    // The cell's bottom edge is column 100 itself, so the last ink may be in column 99.
    EXPECT_LT(ink.right(), 100);
    EXPECT_GE(ink.left(), 100 - canvas.TextHeight(text));
    // The extra pixel at either end allows for the half lost when an odd text width is halved.
    EXPECT_GE(ink.top(), 100 - halfLength - 1);
    EXPECT_LE(ink.bottom(), 100 + halfLength + 1);
}

} // namespace
