#pragma once

#include "KeptCounts.h"
#include "Measurement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// A measurement as a CSV file for a spreadsheet and for opening again: UTF-8
// beginning with a byte order mark, fields separated by ",", every line ended
// by CR LF, a field that holds a comma or a quote in quotes (quotes doubled):
//   Kavto Eins
//   Art,Zeitschreiber                   "Messen" for a stored measurement
//   Kanal,Temperatur
//   Neustarts (s),10.000,20.000         only a recording that began anew: where each later part began
//   Dauer (s),30                        with restarts, the last one's time plus the row's duration
//   Ende,2026-12-15 10:42:07+01:00      to the second, with its offset from UTC; none for a
//                                       stored measurement whose start is unknown
//   Zeit (s),Rohwert,Temperatur (°C)
//   0.000,118,21.563                    one row per sample; no value for no reply
// or the same in English ("Kind,Live recording", ...). Numbers carry the
// decimal sign of the saver's locale and the texts the saver's language, so
// that a spreadsheet in the same language reads them. The first files had
// neither the mark nor the offset, and were German.

enum class TDecimalSign { Point, Comma };

// The languages a file's fixed texts come in.
enum class TCsvLanguage { German, English };

// How a file is written: the saver's sign and language, and whether it has
// the byte order mark and the end's offset, which the first files lack.
struct TCsvForm {
    TDecimalSign Sign = TDecimalSign::Point;
    TCsvLanguage Language = TCsvLanguage::German;
    bool ByteOrderMark = true;
    bool EndedOffset = true;

    bool operator==(const TCsvForm&) const = default;
};

// A comma when the locale's decimal separator is one, else a point.
TDecimalSign DecimalSignOf(const QLocale& locale);

// The file as the program saves it now: with the mark and the offset.
QByteArray MeasurementCsv(const TMeasurement& measurement, TDecimalSign sign,
                          TCsvLanguage language = TCsvLanguage::German);
// The file in any form the reader takes.
QByteArray MeasurementCsv(const TMeasurement& measurement, const TCsvForm& form);

// A file that reads as a measurement, and the form it is written in.
struct TCsvMeasurement {
    TMeasurement Measurement;
    TCsvForm Form;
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

// Reads what MeasurementCsv writes in any form and nothing else, whatever the
// locale, the interface language and the time zone: input it accepts is what
// MeasurementCsv writes for the measurement in the form found, byte for byte.
// It holds a measurement that a workflow can make, counts as KeptCount gives
// them. An end without offset is the time it names in the local zone; one that
// the clocks skip there counts with the offset from before the skip, one they
// pass twice with the first, and either keeps the time as it is written.
std::variant<TCsvMeasurement, TCsvFault> ReadMeasurementCsv(QByteArrayView bytes);


