/*
 * Works out an analog count in steps: a physical quantity from slow wandering, bursts or the time
 * of day, then a divider or scale, then convert, which adds noise and rounds. One generator feeds
 * all of this, so an added, dropped or reordered query changes the counts that follow. beep only
 * records a time, which soundPeakCount and beeping compare with theirs.
 */
#include "Sensors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMsPerHour = 3'600'000.0;
constexpr double kHourAtPowerOn = 10.0;
constexpr Millis kBeepLengthMs = 150;
constexpr double kBeepLoudness = 85.0; // counts of the peak detector

// A cosine over the day that peaks at the given hour.
double dailyCycle(Millis now, double peakHour)
{
    // At power-on, with a peak hour of 14, this gives the cosine of -60 degrees, or 0.5.
    const double hour = kHourAtPowerOn + static_cast<double>(now) / kMsPerHour;
    return std::cos(2.0 * std::numbers::pi * (hour - peakHour) / 24.0);
}

// Light sensor and thermistor sit in a divider with 10 kilo-ohm against the
// converter's full scale.
double dividerCounts(double kiloOhm) { return 255.0 * 10.0 / (kiloOhm + 10.0); }

// The light sensor's law: R = 1350 kilo-ohm * exp(0.015 (ln L)^2 - 1.042 ln L).
double lightSensorKiloOhm(double lux)
{
    // The floor keeps the logarithm finite when no light is left.
    const double x = std::log(std::max(lux, 0.01));
    return 1350.0 * std::exp(0.015 * x * x - 1.042 * x);
}

// A thermistor of 10 kilo-ohm at 298 K with B = 4300 K.
double thermistorKiloOhm(double celsius)
{
    const double kelvin = celsius + 273.15;
    return 10.0 * std::exp(4300.0 * (1.0 / kelvin - 1.0 / 298.0));
}

} // namespace

// random_ has to be initialised before the Bursts members, since each draws its first gap from it
// here.
Sensors::Sensors(std::uint32_t seed)
    : random_(seed),
      lightWander_(0.0, 0.15, 20'000.0),
      temperatureWander_(0.0, 0.3, 600'000.0),
      cellVoltage_(1.52, 0.01, 60'000.0),
      resistorValue_(4.7, 0.01, 120'000.0),
      batteryWander_(0.0, 0.01, 5'000.0),
      roomHum_(8.0, 2.0, 2'000.0),
      shadows_(45'000.0, {1'000.0, 4'000.0}, {0.3, 0.8}, random_),
      noises_(10'000.0, {200.0, 1'500.0}, {25.0, 70.0}, random_),
      contactClosures_(20'000.0, {1'000.0, 6'000.0}, {1.0, 1.0}, random_)
{
}

std::uint8_t Sensors::convert(double counts)
{
    const double withNoise = counts + std::normal_distribution<double>(0.0, 0.35)(random_);
    return static_cast<std::uint8_t>(std::clamp(std::round(withNoise), 0.0, 255.0));
}

std::uint8_t Sensors::voltageCount(Millis now)
{
    return convert(cellVoltage_.at(now, random_) / 4.4 * 255.0);
}

std::uint8_t Sensors::lightCount(Millis now, bool ledLit)
{
    const double daylight = std::exp(std::log(250.0) + 0.7 * dailyCycle(now, 14.0)
                                     + lightWander_.at(now, random_));
    // A shadow takes away a share of the daylight but not of the LED's light, which is added
    // afterwards.
    const double lux = daylight * (1.0 - shadows_.strengthAt(now, random_)) + (ledLit ? 15.0 : 0.0);
    return convert(dividerCounts(lightSensorKiloOhm(lux)));
}

std::uint8_t Sensors::temperatureCount(Millis now)
{
    const double celsius = 21.0 + 1.5 * dailyCycle(now, 16.0) + temperatureWander_.at(now, random_);
    return convert(dividerCounts(thermistorKiloOhm(celsius)));
}

std::uint8_t Sensors::resistanceCount(Millis now)
{
    const double kiloOhm = resistorValue_.at(now, random_);
    // Here the count rises with the resistance, unlike in dividerCounts: 4.7 kilo-ohm gives about
    // 81.5 before noise.
    return convert(255.0 * kiloOhm / (kiloOhm + 10.0));
}

std::uint8_t Sensors::batteryCount(Millis now, Load load)
{
    constexpr double kInternalOhm = 1.5;
    const double hours = static_cast<double>(now) / kMsPerHour;
    // The steady part falls from 4.75 V and stops at 3.6 V after about 38 hours.
    const double openCircuit = std::max(3.6, 4.75 - 0.03 * hours) + batteryWander_.at(now, random_);
    const double amps = 0.004 + (load.ledLit ? 0.015 : 0.0) + (load.outputOn ? 0.060 : 0.0)
        + (load.microphoneOn ? 0.008 : 0.0) + (load.beeping ? 0.040 : 0.0);
    // One count is 0.04 V: at power-on without extra load, 4.744 V gives about 119, and LED and
    // output together take off about 3.
    return convert((openCircuit - amps * kInternalOhm) / 0.04);
}

std::uint8_t Sensors::soundPeakCount(Millis from, Millis now)
{
    double loudest = roomHum_.at(now, random_) + std::abs(std::normal_distribution<double>(0.0, 1.5)(random_));
    loudest = std::max(loudest, noises_.strongestBetween(from, now, random_));
    // A beep counts when part of its 150 ms falls in the window, even if it began before from.
    if (lastBeep_ + kBeepLengthMs >= from && lastBeep_ <= now)
        loudest = std::max(loudest, kBeepLoudness);
    return convert(loudest);
}

std::uint8_t Sensors::inputCount(Millis now)
{
    return contactClosures_.strengthAt(now, random_) > 0.0 ? 0 : 255;
}

void Sensors::beep(Millis now) { lastBeep_ = now; }

bool Sensors::beeping(Millis now) const { return now >= lastBeep_ && now < lastBeep_ + kBeepLengthMs; }
