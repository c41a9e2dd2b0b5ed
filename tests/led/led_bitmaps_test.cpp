#include "AMAdvLed.h"
#include "LedRoles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QtEndian>

#include <array>
#include <utility>

namespace {

struct Shape {
    TLedType type;
    const char* baseName;
};

constexpr std::array<Shape, 16> Shapes = {{
    {ltDiamond, "AMDMDLED"},
    {ltEllipsHrz, "AMLPSLEDHRZ"},
    {ltEllipsVrt, "AMLPSLEDVRT"},
    {ltMoonLeft, "AMMONLEDLEFT"},
    {ltMoonRight, "AMMONLEDRIGHT"},
    {ltParallelBck, "AMPRLLEDBCK"},
    {ltParallelFwd, "AMPRLLEDFWT"},
    {ltPentagon, "AMPNTLED"},
    {ltRound, "AMRNDLED"},
    {ltRectangleHrz, "AMRCTLEDHRZ"},
    {ltRectangleVrt, "AMRCTLEDVRT"},
    {ltSquare, "AMSQRLED"},
    {ltTriangleDwn, "AMTRILEDDWN"},
    {ltTriangleLeft, "AMTRILEDLEFT"},
    {ltTriangleRight, "AMTRILEDRIGHT"},
    {ltTriangleUp, "AMTRILEDUP"},
}};

struct Variant {
    TBorder border;
    bool ctl3D;
    const char* suffix;
};

// The only combinations the control's setters let occur.
constexpr std::array<Variant, 4> Variants = {{
    {brDefault, true, ""},
    {brRaised, true, "3DUP"},
    {brLowered, true, "3DDWN"},
    {brDefault, false, "FLAT"},
}};

// A finer bitmap has its scale in its name: AMRNDLED@2x.bmp.
QString ResourcePath(const QString& name, int scale = 1)
{
    const QString scaleTag = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral(":/leds/%1%2.bmp").arg(name, scaleTag);
}

QStringList AllShapeNames()
{
    QStringList names;
    for (const Shape& shape : Shapes) {
        for (const Variant& variant : Variants)
            names << QLatin1String(shape.baseName) + QLatin1String(variant.suffix);
    }
    return names;
}

int Count(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    }
    return count;
}

// The standard 16-colour palette in the order of its indices.
constexpr std::array<QRgb, 16> StandardPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255),
};

template <typename T>
T Field(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The first and the last pixel of the shape in reading order: the one at its
// upper left, the other at its lower right.
std::pair<QRgb, QRgb> FirstAndLastShapePixels(const QImage& image)
{
    QRgb first = Olive;
    QRgb last = Olive;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == Olive)
                continue;
            if (first == Olive)
                first = pixel;
            last = pixel;
        }
    }
    return {first, last};
}

QImage OutsideMask(const QImage& image)
{
    QImage mask(image.size(), QImage::Format_Mono);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, image.pixel(x, y) == Olive ? 1 : 0);
    }
    return mask;
}

TEST(LedShapeName, JoinsBaseNameOfEveryShapeWithVariantSuffix)
{
    for (const Shape& shape : Shapes) {
        for (const Variant& variant : Variants) {
            EXPECT_EQ(LedShapeName(shape.type, variant.border, variant.ctl3D),
                      QString::fromLatin1(shape.baseName) + QLatin1String(variant.suffix));
        }
    }
}

TEST(LedShapeName, UnknownShapeDrawsAsRound)
{
    EXPECT_EQ(LedShapeName(static_cast<TLedType>(16), brRaised, true), QStringLiteral("AMRNDLED3DUP"));
    EXPECT_EQ(LedShapeName(static_cast<TLedType>(200), brDefault, false), QStringLiteral("AMRNDLEDFLAT"));
}

TEST(LedBitmaps, RaisedSquareMatchesItsDrawingPixelForPixel)
{
    const QImage image = LoadLedShape(QStringLiteral("AMSQRLED3DUP"));
    ASSERT_EQ(image.size(), QSize(13, 13));
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(image.pixel(x, y), RaisedSquarePixel(x, y)) << "at " << x << "," << y;
    }
}

