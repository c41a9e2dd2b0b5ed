/*
 * Draws logarithmic X and Y axes on a recording canvas and compares the recorded calls, kept as
 * strings, with lists worked out by hand. The order counts as much as the coordinates: first the
 * text alignment, then each decade's label followed by its grid lines, then the label of the
 * maximum, and last the axis line with its caption. The expected pixels assume a plot area of
 * columns 60 to 240 and rows 30 to 150, so a change to RecorderArea invalidates them. Where pixels
 * don't matter, a test looks at the written texts or a number of calls instead.
 */
#include "ChartAxes.h"
#include "ChartDrawing.h"
#include "PlotAreas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// A canvas with the charts' font, and the lines and Y axis that the log axes draw on it.
class LogAxisCanvas : public ChartCanvas, public testing::Test {
protected:
    static void AddHorizontalLines(std::vector<std::string>& calls, const std::vector<int>& rows)
    {
        for (const int row : rows) {
            calls.push_back(PointCall("MoveTo", RecorderArea.Left, row));
            calls.push_back(PointCall("LineTo", RecorderArea.Left + RecorderArea.Width, row));
        }
    }

    // The rows 150 and 30 are the bottom and top of RecorderArea written out, so they must change
    // together with it.
    static void AddVerticalLines(std::vector<std::string>& calls, const std::vector<int>& columns)
    {
        for (const int column : columns) {
            calls.push_back(PointCall("MoveTo", column, 150));
            calls.push_back(PointCall("LineTo", column, 30));
        }
    }

    // These calls close every Y axis. The caption is centred on row 90, midway between 30 and 150,
    // and the font set with 900 for it is set back to 0 afterwards.
    std::vector<std::string> YAxisLineAndCaption() const
    {
        return {"MoveTo(60,30)", "LineTo(60,150)", "SetTextAlign(1,2)", "SetFont(ARIAL,11,900)",
                TextOutCall(60 - 2 * CharH(), 90, "Y-Achse"), "SetFont(ARIAL,11,0)"};
    }
};

// On 1 .. 10000 every decade is 30 pixels high; its lines at 2 .. 10 times
// its start lie this many pixels above that start.
std::vector<int> DecadeRows(int startRow)
{
    // A decade is 120 / 4 = 30 pixels, so the line at twice the start rises 30 * log10 2 = 9.03,
    // drawn as 9, and the line at ten times the start rises the full 30.
    std::vector<int> rows;
    for (const int rise : {9, 14, 18, 21, 23, 25, 27, 29, 30})
        rows.push_back(startRow - rise);
    return rows;
}

