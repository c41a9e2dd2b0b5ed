/*
 * Checks where a TCanvas puts text, which colours it uses and how large it measures text, by
 * looking at the pixels of a small white image. The placement and colour cases hand their drawing
 * steps to Written and search the finished image for ink or for a colour; SampleMetrics supplies
 * the sizes from which the expected cells are worked out. The last two cases draw nothing: they
 * compare measurements, and the font faces Qt settles on.
 */
#include "Canvas.h"
#include "ImageProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>

#include <functional>

namespace {

const QString Sample = QStringLiteral("Hg");
constexpr QPoint Anchor(60, 40);

// What the steps write in a black font on a yellow brush, on a 120 x 80 white image.
QImage Written(const std::function<void(TCanvas&)>& steps)
{
    QImage image = BlankImage(120, 80);
    {
        // The inner block ends the canvas before the image is returned, so nothing is still
        // painting on it when the caller reads its pixels.
        TCanvas canvas(image);
        canvas.SetBrushColor(clYellow);
        steps(canvas);
    }
    return image;
}

// Holds for the unturned default font only, and the width for Sample only.
struct Metrics {
    int width;
    int height;
    int ascent;   // from the cell's top to the baseline
};

// The default font's metrics; the ascent is read off an "H", which stands on the baseline.
Metrics SampleMetrics()
{
    QImage scratch = BlankImage(10, 10);
    TCanvas canvas(scratch);
    const QImage letter = Written([](TCanvas& c) {
        c.SetBrushStyle(TBrushStyle::bsClear);
        c.TextOut(0, 0, QStringLiteral("H"));
    });
    // bottom() of a QRect is the last row inside it, hence the one added: an "H" at 0 with ink
    // down to row 8 has an ascent of 9.
    return {canvas.TextWidth(Sample), canvas.TextHeight(Sample), InkBox(letter).bottom() + 1};
}

class TextAnchor : public testing::TestWithParam<TTextAlign> {};

TEST_P(TextAnchor, PlacesTheOpaqueCellByTheAlignment)
{
    const Metrics m = SampleMetrics();
    const TTextAlign align = GetParam();
    // The halved width drops its remainder: a cell 15 wide, centred on 60, starts at 60 - 7 = 53.
    const int left = align.Horz == THorzAlign::taLeft     ? Anchor.x()
                     : align.Horz == THorzAlign::taCenter ? Anchor.x() - m.width / 2
                                                          : Anchor.x() - m.width;
    const int top = align.Vert == TVertAlign::taTop        ? Anchor.y()
                    : align.Vert == TVertAlign::taBaseline ? Anchor.y() - m.ascent
                                                           : Anchor.y() - m.height;
    const QImage image = Written([&](TCanvas& c) {
        c.SetTextAlign(align);
        c.TextOut(Anchor.x(), Anchor.y(), Sample);
    });
    // The yellow cell counts as ink, so the box found is that of the whole cell, not of the
    // letters; the black pixels show that there are letters in it.
    EXPECT_EQ(InkBox(image), QRect(left, top, m.width, m.height));
    EXPECT_GT(CountColor(image, clBlack), 0);
}

using enum THorzAlign;
using enum TVertAlign;
INSTANTIATE_TEST_SUITE_P(
    AllNine, TextAnchor,
    testing::Values(TTextAlign{taLeft, taTop}, TTextAlign{taCenter, taTop}, TTextAlign{taRight, taTop},
                    TTextAlign{taLeft, taBaseline}, TTextAlign{taCenter, taBaseline},
                    TTextAlign{taRight, taBaseline}, TTextAlign{taLeft, taBottom},
                    TTextAlign{taCenter, taBottom}, TTextAlign{taRight, taBottom}));

TEST(TextBaseline, LettersStandOnTheAnchorRow)
{
    const QImage image = Written([](TCanvas& c) {
        c.SetBrushStyle(TBrushStyle::bsClear);
        c.SetTextAlign({taLeft, taBaseline});
        c.TextOut(Anchor.x(), Anchor.y(), QStringLiteral("H"));
    });
    // The baseline is the first row below the letters: anchored at 40, their last ink is in row
    // 39.
    EXPECT_EQ(InkBox(image).bottom(), Anchor.y() - 1);
}

TEST(TurnedText, RunsUpwardsWithItsCellBottomFacingRight)
{
    const Metrics m = SampleMetrics();
    // The text starts at the bottom, so the odd pixel of its length goes above the anchor. With a
    // width of 15, 7 rows lie from 40 downwards and 8 above, which makes the top 40 - 8 = 32.
    const QImage image = Written([](TCanvas& c) {
        TFont upwards;
        upwards.Escapement = 900;
        c.SetFont(upwards);
        c.SetTextAlign({taCenter, taBottom});
        c.TextOut(Anchor.x(), Anchor.y(), Sample);
    });
    // The cell is turned counter-clockwise about the anchor: its bottom edge
    // lies on the vertical through the anchor, its length is centred on it.
    EXPECT_EQ(InkBox(image),
              QRect(Anchor.x() - m.height, Anchor.y() - (m.width - m.width / 2), m.height, m.width));
}

TEST(TextColours, InkTakesTheFontColourAndNotThePen)
{
    const QImage image = Written([](TCanvas& c) {
        c.SetPenColor(clBlue);
        TFont red;
        red.Color = clRed;
        c.SetFont(red);
        c.TextOut(Anchor.x(), Anchor.y(), Sample);
    });
    EXPECT_GT(CountColor(image, clRed), 0);
    EXPECT_EQ(CountColor(image, clBlue), 0);
    EXPECT_EQ(CountColor(image, clBlack), 0);
}

TEST(TextColours, ClearBrushWritesOnlyTheLetters)
{
    const QImage image = Written([](TCanvas& c) {
        // Overrides only the style; the yellow Written has set would otherwise fill the cell.
        c.SetBrushStyle(TBrushStyle::bsClear);
        c.TextOut(Anchor.x(), Anchor.y(), Sample);
    });
    EXPECT_EQ(CountColor(image, clYellow), 0);
    EXPECT_GT(CountColor(image, clBlack), 0);
}

TEST(TextMetrics, FollowTheFont)
{
    QImage scratch = BlankImage(10, 10);
    TCanvas canvas(scratch);
    const int height = canvas.TextHeight(Sample);
    const int width = canvas.TextWidth(QStringLiteral("Wert"));
    // The height belongs to the font and not to the letters, so a full stop is as high as "Hg".
    EXPECT_EQ(canvas.TextHeight(QStringLiteral(".")), height);
    EXPECT_EQ(canvas.TextWidth(QString()), 0);

    TFont bold = canvas.Font();
    bold.Bold = true;
    canvas.SetFont(bold);
    EXPECT_GT(canvas.TextWidth(QStringLiteral("Wert")), width);

    TFont large = canvas.Font();
    // Doubling works for either sign of Height. The check below asks for more than one and a half
    // times the old height, which leaves room for rounding.
    large.Height = 2 * large.Height;
    canvas.SetFont(large);
    EXPECT_GT(canvas.TextHeight(Sample), height + height / 2);
    EXPECT_EQ(canvas.Font(), large);
}

// Every face the layout asks for is the metric-compatible one, whatever the
// system's own aliases say; so is the font of widgets that name none.
TEST(LayoutFonts, AreTheMetricCompatibleFaceWhateverTheSystemMaps)
{
    for (const char* face : {"MS Sans Serif", "Arial", "ARIAL"})
        EXPECT_EQ(QFontInfo(QFont(face)).family(), "Liberation Sans") << face;
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
    // Qt gives -1 here for a font sized in points, so the size has to be set in pixels.
    EXPECT_EQ(QApplication::font().pixelSize(), 11);
}

} // namespace
