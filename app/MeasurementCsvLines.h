#pragma once

#include "Channels.h"
#include "MeasurementCsv.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>

// The lines of a measurement file as the writer makes them, each with its
// CR LF, and the texts in them: the writer joins them, and the reader holds
// every line it reads to the one made of what it has read.

// The file's fixed texts. They are German whatever the interface language, so
// that a file saved in one language opens in any other; the channels' names
// are those of ChannelNames as written.
struct TMeasurementCsvTexts {
    const char* Title;
    const char* KindLabel;
    std::array<const char*, 2> KindNames; // Stored, Recorded
    const char* ChannelLabel;
    const char* DurationLabel;
    const char* EndedLabel;
    const char* TimeHeader;
    const char* CountHeader;
    std::array<const char*, ChannelCodes.size()> ValueHeaders; // in the order of ChannelCodes
};

inline constexpr TMeasurementCsvTexts MeasurementCsvTexts{
    "Kavto Eins",
    "Art",
    {"Messen", "Zeitschreiber"},
    "Kanal",
    "Dauer (s)",
    "Ende",
    "Zeit (s)",
    "Rohwert",
    {"Spannung (V)", "Licht (lx)", "Temperatur (°C)", "Widerstand (kΩ)", "Lärm", "Batterie (V)", "Eingang (1/0)"},
};

inline constexpr auto MeasurementCsvEndedFormat = "yyyy-MM-dd HH:mm:ss";

QByteArray CsvTitleLine();
QByteArray CsvKindLine(TMeasurementKind kind);
QByteArray CsvChannelLine(TChannel channel);
QByteArray CsvDurationLine(std::int32_t durationMs, TDecimalSign sign);
QByteArray CsvEndedLine(const QDateTime& ended);
// The column heads.
QByteArray CsvHeaderLine(TChannel channel);
QByteArray CsvRowLine(TChannel channel, const TSample& sample, TDecimalSign sign);

// The numbers in them, as text.
const QLocale& CsvNumberLocale(TDecimalSign sign);
QString CsvTimeText(std::int64_t ms, TDecimalSign sign);
QString CsvValueText(TChannel channel, std::int32_t count, TDecimalSign sign);
QString CsvDurationText(std::int32_t durationMs, TDecimalSign sign);
