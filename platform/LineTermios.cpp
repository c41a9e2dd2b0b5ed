/*
 * Turns line settings into termios flags and checks termios flags against line settings, without
 * touching a port. LineTermios starts from the present options, makes them raw and then replaces
 * only the fields the settings name, giving nothing as soon as one cannot be had. HasLineSettings
 * uses the same small translators, so options LineTermios has made pass its check for the same
 * settings.
 */
#include "LineTermios.h"

#include <cstdint>

namespace {

// Only exact rates in the table count: 9600 gives B9600, 9601 gives nothing.
std::optional<speed_t> SpeedOf(uint32_t baudRate)
{
    struct Rate {
        uint32_t baud;
        speed_t speed;
    };
    static constexpr Rate rates[] = {
        {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200},
        {300, B300}, {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400},
        {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
        {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800},
        {500000, B500000}, {576000, B576000}, {921600, B921600}, {1000000, B1000000},
        {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
        {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
    };
    for (const Rate& rate : rates) {
        if (rate.baud == baudRate)
            return rate.speed;
    }
    return std::nullopt;
}

tcflag_t CharacterSize(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// Cleared as one before new parity bits go in, or a change from Mark to Even would leave PARODD
// and CMSPAR set.
constexpr tcflag_t kParityMask = PARENB | PARODD | CMSPAR;

tcflag_t ParityFlags(Parity parity)
{
    switch (parity) {
    case Parity::Even: return PARENB;
    case Parity::Odd: return PARENB | PARODD;
    case Parity::Space: return PARENB | CMSPAR;
    case Parity::Mark: return PARENB | CMSPAR | PARODD;
    case Parity::None: break;
    }
    return 0;
}

tcflag_t StopFlag(StopBits stopBits) { return stopBits == StopBits::One ? 0 : CSTOPB; }

// A UART sends one and a half stop bits for "two" when characters have five
// data bits, so 1.5 exists only there and 2 only with longer characters.
bool StopBitsFit(StopBits stopBits, tcflag_t characterSize)
{
    const bool fiveBits = characterSize == CS5;
    switch (stopBits) {
    case StopBits::One: return true;
    case StopBits::OnePointFive: return fiveBits;
    case StopBits::Two: return !fiveBits;
    }
    return false;
}

} // namespace

std::optional<termios> LineTermios(const termios& present, const LineSettings& settings)
{
    // cfmakeraw would also make the characters 8 bits without parity; the
    // framing is the line settings' business alone.
    constexpr tcflag_t framing = CSIZE | kParityMask;
    termios options = present;
    cfmakeraw(&options);
    options.c_cflag = (options.c_cflag & ~framing) | (present.c_cflag & framing);
    // cfmakeraw clears IXON but leaves IXOFF, IXANY and INPCK alone, so they are cleared here.
    options.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    options.c_cflag |= CREAD | CLOCAL;
    options.c_cflag &= ~CRTSCTS;
    // The port's reads wait in poll(); read() itself must return at once.
    options.c_cc[VMIN] = 0;
    // With both at 0, read() gives what has arrived, or 0 bytes when nothing has.
    options.c_cc[VTIME] = 0;

    if (settings.baudRate) {
        const auto speed = SpeedOf(*settings.baudRate);
        if (!speed || cfsetispeed(&options, *speed) != 0 || cfsetospeed(&options, *speed) != 0)
            return std::nullopt;
    }
    // The size must be in place before the stop bits are looked at: StopBitsFit judges by the new
    // size, or by the present one when none is given. Data bits 5 with stop bits 1.5 pass even if
    // the port had 8 before.
    if (settings.dataBits)
        options.c_cflag = (options.c_cflag & ~CSIZE) | CharacterSize(*settings.dataBits);
    if (settings.parity)
        options.c_cflag = (options.c_cflag & ~kParityMask) | ParityFlags(*settings.parity);
    if (settings.stopBits) {
        if (!StopBitsFit(*settings.stopBits, options.c_cflag & CSIZE))
            return std::nullopt;
        options.c_cflag = (options.c_cflag & ~CSTOPB) | StopFlag(*settings.stopBits);
    }
    return options;
}

bool HasLineSettings(const termios& options, const LineSettings& settings)
{
    if (settings.baudRate) {
        const auto speed = SpeedOf(*settings.baudRate);
        if (!speed || cfgetispeed(&options) != *speed || cfgetospeed(&options) != *speed)
            return false;
    }
    const tcflag_t flags = options.c_cflag;
    // One and a half and two stop bits share CSTOPB, so this comparison cannot tell them apart.
    return (!settings.dataBits || (flags & CSIZE) == CharacterSize(*settings.dataBits))
        && (!settings.parity || (flags & kParityMask) == ParityFlags(*settings.parity))
        && (!settings.stopBits || (flags & CSTOPB) == StopFlag(*settings.stopBits));
}
