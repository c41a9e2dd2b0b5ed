#pragma once

#include "Colors.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>

// Small readers of a drawn image, so that a test states what it expects of
// the pixels rather than how it walks them.
inline QImage BlankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A white image covering `units` at a pixel ratio: the units times the ratio,
// rounded up, in device pixels.
inline QImage BlankImageAt(QSize units, qreal ratio)
{
    QImage image(qCeil(units.width() * ratio), qCeil(units.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The device pixels of a rectangle of units at a whole pixel ratio.
inline QRect DeviceRect(QRect units, int ratio)
{
    return {units.topLeft() * ratio, units.size() * ratio};
}

// How much ink a pixel carries, from 0 (white) to 255 (black).
inline int Ink(QRgb pixel)
{
    return 255 - qGray(pixel);
}

inline bool HasColor(const QImage& image, QPoint at, TColor color)
{
    return image.pixel(at) == ColorToQColor(color).rgb();
}

inline int CountPixels(const QImage& image, const std::function<bool(QRgb)>& matches)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixel(x, y)) ? 1 : 0;
    return count;
}

inline int CountColor(const QImage& image, TColor color)
{
    const QRgb rgb = ColorToQColor(color).rgb();
    return CountPixels(image, [rgb](QRgb pixel) { return pixel == rgb; });
}

// The largest difference in ink between pixels of two images of one size.
inline int LargestInkDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(Ink(a.pixel(x, y)) - Ink(b.pixel(x, y))));
    return largest;
}

// The smallest rectangle holding every pixel that `matches` accepts.
inline QRect BoundingBox(const QImage& image, const std::function<bool(QRgb)>& matches)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

inline QRect BoundingBoxOf(const QImage& image, TColor color)
{
    const QRgb rgb = ColorToQColor(color).rgb();
    return BoundingBox(image, [rgb](QRgb pixel) { return pixel == rgb; });
}

inline QRect InkBox(const QImage& image)
{
    return BoundingBox(image, [](QRgb pixel) { return pixel != qRgb(255, 255, 255); });
}

// Names points and rectangles in test output.
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ' ' << rect.width() << 'x' << rect.height() << ')';
}
