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

QString ResourcePath(const QString& name)
{
    return QStringLiteral(":/leds/%1.bmp").arg(name);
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

TEST(LedBitmaps, EveryBitmapUsesOnlyTheFourRoleColours)
{
    const QSet<QRgb> roles = {Olive, Silver, Grey, White};
    for (const Shape& shape : Shapes) {
        for (const Variant& variant : Variants) {
            const QString name = QLatin1String(shape.baseName) + QLatin1String(variant.suffix);
            const QImage image(ResourcePath(name));
            ASSERT_EQ(image.size(), QSize(13, 13)) << name.toStdString();
            QSet<QRgb> used;
            for (int y = 0; y < 13; ++y) {
                for (int x = 0; x < 13; ++x)
                    used.insert(image.pixel(x, y));
            }
            EXPECT_TRUE(used.contains(Silver)) << name.toStdString() << " has no body";
            EXPECT_TRUE(roles.contains(used)) << name.toStdString() << " uses another colour";
        }
    }
}

// The variants of a shape share its outline and differ only in their highlights:
// white at the upper left when raised, at the lower right when lowered, none when flat.
TEST(LedBitmaps, VariantsOfAShapeShareItsSilhouetteAndPlaceTheirHighlights)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.baseName);
        const auto load = [&](const char* suffix) {
            return QImage(ResourcePath(QLatin1String(shape.baseName) + QLatin1String(suffix)));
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

        const auto whiteCount = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == White;
            }
            return count;
        };
        EXPECT_GT(whiteCount(plain), 0) << "no glint";
        EXPECT_EQ(whiteCount(flat), 0);
    }
}

TEST(LedBitmaps, MissingBitmapGivesAPlainSquareLampInTheRoleColours)
{
    const QImage standIn = LoadLedShape(QStringLiteral("AMNOSUCHLED"));
    ASSERT_EQ(standIn.size(), QSize(13, 13));
    EXPECT_EQ(standIn.pixel(0, 0), Grey);
    EXPECT_EQ(standIn.pixel(12, 12), Grey);
    EXPECT_EQ(standIn.pixel(6, 6), Silver);
}

} // namespace
