#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <string_view>

// The four colours a lamp bitmap may use, each with its role.
inline constexpr QRgb Olive = qRgb(128, 128, 0);    // outside the shape
inline constexpr QRgb Silver = qRgb(192, 192, 192); // the body, takes the lamp colour
inline constexpr QRgb Grey = qRgb(128, 128, 128);   // outline and shading
inline constexpr QRgb White = qRgb(255, 255, 255);  // rims and glints

// The raised square lamp as it must look, row by row from the top.
inline constexpr std::array<std::string_view, 13> RaisedSquareRows = {
    "WWWWWWWWWWWWW",
    "WgSgSgSgSgSgg",
    "WSWWWWgSgSgSg",
    "WgWWWgSgSgSgg",
    "WSWWgSgSgSgSg",
    "WgWgSgSgSgSgg",
    "WSgSgSgSgSgSg",
    "WgSgSgSgSgSgg",
    "WSgSgSgSgSgSg",
    "WgSgSgSgSgSgg",
    "WSgSgSgSgSgSg",
    "WgSgSgSgSgSgg",
    "ggggggggggggg",
};

// The colour of a letter in those rows, with the body in the given lamp colour.
inline QRgb RaisedSquarePixel(int x, int y, QRgb lamp = Silver)
{
    switch (RaisedSquareRows[y][x]) {
    case 'W': return White;
    case 'g': return Grey;
    default: return lamp;
    }
}
