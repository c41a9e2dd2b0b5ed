#pragma once

#include <cstdint>

// The one line the link talks through: by default the serial port line
// (SerialLine.h), which owns the port, its hang-up and its reopening; in
// tests, a device model run in-process on a clock of its own, or a line that
// wraps the port line to watch it. The line keeps the time as well as the
// bytes, so that the link's waits and read limits pass on its clock, and a
// reset that takes a quarter of a second on a real port takes none on a model.
class TLinkLine {
public:
    virtual ~TLinkLine() = default;

    // True while the line leads to a device, also to one that went away for a
    // while; without one, sends do nothing and reads give -1 at once.
    virtual bool IsOpen() const = 0;
    // Puts the byte on the line towards the device.
    virtual void SendByte(uint8_t value) = 0;
    // The next byte from the device, 0 to 255, as soon as it is there; -1 when
    // none came within limitMs of the line's clock.
    virtual int32_t ReadByte(uint32_t limitMs) = 0;
    // The two control lines towards the device; RTS is its reset.
    virtual void SetRts(bool on) = 0;
    virtual void SetDtr(bool on) = 0;
    // The line's clock in milliseconds, wrapping like timeGetTime.
    virtual uint32_t NowMs() const = 0;
    // Lets ms milliseconds pass on the line's clock.
    virtual void WaitMs(uint32_t ms) = 0;
};
