#pragma once

// The two control lines a serial port drives towards the device.
class TModemLines {
public:
    virtual ~TModemLines() = default;
    virtual void SetRts(bool on) = 0;
    virtual void SetDtr(bool on) = 0;
};
