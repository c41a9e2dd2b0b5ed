// The recorder's chart on screens of different pixel ratios (MixedScreens).
#include "AwaitCondition.h"
#include "Diagramm.h"
#include "FinePicture.h"
#include "MixedScreens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtMath>

namespace {

// A chart whose owner draws a flat curve at 50 % from OnPainted, as the
// recorder draws its recording: row 90 from column 60 to 239 at 1x.
class RecorderChart : public testing::Test {
protected:
    static constexpr QRect CurveUnits{60, 90, 180, 1};

    RecorderChart()
    {
        QObject::connect(&chart, &TGraphicControl::OnPainted, [this] { chart.PlotLine(0, 50, 100, 50); });
    }

    // The chart as Render draws it on an image at the ratio, curve included.
    QImage Picture(qreal ratio)
    {
        return PaintAt(chart.size(), ratio, [this](TCanvas& c) { chart.Render(c); });
    }

    // Lets the event loop run until the shown frame has the ratio.
    bool FrameSettlesAt(qreal ratio)
    {
        return AwaitCondition([&] {
            QApplication::processEvents();
            return chart.Frame().devicePixelRatio() == ratio;
        });
    }

    TDiagramm chart;
};

class RecorderChartOnScreen : public RecorderChart, public testing::WithParamInterface<qreal> {};

// An odd size, so that 1.5 device pixels per unit round up.
TEST_P(RecorderChartOnScreen, PaintsFramesAtTheScreensRatio)
{
    const qreal ratio = GetParam();
    const QScreen* screen = MixedScreens::AtRatio(ratio);
    ASSERT_NE(screen, nullptr) << "the suite runs with MixedScreens";
    chart.resize(301, 201);
    MixedScreens::PlaceOn(chart, *screen);
    chart.Paint();

    const QImage& frame = chart.Frame();
    EXPECT_EQ(frame.devicePixelRatio(), ratio);
    EXPECT_EQ(frame.size(), QSize(qCeil(301 * ratio), qCeil(201 * ratio)));
    EXPECT_EQ(frame, Picture(ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratios, RecorderChartOnScreen, testing::Values(1.0, 1.5, 2.0));

// Moved to a finer screen the window repaints at that screen's ratio, the
// owner's curve drawn anew from OnPainted, and shows that frame as it is;
// moved back it shows the 1x frame again, pixel for pixel.
TEST_F(RecorderChart, ShownWindowRepaintsAtTheRatioOfTheScreenItIsMovedTo)
{
    ASSERT_NE(MixedScreens::AtRatio(2), nullptr) << "the suite runs with MixedScreens";
    MixedScreens::PlaceOn(chart, *MixedScreens::AtRatio(1));
    chart.show();
    ASSERT_TRUE(FrameSettlesAt(1));
    const QImage exact = chart.Frame();

    MixedScreens::PlaceOn(chart, *MixedScreens::AtRatio(2));
    ASSERT_TRUE(FrameSettlesAt(2));
    const QImage fine = chart.Frame();
    EXPECT_EQ(fine.size(), exact.size() * 2);
    EXPECT_EQ(BoundingBoxOf(fine, clGreen), DeviceRect(CurveUnits, 2));
    EXPECT_EQ(fine, Picture(2));
    EXPECT_EQ(chart.grab().toImage().convertToFormat(fine.format()), fine);

    MixedScreens::PlaceOn(chart, *MixedScreens::AtRatio(1));
    ASSERT_TRUE(FrameSettlesAt(1));
    EXPECT_EQ(chart.Frame(), exact);
}

} // namespace