TEST(LedBitmaps, EveryBitmapIsA13By13FourBitWindowsBitmapWithTheStandardPalette)
{
    for (const Shape& shape : Shapes) {
        for (const Variant& variant : Variants) {
            const QString name = QLatin1String(shape.baseName) + QLatin1String(variant.suffix);
            SCOPED_TRACE(name.toStdString());
            QFile file(ResourcePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ASSERT_GE(bytes.size(), 14 + 40 + 16 * 4);

            EXPECT_EQ(bytes.left(2), QByteArray("BM"));
            EXPECT_EQ(Field<quint32>(bytes, 2), quint32(bytes.size()));
            const auto pixelOffset = Field<quint32>(bytes, 10);
            EXPECT_EQ(Field<quint32>(bytes, 14), 40u);     // BITMAPINFOHEADER
            EXPECT_EQ(Field<qint32>(bytes, 18), 13);       // width
            EXPECT_EQ(Field<qint32>(bytes, 22), 13);       // height, bottom-up
            EXPECT_EQ(Field<quint16>(bytes, 26), 1);       // planes
            EXPECT_EQ(Field<quint16>(bytes, 28), 4);       // bits per pixel
            EXPECT_EQ(Field<quint32>(bytes, 30), 0u);      // uncompressed
            const auto colorsUsed = Field<quint32>(bytes, 46);
            EXPECT_TRUE(colorsUsed == 0 || colorsUsed == 16) << colorsUsed;
            for (int i = 0; i < 16; ++i) {
                const int entry = 54 + 4 * i; // blue, green, red, reserved
                const QRgb color = qRgb(quint8(bytes[entry + 2]), quint8(bytes[entry + 1]), quint8(bytes[entry]));
                EXPECT_EQ(color, StandardPalette[i]) << "palette index " << i;
            }
            EXPECT_EQ(pixelOffset, 54u + 16 * 4);
            constexpr int rowBytes = 8; // 13 pixels of 4 bits, padded to 4 bytes
            EXPECT_EQ(bytes.size() - qint64(pixelOffset), 13 * rowBytes);
        }
    }
}

// The bitmaps at every scale, 1x for ordinary screens, 2x and 3x for finer ones.
class LedBitmapsAtScale : public testing::TestWithParam<int> {};

TEST_P(LedBitmapsAtScale, EveryBitmapHasTheScalesSizeAndUsesOnlyTheFourRoleColours)
{
    const int scale = GetParam();
    const QSet<QRgb> roles = {Olive, Silver, Grey, White};
    for (const QString& name : AllShapeNames()) {
        const QImage image(ResourcePath(name, scale));
        ASSERT_EQ(image.size(), QSize(13 * scale, 13 * scale)) << name.toStdString();
        QSet<QRgb> used;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                used.insert(image.pixel(x, y));
        }
        EXPECT_TRUE(used.contains(Silver)) << name.toStdString() << " has no body";
        EXPECT_TRUE(roles.contains(used)) << name.toStdString() << " uses another colour";
    }
}

// The variants of a shape share its outline and differ only in their highlights:
// white at the upper left when raised, at the lower right when lowered, none when flat.
TEST_P(LedBitmapsAtScale, VariantsOfAShapeShareItsSilhouetteAndPlaceTheirHighlights)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.baseName);
        const auto load = [&](const char* suffix) {
            return QImage(ResourcePath(QLatin1String(shape.baseName) + QLatin1String(suffix), GetParam()));
        };
        const QImage plain = load("");
        const QImage raised = load("3DUP");
        const QImage lowered = load("3DDWN");
        const QImage flat = load("FLAT");

        for (const QImage& other : {raised, lowered, flat})
            EXPECT_EQ(OutsideMask(other), OutsideMask(plain));

        EXPECT_EQ(FirstAndLastShapePixels(raised), std::make_pair(White, Grey));
        EXPECT_EQ(FirstAndLastShapePixels(lowered), std::make_pair(Grey, White));
        EXPECT_EQ(FirstAndLastShapePixels(plain), std::make_pair(Grey, Grey));
        EXPECT_EQ(FirstAndLastShapePixels(flat), std::make_pair(Grey, Grey));

        EXPECT_GT(Count(plain, White), 0) << "no glint";
        EXPECT_EQ(Count(flat, White), 0);
    }
}

