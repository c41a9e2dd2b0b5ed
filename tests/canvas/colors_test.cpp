/*
 * Checks that ColorToQColor turns both literal colours and clSystemColor indices into fixed RGB
 * values, and clNone into a fully transparent colour.
 */
#include "Colors.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    TColor color;
    QRgb rgb;
};

TEST(Colors, PlainAndSystemColoursBecomeTheirDesktopValues)
{
    // qRgb sets alpha to 255 and rgba() reports it, so every row also demands an opaque result;
    // index 31 must give opaque black, not transparency.
    const ColorCase cases[] = {
        {clMaroon, qRgb(0x80, 0x00, 0x00)},
        {0x00A6CAF0, qRgb(0xF0, 0xCA, 0xA6)},          // 0x00BBGGRR
        {clInactiveCaption, qRgb(0xBF, 0xCD, 0xDB)},
        {clWindow, qRgb(0xFF, 0xFF, 0xFF)},
        {clBtnFace, qRgb(0xF0, 0xF0, 0xF0)},
        {clSystemColor | 13, qRgb(0x33, 0x99, 0xFF)},  // highlight
        {clSystemColor | 16, qRgb(0xA0, 0xA0, 0xA0)},  // button shadow
        {clSystemColor | 24, qRgb(0xFF, 0xFF, 0xE1)},  // info background
        {clSystemColor | 30, qRgb(0xF0, 0xF0, 0xF0)},  // menu bar, the last one
        {clSystemColor | 31, qRgb(0x00, 0x00, 0x00)},  // past the table
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ColorToQColor(c.color).rgba(), c.rgb) << std::hex << c.color;
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
}

} // namespace
