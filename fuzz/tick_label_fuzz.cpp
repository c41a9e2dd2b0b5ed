// Tick labels over any double, width and count of decimals: short ASCII text
// that, parsed back, gives the value within the rounding its form promises,
// and that reads exactly as an independent rounding of the value says: the
// 18 significant digits printf gives (%.17e, exact ties to even), cut to the
// decimals shown with halves away from zero, in integer arithmetic.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "TickLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr qsizetype kMaxLabelLength = 80;
constexpr double kExponentFormFrom = 1E36;
// Fixed labels are checked back up to this many decimals; beyond, the
// tolerance itself leaves the range where doubles tell digits apart.
constexpr int kCheckedDecimals = 300;

// A magnitude's 18 significant digits as digits times ten to the scale, with
// digits below 10^18; std::to_chars rounds them as printf does, and apart
// from the C library that the labels use.
struct EighteenDigits {
    uint64_t digits;
    int scale;
};

EighteenDigits ExpandTo18(double magnitude)
{
    // "d.ddddddddddddddddde-xx"
    char text[32] = {};
    std::to_chars(text, text + sizeof text - 1, magnitude, std::chars_format::scientific, 17);
    const std::string digits = text[0] + std::string(text + 2, 17);
    const int exponent = static_cast<int>(std::strtol(text + 20, nullptr, 10));
    return {std::stoull(digits), exponent - 17};
}

// digits / 10^dropped, halves away from zero.
uint64_t DropDigits(uint64_t digits, int dropped)
{
    if (dropped <= 0)
        return digits;
    // Below 10^18, digits are less than half of 10^19.
    if (dropped >= 19)
        return 0;
    uint64_t unit = 1;
    for (int i = 0; i < dropped; ++i)
        unit *= 10;
    const uint64_t rest = digits % unit;
    return digits / unit + (2 * rest >= unit ? 1 : 0);
}

std::string ExpectedFixed(double value, int decimals)
{
    const EighteenDigits expanded = ExpandTo18(std::fabs(value));
    // The value in units of the last decimal shown.
    const int shift = expanded.scale + decimals;
    std::string units = std::to_string(DropDigits(expanded.digits, -shift));
    if (shift > 0 && expanded.digits != 0)
        units.append(static_cast<size_t>(shift), '0');
    if (static_cast<int>(units.size()) <= decimals)
        units.insert(0, static_cast<size_t>(decimals) + 1 - units.size(), '0');
    if (decimals > 0)
        units.insert(units.size() - static_cast<size_t>(decimals), 1, '.');
    return (value < 0 ? "-" : "") + units;
}

std::string ExpectedExponentForm(double value)
{
    const EighteenDigits expanded = ExpandTo18(std::fabs(value));
    uint64_t twoDigits = DropDigits(expanded.digits, 16);
    int exponent = expanded.scale + 17;
    if (twoDigits == 100) { // 9.95 and up: 1.0 of the next power
        twoDigits = 10;
        ++exponent;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%c%d.%dE%c%04d", value < 0 ? '-' : ' ', static_cast<int>(twoDigits / 10),
                  static_cast<int>(twoDigits % 10), exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::string ExpectedLabel(double value, int width, int decimals)
{
    std::string text;
    if (std::isnan(value))
        text = "NaN";
    else if (std::isinf(value))
        text = value < 0 ? "-Inf" : "Inf";
    else if (decimals < 0 || std::fabs(value) >= kExponentFormFrom)
        text = ExpectedExponentForm(value);
    else
        text = ExpectedFixed(value, decimals);
    const int64_t padding = static_cast<int64_t>(width) - static_cast<int64_t>(text.size());
    return std::string(static_cast<size_t>(std::max<int64_t>(padding, 0)), ' ') + text;
}

// Small widths and decimal counts come up most, the extremes still do.
int SmallOrRaw(FuzzInput& input)
{
    const int8_t small = input.Raw<int8_t>();
    return small == INT8_MIN ? input.Raw<int>() : small;
}

void CheckValue(double value, const std::string& text, int decimals)
{
    // In long double: a label such as "1.8E+0308" rounds past the largest double.
    const long double parsed = std::strtold(text.c_str(), nullptr);
    if (decimals < 0 || std::fabs(value) >= kExponentFormFrom) {
        // " d.dE+dddd" or "-d.dE+dddd", trimmed.
        FuzzCheck(text.size() == (value < 0 ? 10u : 9u), "the exponent form has ten characters");
        // Two significant digits: within 5 % of the value.
        FuzzCheck(std::fabs(parsed - value) <= std::fabs(static_cast<long double>(value)) * 0.0501L,
                  "an exponent label shows its value");
        return;
    }
    if (decimals > kCheckedDecimals)
        return;
    // Rounded to the decimals, after the 18-digit expansion was rounded once already.
    const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::fabs(value) * 1e-15;
    FuzzCheck(std::fabs(parsed - value) <= tolerance, "a fixed label shows its value to its decimals");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const double value = input.Raw<double>();
    const int width = SmallOrRaw(input);
    const int decimals = SmallOrRaw(input);

    const QString label = FormatTickLabel(value, width, decimals);
    FuzzCheck(label.size() <= kMaxLabelLength, "a label has at most 80 characters");
    FuzzCheck(label.size() >= std::min<qsizetype>(width, kMaxLabelLength), "a label is padded to its width");
    for (const QChar c : label)
        FuzzCheck(QStringLiteral(" -+.0123456789EInfNa").contains(c), "a label holds digits, signs and points");

    // A label cut at 80 characters no longer shows its whole value, maybe none of it.
    if (label.size() == kMaxLabelLength)
        return 0;
    FuzzCheck(label.toStdString() == ExpectedLabel(value, width, decimals),
              "a label rounds the value's 18 printed digits to its decimals, halves away from zero");
    const std::string text = label.trimmed().toStdString();
    if (std::isnan(value)) {
        FuzzCheck(text == "NaN", "NaN reads \"NaN\"");
        return 0;
    }
    if (std::isinf(value)) {
        FuzzCheck(text == (value < 0 ? "-Inf" : "Inf"), "infinities read \"Inf\" and \"-Inf\"");
        return 0;
    }
    FuzzCheck((text.front() == '-') == (value < 0), "a leading minus exactly on a negative value");
    CheckValue(value, text, decimals);
    return 0;
}
