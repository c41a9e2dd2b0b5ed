#pragma once

#include "DeviceModel.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// Drives a DeviceModel the way the program drives the device: bytes 2 ms
// apart, RTS pulses, and the clock moving on, collecting what the device
// sends meanwhile.
class ModelLine {
public:
    explicit ModelLine(DeviceModel& device, Millis start = 1000) : device_(device), now_(start) {}

    Millis now() const { return now_; }

    // Sends each byte, then lets 2 ms pass; returns the bytes the device sent.
    std::vector<int> send(std::initializer_list<int> bytes)
    {
        for (const int byte : bytes) {
            device_.receive(static_cast<std::uint8_t>(byte), now_);
            now_ += 2;
        }
        return take();
    }

    // Lets time pass; returns the bytes the device sent meanwhile.
    std::vector<int> wait(Millis ms)
    {
        now_ += ms;
        device_.advanceTo(now_);
        return take();
    }

    void setRts(bool high) { device_.setRts(high, now_); }

    // Clears RTS for lowMs and sets it again, as the reset handshake does.
    void pulseRts(Millis lowMs)
    {
        setRts(false);
        now_ += lowMs;
        setRts(true);
    }

private:
    std::vector<int> take()
    {
        std::vector<int> values;
        for (const DeviceModel::SentByte& byte : device_.takeSent())
            values.push_back(byte.value);
        return values;
    }

    DeviceModel& device_;
    Millis now_;
};
