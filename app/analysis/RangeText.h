#pragma once

#include "RangeFigures.h"

#include <QLocale>
#include <QStringList>

// A range's figures as the chart's box and the clipboard give them, a line
// each, numbers in the locale's format rounded to four significant digits;
// "–" where a figure does not exist (the error of two readings' line, a flat
// range's r²).
QStringList RangeFigureLines(const TRangeFigures& figures, const QLocale& locale);

// A number rounded to `digits` significant digits, without trailing zeros;
// whole numbers beyond them in full.
QString SignificantText(double value, int digits, const QLocale& locale);
