#pragma once

#include "Canvas.h"

#include <QPoint>

#include <cstdint>
#include <initializer_list>

// The shapes a chart can mark a point with.
enum TMarkerTypes : std::uint8_t { mtKreuz, mtRaute, mtKasten, mtDelta, mtPunkt, mtPlus, mtKreis };

// A set of marker shapes in one byte, shape n in bit n.
class TMarkerOptions {
public:
    constexpr TMarkerOptions() = default;
    constexpr TMarkerOptions(std::initializer_list<TMarkerTypes> members)
    {
        for (const TMarkerTypes member : members)
            bits_ |= Bit(member);
    }

    constexpr bool Contains(TMarkerTypes member) const { return (bits_ & Bit(member)) != 0; }

    bool operator==(const TMarkerOptions&) const = default;

private:
    static constexpr std::uint8_t Bit(TMarkerTypes member) { return static_cast<std::uint8_t>(1U << member); }

    std::uint8_t bits_ = 0;
};

// Draws every shape of the set centred on the pixel, each `size` pixels from
// the centre to its edge, in the pen colour. The circle comes first and is
// filled with the brush, so the other shapes stay visible on it; the dot is
// the centre pixel alone, whatever the size. Sizes are held within
// 0 .. PixelLimit.
void DrawMarker(TCanvas& canvas, QPoint centre, TMarkerOptions markers, int size);
