#pragma once

#include "Canvas.h"
#include "ImageProbe.h"
#include "SmoothedAreas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>

#include <algorithm>
#include <set>
#include <vector>

// A picture drawn at one pixel per unit, with the areas where a finer drawing
// of it may differ (see SmoothedAreas).
struct ExactPicture {
    QImage picture;
    QImage areas;
};

template <typename Paint>
ExactPicture PaintExactly(QSize units, Paint paint)
{
    ExactPicture exact{BlankImageAt(units, 1), BlankImageAt(units, 1)};
    {
        SmoothedAreas canvas(exact.picture, exact.areas);
        paint(canvas);
    }
    return exact;
}

// The picture on a white image of `units` at the ratio.
template <typename Paint>
QImage PaintAt(QSize units, qreal ratio, Paint paint)
{
    QImage image = BlankImageAt(units, ratio);
    {
        TCanvas canvas(image);
        paint(canvas);
    }
    return image;
}

// The device pixels of one unit at a whole ratio.
inline std::vector<QRgb> UnitPixels(const QImage& fine, QPoint unit, int ratio)
{
    std::vector<QRgb> pixels;
    for (int y = 0; y < ratio; ++y)
        for (int x = 0; x < ratio; ++x)
            pixels.push_back(fine.pixel(unit.x() * ratio + x, unit.y() * ratio + y));
    return pixels;
}

inline bool Uneven(const std::vector<QRgb>& pixels)
{
    return std::any_of(pixels.begin(), pixels.end(), [&](QRgb p) { return p != pixels.front(); });
}

// Whether `fine` is the exact picture drawn at a whole ratio: twice (or three
// times) its size at that ratio; outside the smoothed areas every unit's
// device pixels all of the unit's colour; and its texts written finer than
// blown-up 1x letters, with device pixels of a unit that differ and shades
// that the exact picture does not have.
inline testing::AssertionResult IsTheSamePictureFiner(const ExactPicture& exact, const QImage& fine, int ratio)
{
    if (fine.size() != exact.picture.size() * ratio || fine.devicePixelRatio() != ratio)
        return testing::AssertionFailure() << "a " << fine.width() << 'x' << fine.height() << " image at ratio "
                                           << fine.devicePixelRatio();
    const QRgb textArea = ColorToQColor(SmoothedAreas::TextArea).rgb();
    std::set<QRgb> exactColors;
    for (int y = 0; y < exact.picture.height(); ++y)
        for (int x = 0; x < exact.picture.width(); ++x)
            exactColors.insert(exact.picture.pixel(x, y));
    std::vector<QPoint> changed;
    int textUnits = 0;
    int unevenTextUnits = 0;
    int shades = 0;
    for (int y = 0; y < exact.picture.height(); ++y) {
        for (int x = 0; x < exact.picture.width(); ++x) {
            const std::vector<QRgb> pixels = UnitPixels(fine, {x, y}, ratio);
            const QRgb area = exact.areas.pixel(x, y);
            if (area == qRgb(255, 255, 255)) {
                const QRgb own = exact.picture.pixel(x, y);
                if (std::any_of(pixels.begin(), pixels.end(), [own](QRgb p) { return p != own; }))
                    changed.emplace_back(x, y);
            } else if (area == textArea) {
                ++textUnits;
                unevenTextUnits += Uneven(pixels) ? 1 : 0;
                shades += static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                                         [&](QRgb p) { return !exactColors.contains(p); }));
            }
        }
    }
    if (!changed.empty())
        return testing::AssertionFailure() << changed.size() << " units differ outside text and slanted lines, "
                                           << "the first at " << changed.front().x() << ',' << changed.front().y();
    if (textUnits == 0 || unevenTextUnits * 10 < textUnits || shades == 0)
        return testing::AssertionFailure() << "text not finer: " << unevenTextUnits << " of " << textUnits
                                           << " units in text cells uneven, " << shades << " new shades";
    return testing::AssertionSuccess();
}
