#pragma once

#include "Measurement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <variant>

// A measurement as a CSV file for a spreadsheet and for opening again: UTF-8
// without BOM, fields separated by ",", every line ended by CR LF, a field
// that holds a comma or a quote in quotes (quotes doubled):
//   Kavto Eins
//   Art,Zeitschreiber                   "Messen" for a stored measurement
//   Kanal,Temperatur
//   Dauer (s),10
//   Ende,2026-12-15 10:42:07            local time, to the second
//   Zeit (s),Rohwert,Temperatur (°C)
//   0.000,118,21.563                    one row per sample; no value for no reply
// Numbers carry the decimal sign of the saver's locale, so that a spreadsheet
// in the same language reads them as numbers.

enum class TDecimalSign { Point, Comma };

// A comma when the locale's decimal separator is one, else a point.
TDecimalSign DecimalSignOf(const QLocale& locale);

QByteArray MeasurementCsv(const TMeasurement& measurement, TDecimalSign sign);

// A file that reads as a measurement, and the decimal sign it is written in.
struct TCsvMeasurement {
    TMeasurement Measurement;
    TDecimalSign Sign = TDecimalSign::Point;
};

// Why input is not a measurement: the first line at fault, counted from 1
// (0 for the input as a whole), and the reason, in the user's language.
struct TCsvFault {
    int Line = 0;
    QString Reason;
};

// Far beyond the largest measurement (1500 rows of some 30 bytes each).
inline constexpr qsizetype MaxMeasurementCsvSize = 1024 * 1024;
// The fault of input larger than that.
TCsvFault OversizeFault();

// Reads what MeasurementCsv writes and nothing else, in either decimal sign
// whatever the locale: input it accepts is what MeasurementCsv writes for the
// measurement in the sign found, byte for byte.
std::variant<TCsvMeasurement, TCsvFault> ReadMeasurementCsv(QByteArrayView bytes);

// The texts the file gives a kind and a channel: "Messen", "Licht".
QString MeasurementKindText(TMeasurementKind kind);
QString MeasurementChannelText(TChannel channel);
