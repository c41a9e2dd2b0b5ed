#pragma once

#include "DeviceProtocol.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Item index of a channel list to channel code; the lists hold the channels in this order.
inline constexpr std::array<TChannel, 7> ChannelCodes{
    chVoltage, chLight, chTemperature, chResistance, chNoise, chBattery, chInput};
// The channels' names, in the same order, as written; ChannelName gives them
// in the user's language.
inline constexpr std::array<const char*, 7> ChannelNames{
    QT_TRANSLATE_NOOP("Channels", "Spannung"),   QT_TRANSLATE_NOOP("Channels", "Licht"),
    QT_TRANSLATE_NOOP("Channels", "Temperatur"), QT_TRANSLATE_NOOP("Channels", "Widerstand"),
    QT_TRANSLATE_NOOP("Channels", "Lärm"),       QT_TRANSLATE_NOOP("Channels", "Batterie"),
    QT_TRANSLATE_NOOP("Channels", "Eingang")};

// The channel at an item index of a channel list; an index below 0 counts as 0.
TChannel ChannelAt(int listIndex);
// The item index of a channel in the lists, none for a code outside them.
std::optional<int> ChannelIndex(TChannel channel);
// The name of a channel in the user's language, as headings and file names
// write it; a code outside the channels by its number.
QString ChannelName(TChannel channel);
// The same as a narrow channel list shows it (the logger's), where a language
// may need a shorter word than in headings and file names.
QString ChannelListName(TChannel channel);

// Noise counts three times over: direct mode shows the tripled count as it
// is, a measurement keeps it within a byte, so that 85 and more keep 255 and
// a missing reply, -1, keeps -3.
std::int32_t TripledNoise(std::int32_t count);
std::int32_t KeptNoise(std::int32_t count);

// A raw count converted into the channel's physical unit, and its display text.
struct TReading {
    double Value = 0.0;
    QString Text;
};

// The value of a raw count in the channel's unit: volt, lux, degree Celsius,
// kilo-ohm, the noise count itself, volt, or 0/1 for the input. A negative count
// counts as its magnitude; a code outside the channels gives that magnitude.
// Defined for every count: no division by zero, no logarithm of zero.
double ReadingValue(TChannel channel, std::int32_t count);

// ReadingValue with its display text, such as " 25.0 °C" or "Lärm:   5", in the
// user's language. Numbers use the locale's decimal separator; a code outside
// the channels reads "Fehler.".
TReading FormatReading(TChannel channel, std::int32_t count,
                       const QLocale& locale = QLocale::system());
