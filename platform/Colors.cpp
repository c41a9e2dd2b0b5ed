#include "Colors.h"

QColor ColorToQColor(TColor color)
{
    switch (color) {
    case clInactiveCaption: return QColor(0xBF, 0xCD, 0xDB);
    case clWindow: return QColor(0xFF, 0xFF, 0xFF);
    case clWindowText: return QColor(0x00, 0x00, 0x00);
    case clBtnFace: return QColor(0xF0, 0xF0, 0xF0);
    case clNone: return QColor(Qt::transparent);
    default: break;
    }
    const auto bgr = static_cast<std::uint32_t>(color);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
