#pragma once

#include "ApplicationName.h"
#include "Channels.h"
#include "MeasurementCsv.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The lines of a measurement file as the writer makes them, each with its
// CR LF, and the texts in them: the writer joins them, and the reader holds
// every line it reads to the one made of what it has read.

// A file's fixed texts in one language. They are the format's own, not the
// catalogue's: a file keeps opening whatever wording the window takes later.
struct TMeasurementCsvTexts {
    const char* KindLabel;
    std::array<const char*, 2> KindNames; // Stored, Recorded
    const char* ChannelLabel;
    std::array<const char*, ChannelCodes.size()> ChannelNames; // in the order of ChannelCodes
    const char* RestartsLabel;
    const char* DurationLabel;
    const char* EndedLabel;
    const char* TimeHeader;
    const char* CountHeader;
    std::array<const char*, ChannelCodes.size()> ValueHeaders; // in the order of ChannelCodes
};

inline constexpr TMeasurementCsvTexts GermanCsvTexts{
    "Art",
    {"Messen", "Zeitschreiber"},
    "Kanal",
    {"Spannung", "Licht", "Temperatur", "Widerstand", "Lärm", "Batterie", "Eingang"},
    "Neustarts (s)",
    "Dauer (s)",
    "Ende",
    "Zeit (s)",
    "Rohwert",
    {"Spannung (V)", "Licht (lx)", "Temperatur (°C)", "Widerstand (kΩ)", "Lärm", "Batterie (V)", "Eingang (1/0)"},
};

inline constexpr TMeasurementCsvTexts EnglishCsvTexts{
    "Kind",
    {"Stored measurement", "Live recording"},
    "Channel",
    {"Voltage", "Light", "Temperature", "Resistance", "Noise", "Battery", "Input"},
    "Restarts (s)",
    "Duration (s)",
    "End",
    "Time (s)",
    "Raw count",
    {"Voltage (V)", "Light (lx)", "Temperature (°C)", "Resistance (kΩ)", "Noise", "Battery (V)", "Input (1/0)"},
};

inline constexpr std::array CsvLanguages{TCsvLanguage::German, TCsvLanguage::English};
const TMeasurementCsvTexts& CsvTexts(TCsvLanguage language);

// The program's name: the first line does not tell the language, the second does.
inline constexpr auto MeasurementCsvTitle = ApplicationName;
inline constexpr QByteArrayView CsvByteOrderMark = "\xEF\xBB\xBF";
// "Ende": the date and the time, a space between them, then the offset.
inline constexpr auto CsvDateFormat = u"yyyy-MM-dd";
inline constexpr auto CsvTimeFormat = u"HH:mm:ss";

QByteArray CsvTitleLine();
QByteArray CsvKindLine(const TMeasurementCsvTexts& texts, TMeasurementKind kind);
QByteArray CsvChannelLine(const TMeasurementCsvTexts& texts, TChannel channel);
// Where a recording began anew, a field each; a recording with restarts
// alone has this line.
QByteArray CsvRestartsLine(const TMeasurementCsvTexts& texts, const std::vector<std::uint32_t>& restartsMs,
                           TDecimalSign sign);
QByteArray CsvDurationLine(const TMeasurementCsvTexts& texts, std::int32_t durationMs, TDecimalSign sign);
// The end as its own date and time say, with their offset from UTC or, as in
// the first files, without.
QByteArray CsvEndedLine(const TMeasurementCsvTexts& texts, const QDateTime& ended, bool withOffset);
// The column heads.
QByteArray CsvHeaderLine(const TMeasurementCsvTexts& texts, TChannel channel);
QByteArray CsvRowLine(TChannel channel, const TSample& sample, TDecimalSign sign);

// The texts in them: "Messen", "Licht"; a code outside the channels, which
// the program does not measure, by its number.
QString CsvKindText(const TMeasurementCsvTexts& texts, TMeasurementKind kind);
QString CsvChannelText(const TMeasurementCsvTexts& texts, TChannel channel);

// The numbers in them, as text.
const QLocale& CsvNumberLocale(TDecimalSign sign);
QString CsvTimeText(std::int64_t ms, TDecimalSign sign);
QString CsvValueText(TChannel channel, std::int32_t count, TDecimalSign sign);
QString CsvDurationText(std::int32_t durationMs, TDecimalSign sign);
