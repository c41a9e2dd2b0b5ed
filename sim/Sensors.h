#pragma once

#include "DeviceTime.h"
#include "RandomProcesses.h"

#include <cstdint>

// What the device's inputs see, and the converter that turns it into counts
// of 0 to 255: a classroom whose light and temperature wander and follow the
// time of day (the device is switched on at ten in the morning), a cell on the
// voltage input, a resistor on the resistance input, a battery that runs down
// and sags under load, a microphone that hears the room and the device's own
// beeper, and a contact at the digital input that closes now and then. The
// same seed and the same sequence of queries give the same counts.
class Sensors {
public:
    explicit Sensors(std::uint32_t seed);

    // What the firmware has switched on; it draws current from the battery.
    struct Load {
        bool ledLit = false;
        bool outputOn = false;
        bool microphoneOn = false;
        bool beeping = false;
    };

    std::uint8_t voltageCount(Millis now);
    // The LED sits beside the light sensor and brightens it a little.
    std::uint8_t lightCount(Millis now, bool ledLit);
    std::uint8_t temperatureCount(Millis now);
    std::uint8_t resistanceCount(Millis now);
    std::uint8_t batteryCount(Millis now, Load load);
    // The loudest sound between `from` and `now`, as the microphone's peak
    // detector holds it.
    std::uint8_t soundPeakCount(Millis from, Millis now);
    // 0 while the contact at the input is closed (input active), else 255
    // (the input's pull-up).
    std::uint8_t inputCount(Millis now);

    // Sounds the device's beeper.
    void beep(Millis now);
    bool beeping(Millis now) const;

private:
    std::uint8_t convert(double counts);

    RandomSource random_;
    Drift lightWander_;
    Drift temperatureWander_;
    Drift cellVoltage_;
    Drift resistorValue_;
    Drift batteryWander_;
    Drift roomHum_;
    Bursts shadows_;
    Bursts noises_;
    Bursts contactClosures_;
    Millis lastBeep_ = -1'000'000;
};
