#include "NonFinite.h"
#include "TickLabel.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

struct LabelCase {
    double value;
    int width;
    int decimals;
    std::string expected;
};

void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << "value " << c.value << ", width " << c.width << ", decimals " << c.decimals;
}

class TickLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(TickLabels, ReadAsExpected)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(FormatTickLabel(c.value, c.width, c.decimals).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TickLabels,
    testing::Values(
        // Padded on the left to the width, never cut to it.
        LabelCase{0, 3, 0, "  0"}, LabelCase{100, 3, 0, "100"}, LabelCase{250, 4, 0, " 250"},
        LabelCase{-90, 3, 0, "-90"}, LabelCase{-100, 3, 0, "-100"}, LabelCase{7.5, 3, 1, "7.5"},
        LabelCase{12345.678, 10, 2, "  12345.68"},
        // Halves away from zero, on the 18-digit expansion of the double.
        LabelCase{2.25, 3, 1, "2.3"}, LabelCase{-2.25, 3, 1, "-2.3"}, LabelCase{0.75, 3, 1, "0.8"},
        LabelCase{2.5, 0, 0, "3"}, LabelCase{-2.5, 0, 0, "-3"}, LabelCase{0.5, 0, 0, "1"},
        LabelCase{0.15, 0, 1, "0.1"},     // the double is 0.149999999999999994...
        LabelCase{1.005, 0, 2, "1.00"},   // 1.00499999999999989...
        LabelCase{0.1 + 0.2, 0, 1, "0.3"},
        LabelCase{9.96, 0, 1, "10.0"}, LabelCase{0.06, 0, 1, "0.1"}, LabelCase{0.004, 0, 1, "0.0"},
        LabelCase{-0.04, 0, 1, "-0.0"},
        LabelCase{1e35, 0, 0, "99999999999999996900000000000000000"},
        // Exponent form for negative decimals and for magnitudes from 1E36 on.
        LabelCase{0.0123, 4, -1, " 1.2E-0002"}, LabelCase{0.015, 4, -1, " 1.5E-0002"},
        LabelCase{0, 3, -1, " 0.0E+0000"}, LabelCase{-0.03, 3, -1, "-3.0E-0002"},
        LabelCase{5, 12, -2, "   5.0E+0000"},
        LabelCase{1e36, 3, 0, " 1.0E+0036"}, LabelCase{-2.5e40, 3, 0, "-2.5E+0040"},
        LabelCase{9.96e40, 3, 1, " 1.0E+0041"},
        // Cut to 80 characters, padding included.
        LabelCase{1.5, 0, 100, "1.5" + std::string(77, '0')},
        LabelCase{1, 80, 0, std::string(79, ' ').append(1, '1')}, LabelCase{1, 100, 0, std::string(80, ' ')},
        // Values without a decimal expansion.
        LabelCase{Inf, 4, 0, " Inf"}, LabelCase{-Inf, 4, 0, "-Inf"},
        LabelCase{std::numeric_limits<double>::quiet_NaN(), 4, 1, " NaN"}));

} // namespace
