#include "Channels.h"

#include "LocaleNumbers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The context of the channels' texts in the catalogue.
struct Channels {
    Q_DECLARE_TR_FUNCTIONS(Channels)
};

// Light and temperature sensors sit in a divider with 10 kilo-ohm against the
// full scale of 255 counts. Their resistance in kilo-ohm, never below 0.1, so
// that the logarithms below always see a positive number.
double SensorKiloOhm(double raw)
{
    return std::max((2550.0 - 10.0 * raw) / raw, 0.1);
}

// Sensor law R = 1350 kOhm * exp(0.015 (ln L)^2 - 1.042 ln L), solved for the
// smaller root x = ln L. R lies in [0.1, 2540], which keeps the root real.
double LightLux(std::int64_t raw)
{
    if (raw == 0)
        return 0.0;
    constexpr double A = -1042.0 / 15.0;
    const double d = std::log(1350.0 / SensorKiloOhm(static_cast<double>(raw))) / 0.015;
    return std::exp(-A / 2.0 - std::sqrt(A * A / 4.0 - d));
}

// Thermistor with B = 4300 K and 10 kOhm at exactly 298 K.
double TemperatureCelsius(std::int64_t raw)
{
    const double r = SensorKiloOhm(static_cast<double>(std::max<std::int64_t>(raw, 1)));
    return 1.0 / (std::log(r / 10.0) / 4300.0 + 1.0 / 298.0) - 273.15;
}

// Counts above 255 give a negative resistance; it is shown as it comes.
double ResistanceKiloOhm(std::int64_t raw)
{
    if (raw == 255)
        raw = 254;
    if (raw == 0)
        raw = 1;
    const double r = static_cast<double>(raw);
    return 10.0 * r / (255.0 - r);
}

// Units written as symbols (°C, k, V) read the same in every language.
QString ReadingText(TChannel channel, double value, const QLocale& locale)
{
    switch (channel) {
    case chVoltage:
        return Channels::tr("%1 Volt").arg(FormatFixed(value, 2, 0, locale));
    case chLight:
        return Channels::tr("%1 Lux").arg(FormatFixed(value, 0, 6, locale));
    case chTemperature:
        return FormatFixed(value, 1, 5, locale) + QStringLiteral(" °C");
    case chResistance:
        return FormatFixed(value, 2, 0, locale) + QStringLiteral(" k");
    case chNoise:
        return Channels::tr("Lärm: %1").arg(FormatFixed(value, 0, 3, locale));
    case chBattery:
        return FormatFixed(value, 2, 0, locale) + QStringLiteral(" V");
    case chInput:
        return FormatFixed(value, 0, 1, locale);
    default:
        return Channels::tr("Fehler.");
    }
}

} // namespace

double ReadingValue(TChannel channel, std::int32_t count)
{
    // In 64 bits even the most negative count has a magnitude.
    const std::int64_t raw = std::abs(static_cast<std::int64_t>(count));
    const double value = static_cast<double>(raw);
    switch (channel) {
    case chVoltage:
        return value / 255.0 * 4.4;
    case chLight:
        return LightLux(raw);
    case chTemperature:
        return TemperatureCelsius(raw);
    case chResistance:
        return ResistanceKiloOhm(raw);
    case chNoise:
        return value;
    case chBattery:
        return value / 10.0 * 0.4;
    case chInput:
        return raw > 1 ? 1.0 : 0.0;
    default:
        return value;
    }
}

std::int32_t TripledNoise(std::int32_t count) { return count * 3; }

std::int32_t KeptNoise(std::int32_t count) { return std::min(TripledNoise(count), 255); }

TChannel ChannelAt(int listIndex)
{
    return ChannelCodes[static_cast<std::size_t>(std::clamp(listIndex, 0, int(ChannelCodes.size()) - 1))];
}

std::optional<int> ChannelIndex(TChannel channel)
{
    const auto found = std::find(ChannelCodes.begin(), ChannelCodes.end(), channel);
    if (found == ChannelCodes.end())
        return std::nullopt;
    return static_cast<int>(found - ChannelCodes.begin());
}

QString ChannelName(TChannel channel)
{
    const auto index = ChannelIndex(channel);
    return index ? Channels::tr(ChannelNames[static_cast<std::size_t>(*index)]) : QString::number(channel);
}

QString ChannelListName(TChannel channel)
{
    // The names again, told apart in the catalogue as the lists' words.
    struct TListName {
        const char* Source;
        const char* Comment;
    };
    static constexpr std::array<TListName, ChannelNames.size()> ListNames{{
        QT_TRANSLATE_NOOP3("Channels", "Spannung", "list"), QT_TRANSLATE_NOOP3("Channels", "Licht", "list"),
        QT_TRANSLATE_NOOP3("Channels", "Temperatur", "list"), QT_TRANSLATE_NOOP3("Channels", "Widerstand", "list"),
        QT_TRANSLATE_NOOP3("Channels", "Lärm", "list"), QT_TRANSLATE_NOOP3("Channels", "Batterie", "list"),
        QT_TRANSLATE_NOOP3("Channels", "Eingang", "list")}};
    const auto index = ChannelIndex(channel);
    if (!index)
        return QString::number(channel);
    const TListName& name = ListNames[static_cast<std::size_t>(*index)];
    return Channels::tr(name.Source, name.Comment);
}

TReading FormatReading(TChannel channel, std::int32_t count, const QLocale& locale)
{
    const double value = ReadingValue(channel, count);
    return {value, ReadingText(channel, value, locale)};
}
