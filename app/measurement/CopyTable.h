#pragma once

#include "Measurement.h"

#include <QLocale>
#include <QString>

// The clipboard's table for a spreadsheet: one line per sample, its time in
// seconds, a tab, its value, both as "%f" with the locale's decimal
// separator, every line ending in CR LF, no header. The values are counts
// or, in units, the values in the measurement channel's unit. A measurement
// without samples gives no text. A foreign one gives each reading's number
// from 1 and its count as the cell held it.
QString MeasurementTable(const TMeasurement& measurement, bool units, const QLocale& locale = QLocale::system());
