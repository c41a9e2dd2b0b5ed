#pragma once

#include "ModemLines.h"

#include <cstdint>

// A line the link can talk through in place of a serial port (ComUseLine): a
// device run in the same process, on a clock of its own. The line keeps the
// time as well as the bytes, so that the link's waits and read limits pass on
// its clock, and a reset that takes a quarter of a second on a real port takes
// none on a model of the device.
class TLinkLine : public TModemLines {
public:
    // Puts the byte on the line towards the device.
    virtual void SendByte(uint8_t value) = 0;
    // The next byte from the device, 0 to 255, as soon as it is there; -1 when
    // none came within limitMs of the line's clock.
    virtual int32_t ReadByte(uint32_t limitMs) = 0;
    // The line's clock in milliseconds, wrapping like timeGetTime.
    virtual uint32_t NowMs() const = 0;
    // Lets ms milliseconds pass on the line's clock.
    virtual void WaitMs(uint32_t ms) = 0;
};
