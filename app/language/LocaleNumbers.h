#pragma once

#include <QLocale>
#include <QString>

// Numbers for the user: digits, the minus sign and the absent thousands
// separator as the C library writes them; only the decimal separator is the
// locale's.

// Fixed notation rounded to `decimals`, right-aligned with spaces to `width`;
// a longer number is not cut. "%f" is FormatFixed(value, 2, 0, locale).
QString FormatFixed(double value, int decimals, int width, const QLocale& locale);
// Up to 15 significant digits, no trailing zeros, no separator for whole numbers.
QString FormatGeneral(double value, const QLocale& locale);
