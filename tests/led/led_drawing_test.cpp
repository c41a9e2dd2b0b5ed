#include "AMAdvLed.h"
#include "LedRoles.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

constexpr QRgb Lamp = qRgb(255, 0, 0);
constexpr QRgb Panel = qRgb(0xF0, 0xF0, 0xF0);
// Frames start in a colour no lamp has, so that what the lamp leaves shows.
constexpr QRgb Unpainted = qRgb(1, 2, 3);

// A frame as a control on a screen of that ratio gets: that many device pixels square.
QImage BlankFrame(int devicePixels, qreal ratio)
{
    QImage frame(devicePixels, devicePixels, QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Unpainted);
    return frame;
}

// The lamp of that name drawn as its control draws it on a frame of that size and ratio.
QImage DrawnLamp(const QString& name, int devicePixels, qreal ratio, QRgb lamp = Lamp, QRgb panel = Panel)
{
    QImage frame = BlankFrame(devicePixels, ratio);
    DrawLedShape(frame, LoadLedShape(name, LedShapeScale(devicePixels)), QColor::fromRgb(lamp), QColor::fromRgb(panel));
    return frame;
}

QImage Colored(const QImage& shape)
{
    return ColorLedShape(shape, QColor::fromRgb(Lamp), QColor::fromRgb(Panel));
}

bool Covers(const QImage& frame)
{
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) == Unpainted)
                return false;
        }
    }
    return true;
}

TEST(LedShapeScale, IsTheCoarsestBitmapAtLeastAsFineAsTheFrameUpTo3)
{
    struct Case {
        int devicePixels;
        int scale;
    };
    // Frames of ratios 0.75, 1, 1.25, 1.5, 2, 2.25, 3 and 4.
    for (const Case c : {Case{10, 1}, Case{13, 1}, Case{17, 2}, Case{20, 2}, Case{26, 2}, Case{30, 3}, Case{39, 3},
                         Case{52, 3}})
        EXPECT_EQ(LedShapeScale(c.devicePixels), c.scale) << c.devicePixels << " pixels";
}

TEST(DrawLedShape, AtRatio1DrawsThe1xBitmapAsItIs)
{
    for (const char* name : {"AMRNDLED3DUP", "AMDMDLED", "AMTRILEDLEFT3DDWN", "AMSQRLEDFLAT"}) {
        const QImage frame = DrawnLamp(QLatin1String(name), 13, 1);
        EXPECT_EQ(frame, Colored(LoadLedShape(QLatin1String(name)))) << name;
    }
}

TEST(DrawLedShape, AtRatio2DrawsThe2xBitmapNotThe1xOneBlownUp)
{
    const QString name = QStringLiteral("AMRNDLED3DUP");
    const QImage frame = DrawnLamp(name, 26, 2);

    ASSERT_EQ(frame.size(), QSize(26, 26));
    EXPECT_EQ(frame.devicePixelRatio(), 2.0);
    EXPECT_EQ(frame, Colored(LoadLedShape(name, 2)));
    EXPECT_EQ(frame.pixel(0, 0), Panel);
    EXPECT_EQ(frame.pixel(13, 13), Lamp);
    EXPECT_NE(frame, Colored(LoadLedShape(name)).scaled(26, 26));
}

TEST(DrawLedShape, AtRatio3DrawsThe3xBitmap)
{
    const QString name = QStringLiteral("AMPNTLED3DDWN");
    const QImage frame = DrawnLamp(name, 39, 3);
    ASSERT_EQ(frame.size(), QSize(39, 39));
    EXPECT_EQ(frame, Colored(LoadLedShape(name, 3)));
}

// Between the scales, and above 3, the next finer bitmap (else the finest) is
// scaled smoothly to the frame. It is coloured before, so that the blends at
// its edges are of lamp, panel, grey and white only: with a grey lamp on a
// grey panel every pixel stays grey, where a blend with olive would not.
TEST(DrawLedShape, BetweenScalesScalesTheNextFinerBitmapSmoothlyAfterColouringIt)
{
    struct Case {
        qreal ratio;
        int devicePixels;
    };
    constexpr QRgb greyLamp = qRgb(200, 200, 200);
    constexpr QRgb greyPanel = qRgb(60, 60, 60);
    for (const Case c : {Case{1.25, 17}, Case{1.5, 20}, Case{2.5, 33}, Case{4, 52}}) {
        for (const char* name : {"AMRNDLED3DUP", "AMDMDLED3DDWN", "AMMONLEDLEFT"}) {
            SCOPED_TRACE(testing::Message() << name << " at " << c.ratio);
            const QImage frame = DrawnLamp(QLatin1String(name), c.devicePixels, c.ratio, greyLamp, greyPanel);
            ASSERT_EQ(frame.size(), QSize(c.devicePixels, c.devicePixels));
            EXPECT_TRUE(Covers(frame));
            EXPECT_EQ(frame.pixel(0, 0), greyPanel);
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                        << "at " << x << "," << y << ": " << std::hex << pixel;
                }
            }
        }
    }
}

// At 1.5 the body's chequer of lamp colour and grey blends into their mix,
// the tone the chequer has at 1x.
TEST(DrawLedShape, AtRatio1Point5TheBodyHasTheToneOfLampAndGreyMixed)
{
    const QImage frame = DrawnLamp(QStringLiteral("AMSQRLEDFLAT"), 20, 1.5);
    EXPECT_EQ(frame.pixel(0, 0), Grey); // the outline

    double red = 0;
    double green = 0;
    int unblended = 0;
    const QRect middle(5, 5, 10, 10);
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            unblended += pixel == Lamp || pixel == Grey;
        }
    }
    const int pixels = middle.width() * middle.height();
    EXPECT_NEAR(red / pixels, (qRed(Lamp) + qRed(Grey)) / 2.0, 6);
    EXPECT_NEAR(green / pixels, (qGreen(Lamp) + qGreen(Grey)) / 2.0, 6);
    EXPECT_LT(unblended, pixels / 2) << "not scaled smoothly";
}

// ONLY1XLED is a lamp of the test's own that comes at 1x only.
TEST(LoadLedShape, AMissingFinerBitmapFallsBackTo1xWhichIsScaledToTheFrame)
{
    const QString name = QStringLiteral("ONLY1XLED");
    const QImage coarse = LoadLedShape(name);
    ASSERT_EQ(coarse.size(), QSize(13, 13));
    EXPECT_EQ(LoadLedShape(name, 2), coarse);
    EXPECT_EQ(LoadLedShape(name, 3), coarse);

    const QImage frame = DrawnLamp(name, 26, 2);
    ASSERT_EQ(frame.size(), QSize(26, 26));
    EXPECT_TRUE(Covers(frame));
    EXPECT_GT(qMin(qRed(frame.pixel(0, 0)), qBlue(frame.pixel(0, 0))), 200) << "the white corner of the raised square";
    EXPECT_GT(qRed(frame.pixel(13, 13)), qGreen(frame.pixel(13, 13)) + 40) << "the red body";
}

TEST(LoadLedShape, WithoutAnyBitmapAPlainSquareStandsInAtEveryScale)
{
    const QImage standIn = LoadLedShape(QStringLiteral("AMNOSUCHLED"));
    for (const int scale : {2, 3})
        EXPECT_EQ(LoadLedShape(QStringLiteral("AMNOSUCHLED"), scale), standIn);

    const QImage frame = DrawnLamp(QStringLiteral("AMNOSUCHLED"), 39, 3);
    EXPECT_TRUE(Covers(frame));
    EXPECT_EQ(frame.pixel(19, 19), Lamp);
}

} // namespace
