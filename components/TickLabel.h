#pragma once

#include <QString>

// The label of a tick value: `decimals` digits after a point (always a point,
// whatever the locale), a leading minus for negative values, halves rounded
// away from zero on the value's 18-significant-digit decimal expansion, padded
// on the left with spaces to at least `width` characters. Negative decimals
// and magnitudes of 1E36 or more take the ten-character exponent form
// " d.dE+dddd" instead; infinities and NaN read "Inf", "-Inf" and "NaN".
// A label is cut to 80 characters.
QString FormatTickLabel(double value, int width, int decimals);
