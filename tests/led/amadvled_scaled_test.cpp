/*
 * Checks in a process scaled to 200 percent that the lamp keeps its 13 by 13 logical size while
 * its frame comes from the double-size bitmap and reaches the screen unchanged.
 */
#include "AMAdvLed.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// This suite runs with QT_SCALE_FACTOR=2, as on a screen at 200 %.
TEST(LedOnAScreenOfRatio2, ShowsIts2xBitmapIn26By26DevicePixels)
{
    QWidget panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    panel.setPalette(palette);
    TAMAdvLed led(&panel);
    ASSERT_EQ(led.devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 not in effect";
    led.SetLedType(ltSquare);
    led.SetColorOn(clRed);
    led.SetLedOn(true);

    EXPECT_EQ(led.size(), QSize(13, 13));
    ASSERT_EQ(led.Frame().size(), QSize(26, 26));
    EXPECT_EQ(led.Frame().devicePixelRatio(), 2.0);
    const QImage expected =
        ColorLedShape(LoadLedShape(QStringLiteral("AMSQRLED3DUP"), 2), ColorToQColor(clRed), QColor(0xF0, 0xF0, 0xF0));
    // QImage's comparison also looks at the pixel format, so both sides are brought to the same
    // one.
    EXPECT_EQ(led.Frame(), expected.convertToFormat(led.Frame().format()));

    panel.show();
    EXPECT_EQ(led.grab().toImage().convertToFormat(led.Frame().format()), led.Frame());
}

} // namespace