TEST_F(LogAxisCanvas, YFrom1To10000LabelsFourDecadesBelowTheirLinesAndMaxAtTheTop)
{
    DrawLogYAxis(canvas, RecorderArea, {0, 10, 1, 10000, 1, 25}, QStringLiteral("Y-Achse"));

    // The strict loop test leaves out the decade 10000; it is labelled once, as Ymax.
    std::vector<std::string> expected{"SetTextAlign(2,1)"};
    const std::vector<std::pair<int, std::string>> decades{{150, "   1"}, {120, "  10"}, {90, " 100"}, {60, "1000"}};
    for (const auto& [row, label] : decades) {
        expected.push_back(TextOutCall(56, row + 4, label));
        AddHorizontalLines(expected, DecadeRows(row));
    }
    expected.push_back(TextOutCall(56, 34, "10000"));
    for (const std::string& call : YAxisLineAndCaption())
        expected.push_back(call);
    EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

TEST_F(LogAxisCanvas, YFrom2To1000StartsItsDecadesAtTheMinimum)
{
    // The range spans log10(1000 / 2) = 2.70 decades, so one decade takes 120 / 2.70 = 44.5
    // pixels. The line at 20 therefore lies at 150 - 44.5, row 106, and its label 4 pixels lower
    // at 110.
    DrawLogYAxis(canvas, RecorderArea, {0, 10, 2, 1000, 1, 99.8}, QStringLiteral("Y-Achse"));

    std::vector<std::string> expected{"SetTextAlign(2,1)", TextOutCall(56, 154, "   2")};
    AddHorizontalLines(expected, {137, 129, 123, 119, 115, 112, 110, 108, 106});   // 4, 6, ... 20
    expected.push_back(TextOutCall(56, 110, "  20"));
    AddHorizontalLines(expected, {92, 84, 79, 74, 71, 68, 65, 63, 61});   // 40, 60, ... 200
    expected.push_back(TextOutCall(56, 65, " 200"));
    AddHorizontalLines(expected, {48, 40, 34, 30});   // 400, 600, 800, 1000 on the top edge
    expected.push_back(TextOutCall(56, 34, "1000"));
    for (const std::string& call : YAxisLineAndCaption())
        expected.push_back(call);
    EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

TEST_F(LogAxisCanvas, XFrom2To1000StartsInTheRoundedDecadeAndLabelsMaxTwice)
{
    // One decade takes 180 / 2.70 = 66.7 pixels. The label of 1 lies log10 2 of that, 20 pixels,
    // left of column 60, while the line at 10 falls on 60 + 0.699 * 66.7 = 107.
    DrawLogXAxis(canvas, RecorderArea, {2, 1000, 0, 100, 99.8, 10}, QStringLiteral("X-Achse"));

    const int labelTop = 150 + CharH() / 2;
    // The decade of 1 is labelled left of the Y axis; its lines start at 2, on the axis.
    std::vector<std::string> expected{"SetTextAlign(1,0)", TextOutCall(40, labelTop, "  1")};
    AddVerticalLines(expected, {60, 72, 80, 87, 92, 96, 100, 104, 107});
    expected.push_back(TextOutCall(107, labelTop, " 10"));
    AddVerticalLines(expected, {127, 138, 147, 153, 159, 163, 167, 170, 173});
    expected.push_back(TextOutCall(173, labelTop, "100"));
    AddVerticalLines(expected, {193, 205, 213, 220, 225, 230, 234, 237, 240});
    expected.insert(expected.end(), {TextOutCall(240, labelTop, "1000"), TextOutCall(240, 158, "1000"),
                                     "MoveTo(60,150)", "LineTo(240,150)",
                                     TextOutCall(150, 150 + 2 * CharH(), "X-Achse")});
    EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

TEST_F(LogAxisCanvas, XFrom1To10000LabelsItsLastDecadeToo)
{
    DrawLogXAxis(canvas, RecorderArea, {1, 10000, 0, 100, 999.9, 10}, QStringLiteral("X-Achse"));

    EXPECT_THAT(TextsWritten(Drawn()), ElementsAre("  1", " 10", "100", "1000", "10000", "10000", "X-Achse"));
    // Four decades draw nine lines each. The decade of 10000 adds a label but no line, and the
    // last MoveTo belongs to the axis itself.
    EXPECT_EQ(CallsStartingWith(Drawn(), "MoveTo(").size(), 4U * 9U + 1U);
}

TEST_F(LogAxisCanvas, LabelsBelowOneCarryADecimalPerDecade)
{
    DrawLogYAxis(canvas, RecorderArea, {0, 10, 0.01, 1, 1, 0.099}, QStringLiteral("Y-Achse"));
    // The canvas keeps the calls of both axes, so their texts follow one another. The minimum sets
    // the decimals for the whole axis: 0.01 gives two, even for 1.00, and 0.3 gives one. That 0.3
    // also rounds down to the decade of 0.1, which is why 0.1 is labelled.
    DrawLogXAxis(canvas, RecorderArea, {0.3, 30, 0, 100, 2.97, 10}, QString());

    EXPECT_THAT(TextsWritten(Drawn()),
                ElementsAre("0.01", "0.10", "1.00", "Y-Achse", "0.1", "1.0", "10.0", "30.0", ""));
}

} // namespace
