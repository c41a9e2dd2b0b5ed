#pragma once

#include "InterfaceLanguage.h"
#include "MeasurementCsv.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <variant>

// Measurement files on disk, in the format of MeasurementCsv.h.

// Saves the measurement in the locale's decimal sign and with the texts of the
// interface language (German when untranslated), whole or not at all: a file
// that was there stays as it was when the save fails. The reason when it
// fails, in the user's language, such as "Keine Berechtigung"; none when it is
// saved.
std::optional<QString> SaveMeasurementFile(const TMeasurement& measurement, const QString& path,
                                           const QLocale& locale = QLocale::system(),
                                           TInterfaceLanguage language = RunningInterfaceLanguage());

// The measurement in a file, or a message in the user's language that names
// the file and says why it cannot be opened or, by line, why it is not a
// measurement. A file
// beyond MaxMeasurementCsvSize is refused before it is read.
std::variant<TCsvMeasurement, QString> OpenMeasurementFile(const QString& path);

// A name to offer for saving: kind, channel and end, such as
// "Zeitschreiber Licht 2026-12-15 10-42.csv", in the user's language.
QString SuggestedFileName(const TMeasurement& measurement);
