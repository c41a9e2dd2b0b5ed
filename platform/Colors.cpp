#include "Colors.h"

#include <array>

namespace {

// The classic desktop's system colours, by index (0x00RRGGBB).
constexpr std::array<std::uint32_t, 31> SystemColors = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop background
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application workspace
    0x3399FF, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xFFFFE1, // info background
    0xB5B5B5, // (no role)
    0x0066CC, // hot-tracked item
    0xB9D1EA, // gradient active caption
    0xD7E4F2, // gradient inactive caption
    0x3399FF, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

QColor ColorToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    const auto value = static_cast<std::uint32_t>(color);
    if (value & static_cast<std::uint32_t>(clSystemColor)) {
        const std::uint32_t index = value & 0xFF;
        // An index past the table names no colour; the desktop answers black.
        return QColor::fromRgb(index < SystemColors.size() ? SystemColors[index] : 0x000000);
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
