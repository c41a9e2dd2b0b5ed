#include "TickLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int SignificantDigits = 18;
constexpr double ExponentFormFrom = 1E36;
constexpr qsizetype MaxLabelLength = 80;
// Every double's 18 significant digits end before its 400th decimal, so more
// decimals only add zeros that the cut to 80 characters drops anyway.
constexpr int MaxDecimals = 400;

// A magnitude as 0.Digits times 10 to the power Point.
struct TDecimalDigits {
    std::string Digits;
    int Point = 0;

    char At(int index) const
    {
        return index >= 0 && index < static_cast<int>(Digits.size()) ? Digits[index] : '0';
    }
};

TDecimalDigits Expand(double magnitude)
{
    // "d.ddddddddddddddddde+xx": the C library rounds the binary value exactly.
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", SignificantDigits - 1, magnitude);
    TDecimalDigits result;
    result.Digits = text[0] + std::string(text + 2, SignificantDigits - 1);
    result.Point = static_cast<int>(std::strtol(text + SignificantDigits + 2, nullptr, 10)) + 1;
    return result;
}

// Keeps the first `keep` digits and rounds the rest away, halves away from
// zero; a carry out of the first digit puts a 1 in front.
void KeepDigits(TDecimalDigits& number, int keep)
{
    if (keep >= static_cast<int>(number.Digits.size()))
        return;
    if (keep < 0) {
        number.Digits.clear();
        return;
    }
    const bool up = number.Digits[keep] >= '5';
    number.Digits.resize(keep);
    if (!up)
        return;
    int i = keep - 1;
    while (i >= 0 && number.Digits[i] == '9')
        number.Digits[i--] = '0';
    if (i >= 0) {
        ++number.Digits[i];
    } else {
        number.Digits.insert(number.Digits.begin(), '1');
        ++number.Point;
    }
}

std::string FixedPoint(double value, int decimals)
{
    TDecimalDigits number = Expand(std::fabs(value));
    KeepDigits(number, number.Point + decimals);
    std::string text = value < 0 ? "-" : "";
    if (number.Point <= 0 || number.Digits.empty())
        text += '0';
    for (int i = 0; i < number.Point && !number.Digits.empty(); ++i)
        text += number.At(i);
    if (decimals > 0)
        text += '.';
    for (int i = 0; i < decimals; ++i)
        text += number.At(number.Point + i);
    return text;
}

std::string ExponentForm(double value)
{
    TDecimalDigits number = Expand(std::fabs(value));
    KeepDigits(number, 2);
    const int exponent = value == 0 ? 0 : number.Point - 1;
    char text[32];
    std::snprintf(text, sizeof text, "%c%c.%cE%c%04d", value < 0 ? '-' : ' ', number.At(0), number.At(1),
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::string Unpadded(double value, int decimals)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    if (decimals < 0 || std::fabs(value) >= ExponentFormFrom)
        return ExponentForm(value);
    return FixedPoint(value, std::min(decimals, MaxDecimals));
}

} // namespace

QString FormatTickLabel(double value, int width, int decimals)
{
    const QString text = QString::fromLatin1(Unpadded(value, decimals));
    // Padding past the cut would only ever show spaces, however wide it asks to be.
    const qsizetype padding = std::clamp<qsizetype>(width - text.size(), 0, MaxLabelLength);
    return (QString(padding, u' ') + text).left(MaxLabelLength);
}
