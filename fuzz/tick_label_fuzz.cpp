// Tick labels over any double, width and count of decimals: short ASCII text
// that, parsed back, gives the value within the rounding its form promises.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "TickLabel.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr qsizetype kMaxLabelLength = 80;
constexpr double kExponentFormFrom = 1E36;
// Fixed labels are checked back up to this many decimals; beyond, the
// tolerance itself leaves the range where doubles tell digits apart.
constexpr int kCheckedDecimals = 300;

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