// The shading chequers single pixels at every scale: a finer lamp shades
// finer instead of in blocks, and no two silver pixels touch.
TEST_P(LedBitmapsAtScale, ShadingChequersSinglePixels)
{
    for (const QString& name : AllShapeNames()) {
        const QImage image(ResourcePath(name, GetParam()));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != Silver)
                    continue;
                EXPECT_FALSE(x + 1 < image.width() && image.pixel(x + 1, y) == Silver)
                    << name.toStdString() << " at " << x << "," << y;
                EXPECT_FALSE(y + 1 < image.height() && image.pixel(x, y + 1) == Silver)
                    << name.toStdString() << " at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, LedBitmapsAtScale, testing::Values(1, 2, 3));

// The 2x and 3x bitmaps are their 1x lamps drawn finer.
class FinerLedBitmaps : public testing::TestWithParam<int> {};

// Away from the 1x lamp's edge, inside and outside are where they are at 1x;
// only the edge itself is drawn anew.
TEST_P(FinerLedBitmaps, KeepTheShapeOfThe1xLampAwayFromItsEdge)
{
    const int scale = GetParam();
    for (const QString& name : AllShapeNames()) {
        const QImage coarse(ResourcePath(name));
        const QImage fine(ResourcePath(name, scale));
        const auto outside = [&](int x, int y) { return !coarse.rect().contains(x, y) || coarse.pixel(x, y) == Olive; };
        for (int y = 0; y < fine.height(); ++y) {
            for (int x = 0; x < fine.width(); ++x) {
                const int cx = x / scale;
                const int cy = y / scale;
                bool awayFromEdge = true;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        awayFromEdge = awayFromEdge && outside(cx + dx, cy + dy) == outside(cx, cy);
                }
                if (awayFromEdge) {
                    EXPECT_EQ(fine.pixel(x, y) == Olive, outside(cx, cy))
                        << name.toStdString() << " at " << x << "," << y;
                }
            }
        }
    }
}

// Outline, body, rims and glints take about the same share of the lamp as at
// 1x, so the finer lamp has the same tone, only finer.
TEST_P(FinerLedBitmaps, EachRoleColourKeepsItsShareOfTheLamp)
{
    const int scale = GetParam();
    for (const QString& name : AllShapeNames()) {
        const QImage coarse(ResourcePath(name));
        const QImage fine(ResourcePath(name, scale));
        for (const QRgb role : {Olive, Silver, Grey, White}) {
            const double coarseShare = double(Count(coarse, role)) / (13 * 13);
            const double fineShare = double(Count(fine, role)) / (13 * 13 * scale * scale);
            EXPECT_NEAR(fineShare, coarseShare, 0.06) << name.toStdString() << " colour " << std::hex << role;
        }
    }
}

// The diamond's slanted edges step a pixel a row or so, where the 1x lamp
// blown up would step scale pixels every scale rows.
TEST_P(FinerLedBitmaps, SlantedEdgesHaveFinerSteps)
{
    const int scale = GetParam();
    const QImage diamond(ResourcePath(QStringLiteral("AMDMDLED"), scale));
    const auto firstInside = [&](int y) {
        int x = 0;
        while (diamond.pixel(x, y) == Olive)
            ++x;
        return x;
    };
    // From the top corner to the left one.
    for (int y = 1; y < 13 * scale / 2; ++y) {
        const int step = firstInside(y - 1) - firstInside(y);
        EXPECT_GE(step, 0) << "row " << y;
        EXPECT_LT(step, scale) << "row " << y;
    }
    EXPECT_EQ(firstInside(13 * scale / 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FinerLedBitmaps, testing::Values(2, 3));

TEST(LedBitmaps, MissingBitmapGivesAPlainSquareLampInTheRoleColours)
{
    const QImage standIn = LoadLedShape(QStringLiteral("AMNOSUCHLED"));
    ASSERT_EQ(standIn.size(), QSize(13, 13));
    EXPECT_EQ(standIn.pixel(0, 0), Grey);
    EXPECT_EQ(standIn.pixel(12, 12), Grey);
    EXPECT_EQ(standIn.pixel(6, 6), Silver);
}

} // namespace
