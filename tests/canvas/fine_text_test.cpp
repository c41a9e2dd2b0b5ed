// Text on images finer than one pixel per unit: the cell of the 1x text,
// written at the device's resolution.
#include "Canvas.h"
#include "FinePicture.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

constexpr QSize FineTextUnits(120, 80);
constexpr QPoint FineTextAnchor(60, 40);
const QString FineTextSample = QStringLiteral("Hg 0,5");

// What the steps write in a black font on a yellow brush, on a white image of FineTextUnits at the ratio.
QImage WrittenAt(qreal ratio, const std::function<void(TCanvas&)>& steps)
{
    QImage image = BlankImageAt(FineTextUnits, ratio);
    {
        TCanvas canvas(image);
        canvas.SetBrushColor(clYellow);
        steps(canvas);
    }
    return image;
}

struct Placement {
    TTextAlign align;
    int escapement;
};

void PrintTo(const Placement& p, std::ostream* out)
{
    *out << "align " << int(p.align.Horz) << ',' << int(p.align.Vert) << " escapement " << p.escapement;
}

std::function<void(TCanvas&)> Write(Placement placement, TBrushStyle brush)
{
    return [=](TCanvas& c) {
        TFont font;
        font.Escapement = placement.escapement;
        c.SetFont(font);
        c.SetTextAlign(placement.align);
        c.SetBrushStyle(brush);
        c.TextOut(FineTextAnchor.x(), FineTextAnchor.y(), FineTextSample);
    };
}

using enum THorzAlign;
using enum TVertAlign;

class TextAtWholeRatio : public testing::TestWithParam<std::tuple<Placement, int>> {};

TEST_P(TextAtWholeRatio, FillsTheCellOf1xTextAndWritesInsideIt)
{
    const auto [placement, ratio] = GetParam();
    const QRect cell = InkBox(WrittenAt(1, Write(placement, TBrushStyle::bsSolid)));
    const QRect fineCell = DeviceRect(cell, ratio);

    EXPECT_EQ(BoundingBoxOf(WrittenAt(ratio, Write(placement, TBrushStyle::bsSolid)), clYellow), fineCell);

    // The glyphs' true descent may pass the cell by the fraction of a unit
    // that the 1x metrics round away.
    const int fraction = ratio / 2;
    const QRect letters = InkBox(WrittenAt(ratio, Write(placement, TBrushStyle::bsClear)));
    ASSERT_FALSE(letters.isEmpty());
    EXPECT_TRUE(fineCell.adjusted(-fraction, -fraction, fraction, fraction).contains(letters))
        << testing::PrintToString(letters) << " beyond " << testing::PrintToString(fineCell);
}

INSTANTIATE_TEST_SUITE_P(
    AlignedAndTurned, TextAtWholeRatio,
    testing::Combine(testing::Values(Placement{{taLeft, taTop}, 0}, Placement{{taCenter, taBaseline}, 0},
                                     Placement{{taRight, taBottom}, 0}, Placement{{taCenter, taBottom}, 900}),
                     testing::Values(2, 3)));

// A real 2x rendering has finer steps than the 1x letters blown up: device
// pixels of one unit differ, and edges take shades between ink and paper.
TEST(TextAtRatioTwo, IsWrittenFinerThanTheExactTextBlownUp)
{
    const auto write = [](TCanvas& c) {
        c.SetBrushStyle(TBrushStyle::bsClear);
        c.TextOut(FineTextAnchor.x(), FineTextAnchor.y(), FineTextSample);
    };
    const QImage exact = WrittenAt(1, write);
    const QImage fine = WrittenAt(2, write);

    int inkedUnits = 0;
    int unevenUnits = 0;
    for (int y = 0; y < exact.height(); ++y) {
        for (int x = 0; x < exact.width(); ++x) {
            const std::vector<QRgb> pixels = UnitPixels(fine, {x, y}, 2);
            if (std::all_of(pixels.begin(), pixels.end(), [](QRgb p) { return Ink(p) == 0; }))
                continue;
            ++inkedUnits;
            unevenUnits += Uneven(pixels) ? 1 : 0;
        }
    }
    const int shades = CountPixels(fine, [](QRgb p) { return Ink(p) > 0 && Ink(p) < 255; });
    const int solid = CountPixels(fine, [](QRgb p) { return Ink(p) == 255; });
    EXPECT_NE(fine, exact.scaled(fine.size()));
    EXPECT_GT(unevenUnits, inkedUnits * 3 / 4);
    EXPECT_GT(shades, solid);
    EXPECT_GT(solid, 0);
}

} // namespace
